#pragma once

// The rows of a strip of one colour that is copied into the surface without a depth test. A strip that fills a polygon
// cuts each of its rows into a span per triangle, a few pixels each; gathered row by row, the spans that touch or
// overlap are stored as one run. Each pixel then holds what storing the spans one by one would leave there: they all
// put the same colour in place of what was there, so neither their order nor a pixel stored twice changes anything.

#include <algorithm>
#include <cstdint>

#include <korvo/device/span_sink.h>
#include <korvo/renderer/renderer.h>

#include "span_stores.h"

namespace rvx {

class Gathered_Rows {
public:
  /// The most rows a strip may span to be gathered; a taller one is stored span by span.
  static constexpr int most_rows = 256;

  /// The rows from `first_y` up to, but not including, `end_y`, or none if there are more than most_rows.
  Gathered_Rows(Solid_Rows& rows, int first_y, std::int64_t end_y) : rows_(rows), first_y_(first_y) {
    const std::int64_t count = end_y - first_y;
    count_ = count <= most_rows ? static_cast<int>(count) : 0;
    std::fill_n(runs_, count_, Run{1, 0});
  }

  /// Whether the strip's rows have room here.
  bool has_room() const { return count_ > 0; }

  /// A KT_Line_Sink store: each row joins the run of its row, if they touch; else the run is stored first.
  static void gather(void* context, const KT_Line_Row* lines, int count, int first_y) {
    auto& gathered = *static_cast<Gathered_Rows*>(context);
    Run* runs = gathered.runs_ + (first_y - gathered.first_y_);
    for (int i = 0; i < count; ++i) {
      const int left = lines[i].left, right = lines[i].right - 1;
      if (right < left) continue;
      Run& run = runs[i];
      if (run.is_empty()) {
        run = {left, right};
      } else if (left <= run.right + 1 && run.left <= right + 1) {
        run = {std::min(run.left, left), std::max(run.right, right)};
      } else {
        gathered.store(run, first_y + i);
        run = {left, right};
      }
    }
  }

  /// Stores the runs that are left. The stores may alias anything, so what every row needs is held here rather than
  /// read again from the surface.
  void store_all() const {
    const Surface& surface = rows_.surface;
    const KT_Int_Rectangle extent = surface.extent;
    const std::ptrdiff_t pitch = surface.color_pitch;
    const KT_RGB32 color = rows_.color;
    // Counted from the surface's first pixel, as a row beyond the surface has no pixel to point at.
    std::ptrdiff_t row = steps(first_y_, extent.y_max) * pitch;
    for (int i = 0; i < count_; ++i, row -= pitch) {
      const Run run = runs_[i];
      if (run.is_empty()) continue;
      const int y = first_y_ + i;
      if (y >= extent.y_min && y <= extent.y_max && run.left >= extent.x_min && run.right <= extent.x_max) [[likely]] {
        store_solid_row<false, kernels::Alpha::Copied>(rows_, color, surface.colors + row + (run.left - extent.x_min),
                                                       nullptr, run.right - run.left + 1, 0, 0);
      } else {
        store(run, y);
      }
    }
  }

private:
  /// Columns from `left` to `right`, both included.
  struct Run {
    bool is_empty() const { return right < left; }
    int left, right;
  };

  /// Stores a run as store_solid_spans stores a span of those columns.
  void store(const Run& run, int y) const {
    const Surface& surface = rows_.surface;
    const KT_Int_Rectangle& extent = surface.extent;
    if (y >= extent.y_min && y <= extent.y_max && run.left >= extent.x_min && run.right <= extent.x_max) [[likely]] {
      store_solid_row<false, kernels::Alpha::Copied>(rows_, rows_.color, surface.color_at(run.left, y), nullptr,
                                                     run.right - run.left + 1, 0, 0);
      return;
    }
    const auto pixels = [this](std::ptrdiff_t, std::ptrdiff_t, int n) { return rows_.pixels.at_least(n); };
    store_block(surface, {run.left, y, 0}, {run.right, y, 0}, pixels, false);
  }

  Solid_Rows& rows_;
  int first_y_;
  int count_;
  Run runs_[most_rows];  ///< Left uninitialised beyond count_.
};

}  // namespace rvx
