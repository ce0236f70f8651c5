/*
 * Collects the merged runs that triangles cover on evenly spaced parallel lines. For each line a
 * triangle meets, scan_triangle takes the crossings of two Edges and passes them to KD_Add_Span,
 * which keeps that line's linked list sorted and joins runs that touch; read_runs walks the list.
 * The links are indices into spans_, shared by all lines, so they stay valid when it grows.
 */
#include "stage2d/pen/stroke_table.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace korvo {
namespace {

/// An edge in 32.32 fixed point. The arithmetic is unsigned because an edge across the whole integer-safe rectangle
/// needs all 64 bits.
class Edge {
public:
  Edge(const Stroke_Corner& from, const Stroke_Corner& to)
      : first_line_(from.line), start_((static_cast<std::uint64_t>(from.along) << fraction_bits) + one_half) {
    if (to.line <= from.line) return;
    const auto width = static_cast<std::uint64_t>(std::abs(to.along - from.along));
    const std::uint64_t slope = (width << fraction_bits) / static_cast<std::uint64_t>(to.line - from.line);
    // A falling edge gets its slope negated modulo 2^64, and the sum in at() wraps back. From 0 to
    // -3 over two lines the step is -1.5, so one line on it gives 0.5 - 1.5 = -1.
    step_ = to.along < from.along ? 0 - slope : slope;
  }

  /// Where the edge crosses a line, rounded.
  int at(std::int64_t line) const {
    return static_cast<int>((start_ + static_cast<std::uint64_t>(line - first_line_) * step_) >> fraction_bits);
  }

private:
  static constexpr int fraction_bits = 32;
  static constexpr std::uint64_t one_half = std::uint64_t{1} << (fraction_bits - 1);

  std::int64_t first_line_;
  std::uint64_t start_;
  std::uint64_t step_ = 0;
};

// {1, 3} is clear of {5, 6} but not of {4, 6}, which continues it. The sum is taken in 64 bits
// because `end` may be the largest int.
bool ends_clear_of(const Stroke_Run& run, const Stroke_Run& later) {
  return std::int64_t{run.end} + 1 < later.start;
}

}  // namespace

KT_Stroke_Table::KT_Stroke_Table(std::int64_t first, std::int64_t spacing, std::int64_t count)
    : first_(first), spacing_(spacing), heads_(static_cast<std::size_t>(count)) {
  std::fill(heads_.begin(), heads_.end(), none);
}

std::int64_t KT_Stroke_Table::lines_below(std::int64_t coordinate) const {
  // The line at the coordinate itself is not counted: with first 10 and spacing 5, coordinate 20
  // gives 9 / 5 + 1 = 2. The early zero is needed because division rounds a negative quotient up.
  return coordinate <= first_ ? 0 : std::min(count(), (coordinate - first_ - 1) / spacing_ + 1);
}

void KT_Stroke_Table::scan_triangle(Stroke_Corner low, Stroke_Corner middle, Stroke_Corner high) {
  if (middle.order < low.order) std::swap(low, middle);
  if (high.order < middle.order) std::swap(middle, high);
  if (middle.order < low.order) std::swap(low, middle);

  const Edge long_edge(low, high), lower_edge(low, middle), upper_edge(middle, high);
  for (std::int64_t index = lines_below(low.line), end = lines_below(high.line); index < end; ++index) {
    const std::int64_t at = line(index);
    // If the middle corner shares a line with the lowest or the highest, the level edge between
    // them is never evaluated.
    const int a = long_edge.at(at), b = (at < middle.line ? lower_edge : upper_edge).at(at);
    if (a != b) KD_Add_Span(index, {std::min(a, b), std::max(a, b)});
  }
}

void KT_Stroke_Table::KD_Add_Span(std::int64_t index, Stroke_Run run) {
  // The spare node is added first, as growing the array would move the links.
  spans_.push_back({});
  std::size_t* link = &heads_[static_cast<std::size_t>(index)];
  while (*link != none && ends_clear_of(spans_[*link].run, run)) link = &spans_[*link].next;

  std::size_t next = *link;
  // Adding {7, 12} to {0, 2}, {5, 8}, {12, 14} passes {0, 2}, then grows to {5, 12} and {5, 14}.
  // The node of {5, 8} takes the union, and that of {12, 14} stays in spans_ unlinked.
  while (next != none && !ends_clear_of(run, spans_[next].run)) {
    run = {std::min(run.start, spans_[next].run.start), std::max(run.end, spans_[next].run.end)};
    next = spans_[next].next;
  }

  if (next == *link) {
    *link = spans_.size() - 1;
  } else {
    spans_.pop_back();  // The first node that was swallowed holds the union.
  }
  spans_[*link] = {next, run};
}

void KT_Stroke_Table::read_runs(std::int64_t index, Scratch<Stroke_Run>& runs) const {
  runs.clear();
  for (std::size_t i = heads_[static_cast<std::size_t>(index)]; i != none; i = spans_[i].next) {
    runs.push_back(spans_[i].run);
  }
}

}  // namespace korvo
