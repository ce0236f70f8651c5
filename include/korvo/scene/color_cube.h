#pragma once

/// @file
/// Runs of palette entries whose colours follow a rule, so that a match is computed instead of searched for.

#include <korvo/math/color.h>
#include <korvo/platform/api.h>
#include <korvo/scene/face_pattern.h>

/// A regular grid of colours. The entry of the levels (r, g, b) is
/// `base + r * red_stride + g * green_stride + b * blue_stride`.
///
/// The fields after `gamma` follow from `levels`: build a new cube to change those.
class KORVO_API KT_Color_Cube {
public:
  /// The most indices that `dithered_match` writes.
  static constexpr int max_dither_indices = 4;

  /// Two levels a channel, gamma 1, from index 0.
  KT_Color_Cube();
  KT_Color_Cube(KT_Int_RGB channel_levels, float gamma_value, int base_index);

  /// Whether some channel has no level, so that the cube has no colour.
  bool is_empty() const { return levels.red < 1 || levels.green < 1 || levels.blue < 1; }

  /// The palette index of the grid point nearest to `color`. Gamma takes no part.
  int closest_match(const KT_RGB32& color) const;

  /// The opaque colour of a palette index within the cube. An empty cube gives black.
  KT_RGB32 color(int index) const;

  /// Splits `color` over the corners of its cell, from the lower corner towards the upper one.
  ///
  /// Returns how many `indices` it wrote, 1 to `max_dither_indices`. `patterns` receives one value fewer: the share of
  /// each step to the next corner in 256ths, rounded down to a multiple of 4.
  int dithered_match(const KT_RGB32& color, int* indices, KT_Face_Pattern* patterns) const;

  int base;  ///< The palette index of the first colour.
  KT_Int_RGB levels;
  float gamma;
  int total = 0;  ///< The number of colours.
  int red_stride = 0;
  int green_stride = 0;
  int blue_stride = 0;
  int red_max = 0;  ///< The highest red level.
  int green_max = 0;
  int blue_max = 0;

private:
  void validate();
};

/// Grays from black to white in consecutive palette entries. `max` follows from `count`: build a new ramp to change it.
class KORVO_API KT_Gray_Ramp {
public:
  /// Black and white, gamma 1, from index 0.
  KT_Gray_Ramp();
  KT_Gray_Ramp(int gray_count, float gamma_value, int base_index);

  /// The palette index of the gray nearest to the brightness of `color`. Gamma takes no part.
  int closest_match(const KT_RGB32& color) const;

  /// The opaque gray of a palette index within the ramp.
  KT_RGB32 color(int index) const;

  int base;  ///< The palette index of black.
  int count;
  float gamma;
  int max = 0;  ///< The highest level.

private:
  void validate();
};
