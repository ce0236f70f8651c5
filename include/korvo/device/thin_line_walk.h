/// @file
/// The one walk of a thin solid segment's rows, as a template over where the rows go, so that a driver that stores them
/// as they are walked walks them exactly as the standard span lines do. KD_Walk_DCI_Line, KD_Walk_DCI_Line_Rows and
/// KD_Walk_DCI_Gouraud_Line (span_sink.h) are this walk with the standard destinations.
///
/// A target has a type `Row`, and `target.rows(y, count, y_increases, write)` calls `write(row, k)` for the k-th of
/// `count` rows from row `y` upwards or downwards, each into a `Row` that it then stores; `target(rows, count,
/// first_y)` stores `count` rows that are already written, row i in row `first_y` + i. `left_end(row)` and
/// `right_end(row)` give a row's two ends, and `write_edge(end, column, walk)` writes one: an end's column is that of
/// its pixel, and a right end's lies one past the row's last pixel.
///
/// A start `start(from, to, rows)` gives the walks of the other attributes at end `from` of the segment that reach end
/// `to` after `rows` steps; each has `advance()`, and write_edge hands it the end to store into.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include <korvo/device/span.h>
#include <korvo/device/span_sink.h>
#include <korvo/device/steppers.h>
#include <korvo/math/point.h>

namespace korvo {

/// One end of a line row, as a walk writes it.
struct Line_End {
  std::int32_t& column;
  std::int32_t& z;
};

inline KT_Span_Edge& left_end(KT_Span& span) {
  return span.left;
}
inline KT_Span_Edge& right_end(KT_Span& span) {
  return span.right;
}
inline Line_End left_end(KT_Line_Row& row) {
  return {row.left, row.left_z};
}
inline Line_End right_end(KT_Line_Row& row) {
  return {row.right, row.right_z};
}

template <class Walk>
void write_edge(KT_Span_Edge& edge, int column, const Walk& walk) {
  edge.x.set_integer(column);
  walk.store(edge);
}

/// A line row holds the column that the span's edge would give.
template <class Walk>
void write_edge(Line_End end, int column, const Walk& walk) {
  end.column = static_cast<std::uint16_t>(column);
  walk.store(end);
}

/// For a target that stores no depths.
struct No_Depth {
  void advance() {}
  template <class End>
  void store(const End&) const {}
};

namespace line_walk {

inline std::int64_t distance(int from, int to) {
  return std::abs(std::int64_t{to} - from);
}

// A segment within one row: from the smaller column to the larger, both included.
template <class Target, class Start>
void draw_horizontal(const Target& target, const KT_DCI_Point* ends, Start start) {
  const int left = ends[1].x < ends[0].x ? 1 : 0;
  const int right = 1 - left;
  typename Target::Row row;
  write_edge(left_end(row), ends[left].x, start(left, left, 1));
  write_edge(right_end(row), wrapping_sum(ends[right].x, 1), start(right, right, 1));
  target(&row, 1, ends[0].y);
}

// One pixel in each of `rows` rows, from `from` towards `to`, which is `steps` rows away.
template <class Target, class Walk>
void draw_steep(const Target& target, const KT_DCI_Point& from, const KT_DCI_Point& to, int steps, int rows,
                Walk walk) {
  KT_Fixed_Stepper x;
  KD_Init_Color_Stepper(&x, from.x, to.x, steps);
  target.rows(from.y, rows, to.y > from.y, [=](auto& row, int) mutable {
    write_edge(left_end(row), x.integer(), walk);
    write_edge(right_end(row), x.integer() + 1, walk);
    x.advance();
    walk.advance();
  });
}

// A run of pixels in each row, each starting where the last one ended.
template <class Target, class Start>
void draw_shallow(const Target& target, const KT_DCI_Point* ends, int steps, Start start) {
  const bool x_increases = ends[1].x > ends[0].x;
  const bool y_increases = ends[1].y > ends[0].y;
  KT_Fixed_Stepper x;
  KD_Init_Line_X_Stepper(&x, ends[0].x, wrapping_difference(ends[1].x, ends[0].x), steps, y_increases);

  // A pixel's right edge is the next column, so leftward runs are bounded one further right.
  const int shift = x_increases ? 0 : 1;
  int column = wrapping_sum(ends[0].x, shift);
  const int last_column = wrapping_sum(ends[1].x, 1 - shift);
  auto walk = start(0, 1, steps);
  auto boundary = walk;
  const auto last_boundary = start(1, 1, 1);
  // Rightward and leftward rows are walked by two copies of the loop, each of which writes its ends by name: a choice
  // of references would keep a row that a target holds in registers in memory instead.
  const auto walk_rows = [&](auto rightward) {
    target.rows(ends[0].y, steps + 1, y_increases, [=](auto& row, int k) mutable {
      const int start_column = column;
      const auto start_boundary = boundary;
      column = x.integer() + shift;
      boundary = walk;
      if (k == steps) {
        column = last_column;
        boundary = last_boundary;
      }
      if constexpr (decltype(rightward)::value) {
        write_edge(left_end(row), start_column, start_boundary);
        write_edge(right_end(row), column, boundary);
      } else {
        write_edge(left_end(row), column, boundary);
        write_edge(right_end(row), start_column, start_boundary);
      }
      x.advance();
      walk.advance();
    });
  };
  if (x_increases) return walk_rows(std::true_type{});
  walk_rows(std::false_type{});
}

}  // namespace line_walk

/// Walks the rows of the segment from `ends[0]` to `ends[1]`, both ends included, into `target`. A segment of more than
/// most_rows rows draws nothing.
template <class Target, class Start>
void walk_closed_line(const Target& target, const KT_DCI_Point* ends, Start start) {
  using namespace line_walk;
  const std::int64_t height = distance(ends[0].y, ends[1].y);
  if (height == 0) return draw_horizontal(target, ends, start);
  if (height > most_rows) return;

  const int steps = static_cast<int>(height);
  if (distance(ends[0].x, ends[1].x) > height) return draw_shallow(target, ends, steps, start);
  draw_steep(target, ends[0], ends[1], steps, steps + 1, start(0, 1, steps));
}

}  // namespace korvo
