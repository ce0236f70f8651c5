#pragma once

#include <korvo/polygon/contour_set.h>

namespace korvo {

/// KT_Contour_Set_Data::point_inside in any pair of axes. The point is rounded to the set's precision.
bool point_inside(const KT_Contour_Set_Data& set, const KT_Point_D& point, KT_Projection_Axes axes);

}  // namespace korvo
