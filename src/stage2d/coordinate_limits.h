// How far device coordinates may go before they need care.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

#include <korvo/device/row_kernels.h>
#include <korvo/math/rectangle.h>

#include "device/point_checks.h"
#include "math/round_to_dci.h"

namespace korvo {

inline constexpr int integer_safe_limit = 1 << 30;

/// A point inside it can be rounded to integers without loss of range.
inline constexpr KT_Int_Rectangle integer_safe_rectangle{-integer_safe_limit, integer_safe_limit, -integer_safe_limit,
                                                         integer_safe_limit};

/// Rounds the points into `out`, as KD_Round_To_DCI does, if every one lies in the integer-safe rectangle; false when
/// one does not, and `out` then holds nothing of use. Float points are tested and rounded four coordinates at a time.
template <std::floating_point T>
bool round_if_integer_safe(int count, const Basic_Point<T>* points, KT_DCI_Point* out) {
  // The rectangle lies evenly about the origin, so a magnitude tells as much as two bounds; NaN passes neither.
  constexpr T limit = integer_safe_limit;
  if constexpr (std::same_as<T, float>) {
    return kernels::round_points_within(points, count, limit, out);
  } else {
    for (int i = 0; i < count; ++i) {
      if (!(std::abs(points[i].x) <= limit && std::abs(points[i].y) <= limit)) return false;
    }
    KD_Round_To_DCI(points, count, out);
    return true;
  }
}

/// The nearest point of the integer-safe rectangle, at the same depth.
template <class T>
constexpr Basic_Point<T> made_integer_safe(const Basic_Point<T>& point) {
  constexpr T limit = integer_safe_limit;
  return {std::clamp(point.x, -limit, limit), std::clamp(point.y, -limit, limit), point.z};
}

}  // namespace korvo
