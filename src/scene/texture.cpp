/*
 * Evaluates a texture at pixel centres to make an image of it, and keeps the last such image for
 * later requests. image() compares the change ids of the texture and its base image with those in
 * rendered_from_ and drops a cache that has fallen behind. It then picks the size, and when the
 * cache does not have that size it lets render() fill a new image, which becomes the cache.
 */
#include <korvo/scene/image_textures.h>
#include <korvo/scene/texture.h>

#include "scene/texels.h"

float KT_Texture_Data::tile_value(float value, KT_Tiling_Mode mode) const {
  return korvo::tile(value, mode);
}

KT_Parameter KT_Texture_Data::tile_parameter(const KT_Parameter& parameter) const {
  return korvo::flipped(korvo::tile(parameter, *this));
}

float KT_Texture_Data::map_value(const KT_RGBA& color, KT_Channel_Mapping mapping) const {
  switch (mapping) {
    case KT_Channel_Mapping::One: return 1.0f;
    case KT_Channel_Mapping::Red: return color.red;
    case KT_Channel_Mapping::Green: return color.green;
    case KT_Channel_Mapping::Blue: return color.blue;
    case KT_Channel_Mapping::Alpha: return color.alpha;
    case KT_Channel_Mapping::Luminance: return (color.green * 0.5f + color.red * 0.3f) + color.blue * 0.2f;
    default: return 0.0f;
  }
}

KT_Shared_Image KT_Texture_Data::image(int width, int height) const {
  const KT_Shared_Image base = base_image();
  if (!base) return cached_image;

  // A cache that is the base image itself, as a cube map's atlas is, cannot fall behind it.
  const Source_Ids sources{change_id(), base->change_id()};
  if (sources != rendered_from_ && cached_image.data() != base.data()) cached_image = {};

  // A size of 0 means that of the cache, and that of the base only without one. After image(64,
  // 64) of a 256 by 256 base, image(0, 0) gives the cached 64 by 64 again.
  const KT_Shared_Image& model = cached_image ? cached_image : base;
  if (width == 0) width = model->width;
  if (height == 0) height = model->height;
  if (cached_image && cached_image->width == width && cached_image->height == height) return cached_image;

  KT_Shared_Image rendered(width, height, KT_Image_Format::RGB32, /*alignment=*/0, nullptr, /*share=*/false);
  if (!rendered) return rendered;
  if (korvo::has_texels(rendered.data())) render(*rendered.make_writable());
  if (!base->base_image_modified()) rendered.set_image_filename(base.image_filename());

  // A request that gave no pixels is not kept: its size of 0 would stick to every later request for the default size.
  if (korvo::has_texels(rendered.data())) {
    cached_image = rendered;
    rendered_from_ = sources;
  }
  return rendered;
}

void KT_Texture_Data::render(KT_Image_Data& target) const {
  const auto* simple = dynamic_cast<const KT_Simple_Image_Texture_Data*>(this);
  if (simple && simple->copy_at_own_size(target)) return;

  const auto centre = [](int index, int size) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(size); };
  for (int row = 0; row < target.height; ++row) {
    // Row 0 gets the largest v: with a height of 4, rows 0 to 3 are evaluated at 0.875, 0.625,
    // 0.375 and 0.125.
    const float v = 1 - centre(row, target.height);
    for (int column = 0; column < target.width; ++column) {
      const KT_Parameter place{centre(column, target.width), v, 0.0f};
      korvo::write_texel(target, column, row, KT_RGB32::clamped(value(&place, 1, nullptr, nullptr, nullptr)));
    }
  }
}
