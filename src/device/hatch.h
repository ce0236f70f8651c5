// Filling a polygon with families of parallel lines.
#pragma once

#include <korvo/renderer/action.h>

/// Draws the rendition's hatch over a polygon of at least three points, on its background if the pattern is opaque.
/// A polygon that is seen edge-on draws nothing.
KT_Action_Function<KT_Action::Draw_DC_Polygon> KD_Draw_DC_Hatched_Polygon;
