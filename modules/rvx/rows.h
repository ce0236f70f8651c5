#pragma once

// Storing rows of pixels into the surface, with the blending and the depth test that its options and the rendition
// ask for. The image action and the module's own primitives both end here, so they store the same bytes.

#include <type_traits>

#include <korvo/device/row_kernels.h>

#include "surface.h"

namespace rvx {

namespace kernels = korvo::kernels;

/// Stores the pixels of row `y` from `x` on. All of them lie on the surface.
inline void store_run(const Surface& surface, int x, int y, const KT_RGB32* pixels, int count) {
  if (surface.blends) {
    kernels::store_row<kernels::Alpha::Blended>(surface.color_at(x, y), pixels, count);
  } else {
    kernels::store_row<kernels::Alpha::Copied>(surface.color_at(x, y), pixels, count);
  }
}

/// Rows of a triangle come from the bottom up, too far apart in memory for the processor to see them coming: a row
/// stored under the depth test has the colours and depths of the row this far above it fetched.
inline constexpr int rows_ahead = 2;

/// Calls `store(alpha, colors, depths)` for the `count` pixels of row `y` from `x` on, which all lie on the surface,
/// with the surface's blending as a std::integral_constant.
template <class Store>
void store_depth_tested(const Surface& surface, int x, int y, int count, Store store) {
  if (steps(y, surface.extent.y_max) >= rows_ahead) {
    kernels::prefetch_row(surface.depth_at(x, y + rows_ahead), count);
    kernels::prefetch_row(surface.color_at(x, y + rows_ahead), count);
  }

  const kernels::Depth_Row depths{surface.depth_at(x, y), surface.farthest};
  if (surface.blends) {
    store(std::integral_constant<kernels::Alpha, kernels::Alpha::Blended>{}, surface.color_at(x, y), depths);
  } else {
    store(std::integral_constant<kernels::Alpha, kernels::Alpha::Copied>{}, surface.color_at(x, y), depths);
  }
}

/// The same for those that pass the depth test.
inline void store_run(const Surface& surface, int x, int y, const KT_RGB32* pixels, int count,
                      kernels::Depth_Ramp ramp) {
  store_depth_tested(surface, x, y, count, [&](auto alpha, KT_RGB32* row, kernels::Depth_Row depths) {
    kernels::store_nearer<decltype(alpha)::value>(row, depths, pixels, count, ramp);
  });
}

/// Stores whatever part of a block lies on the surface. `pixels(row, skipped, count)` gives the `count` pixels of the
/// block's row `row` (0 is the top one) from its pixel `skipped` on. Out of line, so that single rows pay nothing for
/// it.
template <class Pixels>
[[gnu::noinline]] void store_block(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end,
                                   Pixels pixels, bool tests_depth) {
  const KT_Int_Rectangle part = surface.clip(block_between(start, end));
  if (is_empty(part)) return;

  const std::ptrdiff_t skipped = steps(start.x, part.x_min);
  const int count = part.x_max - part.x_min + 1;
  const auto ramp = kernels::Depth_Ramp(start.z, end.z, steps(start.x, end.x)).advanced(skipped);
  for (std::ptrdiff_t row = steps(part.y_max, start.y); row <= steps(part.y_min, start.y); ++row) {
    const int y = static_cast<int>(start.y - row);
    const KT_RGB32* run = pixels(row, skipped, count);
    if (tests_depth) {
      store_run(surface, part.x_min, y, run, count, ramp);
    } else {
      store_run(surface, part.x_min, y, run, count);
    }
  }
}

inline bool is_row_on(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end) {
  return start.y == end.y && surface.extent.contains(start.x, start.y) && start.x <= end.x &&
         end.x <= surface.extent.x_max;
}

/// Stores the block from `start`, its top-left pixel, to `end`, its bottom-right one, as the image action does once it
/// has found the pixels native and the clip simple. `pixels` is as for store_block.
template <class Pixels>
void store_pixels(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end, Pixels pixels,
                  bool tests_depth) {
  if (!is_row_on(surface, start, end)) [[unlikely]] {
    store_block(surface, start, end, pixels, tests_depth);
  } else if (const int count = end.x - start.x + 1; tests_depth) {
    store_run(surface, start.x, start.y, pixels(0, 0, count), count, kernels::Depth_Ramp(start.z, end.z, count - 1));
  } else {
    store_run(surface, start.x, start.y, pixels(0, 0, count), count);
  }
}

}  // namespace rvx
