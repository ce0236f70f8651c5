// The fans that finish a wide line at its free ends and at its vertices. Each goes to the 2D polygon action and, unless
// the rendition has `no_outline`, its outer boundary to a 2D polyline action. A null colour is the rendition's.
#pragma once

#include <korvo/math/color.h>
#include <korvo/math/point.h>

class KT_Renderer_Data;
class KT_Rendition;

/// Draws a cap of a `KT_Line_Cap` kind. `direction` is the unit direction of travel, and the cap lies behind `point`
/// for a positive `half_width` and ahead of it for a negative one.
void KD_Draw_Line_Cap(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int kind, const KT_Point& point,
                      const KT_Vector& direction, float half_width, const KT_RGB32* color);

/// Draws a join of a `KT_Line_Join` kind between two unit directions. `turn` is the angle from the first to the second
/// in radians, counter-clockwise positive, and is not 0.
void KD_Draw_Line_Join(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int kind, const KT_Point& point,
                       const KT_Vector& arriving, float turn, const KT_Vector& leaving, float half_width,
                       const KT_RGB32* color);
