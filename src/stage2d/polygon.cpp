// Polygons before clipping. One that crosses the border is cut into triangles, which the strip actions clip.

#include <korvo/math/clip.h>

#include "device/attribute_views.h"
#include "device/complex_clip.h"
#include "device/point_checks.h"
#include "math/point_arrays.h"
#include "stage2d/levels.h"

namespace korvo {
namespace {

template <class Point>
bool lies_beyond_one_side(const KT_Int_Rectangle& clip, int count, const Point* points) {
  // The codes are combined with AND, so a bit survives only if every point is beyond that same
  // side. An outline that passes round a corner of the clip loses all bits and is kept, though it
  // may miss the clip. The first point is read unchecked, so `count` must be at least 1.
  int shared = clip_code(clip, points[0]);
  for (int i = 1; i < count && shared != KT_Clip::inside; ++i) shared &= clip_code(clip, points[i]);
  return shared != KT_Clip::inside;
}

template <class Point>
void draw_triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* corners,
                   const KT_RGB32* color, bool single) {
  if (color) {
    send_polytriangle<unclipped_level<Point>>(renderer, rendition, 3, corners, Colorized{color, single});
  } else {
    send_polytriangle<unclipped_level<Point>>(renderer, rendition, 3, corners, Plain{});
  }
}

void draw_triangulated(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                       const KT_Point* points, const KT_RGB32* color) {
  // The contour set is built with copying off, so `points` has to stay in place until the last
  // triangle is sent.
  for_each_triangle(KT_Contour_Set_Data(count, points, /*copy=*/false), [&](const KT_Point* corners) {
    draw_triangle(renderer, rendition, corners, color, /*single=*/false);
  });
}

void draw_triangulated(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                       const KT_DCI_Point* points, const KT_RGB32* color) {
  // Picks the float overload above. The converted array is a temporary that lives until the end of
  // this statement, which covers the whole nested call.
  draw_triangulated(renderer, rendition, count, Float_Points(count, points).data(), color);
}

template <class Point>
void draw_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                  const KT_RGB32* color) {
  if (!points) return;
  if (rendition->face().pattern == KT_Face_Pattern::shape) {
    const KT_Shape_Engine_Data* engine = rendition->face().fill_shape.engine();
    // Shapes are dealt with before the count is tested, so an engine is also given outlines of
    // fewer than three points. Without an engine nothing is drawn, and there is no fall back to a
    // solid fill.
    if (engine && all_finite(count, points)) engine->draw_2d_polygon(renderer, rendition, count, points, color);
    return;
  }
  if (count < 3) return;

  const KT_Int_Rectangle& clip = rendition->hard_clip();
  if (all_lie_in(clip, count, points)) {
    return plain_action<KT_Primitive::Polygon, clipped_level<Point>>(renderer)(rendition, count, points, color);
  }
  // Triangulation is reached only with finite points, and not for an outline that lies wholly
  // beyond one side.
  if (lies_beyond_one_side(clip, count, points) || !all_finite(count, points)) return;
  if (count == 3) {
    draw_triangle(renderer, rendition, points, color, /*single=*/std::same_as<Point, KT_Point>);
  } else {
    draw_triangulated(renderer, rendition, count, points, color);
  }
}

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_2D_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                 const KT_Point* points, const KT_RGB32* color) {
  korvo::draw_polygon(renderer, rendition, count, points, color);
}

// A lone triangle keeps its integer points down to the strip action; only four or more points that
// do not all lie in the clip go through the float copy.
void KD_Standard_Draw_2DI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_DCI_Point* points, const KT_RGB32* color) {
  korvo::draw_polygon(renderer, rendition, count, points, color);
}
