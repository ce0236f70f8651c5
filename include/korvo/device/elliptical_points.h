/// @file
/// Points along an ellipse.
#pragma once

#include <korvo/math/point.h>
#include <korvo/platform/api.h>

/// @name Generating points
/// Writes `count` points of the curve (radii.x cos t, radii.y sin t), turned by `rotation` and moved to `center`, for
/// evenly spaced t from `start` to `end`. Angles are in radians. A `count` below 2 writes nothing.
///
/// A range within a hundredth of a radian of a full turn, or wider, becomes the full turn from 0, whose last point
/// repeats its first. Offsets from the centre are rounded to whole pixels, halves away from zero, also for float
/// points. On the way from floats to integers the centre is truncated. Every point has the centre's depth.
/// @{
KORVO_API void KD_Generate_Elliptical_Points(const KT_DCI_Point& center, const KT_DCI_Point& radii, float start,
                                             float end, float rotation, int count, KT_DCI_Point* points);
KORVO_API void KD_Generate_Elliptical_Points(const KT_Point& center, const KT_Point& radii, float start, float end,
                                             float rotation, int count, KT_Point* points);
KORVO_API void KD_Generate_Elliptical_Points(const KT_Point& center, const KT_Point& radii, float start, float end,
                                             float rotation, int count, KT_DCI_Point* points);
/// @}
