// The box round an ellipse, a marker or an image, to be tested against the hard clip.
#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>

namespace korvo {

/// The bounds belong to the box. One with a NaN bound neither lies in a rectangle nor meets it.
template <class Point>
struct Figure_Box {
  /// Doubles hold the sums of integer coordinates exactly, and without overflow.
  using Real = std::conditional_t<std::same_as<Point, KT_Point>, float, double>;

  /// The signs of the half sizes do not count.
  static Figure_Box around(const Point& center, Real half_width, Real half_height) {
    const Real x = static_cast<Real>(center.x), y = static_cast<Real>(center.y);
    return {x - std::abs(half_width), x + std::abs(half_width), y - std::abs(half_height), y + std::abs(half_height)};
  }

  /// Whether the box keeps at least `inset` from every side of `clip`.
  bool lies_in(const KT_Int_Rectangle& clip, Real inset = 0) const {
    return x_min >= static_cast<Real>(clip.x_min) + inset && x_max <= static_cast<Real>(clip.x_max) - inset &&
           y_min >= static_cast<Real>(clip.y_min) + inset && y_max <= static_cast<Real>(clip.y_max) - inset;
  }

  bool meets(const KT_Int_Rectangle& clip) const {
    return x_max >= static_cast<Real>(clip.x_min) && x_min <= static_cast<Real>(clip.x_max) &&
           y_max >= static_cast<Real>(clip.y_min) && y_min <= static_cast<Real>(clip.y_max);
  }

  Real x_min, x_max, y_min, y_max;
};

}  // namespace korvo
