#pragma once

/// @file
/// The one colour type that variants hold. The others are in korvo/math/color.h.

/// A colour without alpha; the channels run from 0 to 1.
struct KT_RGB {
  float red, green, blue;

  KT_RGB() = default;
  constexpr KT_RGB(float r, float g, float b) : red(r), green(g), blue(b) {}

  friend constexpr bool operator==(const KT_RGB&, const KT_RGB&) = default;
};
