#pragma once

/// @file
/// What the textures share to get from coordinates to the pixels of an RGB32 image.

#include <cmath>
#include <cstddef>
#include <cstring>

#include <korvo/math/color.h>
#include <korvo/math/convert.h>
#include <korvo/scene/image.h>
#include <korvo/scene/texture.h>

namespace korvo {

inline constexpr KT_RGBA transparent_black{0.0f, 0.0f, 0.0f, 0.0f};

/// Whether `image` has RGB32 pixels to read.
inline bool has_texels(const KT_Image_Data* image) {
  return image && image->format == KT_Image_Format::RGB32 && image->rows;
}

inline KT_RGB32 read_texel(const KT_Image_Data& image, int column, int row) {
  KT_RGB32 texel;
  std::memcpy(&texel, image.rows[row] + sizeof texel * static_cast<std::size_t>(column), sizeof texel);
  return texel;
}

inline void write_texel(KT_Image_Data& image, int column, int row, KT_RGB32 texel) {
  std::memcpy(image.rows[row] + sizeof texel * static_cast<std::size_t>(column), &texel, sizeof texel);
}

/// What is left of `value` after its whole part is taken away; NaN for an infinity.
inline float fraction(float value) {
  // From here on every float is a whole number, and soon too large for an int.
  constexpr float first_without_fraction = 1 << 23;
  return value - (std::abs(value) < first_without_fraction ? static_cast<float>(to_int(value)) : value);
}

/// KT_Texture_Data::tile_value, inline for the lookups that run per pixel.
inline float tile(float value, KT_Tiling_Mode mode) {
  if (mode == KT_Tiling_Mode::Repeat) {
    if (value >= 0 && value <= 1) return value;
    const float part = fraction(value);
    return part <= 0 ? part + 1 : part;
  }
  if (mode == KT_Tiling_Mode::Clamp) return value > 1 ? 1.0f : value < 0 ? 0.0f : value;
  if (mode == KT_Tiling_Mode::Mirror) {
    const float distance = std::abs(value);
    const bool odd_tile = fraction(distance * 0.5f) >= 0.5f;
    return odd_tile ? 1 - fraction(distance) : fraction(distance);
  }
  return value;
}

inline KT_Parameter tile(const KT_Parameter& place, const KT_Texture_Data& texture) {
  return {tile(place.u, texture.tiling_u), tile(place.v, texture.tiling_v), tile(place.w, texture.tiling_w)};
}

/// Takes v from counting up from the bottom to counting down from the top.
inline KT_Parameter flipped(const KT_Parameter& place) {
  return {place.u, 1 - place.v, place.w};
}

}  // namespace korvo
