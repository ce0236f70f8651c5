#pragma once

#include "device/wide_line.h"

namespace korvo {

/// Draws a wide or patterned polyline whose float or integer points may lie anywhere. A line well inside the hard clip
/// goes to the DC or DCI action of its kind; any other is cut into pieces for the 2D actions, at a cost that does not
/// grow with what lies far outside. `View` is Plain, Colorized, Gouraud or Phong.
template <class Point, class View>
void draw_wide_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                           const Point* points, const View& view);

}  // namespace korvo
