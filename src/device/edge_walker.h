// The one scan conversion of a triangle, over whatever travels along its edges.
#pragma once

#include <cstdint>
#include <type_traits>

#include <korvo/device/steppers.h>
#include <korvo/math/point.h>

namespace korvo {

/// Which of a triangle's three points has the smallest, the middle and the largest y.
struct Corner_Order {
  int bottom, middle, top;
};

constexpr Corner_Order order_corners(const KT_DCI_Point* corners) {
  const int a = corners[0].y, b = corners[1].y, c = corners[2].y;
  if (a > b) {
    if (a <= c) return {1, 0, 2};
    return b > c ? Corner_Order{2, 1, 0} : Corner_Order{1, 2, 0};
  }
  if (b <= c) return {0, 1, 2};
  return a > c ? Corner_Order{2, 0, 1} : Corner_Order{0, 2, 1};
}

constexpr bool has_rows(const KT_DCI_Point* corners, Corner_Order order) {
  const std::int64_t rows = std::int64_t{corners[order.top].y} - corners[order.bottom].y;
  return rows >= 1 && rows <= most_rows;
}

/// A triangle's edge where it crosses a row.
template <class Attributes>
struct Walked_Edge {
  void advance() {
    x.advance();
    attributes.advance();
  }

  KT_Fixed_Stepper x;
  [[no_unique_address]] Attributes attributes;
};

/// The sides of the lower section: its edges start in one point, so only their slopes tell them apart.
constexpr bool long_is_left_below(const KT_Fixed_Stepper& short_x, const KT_Fixed_Stepper& long_x) {
  return short_x.step > long_x.step;
}

/// The sides of the upper section: the short edge starts at the middle corner and the long edge where it crossed that
/// row, their x compared without a sign. Where they tie, the long edge is the left one.
constexpr bool long_is_left_above(const KT_Fixed_Stepper& short_x, const KT_Fixed_Stepper& long_x) {
  return static_cast<std::uint32_t>(short_x.value) >= static_cast<std::uint32_t>(long_x.value);
}

/// What walk_triangle does for any triangle, section by section; see there.
template <class Start_Edge, class Row>
[[gnu::always_inline]] inline void walk_sections(const KT_DCI_Point* corners, Corner_Order order, Start_Edge start_edge,
                                                 Row row) {
  if (!has_rows(corners, order)) return;

  const auto edge_between = [&](int from, int to) {
    const int rows = corners[to].y - corners[from].y;
    KT_Fixed_Stepper x;
    KD_Init_Color_Stepper(&x, corners[from].x, corners[to].x, rows);
    return Walked_Edge<decltype(start_edge(from, to, rows))>{x, start_edge(from, to, rows)};
  };

  // The edges advance where they are: choosing copies of them by a condition would keep them in memory.
  const auto walk_rows = [&](int y, int end_y, auto& left, auto& right) {
    for (; y < end_y; ++y) {
      row(y, left, right);
      left.advance();
      right.advance();
    }
  };

  auto long_edge = edge_between(order.bottom, order.top);
  // The lower section, then the upper; each has its own test of sides, so each is written out.
  const auto walk_section = [&](auto lower) {
    const int from = lower ? order.bottom : order.middle;
    const int to = lower ? order.middle : order.top;
    const int end_y = corners[to].y;
    if (corners[from].y == end_y) return;

    auto short_edge = edge_between(from, to);
    bool long_is_left;
    if constexpr (lower) {
      long_is_left = long_is_left_below(short_edge.x, long_edge.x);
    } else {
      long_is_left = long_is_left_above(short_edge.x, long_edge.x);
    }
    if (long_is_left) {
      walk_rows(corners[from].y, end_y, long_edge, short_edge);
    } else {
      walk_rows(corners[from].y, end_y, short_edge, long_edge);
    }
  };
  walk_section(std::true_type{});
  walk_section(std::false_type{});
}

/// Calls `row(y, left, right)` with two Walked_Edge for each y from the bottom corner's up to, but not including, the
/// top corner's. `start_edge(from, to, rows)` gives the attributes at corner `from` of the edge that reaches corner
/// `to` after `rows` calls of their `advance()`. Always inlined, so that what `row` keeps from row to row, such as the
/// count of a batch, can stay in a register rather than go back to its caller's memory with every row.
template <class Start_Edge, class Row>
[[gnu::always_inline]] inline void walk_triangle(const KT_DCI_Point* corners, Corner_Order order, Start_Edge start_edge,
                                                 Row row) {
  const int bottom_y = corners[order.bottom].y, middle_y = corners[order.middle].y;
  if (std::int64_t{corners[order.top].y} - bottom_y != 1) return walk_sections(corners, order, start_edge, row);

  // Most triangles of a detailed mesh cover one row. Its one section has the edges that walk_sections sets up, each
  // of one row, so that what they would divide by is known to be 1, and the row is drawn before any edge advances.
  const auto edge_of_one_row = [&](int from, int to) {
    KT_Fixed_Stepper x;
    KD_Init_Color_Stepper(&x, corners[from].x, corners[to].x, 1);
    return Walked_Edge<decltype(start_edge(from, to, 1))>{x, start_edge(from, to, 1)};
  };
  const auto long_edge = edge_of_one_row(order.bottom, order.top);
  if (middle_y != bottom_y) {
    const auto short_edge = edge_of_one_row(order.bottom, order.middle);
    if (long_is_left_below(short_edge.x, long_edge.x)) return row(bottom_y, long_edge, short_edge);
    return row(bottom_y, short_edge, long_edge);
  }
  const auto short_edge = edge_of_one_row(order.middle, order.top);
  if (long_is_left_above(short_edge.x, long_edge.x)) return row(bottom_y, long_edge, short_edge);
  row(bottom_y, short_edge, long_edge);
}

/// The walk of x alone: calls `row(y, left, right)` with two KT_Fixed_Stepper.
template <class Row>
void walk_triangle(const KT_DCI_Point* corners, Row row) {
  struct Nothing {
    void advance() {}
  };
  walk_triangle(
      corners, order_corners(corners), [](int, int, int) { return Nothing{}; },
      [&](int y, const auto& left, const auto& right) { row(y, left.x, right.x); });
}

}  // namespace korvo
