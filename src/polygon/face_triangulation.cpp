#include <algorithm>
#include <array>
#include <cmath>

#include <korvo/polygon/face_triangulation.h>
#include <korvo/polygon/polygon_rank.h>

#include "core/scratch.h"
#include "polygon/convex_strip.h"
#include "polygon/face.h"
#include "polygon/newell_normal.h"
#include "polygon/triangulate.h"

namespace korvo {
namespace {

enum Axis : int { X, Y, Z };

// An outline counts as seen edge-on below this share of its best projection: rounding its coordinates to float leaves
// some area even to one that is meant to have none.
constexpr double edge_on_share = 1e-3;

// Areas that differ by less than this share are equal but for rounding.
constexpr double area_rounding = 1e-9;

// The areas that the outline has when x, y or z is dropped. Together they are its normal.
std::array<double, 3> projected_areas(const Face& face) {
  const KT_Vector_D twice = newell_normal(face.outline, [&](int index) { return face.points[index]; });
  return {twice.x / 2, twice.y / 2, twice.z / 2};
}

Axis longest_axis(double x, double y, double z) {
  if (std::abs(x) <= std::abs(y)) return std::abs(z) > std::abs(y) ? Z : Y;
  return std::abs(z) > std::abs(x) ? Z : X;
}

Axis thinnest_axis(const Face& face) {
  KT_Point low = face.points[face.outline.front()];
  KT_Point high = low;
  for (const int index : face.outline) {
    const KT_Point& point = face.points[index];
    low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
  }
  const KT_Vector extent = high - low;
  if (extent.y <= extent.x) return extent.y > extent.z ? Z : Y;
  return extent.x > extent.z ? Z : X;
}

Axis KD_Choose_Projection_Axis(const KT_Vector* normal, const Face& face, const std::array<double, 3>& areas) {
  const bool has_normal = normal && *normal != KT_Vector{};
  const Axis chosen = has_normal ? longest_axis(normal->x, normal->y, normal->z) : thinnest_axis(face);
  const Axis own = longest_axis(areas[X], areas[Y], areas[Z]);
  return std::abs(areas[chosen]) < edge_on_share * std::abs(areas[own]) ? own : chosen;
}

// Unlike those of a contour set, the axes keep their cyclic order.
Face_Plane choose_plane(const KT_Vector* normal, const Face& face) {
  const std::array<double, 3> areas = projected_areas(face);
  const Axis dropped = KD_Choose_Projection_Axis(normal, face, areas);
  return {Projection<KT_Point>({(dropped + 1) % 3, (dropped + 2) % 3}), areas[dropped]};
}

// The signed area counts each part of the plane as often as the outline winds round it, the even-odd area once or not
// at all. They agree for an outline that at most touches itself, such as one that is bridged to a hole.
bool outline_crosses_itself(const Face& face, const Face_Plane& plane) {
  Scratch<KT_Point_D> flat(face.outline.size());
  std::ranges::transform(face.outline, flat.begin(), [&](int index) {
    return KT_Point_D(plane.projection.u(face.points[index]), plane.projection.v(face.points[index]), 0);
  });

  using Source = const KT_Contour_Point_Source*;
  const auto add_area = [](const KT_Point_D* a, const KT_Point_D* b, const KT_Point_D* c, Source, Source, Source,
                           void* sum) { *static_cast<double*>(sum) += std::abs(cross(*b - *a, *c - *a).z) / 2; };
  double even_odd_area = 0;
  Source_Numbering numbering;
  triangulate_contour<KT_Point_D>({flat.data(), flat.size()}, {}, numbering, {add_area, &even_odd_area});
  return std::abs(even_odd_area - std::abs(plane.outline_area)) > area_rounding * even_odd_area;
}

void KD_Triangulate_Convex_Face(const Face& face) {
  const int* indices = face.outline.data();
  for_each_strip_triangle(static_cast<int>(face.outline.size()), [&](int a, int b, int c) {
    face.callback(face.data, KT_Face_Triangle::In_Strip, indices[a], indices[b], indices[c]);
  });
}

}  // namespace
}  // namespace korvo

void KD_Triangulate_Face(const KT_Point* points, const KT_Vector* normal, const int* face_list, const int* face_end,
                         KT_Face_Triangle_Callback callback, void* data) {
  using namespace korvo;
  if (face_end <= face_list || *face_list < 3 || *face_list >= face_end - face_list) return;
  const int* outline_end = face_list + 1 + *face_list;
  const Face face{points, {face_list + 1, outline_end}, {outline_end, face_end}, callback, data};

  if (!face.holes.empty()) return KD_Triangulate_General_Face(face, choose_plane(normal, face));
  if (face.outline.size() == 3) {
    return callback(data, KT_Face_Triangle::Separate, face.outline[0], face.outline[1], face.outline[2]);
  }
  const KT_Polygon_Rank rank = KD_Rank_Polygon(points, face_list, face_end);
  if (rank == KT_Polygon_Rank::Convex) return KD_Triangulate_Convex_Face(face);

  // Many simple outlines rank as complex too. One that does cross itself has no triangulation on its own points.
  const Face_Plane plane = choose_plane(normal, face);
  if (rank == KT_Polygon_Rank::Complex && outline_crosses_itself(face, plane)) return KD_Triangulate_Convex_Face(face);
  KD_Triangulate_General_Face(face, plane);
}
