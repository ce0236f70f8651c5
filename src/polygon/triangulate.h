// What polygonize and the face triangulation take from the triangulation of contour sets.
#pragma once

#include <span>

#include "polygon/contours.h"
#include "polygon/source_numbering.h"

namespace korvo {

template <class Point>
struct Triangle_Sink {
  KT_Sourced_Triangle_Callback<Point> callback;
  void* user_data;
};

/// Triangulates the even-odd interior of one contour.
template <class Point>
void triangulate_contour(std::span<const Point> contour, KT_Projection_Axes axes, Source_Numbering& numbering,
                         Triangle_Sink<Point> sink);

/// Whether there is a contour of three or more points, and all such contours turn the way the first one does.
template <class Point>
bool all_turn_alike(const Contours<Point>& contours);

}  // namespace korvo
