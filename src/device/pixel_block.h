// The block of pixels that the raster image actions pass around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include <korvo/math/point.h>

namespace korvo {

/// `start` is the first pixel of the top row and `end` the last of the bottom row; y falls from row to row.
struct Pixel_Block {
  struct Run {
    KT_DCI_Point start, end;
  };

  /// True also for a block so large that an int could not count its rows, or the bytes of a row in some format.
  bool is_empty() const {
    if (!start || !end || !pixels) return true;
    constexpr std::int64_t limit = std::numeric_limits<int>::max() / 4;
    const std::int64_t columns = std::int64_t{end->x} - start->x + 1, rows = std::int64_t{start->y} - end->y + 1;
    return columns < 1 || columns > limit || rows < 1 || rows > limit;
  }

  int width() const { return end->x - start->x + 1; }
  int height() const { return start->y - end->y + 1; }
  const std::uint8_t* row(int i) const {
    return static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t{i} * row_bytes;
  }

  /// The ends of the columns `first` to `last` of row `i`, with depth running evenly along the row.
  Run run(int i, int first, int last) const {
    Run ends{{start->x + first, start->y - i, start->z}, {start->x + last, start->y - i, end->z}};
    if (start->z == end->z || width() == 1) return ends;
    const auto depth_at = [&](int column) {
      const float share = static_cast<float>(column) / static_cast<float>(width() - 1);
      return to_int(static_cast<float>(start->z) + share * static_cast<float>(std::int64_t{end->z} - start->z));
    };
    ends.start.z = depth_at(first);
    ends.end.z = depth_at(last);
    return ends;
  }

  const KT_DCI_Point* start;
  const KT_DCI_Point* end;
  int row_bytes;
  const void* pixels;
};

}  // namespace korvo
