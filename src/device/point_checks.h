// Where a device point lies, and whether it can be drawn at all.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>

namespace korvo {

/// Beyond this magnitude single precision cannot place a cut to a fraction of a pixel.
inline constexpr int single_precision_limit = 1 << 20;

/// Whether x and y are finite. A primitive with any other point is dropped: NaN would pass every clip test.
template <class T>
bool is_finite(const Basic_Point<T>& point) {
  if constexpr (std::floating_point<T>) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  } else {
    return true;
  }
}

template <class T>
bool all_finite(int count, const Basic_Point<T>* points) {
  return count <= 0 || std::all_of(points, points + count, is_finite<T>);
}

/// Whether x and y lie in the rectangle, compared in the point's own type. False for NaN, unlike a clip code of 0.
template <class T>
constexpr bool lies_in(const KT_Int_Rectangle& rectangle, const Basic_Point<T>& point) {
  return point.x >= static_cast<T>(rectangle.x_min) && point.x <= static_cast<T>(rectangle.x_max) &&
         point.y >= static_cast<T>(rectangle.y_min) && point.y <= static_cast<T>(rectangle.y_max);
}

/// Whether every point lies in the rectangle; true without points. This is the common case, and needs no clip codes.
template <class T>
bool all_lie_in(const KT_Int_Rectangle& rectangle, int count, const Basic_Point<T>* points) {
  for (int i = 0; i < count; ++i) {
    if (!lies_in(rectangle, points[i])) return false;
  }
  return true;
}

/// The corners that a fill drawn inside `clip` may have: a fill leaves out its right and top edges, so a clipped one
/// reaches a pixel beyond them.
constexpr KT_Int_Rectangle fill_corners_within(const KT_Int_Rectangle& clip) {
  const auto beyond = [](int bound) { return bound < std::numeric_limits<int>::max() ? bound + 1 : bound; };
  return {clip.x_min, beyond(clip.x_max), clip.y_min, beyond(clip.y_max)};
}

/// Whether x or y is beyond `single_precision_limit`.
template <class T>
constexpr bool needs_double_precision(const Basic_Point<T>& point) {
  constexpr int limit = single_precision_limit;
  return !lies_in({-limit, limit, -limit, limit}, point);
}

}  // namespace korvo
