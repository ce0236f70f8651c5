#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korvo {

/// Whether all values can become floats with room to spare. NaN passes: it is no larger as a float.
inline bool fit_single_precision(std::initializer_list<double> values) {
  constexpr double largest = 1e30;
  return std::ranges::none_of(values, [](double value) { return std::abs(value) > largest; });
}

}  // namespace korvo
