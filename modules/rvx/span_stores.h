#pragma once

// Storing the spans of the standard walks straight into the surface, with the same bytes as the standard rasterizers
// would send to the image action: rows of one colour, or blended from the left edge's colour to the right's.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include <korvo/device/span_sink.h>
#include <korvo/renderer/rendition.h>

#include "rows.h"

namespace rvx {

/// Rows of one colour, filled as far as the longest row so far needs.
class Solid_Pixels {
public:
  Solid_Pixels(const KT_Renderer_Data* renderer, KT_RGB32 color) : renderer_(renderer), color_(color) {}

  void set_color(KT_RGB32 color) {
    if (color == color_) return;
    color_ = color;
    filled_ = 0;
  }

  /// Room for `count` pixels of any colour.
  KT_RGB32* scratch(int count) {
    filled_ = 0;
    if (count > stack_pixels) [[unlikely]] {
      return static_cast<KT_RGB32*>(renderer_->procure_raster_buffer(count * long{sizeof(KT_RGB32)}));
    }
    return row_;
  }

  const KT_RGB32* at_least(int count) {
    if (count > stack_pixels) [[unlikely]] {
      auto* row = static_cast<KT_RGB32*>(renderer_->procure_raster_buffer(count * long{sizeof(KT_RGB32)}));
      kernels::fill_row(row, count, color_);
      return row;
    }
    if (count > filled_) {
      kernels::fill_row(row_ + filled_, count - filled_, color_);
      filled_ = count;
    }
    return row_;
  }

private:
  static constexpr int stack_pixels = 4096;

  const KT_Renderer_Data* renderer_;
  KT_RGB32 color_;
  int filled_ = 0;
  KT_RGB32 row_[stack_pixels];
};

/// What a sink of spans needs. `shaded` spans take their colours from their edges, the others are of `color`.
struct Solid_Rows {
  // Not an aggregate: GCC would clear the whole object, pixel buffer and all, before it is initialised.
  Solid_Rows(const Surface& on, const KT_Renderer_Data* renderer, KT_RGB32 first_color)
      : surface(on), pixels(renderer, first_color), color(first_color) {}

  void set_color(KT_RGB32 new_color) {
    color = new_color;
    pixels.set_color(new_color);
  }

  const Surface& surface;
  Solid_Pixels pixels;
  KT_RGB32 color;
  bool shaded = false;
};

/// Stores `color` in one to three pixels from `pixel` on. The first, the middle and the last cover them all, whichever
/// it is, without a branch to guess.
[[gnu::always_inline]] inline void fill_one_to_three(KT_RGB32* pixel, unsigned pixels, KT_RGB32 color) {
  pixel[0] = color;
  pixel[pixels >> 1] = color;
  pixel[pixels - 1] = color;
}

/// Stores a row of `color` that lies on the surface, `count` pixels from `pixel` on, whose depths, if it has them,
/// start at `depth` and run from `first` to `last`.
template <bool tests_depth, kernels::Alpha alpha>
void store_solid_row(Solid_Rows& rows, const KT_RGB32& color, KT_RGB32* pixel, std::int32_t* depth, int count,
                     std::int32_t first, std::int32_t last) {
  if constexpr (tests_depth) {
    const kernels::Depth_Row depths{depth, rows.surface.farthest};
    const kernels::Depth_Ramp ramp(first, last, count - 1);
    if (count == 1) {
      kernels::portable::store_nearer<alpha>(pixel, depths, &color, 1, ramp);
    } else if (alpha == kernels::Alpha::Copied || color.alpha == 255) {
      // A colour that replaces what is beneath it needs no row of it.
      kernels::fill_nearer(pixel, depths, color, count, ramp);
    } else {
      kernels::store_nearer<alpha>(pixel, depths, rows.pixels.at_least(count), count, ramp);
    }
  } else if constexpr (alpha == kernels::Alpha::Copied) {
    // Most rows of a thin line are one to three pixels long: those are stored pixel by pixel. Copying from a row that
    // is filled once costs less than filling for the long rows, which the C library copies with its widest vectors.
    if (count < 4) {
      pixel[0] = color;
      if (count > 1) pixel[1] = color;
      if (count > 2) pixel[2] = color;
    } else if (count >= 64) {
      kernels::store_row<alpha>(pixel, rows.pixels.at_least(count), count);
    } else {
      kernels::fill_row(pixel, count, color);
    }
  } else {
    kernels::store_row<alpha>(pixel, rows.pixels.at_least(count), count);
  }
}

// The span's row goes from its left column to the one before its right, with the edges' depths at its two ends. A row
// that lies wholly on the surface is stored as the image action stores a single row, the rest as it stores a block.
inline KT_RGB32 edge_color(const KT_Span_Edge& edge) {
  const auto byte = [](const KT_Fixed_Stepper& channel) { return static_cast<std::uint8_t>(channel.integer()); };
  return {byte(edge.red), byte(edge.green), byte(edge.blue), byte(edge.alpha)};
}

/// Spans whose colours run from the left edge's towards the right's, which is that of the pixel after the last.
inline bool lies_on(const Surface& surface, int count, int first_y) {
  return first_y >= surface.extent.y_min && std::int64_t{first_y} + count - 1 <= surface.extent.y_max;
}

/// Hands each row of a batch that has pixels to `store(span, y)`, for a batch that leaves the surface. The rows are
/// counted without a sign, so that one past the largest int wraps instead of overflowing; it is never stored.
template <class Store>
void store_each_row(const KT_Span* spans, int count, int first_y, const Store& store) {
  auto y = static_cast<unsigned>(first_y);
  for (const KT_Span& span : std::span(spans, count)) {
    if (span.width() > 0) store(span, static_cast<int>(y));
    ++y;
  }
}

template <bool tests_depth, kernels::Alpha alpha>
void store_shaded_spans(Solid_Rows& rows, const KT_Span* spans, int count, int first_y) {
  const Surface& surface = rows.surface;
  // A row that does not lie wholly on the surface, or is not depth tested: blended into a row, then stored.
  const auto store_through_row = [&](const KT_Span& span, int y) {
    const int width = span.width();
    const KT_DCI_Point start(span.left.column(), y, span.left.z.value);
    const KT_DCI_Point end(span.right.column() - 1, y, span.right.z.value);
    KT_RGB32* row = rows.pixels.scratch(width);
    kernels::gouraud_row(row, width, edge_color(span.left), edge_color(span.right));
    const auto pixels = [row](std::ptrdiff_t, std::ptrdiff_t skipped, int) { return row + skipped; };
    store_pixels(surface, start, end, pixels, tests_depth);
  };

  if (!tests_depth || !lies_on(surface, count, first_y)) [[unlikely]] {
    return store_each_row(spans, count, first_y, store_through_row);
  }

  // Every row of the batch is on the surface. As for solid spans, what every row needs is held here.
  const int x_min = surface.extent.x_min, x_max = surface.extent.x_max;
  const std::ptrdiff_t color_pitch = surface.color_pitch, depth_pitch = surface.depth_pitch;
  const std::int32_t farthest = surface.farthest;
  // Rows up to this one have a row on the surface `rows_ahead` above them.
  const std::int64_t last_fetching = std::int64_t{surface.extent.y_max} - rows_ahead - first_y;
  KT_RGB32* colors = surface.color_at(x_min, first_y);
  std::int32_t* depths = surface.depth_at(x_min, first_y);
  for (int i = 0; i < count; ++i, colors -= color_pitch, depths -= depth_pitch) {
    const KT_Span& span = spans[i];
    const int left = span.left.column(), width = span.width();
    if (width <= 0) continue;
    if (left < x_min || left + width - 1 > x_max) [[unlikely]] {
      store_through_row(span, first_y + i);
      continue;
    }
    const int from = left - x_min;
    if (i <= last_fetching) {
      kernels::prefetch_row(depths + from - rows_ahead * depth_pitch, width);
      kernels::prefetch_row(colors + from - rows_ahead * color_pitch, width);
    }
    // Colours and depths are stepped together, with no row of colours in between, and no colours at all for a row
    // that lies wholly behind what is there.
    const kernels::Depth_Ramp ramp(span.left.z.value, span.right.z.value, width - 1);
    const auto ends = [&span] { return kernels::Color_Ends{edge_color(span.left), edge_color(span.right)}; };
    kernels::gouraud_nearer<alpha>(colors + from, {depths + from, farthest}, width, ends, ramp);
  }
}

template <bool tests_depth, kernels::Alpha alpha>
void store_solid_spans(void* context, const KT_Span* spans, int count, int first_y) {
  auto& rows = *static_cast<Solid_Rows*>(context);
  if (rows.shaded) return store_shaded_spans<tests_depth, alpha>(rows, spans, count, first_y);
  const Surface& surface = rows.surface;
  const auto store_block_of = [&](const KT_Span& span, int y) {
    const KT_DCI_Point start(span.left.column(), y, span.left.z.value);
    const KT_DCI_Point end(span.right.column() - 1, y, span.right.z.value);
    const auto pixels = [&rows](std::ptrdiff_t, std::ptrdiff_t, int n) { return rows.pixels.at_least(n); };
    store_block(surface, start, end, pixels, tests_depth);
  };

  if (!lies_on(surface, count, first_y)) [[unlikely]]
    return store_each_row(spans, count, first_y, store_block_of);

  // Every row of the batch is on the surface. The stores may alias anything, so what every row needs is held here
  // rather than read again from the surface.
  const int x_min = surface.extent.x_min, x_max = surface.extent.x_max;
  const std::ptrdiff_t color_pitch = surface.color_pitch, depth_pitch = surface.depth_pitch;
  const KT_RGB32 color = rows.color;
  const std::int32_t farthest = surface.farthest;
  KT_RGB32* colors = surface.color_at(x_min, first_y);
  std::int32_t* depths = tests_depth ? surface.depth_at(x_min, first_y) : nullptr;
  // Most rows of small triangles have one to four pixels. Under the depth test, in a colour that replaces what is
  // beneath it, those whose first four columns lie on the surface are tested and stored four at a time. Counted from
  // x_min without a sign, a column left of the surface lies beyond any.
  const bool stores_short = tests_depth && (alpha == kernels::Alpha::Copied || color.alpha == 255);
  const unsigned short_end = surface.short_span_room;
  for (int i = 0; i < count; ++i, colors -= color_pitch) {
    const KT_Span& span = spans[i];
    const int left = span.left.column(), right = span.right.column() - 1;
    const unsigned from = static_cast<unsigned>(left) - static_cast<unsigned>(x_min);
    const auto steps = static_cast<unsigned>(right - left);
    if (stores_short && steps < 4 && from < short_end) {
      kernels::fill_short_nearer(colors + from, {depths + from, farthest}, color, static_cast<int>(steps) + 1,
                                 kernels::Depth_Ramp(span.left.z.value, span.right.z.value, steps));
    } else if (right >= left) {
      if (left >= x_min && right <= x_max) [[likely]] {
        store_solid_row<tests_depth, alpha>(rows, color, colors + from, tests_depth ? depths + from : nullptr,
                                            right - left + 1, span.left.z.value, span.right.z.value);
      } else {
        store_block_of(span, first_y + i);
      }
    }
    if constexpr (tests_depth) depths -= depth_pitch;
  }
}

/// The same under the depth test, into a surface that is copied to, which is how most small triangles are drawn. While
/// the rows have at most four pixels, or none, and those begin within the surface's room for them (see
/// Surface::short_span_room), they are stored here without the general store's set-up for every batch, as are longer
/// rows on the surface; a batch that is shaded or leaves the surface, and the rest of one from its first row that
/// leaves it, go to the general store.
inline void store_short_copied_spans(void* context, const KT_Span* spans, int count, int first_y) {
  constexpr auto copied = kernels::Alpha::Copied;
  Solid_Rows& rows = *static_cast<Solid_Rows*>(context);
  const Surface& surface = rows.surface;
  if (rows.shaded || !lies_on(surface, count, first_y)) [[unlikely]]
    return store_solid_spans<true, copied>(context, spans, count, first_y);

  const int x_min = surface.extent.x_min;
  KT_RGB32* colors = surface.color_at(x_min, first_y);
  std::int32_t* depths = surface.depth_at(x_min, first_y);
  // Most batches have a row or two: the next row's place is found only when there is one.
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      colors -= surface.color_pitch;
      depths -= surface.depth_pitch;
    }
    const KT_Span& span = spans[i];
    const int left = span.left.column();
    const unsigned from = static_cast<unsigned>(left) - static_cast<unsigned>(x_min);
    // Columns fit in 16 bits, so the difference does not wrap; a row with no pixels has a negative one.
    const int steps = span.right.column() - 1 - left;
    if (static_cast<unsigned>(steps) >= 4 || from >= surface.short_span_room) [[unlikely]] {
      if (steps < 0) continue;
      // A longer row that lies on the surface is stored as the general store stores it.
      const auto last_column = static_cast<unsigned>(surface.extent.x_max) - static_cast<unsigned>(x_min);
      if (from <= last_column && static_cast<unsigned>(steps) <= last_column - from) {
        store_solid_row<true, copied>(rows, rows.color, colors + from, depths + from, steps + 1, span.left.z.value,
                                      span.right.z.value);
        continue;
      }
      return store_solid_spans<true, copied>(context, spans + i, count - i, first_y + i);
    }
    kernels::fill_short_nearer(colors + from, {depths + from, surface.farthest}, rows.color, steps + 1,
                               kernels::Depth_Ramp(span.left.z.value, span.right.z.value, steps));
  }
}

/// A row of a thin line that leaves the surface, or lies in a batch that does: whatever part of it is on the surface.
[[gnu::noinline]] inline void store_line_block(Solid_Rows& rows, const KT_Line_Row& row, int y, bool tests_depth) {
  const KT_DCI_Point start(row.left, y, row.left_z), end(row.right - 1, y, row.right_z);
  const auto pixels = [&rows](std::ptrdiff_t, std::ptrdiff_t, int n) { return rows.pixels.at_least(n); };
  store_block(rows.surface, start, end, pixels, tests_depth);
}

/// What every row of a batch that lies on the surface needs. The stores may alias anything, and would have it read
/// again from memory, so it is held here.
struct Line_Batch {
  Line_Batch(const Surface& surface, int first_y)
      : x_min(surface.extent.x_min), colors(surface.color_at(x_min, first_y)) {}

  int x_min;
  KT_RGB32* colors;  ///< The first row's pixel in column x_min.
};

/// Stores the rows of a thin line with the bytes that store_solid_spans gives the spans that they stand for.
template <bool tests_depth, kernels::Alpha alpha>
[[gnu::noinline]] void store_line_rows(void* context, const KT_Line_Row* lines, int count, int first_y) {
  auto& rows = *static_cast<Solid_Rows*>(context);
  const Surface& surface = rows.surface;
  if (!lies_on(surface, count, first_y)) [[unlikely]] {
    for (int i = 0; i < count; ++i) {
      if (lines[i].right > lines[i].left) store_line_block(rows, lines[i], first_y + i, tests_depth);
    }
    return;
  }

  // Every row of the batch is on the surface.
  const Line_Batch batch(surface, first_y);
  const int x_end = line_end(surface.extent);
  const std::ptrdiff_t color_pitch = surface.color_pitch, depth_pitch = surface.depth_pitch;
  const KT_RGB32 color = rows.color;
  const KT_RGB32 short_row[] = {color, color, color};
  const std::int32_t farthest = surface.farthest;
  KT_RGB32* colors = batch.colors;
  std::int32_t* depths = tests_depth ? surface.depth_at(batch.x_min, first_y) : nullptr;
  // Most rows of a thin line have one to three pixels. Those that begin at least three columns from the surface's right
  // end take the short road below, which tests the width and the first column with one comparison each.
  const unsigned short_end = room_for_line_rows(surface.extent, 3);
  const KT_Line_Row* const end = lines + count;
  for (const KT_Line_Row* row = lines; row != end; ++row, colors -= color_pitch) {
    const int left = row->left, right = row->right;
    const unsigned from = static_cast<unsigned>(left) - static_cast<unsigned>(batch.x_min);
    const auto pixels = static_cast<unsigned>(right - left);
    if (pixels - 1 < 3 && from < short_end) [[likely]] {
      KT_RGB32* pixel = colors + from;
      if constexpr (tests_depth) {
        const kernels::Depth_Ramp ramp(row->left_z, row->right_z, pixels - 1);
        kernels::portable::store_nearer<alpha>(pixel, {depths + from, farthest}, short_row, static_cast<int>(pixels),
                                               ramp);
      } else if constexpr (alpha == kernels::Alpha::Copied) {
        fill_one_to_three(pixel, pixels, color);
      } else {
        kernels::store_row<alpha>(pixel, short_row, static_cast<int>(pixels));
      }
    } else if (right > left) {
      if (left >= batch.x_min && right <= x_end) [[likely]] {
        store_solid_row<tests_depth, alpha>(rows, color, colors + from, tests_depth ? depths + from : nullptr,
                                            right - left, row->left_z, row->right_z);
      } else {
        store_line_block(rows, *row, first_y + static_cast<int>(row - lines), tests_depth);
      }
    }
    if constexpr (tests_depth) depths -= depth_pitch;
  }
}

/// The same for a surface that is copied to without a depth test, which is how most thin lines are drawn. While the
/// rows are short and begin within the surface's room for them (see Surface::short_line_room), they are stored here in
/// few enough registers that next to none are saved; the rest of the batch, from the first row that does not, goes to
/// the general store. The rows are counted down, so that the rest of the batch is found without its first row, and the
/// room is read where it is compared: a register fewer each, and so fewer saved.
inline void store_copied_line_rows(void* context, const KT_Line_Row* lines, int count, int first_y) {
  constexpr auto copied = kernels::Alpha::Copied;
  const Solid_Rows& rows = *static_cast<const Solid_Rows*>(context);
  const Surface& surface = rows.surface;
  if (!lies_on(surface, count, first_y)) [[unlikely]]
    return store_line_rows<false, copied>(context, lines, count, first_y);

  // One past the last row, which may lie past the largest int: counted in unsigned, whose wrap undoes itself when the
  // rows left are taken off again.
  const unsigned end_y = static_cast<unsigned>(first_y) + static_cast<unsigned>(count);
  const KT_RGB32 color = rows.color;
  KT_RGB32* colors = surface.color_at(surface.extent.x_min, first_y);
  for (int remaining = count; remaining > 0; --remaining, ++lines, colors -= surface.color_pitch) {
    const unsigned from = static_cast<unsigned>(lines->left) - static_cast<unsigned>(surface.extent.x_min);
    const auto pixels = static_cast<unsigned>(lines->right - lines->left);
    if (pixels - 1 >= unsigned{Surface::short_line_row} || from >= surface.short_line_room) [[unlikely]] {
      const auto y = static_cast<int>(end_y - static_cast<unsigned>(remaining));
      return store_line_rows<false, copied>(context, lines, remaining, y);
    }
    KT_RGB32* pixel = colors + from;
    if (pixels < 4) {
      fill_one_to_three(pixel, pixels, color);
    } else {
      // The first four and the last four, which overlap unless there are eight.
      KT_RGB32* last = pixel + (pixels - 4);
      pixel[0] = pixel[1] = pixel[2] = pixel[3] = color;
      last[0] = last[1] = last[2] = last[3] = color;
    }
  }
}

/// A row of a thin line that lies on the surface, in columns below 32767, where the walk's columns are the pixels'.
struct Surface_Row {
  int left, right;
};

struct Surface_End {
  int& column;
};

inline Surface_End left_end(Surface_Row& row) {
  return {row.left};
}
inline Surface_End right_end(Surface_Row& row) {
  return {row.right};
}

template <class Walk>
void write_edge(Surface_End end, int column, const Walk&) {
  end.column = column;
}

/// Stores the rows of a thin line as they are walked, with the bytes that store_copied_line_rows gives them, for a
/// segment whose two ends lie on a surface that is copied to without a depth test. Every pixel of such a segment lies
/// between its ends, and so on the surface too, and no row needs to be held or tested.
struct Surface_Line_Target {
  using Row = Surface_Row;

  /// Whether the segment from `ends[0]` to `ends[1]` may be walked into this target.
  bool holds(const KT_DCI_Point* ends) const {
    const auto on = [this](const KT_DCI_Point& point) {
      return static_cast<unsigned>(point.x) - static_cast<unsigned>(x_min) < columns &&
             static_cast<unsigned>(y_max) - static_cast<unsigned>(point.y) < height;
    };
    return on(ends[0]) && on(ends[1]);
  }

  template <class Write>
  [[gnu::always_inline]] void rows(int y, int count, bool y_increases, Write write) const {
    // The stores may alias anything, so what every row needs is held here rather than read again from the target.
    KT_RGB32* const first = colors;
    const KT_RGB32 paint = color;
    std::ptrdiff_t offset = offset_of(y);
    const std::ptrdiff_t step = y_increases ? -color_pitch : color_pitch;
    for (int k = 0; k < count; ++k, offset += step) {
      Surface_Row row;
      write(row, k);
      store(first, offset, row, paint);
    }
  }

  /// Rows already written, such as a level segment's only one.
  void operator()(const Surface_Row* rows, int count, int first_y) const {
    for (int i = 0; i < count; ++i) store(colors, offset_of(first_y) - i * color_pitch, rows[i], color);
  }

  /// Where row y's pixel in column 0 would lie: y_max - y rows below the top one, with the surface's first column
  /// taken off.
  std::ptrdiff_t offset_of(int y) const { return steps(y, y_max) * color_pitch - x_min; }

  /// Stores a row whose offset_of is `offset`.
  [[gnu::always_inline]] static void store(KT_RGB32* colors, std::ptrdiff_t offset, const Surface_Row& row,
                                           KT_RGB32 color) {
    KT_RGB32* pixel = colors + (offset + row.left);
    const auto pixels = static_cast<unsigned>(row.right - row.left);
    if (pixels - 1 < 3) [[likely]] {
      fill_one_to_three(pixel, pixels, color);
    } else if (row.right > row.left) {
      kernels::fill_row(pixel, static_cast<int>(pixels), color);
    }
  }

  KT_RGB32* colors;
  std::ptrdiff_t color_pitch;
  int x_min, y_max;
  /// Columns and rows of the part of the surface whose segments are walked into it.
  unsigned columns, height;
  KT_RGB32 color;
};

/// The target for the surface, in `color`. It holds no segment when the surface blends or has no columns for it.
inline Surface_Line_Target surface_line_target(const Surface& surface, KT_RGB32 color) {
  const KT_Int_Rectangle& extent = surface.extent;
  // The walk's columns are 16.16 fixed-point numbers, which wrap from column 32768 on, where KT_Line_Row takes them
  // back to 16 bits. Below it, and with the right end of a row there at most 32767, the columns need nothing more, and
  // ends that lie there are too close for the walk's steps to wrap, so every pixel between them is on the surface.
  const std::int64_t columns = std::min<std::int64_t>(extent.x_max, 0x7FFE) - extent.x_min + 1;
  const std::int64_t height = std::int64_t{extent.y_max} - extent.y_min + 1;
  const bool usable = !surface.blends && extent.x_min >= 0 && columns > 0 && height > 0;
  return {surface.colors,
          surface.color_pitch,
          extent.x_min,
          extent.y_max,
          usable ? static_cast<unsigned>(columns) : 0,
          usable ? static_cast<unsigned>(height) : 0,
          color};
}

/// The sink of a thin line's rows for the surface and the rendition.
inline KT_Line_Sink line_sink(Solid_Rows& rows, bool tests_depth) {
  using kernels::Alpha;
  if (tests_depth) {
    return {rows.surface.blends ? &store_line_rows<true, Alpha::Blended> : &store_line_rows<true, Alpha::Copied>, &rows,
            true};
  }
  return {rows.surface.blends ? &store_line_rows<false, Alpha::Blended> : &store_copied_line_rows, &rows, false};
}

/// The store for the surface and the rendition.
inline KT_Span_Sink::Store* solid_store(const Surface& surface, bool tests_depth) {
  using kernels::Alpha;
  if (tests_depth) {
    return surface.blends ? &store_solid_spans<true, Alpha::Blended> : &store_short_copied_spans;
  }
  return surface.blends ? &store_solid_spans<false, Alpha::Blended> : &store_solid_spans<false, Alpha::Copied>;
}

inline bool tests_depth(const Surface& surface, const KT_Rendition* rendition) {
  return rendition->transform().has_z_buffer && surface.depths;
}

/// Whether every point lies in the hard clip. The standard actions hand a line with any other point to the 2D stage,
/// which clips it, and the module leaves it to them.
inline bool lies_in_hard_clip(const KT_Rendition* rendition, int count, const KT_DCI_Point* points) {
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  return std::all_of(points, points + count,
                     [&](const KT_DCI_Point& point) { return clip.contains(point.x, point.y); });
}

/// A polyline in float device coordinates, rounded as the standard action rounds it before it calls the integer one.
/// Longer ones go to the standard, which rounds them on the heap.
template <class Draw>
void round_and_draw(int count, const KT_Point* points, Draw draw) {
  constexpr int most_points = 64;
  if (!points || count < 2 || count > most_points) return draw(nullptr);
  // Rounded, a point that is not a number would lie at the origin; the standard action leaves such a line to the 2D
  // stage.
  const auto finite = [](const KT_Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
  if (!std::all_of(points, points + count, finite)) return draw(nullptr);
  KT_DCI_Point pixels[most_points];
  kernels::round_points(points, count, pixels);
  draw(pixels);
}

}  // namespace rvx
