// How far device coordinates may go before they need care.
#pragma once

#include <algorithm>

#include <korvo/math/rectangle.h>

#include "device/point_checks.h"

namespace korvo {

inline constexpr int integer_safe_limit = 1 << 30;

/// A point inside it can be rounded to integers without loss of range.
inline constexpr KT_Int_Rectangle integer_safe_rectangle{-integer_safe_limit, integer_safe_limit, -integer_safe_limit,
                                                         integer_safe_limit};

/// The nearest point of the integer-safe rectangle, at the same depth.
template <class T>
constexpr Basic_Point<T> made_integer_safe(const Basic_Point<T>& point) {
  constexpr T limit = integer_safe_limit;
  return {std::clamp(point.x, -limit, limit), std::clamp(point.y, -limit, limit), point.z};
}

}  // namespace korvo
