/// \file
/// Thick lines for devices that draw with a pen.
#pragma once

#include <korvo/math/point.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

/// \name Vector fill
/// Draws a polyline of unclipped device points with the rendition's width, pattern, caps and joins, for a pen that is
/// `pen` device units wide.
///
/// Where the line is wider than the pen, each dash or segment becomes one thin 2D polyline of `renderer`: the outline
/// of its band and a zig-zag inside it, the strokes at most one pen apart. Caps and joins go to the 2D polygon action,
/// and round dots to the 2D ellipse action. A line no wider than the pen is drawn thin, and one that has a line shape
/// by that shape's engine. A pen below 1 draws nothing. The last argument has no effect.
/// \{
KORVO_API void KD_Vector_Fill_2D_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                          const KT_Point* points, int pen, bool);
KORVO_API void KD_Vector_Fill_2DI_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_DCI_Point* points, int pen, bool);
/// \}
