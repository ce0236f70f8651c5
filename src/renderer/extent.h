#pragma once

// Window arithmetic. Hosts choose these numbers freely, so sums stop at the ends of the int range.

#include <algorithm>
#include <cstdint>
#include <limits>

#include <korvo/math/rectangle.h>

namespace korvo {

constexpr int saturated_sum(std::int64_t a, std::int64_t b) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(a + b, Limits::min(), Limits::max()));
}

constexpr KT_Int_Rectangle extent_of(KT_Int_XY origin, KT_Int_XY size) {
  return {origin.x, saturated_sum(origin.x, std::int64_t{size.x} - 1), origin.y,
          saturated_sum(origin.y, std::int64_t{size.y} - 1)};
}

constexpr KT_Int_XY size_of_extent(const KT_Int_Rectangle& extent) {
  return {saturated_sum(extent.x_max, 1 - std::int64_t{extent.x_min}),
          saturated_sum(extent.y_max, 1 - std::int64_t{extent.y_min})};
}

constexpr KT_Int_Rectangle shifted_extent(const KT_Int_Rectangle& extent, KT_Int_XY offset) {
  return {saturated_sum(extent.x_min, offset.x), saturated_sum(extent.x_max, offset.x),
          saturated_sum(extent.y_min, offset.y), saturated_sum(extent.y_max, offset.y)};
}

}  // namespace korvo
