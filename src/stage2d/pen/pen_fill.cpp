/*
 * Fills polygons and triangle strips with thin pen strokes. Each entry point packs its arguments
 * into a request; the points are then checked, inset if asked, rounded and closed into an outline.
 * A solid face gets dense strokes and then its outline, while a pattern gets spaced lines or
 * dashes and no outline. The outline buffer holds one point more than the area, which sees only
 * the points before the closing one.
 */
#include <algorithm>
#include <concepts>

#include <korvo/stage2d/pen_fill.h>

#include "core/scratch.h"
#include "stage2d/pen/pen.h"

namespace korvo {
namespace {

struct Fill_Request {
  bool is_polygon;
  int weight, scale;
  // Picks rows or columns for solid areas other than triangles and four-point polygons; patterns
  // ignore it.
  bool horizontal;
  bool shrink = false;
};

// A strip of four points does not list them in order round its shape, so it goes to the general
// strokes and not to the quad function.
void stroke_solid(const Pen& pen, const Pen_Area& area, int weight, bool horizontal) {
  const auto& points = area.points;
  if (points.size() == 3) {
    KD_Stroke_Fill_Triangle(pen, points[0], points[1], points[2], weight);
  } else if (points.size() == 4 && area.is_polygon) {
    KD_Stroke_Fill_Quad(pen, points.data(), weight);
  } else {
    stroke_lines(pen, area, horizontal ? Stroke_Axis::Rows : Stroke_Axis::Columns, weight, /*connect=*/true);
  }
}

void stroke_pattern(const Pen& pen, const Pen_Area& area, int pattern, std::int64_t weight, std::int64_t scale) {
  using enum Stroke_Axis;
  const std::int64_t spacing = weight * scale;
  const auto lines = [&](auto... axes) { (stroke_lines(pen, area, axes, spacing), ...); };
  // Rows and columns at offsets 0 and `side` give the four edges of each square. Weight 2 and
  // scale 8 make the spacing 16 and the large side (8 + 2) / 3 * 2 = 6, so the squares span 0 to
  // 6, 16 to 22 and so on.
  const auto squares = [&](std::int64_t side) {
    for (const Stroke_Axis axis : {Rows, Columns}) {
      stroke_dashes(pen, area, axis, spacing, side, 0);
      stroke_dashes(pen, area, axis, spacing, side, side);
    }
  };
  switch (pattern) {
    case KT_Pen_Pattern::large_squares: return squares((scale + 2) / 3 * weight);
    case KT_Pen_Pattern::small_squares: return squares(weight);
    case KT_Pen_Pattern::rows_and_columns: return lines(Rows, Columns);
    case KT_Pen_Pattern::both_diagonals: return lines(Diagonals, Antidiagonals);
    case KT_Pen_Pattern::rows: return lines(Rows);
    case KT_Pen_Pattern::columns: return lines(Columns);
    case KT_Pen_Pattern::diagonals: return lines(Diagonals);
    case KT_Pen_Pattern::antidiagonals: return lines(Antidiagonals);
    default: return;
  }
}

/// Stores the points that are stroked: inset by `inset`, rounded and integer-safe.
template <class Point>
void prepare_points(int count, const Point* points, int inset, KT_DCI_Point* prepared) {
  // Device points without an inset stay integers, as a float cannot hold every int above 2^24.
  if constexpr (std::same_as<Point, KT_DCI_Point>) {
    if (inset == 0) {
      std::transform(points, points + count, prepared, made_integer_safe<int>);
      return;
    }
  }
  Scratch<KT_Point> copy(count);
  for (int i = 0; i < count; ++i) copy[i] = KT_Point(made_integer_safe(points[i]));
  KD_Shrink_DC_Polygon(count, copy.data(), inset);
  // Shrinking and rounding give new coordinates, so the limit is applied again.
  for (int i = 0; i < count; ++i) prepared[i] = made_integer_safe(rounded(copy[i]));
}

template <class Point>
void fill_with_pen(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                   const Fill_Request& request) {
  // The count must be positive before `outline[0]` is read, and the points finite before they are
  // rounded.
  if (count < 1 || !points || request.weight < 1 || !all_finite(count, points)) return;
  Scratch<KT_DCI_Point> outline(static_cast<std::size_t>(count) + 1);
  prepare_points(count, points, request.shrink ? request.weight / 2 : 0, outline.data());
  outline.back() = outline[0];

  const Pen pen(renderer, *rendition);
  const Pen_Area area{{outline.data(), outline.size() - 1}, request.is_polygon};
  if (const int pattern = rendition->face().pattern; pattern == KT_Pen_Pattern::solid) {
    stroke_solid(pen, area, request.weight, request.horizontal);
    pen.draw({outline.data(), outline.size()});
  } else if (request.scale >= 1) {
    // The spacing is weight times scale and the grid divides by it, so neither may be 0. Solid
    // fills do not use the scale.
    stroke_pattern(pen, area, pattern, request.weight, request.scale);
  }
}

}  // namespace
}  // namespace korvo

void KD_Fill_2D_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_Point* points, int weight, int scale, bool horizontal, bool shrink) {
  korvo::fill_with_pen(renderer, rendition, count, points, {/*is_polygon=*/true, weight, scale, horizontal, shrink});
}

void KD_Fill_2D_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                             const KT_Point* points, int weight, int scale, bool horizontal) {
  korvo::fill_with_pen(renderer, rendition, count, points, {/*is_polygon=*/false, weight, scale, horizontal});
}

void KD_Fill_2DI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                         const KT_DCI_Point* points, int weight, int scale, bool horizontal, bool shrink) {
  korvo::fill_with_pen(renderer, rendition, count, points, {/*is_polygon=*/true, weight, scale, horizontal, shrink});
}

void KD_Fill_2DI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                              const KT_DCI_Point* points, int weight, int scale, bool horizontal) {
  korvo::fill_with_pen(renderer, rendition, count, points, {/*is_polygon=*/false, weight, scale, horizontal});
}
