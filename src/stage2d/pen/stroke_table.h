// The pieces of a family of parallel lines that lie inside an area.
#pragma once

#include <cstdint>

#include "core/scratch.h"

namespace korvo {

/// A piece of a line; both ends belong to it.
struct Stroke_Run {
  int start, end;
};

/// A triangle's corner, in the terms of the lines.
struct Stroke_Corner {
  double order;       ///< `line` before rounding.
  std::int64_t line;  ///< The coordinate that is constant on a line.
  std::int64_t along;
};

/// For each of `count` lines, `spacing` apart from `first` on, the union of the runs added to it.
class KT_Stroke_Table {
public:
  KT_Stroke_Table(std::int64_t first, std::int64_t spacing, std::int64_t count);

  std::int64_t count() const { return static_cast<std::int64_t>(heads_.size()); }
  std::int64_t line(std::int64_t index) const { return first_ + index * spacing_; }

  /// Adds what lies inside the triangle on each line from its lowest corner up to, but without, its highest.
  void scan_triangle(Stroke_Corner low, Stroke_Corner middle, Stroke_Corner high);

  /// Replaces `runs` by those of a line, in rising order. No two of them touch.
  void read_runs(std::int64_t index, Scratch<Stroke_Run>& runs) const;

private:
  static constexpr std::size_t none = SIZE_MAX;
  static constexpr std::size_t inline_lines = 256;

  struct KT_Stroke_Span {
    std::size_t next;
    Stroke_Run run;
  };

  std::int64_t lines_below(std::int64_t coordinate) const;
  void KD_Add_Span(std::int64_t index, Stroke_Run run);

  std::int64_t first_, spacing_;
  Scratch<std::size_t, inline_lines> heads_;  // Each starts a sorted list in spans_.
  Scratch<KT_Stroke_Span, inline_lines> spans_;
};

}  // namespace korvo
