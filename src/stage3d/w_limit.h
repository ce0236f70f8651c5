// Clipping at the w limit, the near plane of a perspective view.
#pragma once

#include <korvo/math/clip.h>

#include "stage3d/sink.h"
#include "stage3d/strip.h"

namespace korvo::stage3d {

template <class Point>
struct Crossing {
  Vertex<Point> vertex;  ///< Its normal is not normalised, and its parameters are still those of the inside end.
  float t;               ///< 0 at the inside end, 1 at the outside end.
};

/// Where the edge from `inside`, in front of the w limit, to `outside`, at or behind it, meets the limit.
template <class Point>
Crossing<Point> KD_Intersect_Wlimit(const Sink& sink, const Vertex<Point>& inside, const Vertex<Point>& outside);

/// Draws the part of a triangle that lies in front of the w limit, cut by the sink's planes.
template <class Point>
void draw_clipped_triangle(const Sink& sink, const Triangle<Point>& triangle);

/// Draws a triangle that cannot join a strip, since it reaches the w limit or planes apply. `codes` is the union of
/// its corners' clip codes.
template <class Point>
void KD_Draw_Or_Cut_2DW_Triangle(const Sink& sink, int codes, const Triangle<Point>& triangle);

}  // namespace korvo::stage3d
