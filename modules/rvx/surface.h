#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>

namespace rvx {

/// The pixels of a block, which actions give by its top-left and its bottom-right one.
inline KT_Int_Rectangle block_between(const KT_DCI_Point& start, const KT_DCI_Point& end) {
  return {start.x, end.x, end.y, start.y};
}

inline bool is_empty(const KT_Int_Rectangle& area) {
  return area.x_min > area.x_max || area.y_min > area.y_max;
}

/// The steps from one coordinate to another, which may be more than an int holds.
inline std::ptrdiff_t steps(int from, int to) {
  return std::ptrdiff_t{to} - from;
}

/// Row `index` of a block whose rows are `row_bytes` apart.
template <class Pixel>
const Pixel* row_of(const Pixel* block, int row_bytes, std::ptrdiff_t index) {
  return reinterpret_cast<const Pixel*>(reinterpret_cast<const std::byte*>(block) + row_bytes * index);
}

/// The column after the last of `extent` that a row of a thin line can reach, whose columns run up to 65535.
inline int line_end(const KT_Int_Rectangle& extent) {
  return static_cast<int>(std::min<std::int64_t>(extent.x_max, 0xFFFF) + 1);
}

/// A row of a thin line of one to `pixels` pixels lies on `extent` if it begins fewer than this many columns right of
/// its left edge. Counted without a sign, a column left of it lies beyond any.
inline unsigned room_for_line_rows(const KT_Int_Rectangle& extent, int pixels) {
  return static_cast<unsigned>(std::max<std::int64_t>(std::int64_t{line_end(extent)} - extent.x_min - (pixels - 1), 0));
}

/// A row of four pixels lies on `extent` if it begins fewer than this many columns right of its left edge. Counted
/// without a sign, a column left of it lies beyond any.
inline unsigned room_for_four(const KT_Int_Rectangle& extent) {
  return static_cast<unsigned>(std::max<std::int64_t>(std::int64_t{extent.x_max} - extent.x_min - 2, 0));
}

/// A view of the colour and depth buffers by device coordinates. Device y grows upward, while both buffers start with
/// their top row.
struct Surface {
  /// The part of `area` that has pixels. Nothing else may be addressed.
  KT_Int_Rectangle clip(const KT_Int_Rectangle& area) const {
    return {std::max(area.x_min, extent.x_min), std::min(area.x_max, extent.x_max), std::max(area.y_min, extent.y_min),
            std::min(area.y_max, extent.y_max)};
  }

  KT_RGB32* color_at(int x, int y) const { return colors + steps(y, extent.y_max) * color_pitch + (x - extent.x_min); }
  std::int32_t* depth_at(int x, int y) const {
    return depths + steps(y, extent.y_max) * depth_pitch + (x - extent.x_min);
  }

  KT_Int_Rectangle extent{};
  KT_RGB32* colors = nullptr;
  std::ptrdiff_t color_pitch = 0;  ///< Pixels from one row to the next.
  std::int32_t* depths = nullptr;  ///< Null without a depth buffer.
  std::ptrdiff_t depth_pitch = 0;
  std::int32_t farthest = 0;  ///< Depths run from 0, the nearest, to this.
  bool blends = false;        ///< Whether alpha says how much of a pixel covers what is there.
  /// room_for_line_rows of the extent for rows of up to short_line_row pixels, which most rows of thin lines are; 0
  /// sends them all the general way.
  unsigned short_line_room = 0;
  /// room_for_four of the extent, for the short rows of small triangles; 0 sends them all the general way.
  unsigned short_span_room = 0;

  static constexpr int short_line_row = 8;
};

}  // namespace rvx
