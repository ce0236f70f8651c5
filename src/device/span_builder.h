// Filling batches of spans. A batch's first span always lies in its lowest row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <korvo/device/span_sink.h>
#include <korvo/device/thin_line_walk.h>

#include "device/edge_walker.h"
#include "device/row_loop.h"

namespace korvo {

inline constexpr int batch_capacity = 64;

/// Where batches go: a KT_Span_Rasterizer with its first three arguments, or a driver's sink instead.
struct Span_Target {
  using Row = KT_Span;

  template <class Write>
  void rows(int y, int count, bool y_increases, Write write) const;

  void operator()(const KT_Span* spans, int count, int first_y) const {
    if (sink) return sink->store(sink->context, spans, count, first_y);
    rasterizer(renderer, rendition, data, spans, count, first_y);
  }

  KT_Span_Rasterizer* rasterizer;
  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
  const KT_Span_Data* data;
  const KT_Span_Sink* sink = nullptr;
};

inline Span_Target sink_target(const KT_Span_Sink* sink) {
  return {nullptr, nullptr, nullptr, nullptr, sink};
}

/// Where the rows of a thin line go when a driver takes them as columns and depths alone.
struct Line_Target {
  using Row = KT_Line_Row;

  template <class Write>
  void rows(int y, int count, bool y_increases, Write write) const;

  void operator()(const KT_Line_Row* rows, int count, int first_y) const {
    sink->store(sink->context, rows, count, first_y);
  }

  const KT_Line_Sink* sink;
};

/// Draws `rows` rows from row `y` upwards or downwards, calling `write(row, k)` for the k-th in that order, into
/// `spans`, which has room for a batch of rows of the target's kind, batch by batch.
template <class Target, class Write>
[[gnu::noinline]] void build_batches(const Target& target, int y, int rows, bool y_increases, Write write,
                                     typename Target::Row* spans) {
  for (int done = 0; done < rows; done += batch_capacity) {
    const int count = std::min(batch_capacity, rows - done);
    for (int i = 0; i < count; ++i) write(spans[y_increases ? i : count - 1 - i], done + i);
    target(spans, count, y_increases ? y + done : y - done - (count - 1));
  }
}

/// The same. A `write` that holds its state by value keeps it in registers. Inlined, because a call would pass that
/// state through memory in pieces that the processor cannot forward to the whole. Most lines fill one batch, which
/// keeps nothing across the target's call: those are drawn here, so that the caller need save no registers for them.
template <class Target, class Write>
[[gnu::always_inline]] inline void build_spans(const Target& target, int y, int rows, bool y_increases, Write write) {
  typename Target::Row spans[batch_capacity];
  // Counted without a sign, no rows lie beyond a batch too, and build_batches draws nothing for them.
  if (static_cast<unsigned>(rows) - 1 >= unsigned{batch_capacity}) [[unlikely]] {
    return build_batches(target, y, rows, y_increases, write, spans);
  }
  for (int i = 0; i < rows; ++i) write(spans[y_increases ? i : rows - 1 - i], i);
  target(spans, rows, y_increases ? y : y - (rows - 1));
}

template <class Write>
[[gnu::always_inline]] inline void Span_Target::rows(int y, int count, bool y_increases, Write write) const {
  build_spans(*this, y, count, y_increases, write);
}

template <class Write>
[[gnu::always_inline]] inline void Line_Target::rows(int y, int count, bool y_increases, Write write) const {
  build_spans(*this, y, count, y_increases, write);
}

/// Writes a triangle's row: the two edges' x and what travels with them into a span, or their columns and what travels
/// with them into a line row, each column as the span's edge would read it.
template <class Edge>
[[gnu::always_inline]] inline void write_triangle_row(KT_Span& span, const Edge& left, const Edge& right) {
  span.left.x.value = left.x.value;
  left.attributes.store(span.left);
  span.right.x.value = right.x.value;
  right.attributes.store(span.right);
}
template <class Edge>
[[gnu::always_inline]] inline void write_triangle_row(KT_Line_Row& row, const Edge& left, const Edge& right) {
  row.left = static_cast<std::uint16_t>(left.x.integer());
  left.attributes.store(left_end(row));
  row.right = static_cast<std::uint16_t>(right.x.integer());
  right.attributes.store(right_end(row));
}

/// The kind of row a target takes: its `Row`, or else a span.
template <class Target>
struct Row_Of {
  using Type = KT_Span;
};
template <class Target>
requires requires {
  typename Target::Row;
}
struct Row_Of<Target> {
  using Type = typename Target::Row;
};

/// Draws a triangle by `rasterize(rows, count, first_y)`, in rows of the target's kind. `start_edge` is as for
/// walk_triangle. Inlined into the triangle's draw, whose walks then need not be passed to it through memory.
template <class Start_Edge, class Rasterize>
[[gnu::always_inline]] inline void build_triangle_spans(const KT_DCI_Point* corners, Corner_Order order,
                                                        Start_Edge start_edge, const Rasterize& rasterize) {
  typename Row_Of<Rasterize>::Type spans[batch_capacity];
  auto* span = spans;  // A pointer rather than an index spares a multiplication with every row.
  walk_triangle(corners, order, start_edge, [&](int y, const auto& left, const auto& right) {
    write_triangle_row(*span, left, right);
    if (++span == std::end(spans)) {
      rasterize(spans, batch_capacity, y - (batch_capacity - 1));
      span = spans;
    }
  });
  if (const auto count = static_cast<int>(span - spans); count > 0)
    rasterize(spans, count, corners[order.top].y - count);
}

}  // namespace korvo
