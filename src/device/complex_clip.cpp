/*
 * Cuts shapes and polylines to a clip region and puts the cut points back at the right depth. A
 * shape is first compared with the region's bounding box, and only what may touch it reaches the
 * polygon engine, which is made to work in x and y. The depths are a separate step that the caller
 * takes after an intersection, from either a triangle or a plane.
 */
#include "device/complex_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double least_determinant = 1e-5;

KT_Contour_Set combine(const KT_Contour_Set& region, KT_Contour_Operation operation, const KT_Contour_Set_Data& other) {
  // Has to precede the operation, or the engine might pick other axes for the region.
  korvo::project_on_device(*region.data());
  KT_Contour_Set result(region->process(operation, &other));
  // A failed operation and a result without contours both become an empty handle, so callers need
  // to test only the handle.
  return result && result->contour_count() > 0 ? result : KT_Contour_Set();
}

// The span points into the set's own data and must not be used after `set` is reassigned or gone.
std::span<KT_Point> writable_points(KT_Contour_Set& set) {
  KT_Contour_Set_Data* data = set.make_writable();
  return {data->writable_points(), static_cast<std::size_t>(data->total_points())};
}

}  // namespace

KT_Contour_Set KD_Clip_Open_Contours(const KT_Contour_Set& region, const KT_Contour_Set_Data& lines) {
  return combine(region, KT_Contour_Operation::Lines_Inside, lines);
}

void KD_Depth_From_Triangle_Plane(const KT_Point* corners, int count, KT_Point* points) {
  const KT_Point_D origin(corners[0]);
  const KT_Vector_D first = KT_Point_D(corners[1]) - origin;
  const KT_Vector_D second = KT_Point_D(corners[2]) - origin;
  const double determinant = first.x * second.y - second.x * first.y;
  // The determinant is twice the area seen from above. An edge-on triangle has no single depth for
  // an x and y, and dividing by it would throw the points far off.
  if (std::abs(determinant) < least_determinant) {
    const float mean = (corners[0].z + corners[1].z + corners[2].z) / 3;
    for (KT_Point& point : std::span(points, count)) point.z = mean;
    return;
  }

  // Solves for the plane's rise per unit of x and y from the two edges. Corners (0,0,0), (10,0,5),
  // (0,10,20) give a determinant of 100 and slopes 0.5 and 2, so a point at (4,3) gets depth 2 + 6
  // = 8.
  const double slope_x = (first.z * second.y - second.z * first.y) / determinant;
  const double slope_y = (first.x * second.z - second.x * first.z) / determinant;
  for (KT_Point& point : std::span(points, count)) {
    point.z = static_cast<float>(origin.z + slope_x * (point.x - origin.x) + slope_y * (point.y - origin.y));
  }
}

namespace korvo {

void project_on_device(const KT_Contour_Set_Data& set) {
  const_cast<KT_Contour_Set_Data&>(set).force_projection(KT_Vector(0, 0, 1));
}

Clip_Region::Clip_Region(const KT_Contour_Set& region) : region_(region), box_(box_of(*region.data())) {}

KT_Contour_Set Clip_Region::intersect(const KT_Contour_Set_Data& shape) const {
  if (misses(shape)) return {};
  KT_Contour_Set pieces = combine(region_, KT_Contour_Operation::Intersection, shape);
  // The pieces are a new set, so they need the projection as well before they are triangulated.
  if (pieces) project_on_device(*pieces.data());
  return pieces;
}

KT_Contour_Set Clip_Region::clip_polyline(int count, const KT_Point* points) const {
  const KT_Contour_Set_Data line(count, points, /*copy=*/false);
  return misses(line) ? KT_Contour_Set() : KD_Clip_Open_Contours(region_, line);
}

Clip_Region::Box Clip_Region::box_of(const KT_Contour_Set_Data& set) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  // The box starts inside out, so a set without points keeps it that way and counts as a miss
  // against any region.
  Box box{infinity, -infinity, infinity, -infinity};
  for (const KT_Point& point : std::span(set.points(), set.points() ? set.total_points() : 0)) {
    box = {std::min(box.x_min, point.x), std::max(box.x_max, point.x), std::min(box.y_min, point.y),
           std::max(box.y_max, point.y)};
  }
  return box;
}

bool Clip_Region::misses(const KT_Contour_Set_Data& set) const {
  // The engine counts a line just off the boundary as on it; a pixel is far beyond its tolerance.
  constexpr float margin = 1;
  const Box box = box_of(set);
  // For a region that begins at x 100, a shape ending at 98 misses, while one ending at 99 still
  // goes to the engine.
  return box.x_max + margin < box_.x_min || box.x_min - margin > box_.x_max || box.y_max + margin < box_.y_min ||
         box.y_min - margin > box_.y_max;
}

void take_depths(KT_Contour_Set& pieces, const KT_Point* corners) {
  const std::span<KT_Point> points = writable_points(pieces);
  KD_Depth_From_Triangle_Plane(corners, static_cast<int>(points.size()), points.data());
}

void take_depths(KT_Contour_Set& pieces, const KT_Plane& plane) {
  // Such a plane holds a whole range of depths at one x and y, and the division below would be by
  // zero.
  if (plane.c == 0) return;
  const KT_Plane_D exact(plane);
  for (KT_Point& point : writable_points(pieces)) {
    point.z = static_cast<float>(-(exact.a * point.x + exact.b * point.y + exact.d) / exact.c);
  }
}

KT_Rendition without_complex_clip(const KT_Rendition& rendition) {
  KT_Rendition copy = rendition;
  copy.set_complex_clip(nullptr);
  return copy;
}

}  // namespace korvo
