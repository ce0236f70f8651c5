#pragma once

// Window arithmetic. Hosts choose these numbers freely, so sums stop at the ends of the int range.

#include <algorithm>
#include <cstdint>

#include <korvo/math/convert.h>
#include <korvo/math/rectangle.h>
#include <korvo/renderer/renderer_options.h>

namespace korvo {

constexpr int saturated_sum(std::int64_t a, std::int64_t b) {
  return saturate_to_int(a + b);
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

/// Clamps each bound by itself, so a rectangle that misses `limits` becomes a strip along their edge.
constexpr KT_Int_Rectangle clamp_into(const KT_Int_Rectangle& rectangle, const KT_Int_Rectangle& limits) {
  // Not std::clamp: the limits are the wrong way round for a window without pixels.
  const auto clamp = [](int bound, int low, int high) { return bound < low ? low : std::min(bound, high); };
  return {clamp(rectangle.x_min, limits.x_min, limits.x_max), clamp(rectangle.x_max, limits.x_min, limits.x_max),
          clamp(rectangle.y_min, limits.y_min, limits.y_max), clamp(rectangle.y_max, limits.y_min, limits.y_max)};
}

/// A layer's window, in the coordinates that it draws in.
inline KT_Int_Rectangle drawing_extent(const KT_Renderer_Options& options) {
  return options.local_coordinates() ? options.local_extent() : options.window_extent();
}

}  // namespace korvo
