/*
 * Decides whether a point lies inside a contour set by adding up the signed crossings of a ray
 * with every contour and giving the sum, the winding number, to the fill rule. All of it happens
 * in two chosen coordinates, u and v, and in the precision in which the set holds its points. The
 * public members use x and y and ignore z.
 */
#include "polygon/point_inside.h"

#include "polygon/contours.h"

namespace korvo {
namespace {

/// Counts how contours cross the ray from a point towards decreasing u: 1 upward, -1 downward.
template <class Point>
class Leftward_Ray {
public:
  Leftward_Ray(const Point& origin, KT_Projection_Axes axes) : in_(axes), u_(in_.u(origin)), v_(in_.v(origin)) {}

  int crossings(std::span<const Point> contour) const {
    int sum = 0;
    // Starting from the last point brings in the closing edge. The contour must not be empty.
    const Point* before = &contour.back();
    int side_before = side(*before);
    for (const Point& point : contour) {
      const int side_here = side(point);
      if (side_here * side_before < 0) {
        // The comparison is strict, so an edge that runs through the point itself is not counted.
        if (u_ > crossing_u(*before, point)) sum += side_here;
      } else if (side_here == 0 && side_before != 0 && u_ > in_.u(point)) {
        // A stretch on the ray's line counts once, where the contour arrives on it, and only if it
        // leaves on the other side. Arriving from side -1 and leaving to side 1 adds 1, while a
        // peak that just touches the line adds nothing.
        if (side_after(contour, &point) != side_before) sum -= side_before;
      }
      before = &point;
      side_before = side_here;
    }
    return sum;
  }

private:
  using Real = Real_Of<Point>;

  int side(const Point& point) const { return (in_.v(point) > v_) - (in_.v(point) < v_); }

  Real crossing_u(const Point& from, const Point& to) const {
    // The ends lie strictly on opposite sides of the line, so the divisor is not zero.
    return in_.u(from) + (v_ - in_.v(from)) * (in_.u(to) - in_.u(from)) / (in_.v(to) - in_.v(from));
  }

  // The side on which the contour next leaves the ray's line. It does leave: the point before `point` is off it.
  int side_after(std::span<const Point> contour, const Point* point) const {
    while (side(*point) == 0) point = point == &contour.back() ? &contour.front() : point + 1;
    return side(*point);
  }

  Projection<Point> in_;
  Real u_;
  Real v_;
};

template <class Point>
int winding_number(const KT_Contour_Set_Data& set, const Point& point, KT_Projection_Axes axes) {
  const Leftward_Ray<Point> ray(point, axes);
  int winding = 0;
  for (const std::span<const Point> contour : contours_of<Point>(set)) winding += ray.crossings(contour);
  return winding;
}

}  // namespace

bool point_inside(const KT_Contour_Set_Data& set, const KT_Point_D& point, KT_Projection_Axes axes) {
  const int winding = set.points() ? winding_number(set, KT_Point(point), axes) : winding_number(set, point, axes);
  return is_inside(winding, set.fill_rule());
}

}  // namespace korvo

bool KT_Contour_Set_Data::point_inside(const KT_Point& point) const {
  return point_inside(KT_Point_D(point));
}

bool KT_Contour_Set_Data::point_inside(const KT_Point_D& point) const {
  return korvo::point_inside(*this, point, {.u = 0, .v = 1});
}
