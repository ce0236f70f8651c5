// Leaving out the markers, segments and triangles that touch a point with a non-finite x or y.
#pragma once

#include "stage2d/coordinate_limits.h"

namespace korvo {

/// Calls `draw(count, points, view)` for each run of at least `fewest` finite points. Points that are all finite are
/// one run, however few they are.
template <class Point, class View, class Draw>
void for_each_finite_run(int count, const Point* points, const View& view, int fewest, Draw draw) {
  if (all_finite(count, points)) return draw(count, points, view);

  for (int first = 0; first < count;) {
    int end = first;
    while (end < count && is_finite(points[end])) ++end;
    if (end - first >= fewest) draw(end - first, points + first, view.advanced(first));
    first = std::max(end, first + 1);
  }
}

}  // namespace korvo
