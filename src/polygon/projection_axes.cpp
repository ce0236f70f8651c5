/*
 * Picks the two coordinates in which points are projected, by dropping the one along which their
 * normal is longest. The normal comes from area sums over the whole polygon, or from a single
 * corner when these are negligible. Only the size of each component counts, so the projection may
 * reverse the turn.
 */
#include <array>
#include <cmath>
#include <span>

#include "polygon/contours.h"

namespace korvo {
namespace {

template <class Point>
using Triple = std::array<Real_Of<Point>, 3>;

template <class Point>
Triple<Point> difference(const Point& a, const Point& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Relative to the first point: far from the origin, the rounding of absolute sums would outweigh the area.
template <class Point>
Triple<Point> newell_sums(std::span<const Point> points) {
  Triple<Point> sums{};
  Triple<Point> from{};
  // The extra last pass returns to the first point, which is zero here, and so closes the polygon.
  // A unit square in x and y gives 2 in sums[2], twice its area.
  for (std::size_t i = 1; i <= points.size(); ++i) {
    const Triple<Point> to = i < points.size() ? difference(points[i], points[0]) : Triple<Point>{};
    sums[0] += (from[1] + to[1]) * (to[2] - from[2]);
    sums[1] += (to[0] - from[0]) * (from[2] + to[2]);
    sums[2] += (from[0] + to[0]) * (to[1] - from[1]);
    from = to;
  }
  return sums;
}

// Fills `normal` a component at a time and stops at the first that is clearly not zero.
template <class Point>
void find_first_turn(std::span<const Point> points, Triple<Point>& normal) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Triple<Point> a = difference(points[i], points.back());
    const Triple<Point> b = difference(points[i + 1], points[i]);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const std::size_t next = (axis + 1) % 3;
      const std::size_t last = (axis + 2) % 3;
      normal[axis] = a[next] * b[last] - a[last] * b[next];
      // Components not yet reached keep older values, but none of those exceeds the tolerance, so
      // this one decides the axes.
      if (std::abs(normal[axis]) > planar_tolerance<Point>) return;
    }
  }
}

template <class Point>
KT_Projection_Axes choose_axes(std::span<const Point> points) {
  Triple<Point> normal = newell_sums(points);
  const auto negligible = [](auto component) { return std::abs(component) < planar_tolerance<Point>; };
  // Parts that turn opposite ways cancel: (0, 0), (1, 1), (1, 0), (0, 1) sums to zero, though its
  // first corner gives a z of 1.
  if (negligible(normal[0]) && negligible(normal[1]) && negligible(normal[2])) find_first_turn(points, normal);
  return axes_across(normal[0], normal[1], normal[2]);
}

}  // namespace

KT_Projection_Axes axes_across(double x, double y, double z) {
  x = std::abs(x);
  y = std::abs(y);
  z = std::abs(z);
  // Ties go to the later axis: (3, 3, 1) drops y and (2, 1, 2) drops z. A zero normal gives x and
  // y.
  if (x > y && x > z) return {1, 2};
  if (y >= x && y > z) return {0, 2};
  return {0, 1};
}

KT_Projection_Axes choose_projection_axes(std::span<const KT_Point> points) {
  return choose_axes(points);
}

KT_Projection_Axes choose_projection_axes(std::span<const KT_Point_D> points) {
  return choose_axes(points);
}

}  // namespace korvo
