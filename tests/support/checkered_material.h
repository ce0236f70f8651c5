#pragma once

#include <korvo/korvo.h>

namespace korvo::test {

/// A textured material whose texture is a checkerboard of two colours, cut to `width` x `height` texels (at most 4 x 4;
/// 0 gives an empty texture).
inline KT_Material checkered_material(KT_RGB32 first, KT_RGB32 second, int width, int height) {
  const KT_RGB32 colors[] = {first, second};
  KT_RGB32 texels[16];
  for (int i = 0; i < 16; ++i) texels[i] = colors[(i + i / 4) % 2];
  KT_Simple_Image_Texture texture;
  texture.make_writable()->source_image =
      KT_Shared_Image(width, height, KT_Image_Format::RGB32, 4, texels, /*share=*/false);
  KT_Basic_Textured_Material material;
  material.make_writable()->texture = texture;
  return material;
}

}  // namespace korvo::test
