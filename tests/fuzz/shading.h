#pragma once

// Colour systems, materials, lights and text that the fuzz targets share.

#include <cstdint>

#include <korvo/korvo.h>

#include "fuzz/input.h"
#include "support/checkered_material.h"

namespace korvo::fuzz {

inline constexpr KT_Color_System color_systems[] = {KT_Color_System::Mapped, KT_Color_System::Direct,
                                                    KT_Color_System::Bitonal, KT_Color_System::Gray,
                                                    KT_Color_System::CMYK32};

/// A material that shades with an image texture of at most 4 x 4 texels, a checkerboard of two arbitrary colours.
inline KT_Material textured_material(Input& input) {
  const KT_RGB32 first = input.take<KT_RGB32>(), second = input.take<KT_RGB32>();
  const int width = input.between(0, 4);
  return test::checkered_material(first, second, width, input.between(0, 4));
}

/// One of the materials: plain, stylised or textured.
inline KT_Material any_material(Input& input) {
  switch (input.between(0, 2)) {
    case 0: return KT_Basic_Material();
    case 1: return KT_Gooch_Material();
    default: return textured_material(input);
  }
}

/// Ambient and distant light, and now and then a spot.
inline KT_Light_Set lights(Input& input) {
  KT_Light_Set set;
  set.add(KT_Ambient_Light());
  set.add(KT_Distant_Light({static_cast<float>(input.coordinate(1)), 1, -1}));
  if (input.flag()) {
    set.add(KT_Spot_Light({0, 0, -4}, {0, 0, 1}, static_cast<float>(input.coordinate(1)),
                          static_cast<float>(input.coordinate(1)), 1, 0));
  }
  return set;
}

/// The stroke font of the offscreen stack, whose engine draws through whatever device it is lent; empty when the
/// modules are missing.
inline const KT_Font& stroke_font() {
  static const rvx_render_stack stack;
  static const KT_Font font = [] {
    void* position = nullptr;
    return stack.font_engine() ? stack.font_engine()->first_font(position) : KT_Font();
  }();
  return font;
}

/// Lettering of any size, shape and turn, in the stroke font.
inline void vary_text(KT_Text_Attribute_Data& text, Input& input) {
  text.font = stroke_font();
  text.size = input.one_of({10.0f, 1.0f, 0.0f, -5.0f, 40.0f, 1e7f, 0.25f});
  text.rotation = static_cast<float>(input.coordinate(1));
  text.slant = input.one_of({0.0f, 0.3f, -1.5f, 1.5707964f, 1e9f});
  text.width_scale = input.one_of({1.0f, 0.5f, 2.0f, 0.0f, -1.0f, 1e9f});
  text.height_scale = input.one_of({1.0f, 0.5f, 2.0f, 0.0f, -1.0f});
  text.spacing = input.one_of({0.0f, 2.0f, -20.0f, 1e9f});
  text.style = input.between(-1, 4);
}

}  // namespace korvo::fuzz
