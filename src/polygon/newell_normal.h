#pragma once

#include <utility>

#include <korvo/math/point.h>

namespace korvo {

/// The normal of a closed contour that is not empty, as long as twice its area. It is summed about the first point, so
/// that the distance from the origin adds no noise. `point_of` gives the point for an element of `contour`.
template <class Contour, class Point_Of>
KT_Vector_D newell_normal(const Contour& contour, Point_Of point_of) {
  const KT_Point_D origin(point_of(contour.front()));
  KT_Vector_D normal{};
  KT_Vector_D previous{};
  for (const auto& element : contour) {
    const KT_Vector_D current = KT_Point_D(point_of(element)) - origin;
    normal += cross(std::exchange(previous, current), current);
  }
  return normal;
}

}  // namespace korvo
