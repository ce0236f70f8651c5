// How far device coordinates may go before they need care.
#pragma once

#include <korvo/math/rectangle.h>

#include "device/point_checks.h"

namespace korvo {

inline constexpr int integer_safe_limit = 1 << 30;

/// A point inside it can be rounded to integers without loss of range.
inline constexpr KT_Int_Rectangle integer_safe_rectangle{-integer_safe_limit, integer_safe_limit, -integer_safe_limit,
                                                         integer_safe_limit};

}  // namespace korvo
