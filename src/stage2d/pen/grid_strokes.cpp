// Strokes on the device's grid: an axis says where the lines are, and an emitter what becomes of their runs.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "device/complex_clip.h"
#include "stage2d/pen/pen.h"
#include "stage2d/pen/stroke_table.h"

namespace korvo {
namespace {

struct Range {
  std::int64_t min = std::numeric_limits<std::int64_t>::max();
  std::int64_t max = std::numeric_limits<std::int64_t>::min();
};

std::int64_t floor_divide(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}

/// Between device points and (line, along). Columns are rows with x and y exchanged, and diagonals are sheared rows.
class Axis_Map {
public:
  explicit Axis_Map(Stroke_Axis axis)
      : exchanged_(axis == Stroke_Axis::Columns),
        shear_(axis == Stroke_Axis::Diagonals       ? 1
               : axis == Stroke_Axis::Antidiagonals ? -1
                                                    : 0) {}

  bool is_sheared() const { return shear_ != 0; }

  /// The point with x running along the lines, and without its depth.
  KT_DCI_Point upright(const KT_DCI_Point& p) const { return {exchanged_ ? p.y : p.x, exchanged_ ? p.x : p.y, 0}; }

  KT_DCI_Point device_point(std::int64_t line, std::int64_t along) const {
    return upright({saturate_to_int(along), saturate_to_int(line - shear_ * along), 0});
  }

  Stroke_Corner corner(const KT_Point& upright_point) const {
    const double x = upright_point.x, y = upright_point.y;
    const std::int64_t along = to_int(std::floor(x + 0.5));
    return {y + shear_ * x, to_int(std::floor(y + 0.5)) + shear_ * along, along};
  }

  Range lines_of(std::span<const KT_DCI_Point> points) const { return range_of(points, shear_, 1); }
  Range extent_along(std::span<const KT_DCI_Point> points) const { return range_of(points, 1, 0); }

private:
  Range range_of(std::span<const KT_DCI_Point> points, std::int64_t x_factor, std::int64_t y_factor) const {
    Range range;
    for (const KT_DCI_Point& point : points) {
      const KT_DCI_Point p = upright(point);
      const std::int64_t value = x_factor * p.x + y_factor * p.y;
      range = {std::min(range.min, value), std::max(range.max, value)};
    }
    return range;
  }

  bool exchanged_;
  int shear_;
};

std::array<KT_DCI_Point, 4> corners_of(const KT_Int_Rectangle& r) {
  return {{{r.x_min, r.y_min, 0}, {r.x_max, r.y_min, 0}, {r.x_max, r.y_max, 0}, {r.x_min, r.y_max, 0}}};
}

/// Evenly spaced lines, of which those of odd index are drawn backwards.
struct Grid {
  Grid(const Axis_Map& map, const Pen_Area& area, std::int64_t stroke_spacing, std::int64_t offset)
      : spacing(map.is_sheared() ? 2 * stroke_spacing : stroke_spacing) {
    const Range lines = map.lines_of(area.points);
    // Rows and columns divide by truncation, which below the origin may start them one line late.
    first = map.is_sheared() ? -floor_divide(-lines.min, spacing) * spacing
                             : (lines.min - offset - 1 + spacing) / spacing * spacing + offset;
    count = first > lines.max ? 0 : (lines.max - first) / spacing + 1;
  }

  /// Keeps the lines in `visible` and their neighbours, to which a zig-zag may connect them. Each keeps its direction.
  void trim(const Range& visible) {
    if (count == 0) return;
    const std::int64_t skipped = std::max<std::int64_t>(0, floor_divide(visible.min - first, spacing) - 1) / 2 * 2;
    count = std::max<std::int64_t>(0, std::min(count, floor_divide(visible.max - first, spacing) + 2) - skipped);
    first += skipped * spacing;
  }

  std::int64_t spacing, first, count;
};

void scan_area(const Axis_Map& map, const Pen_Area& area, KT_Stroke_Table& table) {
  const std::size_t count = area.points.size();
  Scratch<KT_Point> points(count);
  for (std::size_t i = 0; i < count; ++i) points[i] = KT_Point(map.upright(area.points[i]));

  const auto scan = [&](const KT_Point* corners) {
    table.scan_triangle(map.corner(corners[0]), map.corner(corners[1]), map.corner(corners[2]));
  };
  if (area.is_polygon && count > 3) {
    for_each_triangle(KT_Contour_Set_Data(static_cast<int>(count), points.data(), /*copy=*/false), scan);
  } else {
    for (std::size_t i = 0; i + 2 < count; ++i) scan(&points[i]);
  }
}

/// Calls `emit(line, runs, backwards)` for every line of the grid, with its runs in drawing order.
template <class Emitter>
void for_each_line(const Axis_Map& map, const Pen_Area& area, const Grid& grid, Emitter emit) {
  if (grid.count == 0) return;
  KT_Stroke_Table table(grid.first, grid.spacing, grid.count);
  scan_area(map, area, table);

  Scratch<Stroke_Run> runs;
  for (std::int64_t index = 0; index < grid.count; ++index) {
    table.read_runs(index, runs);
    const bool backwards = index % 2 != 0;
    if (backwards) std::reverse(runs.begin(), runs.end());
    emit(table.line(index), std::span<const Stroke_Run>(runs.data(), runs.size()), backwards);
  }
}

bool overlap(const Stroke_Run& a, const Stroke_Run& b) {
  return a.start <= b.end && b.start <= a.end;
}

/// About how many grid points the box round the points holds.
double grid_points_in(const Axis_Map& map, std::span<const KT_DCI_Point> points, std::int64_t spacing) {
  const auto steps = [&](const Range& range) {
    // Whole grid steps are meant: the quotient is rounded towards zero before it becomes a double.
    const std::int64_t whole_steps = (range.max - range.min) / spacing;
    return static_cast<double>(whole_steps + 1);
  };
  return steps(map.lines_of(points)) * steps(map.extent_along(points));
}

}  // namespace

void stroke_lines(const Pen& pen, const Pen_Area& area, Stroke_Axis axis, std::int64_t spacing, bool connect) {
  const Axis_Map map(axis);
  Grid grid(map, area, spacing, 0);
  if (pen.reaches_far(area.points)) grid.trim(map.lines_of(corners_of(pen.clip())));

  Scratch<KT_DCI_Point> polyline;
  const auto lift_pen = [&] {
    if (!polyline.empty()) pen.draw({polyline.data(), polyline.size()});
    polyline.clear();
  };
  Stroke_Run previous{};
  for_each_line(map, area, grid, [&](std::int64_t line, std::span<const Stroke_Run> runs, bool backwards) {
    if (runs.empty()) lift_pen();
    for (const Stroke_Run& run : runs) {
      // Two runs of one line never overlap, so only the first can continue the polyline.
      if (!connect || !overlap(previous, run)) lift_pen();
      polyline.push_back(map.device_point(line, backwards ? run.end : run.start));
      polyline.push_back(map.device_point(line, backwards ? run.start : run.end));
      previous = run;
    }
  });
  lift_pen();
}

void stroke_dashes(const Pen& pen, const Pen_Area& area, Stroke_Axis axis, std::int64_t spacing, std::int64_t dash,
                   std::int64_t offset) {
  const Axis_Map map(axis);
  const auto grid_point_before = [&](std::int64_t along) { return floor_divide(along, spacing) * spacing; };

  Grid grid(map, area, spacing, offset);
  Range wanted{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The number of dashes grows with the square of an area's size, so they need trimming well before lines do.
  constexpr double most_hidden_dashes = 1 << 20;
  const auto clip = corners_of(pen.clip());
  if (pen.reaches_far(area.points) ||
      grid_points_in(map, area.points, spacing) - grid_points_in(map, clip, spacing) > most_hidden_dashes) {
    grid.trim(map.lines_of(clip));
    const Range visible = map.extent_along(clip);
    wanted = {grid_point_before(visible.min - 1), grid_point_before(visible.max) + spacing};
  }

  for_each_line(map, area, grid, [&](std::int64_t line, std::span<const Stroke_Run> runs, bool) {
    for (const Stroke_Run& run : runs) {
      const std::int64_t start = std::max<std::int64_t>(run.start, wanted.min);
      const std::int64_t end = std::min<std::int64_t>(run.end, wanted.max);
      for (std::int64_t base = grid_point_before(start); base < end; base += spacing) {
        const std::int64_t from = std::max(base, start), to = std::min(base + dash, end);
        if (from < to) pen.draw(std::array{map.device_point(line, from), map.device_point(line, to)});
      }
    }
  });
}

}  // namespace korvo
