/*
 * Maps 8-bit colours to palette indices and back, for a cube with a number of levels per channel
 * and for a ramp of grays. Both keep values that `validate` derives from the levels or the count,
 * and the lookups read these, so `validate` must run again after such a change. A cube entry lies
 * at base + red level * red_stride + green level * green_stride + blue level.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <korvo/math/convert.h>
#include <korvo/scene/color_cube.h>

using korvo::saturate_to_int;

namespace {

using Wide = std::int64_t;

/// The intensity of a level among 0 .. highest.
std::uint8_t intensity(Wide level, int highest, float gamma) {
  if (highest < 1) {
    return 0;
  }
  if (gamma == 1.0f) {
    return static_cast<std::uint8_t>(level * 255 / highest);
  }
  return korvo::truncate_to<std::uint8_t>(std::pow(static_cast<double>(level) / highest, 1.0 / gamma) * 255);
}

// Rounds channel * highest / 256 to the nearest level. Although it divides by 256, a channel of
// 255 still reaches the top for `highest` up to 128: with 5, (1275 + 128) >> 8 is 5.
Wide nearest_level(std::uint8_t channel, int highest) {
  return (Wide{channel} * highest + 128) >> 8;
}

/// Where one channel of a colour lies between two levels of a cube.
struct Cell_Position {
  Cell_Position(std::uint8_t channel, int highest, int index_stride)
      : lower_offset(((Wide{channel} * highest) >> 8) * index_stride),
        fraction(static_cast<int>((Wide{channel} * highest) & 0xFF)),
        stride(index_stride) {}

  /// The fraction, rounded down to one of 64 dither levels.
  int share() const { return fraction / 4 * 4; }

  Wide lower_offset;
  int fraction;  ///< In 256ths.
  int stride;
};

/// Channels with equal fractions keep their order.
void sort_by_falling_fraction(std::array<Cell_Position, 3>& channels) {
  for (const std::size_t i : {0u, 1u, 0u}) {
    if (channels[i].fraction < channels[i + 1].fraction) {
      std::swap(channels[i], channels[i + 1]);
    }
  }
}

}  // namespace

KT_Color_Cube::KT_Color_Cube() : KT_Color_Cube({2, 2, 2}, 1.0f, 0) {}

KT_Color_Cube::KT_Color_Cube(KT_Int_RGB channel_levels, float gamma_value, int base_index)
    : base(base_index), levels(channel_levels), gamma(gamma_value) {
  validate();
}

void KT_Color_Cube::validate() {
  // The products saturate: one that wrapped could pass for a cube that fits a palette.
  blue_stride = 1;
  green_stride = levels.blue;
  red_stride = saturate_to_int(Wide{levels.green} * levels.blue);
  total = saturate_to_int(Wide{levels.red} * red_stride);
  red_max = saturate_to_int(Wide{levels.red} - 1);
  green_max = saturate_to_int(Wide{levels.green} - 1);
  blue_max = saturate_to_int(Wide{levels.blue} - 1);
}

int KT_Color_Cube::closest_match(const KT_RGB32& color) const {
  return saturate_to_int(base + nearest_level(color.red, red_max) * red_stride +
                         nearest_level(color.green, green_max) * green_stride + nearest_level(color.blue, blue_max));
}

KT_RGB32 KT_Color_Cube::color(int index) const {
  if (is_empty()) {
    return {0, 0, 0};
  }
  const Wide offset = Wide{index} - base;
  return {intensity(offset / red_stride % levels.red, red_max, gamma),
          intensity(offset / green_stride % levels.green, green_max, gamma),
          intensity(offset % levels.blue, blue_max, gamma)};
}

// Walks from the lower corner of the colour's cell to higher ones, the channel with the largest
// fraction first. Each pattern belongs to the index at the same place and the last index has none,
// so `indices` needs room for four and `patterns` for three. In a 2x2x2 cube at base 0, (200, 100,
// 0) gives indices 0, 4, 6 with patterns 200, 100 and returns 3.
int KT_Color_Cube::dithered_match(const KT_RGB32& color, int* indices, KT_Face_Pattern* patterns) const {
  std::array channels{Cell_Position(color.red, red_max, red_stride),
                      Cell_Position(color.green, green_max, green_stride),
                      Cell_Position(color.blue, blue_max, blue_stride)};
  sort_by_falling_fraction(channels);

  Wide corner = base + channels[0].lower_offset + channels[1].lower_offset + channels[2].lower_offset;
  int steps = 0;
  for (const Cell_Position& channel : channels) {
    // The channels are sorted, so those that follow have no share either.
    if (channel.share() == 0) {
      break;
    }
    // Channels with the same share step together, which leaves out the corner between them.
    if (steps == 0 || channel.share() != patterns[steps - 1]) {
      indices[steps] = saturate_to_int(corner);
      patterns[steps++] = channel.share();
    }
    corner += channel.stride;
  }
  indices[steps] = saturate_to_int(corner);
  return steps + 1;
}

KT_Gray_Ramp::KT_Gray_Ramp() : KT_Gray_Ramp(2, 1.0f, 0) {}

KT_Gray_Ramp::KT_Gray_Ramp(int gray_count, float gamma_value, int base_index)
    : base(base_index), count(gray_count), gamma(gamma_value) {
  validate();
}

void KT_Gray_Ramp::validate() {
  max = saturate_to_int(Wide{count} - 1);
}

int KT_Gray_Ramp::closest_match(const KT_RGB32& color) const {
  const float gray = 0.3125f * color.red + 0.5f * color.green + 0.1875f * color.blue;
  // The weights add up to 1, so gray stays within 0..255, and the factor 256 makes this a level in
  // 65536ths. Adding 0x8000 rounds: with two grays, 128 gives 32768 and level 1, 127 gives 32512
  // and level 0.
  const Wide level_16_16 = korvo::to_int(gray * static_cast<float>(max) * 256.0f);
  return saturate_to_int(base + ((level_16_16 + 0x8000) >> 16));
}

KT_RGB32 KT_Gray_Ramp::color(int index) const {
  const std::uint8_t gray = intensity(Wide{index} - base, max, gamma);
  return {gray, gray, gray};
}
