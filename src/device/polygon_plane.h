#pragma once

#include <korvo/math/plane.h>
#include <korvo/math/point.h>

/// The plane that fits a polygon best, by Newell's sums. Its normal has unit length and points to +z for a polygon
/// that runs counter-clockwise in x and y. Without three points, or without area, the plane is all zeros.
inline KT_Plane KD_Polygon_Plane(int count, const KT_Point* points) {
  if (count < 3) return {};
  KT_Vector normal{}, sum{};
  for (int i = 0; i < count; ++i) {
    const KT_Point& from = points[i];
    const KT_Point& to = points[i + 1 < count ? i + 1 : 0];
    normal += {(from.y + to.y) * (to.z - from.z), (to.x - from.x) * (from.z + to.z), (from.x + to.x) * (to.y - from.y)};
    sum += as_vector(from);
  }
  normal.normalize();
  const KT_Vector centroid = sum * (1 / static_cast<float>(count));
  return {normal.x, normal.y, normal.z, -dot(normal, centroid)};
}
