// Cutting by planes. Everything given here lies in front of the w limit.
#pragma once

#include "stage3d/sink.h"
#include "stage3d/strip.h"

namespace korvo::stage3d {

/// Draws the convex polygon that the sink's planes leave of a triangle, as one strip.
template <class Point>
void KD_Cut_2DW_Polygon(const Sink& sink, const Triangle<Point>& triangle);

/// Draws what the sink's planes leave of each segment, as a polyline of its own. Any colours are per vertex or per
/// element.
template <class Point>
void cut_polyline(const Sink& sink, const Strip<Point>& line);

}  // namespace korvo::stage3d
