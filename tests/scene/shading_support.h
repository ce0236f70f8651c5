/*
 * Helpers for shading tests: colour comparison with a tolerance, repeatable random values, and
 * small RGB32 images that can be painted, read back and wrapped in a texture.
 */
#pragma once

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

#include <gmock/gmock.h>

#include <korvo/math/color.h>
#include <korvo/math/vector.h>
#include <korvo/scene/image_textures.h>

// The test framework finds this through argument-dependent lookup, so it must stay in the
// namespace of KT_RGBA, outside korvo::test.
inline void PrintTo(const KT_RGBA& color, std::ostream* out) {
  *out << '(' << color.red << ", " << color.green << ", " << color.blue << ", " << color.alpha << ')';
}

namespace korvo::test {

inline constexpr KT_RGBA clear{0, 0, 0, 0};

/// Matches a colour whose channels all lie within `tolerance` of those given.
inline testing::Matcher<KT_RGBA> is_color(const KT_RGBA& color, float tolerance = 1e-5f) {
  using testing::Field;
  using testing::FloatNear;
  return testing::AllOf(Field("red", &KT_RGBA::red, FloatNear(color.red, tolerance)),
                        Field("green", &KT_RGBA::green, FloatNear(color.green, tolerance)),
                        Field("blue", &KT_RGBA::blue, FloatNear(color.blue, tolerance)),
                        Field("alpha", &KT_RGBA::alpha, FloatNear(color.alpha, tolerance)));
}

/// Seeded random values for shading.
class Dice {
public:
  // Dropping 8 of 32 bits leaves 24, which a float holds exactly; the factor is thus at least 0
  // and below 1.
  float between(float low, float high) { return low + (high - low) * static_cast<float>(engine_() >> 8) / (1 << 24); }
  KT_Vector direction() { return normalized(KT_Vector{between(-1, 1), between(-1, 1), between(-1, 1)}); }
  // Braced lists are evaluated from left to right, so the channels draw from the engine in a fixed
  // order.
  KT_RGB color(float brightest) { return {between(0, brightest), between(0, brightest), between(0, brightest)}; }

private:
  // With the seed fixed, each new Dice repeats the same sequence.
  std::mt19937 engine_{7};
};

/// An RGB32 image whose pixels are `color_at(column, row)`.
template <class Color_At>
KT_Shared_Image paint(int width, int height, Color_At color_at) {
  KT_Shared_Image image(width, height, KT_Image_Format::RGB32, 0, nullptr, false);
  KT_Image_Data& data = *image.make_writable();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const KT_RGB32 color = color_at(column, row);
      // Rows are reached through their pointers, so no row spacing is assumed. Row 0 is the first
      // one painted.
      std::memcpy(data.rows[row] + 4 * column, &color, 4);
    }
  }
  return image;
}

inline KT_Shared_Image solid_image(int size, KT_RGB32 color) {
  return paint(size, size, [=](int, int) { return color; });
}

// Column and row are not checked against the image size; the caller must keep them inside.
inline KT_RGB32 pixel_of(const KT_Shared_Image& image, int column, int row) {
  KT_RGB32 color;
  std::memcpy(&color, image->rows[row] + 4 * column, 4);
  return color;
}

inline KT_Simple_Image_Texture texture_of(const KT_Shared_Image& image) {
  KT_Simple_Image_Texture texture;
  texture.make_writable()->source_image = image;
  return texture;
}

// Passes one parameter and neither point nor normal, so coordinates can come from the parameter
// alone.
inline KT_RGBA value_at(const KT_Texture& texture, const KT_Parameter& place) {
  return texture->value(&place, 1, nullptr, nullptr, nullptr);
}

}  // namespace korvo::test
