// Polygons that lie inside the hard clip, handed on as triangles.

#include <algorithm>
#include <array>

#include <korvo/polygon/polygon_rank.h>

#include "device/complex_clip.h"
#include "device/hatch.h"
#include "device/optional_color.h"
#include "device/polygon_plane.h"
#include "math/point_arrays.h"

namespace {

// Breaks a filled polygon in device coordinates into pieces that the renderer's actions can draw.
// The float entry point hands hatches and shape fills to their own code, then picks a route for
// the rest: intersection with a complex clip, a single strip for a triangle or a small convex
// polygon, or triangulation. A `Piece_Context` carries renderer, rendition and colour along these
// routes, and is the `void*` of the callbacks that receive pieces. The integer entry point draws
// simple triangles itself and converts what needs the other routes to floats.
constexpr int longest_strip = 64;

/// Where the pieces of a polygon go.
struct Piece_Context {
  void draw_strip(int count, const KT_Point* points) const {
    korvo::send_in_color<KT_Primitive::Polytriangle, KT_Coordinates::In_DC>(renderer, rendition, count, points, color);
  }

  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
  const KT_RGB32* color;
};

void KD_Draw_Triangulated_Piece(const KT_Point* p1, const KT_Point* p2, const KT_Point* p3, void* context) {
  // The three corners arrive as separate pointers, but a strip is read from one array, so they are
  // copied together first.
  const KT_Point corners[] = {*p1, *p2, *p3};
  static_cast<const Piece_Context*>(context)->draw_strip(3, corners);
}

void KD_Draw_Polygonized_Piece(int count, const KT_Point* points, void* context) {
  // The binding goes by position, so it must follow the order and number of the fields in
  // `Piece_Context`.
  const auto& [renderer, rendition, color] = *static_cast<const Piece_Context*>(context);
  renderer->action<KT_Action::Draw_DC_Polygon>()(rendition, count, points, color);
}

// A polygon of one depth keeps it exactly, even one that crosses itself so that its areas cancel.
KT_Plane depth_plane(int count, const KT_Point* points) {
  const float z = points[0].z;
  const bool is_level = std::all_of(points, points + count, [&](const KT_Point& point) { return point.z == z; });
  // With all points at z = 5 the plane is (0, 0, 1, -5), which gives 5 at any x and y. Newell's
  // sums would give a zero normal for a figure eight whose halves cancel, and so no depth at all.
  return is_level ? KT_Plane(0, 0, 1, -z) : KD_Polygon_Plane(count, points);
}

void draw_in_region(Piece_Context context, int count, const KT_Point* points) {
  const KT_Contour_Set_Data polygon(count, points, /*copy=*/false);
  KT_Contour_Set pieces = korvo::Clip_Region(context.rendition->transform().complex_clip).intersect(polygon);
  if (!pieces) return;
  korvo::take_depths(pieces, depth_plane(count, points));

  // The pieces are already cut to the region. If the clip stayed in the rendition, an action that
  // leads back to KD_Standard_Draw_DC_Polygon would intersect them again without end. The copy has
  // to live until `polygonize` returns, because the context points to it.
  const KT_Rendition unclipped = korvo::without_complex_clip(*context.rendition);
  context.rendition = &unclipped;
  pieces->polygonize(KD_Draw_Polygonized_Piece, &context, /*point_limit=*/0);
}

// Zigzags between the two sides: points 0, 1, n - 1, 2, n - 2 and so on.
void draw_convex(const Piece_Context& context, int count, const KT_Point* points) {
  std::array<KT_Point, longest_strip> strip;
  strip[0] = points[0];
  // For five points the order is 0, 1, 4, 2, 3, which makes the triangles 0-1-4, 1-4-2 and 4-2-3.
  // The caller must keep `count` within `longest_strip`, the size of the array.
  for (int i = 1; i < count; ++i) strip[i] = points[i % 2 != 0 ? (i + 1) / 2 : count - i / 2];
  context.draw_strip(count, strip.data());
}

void draw_triangulated(Piece_Context context, int count, const KT_Point* points) {
  const KT_Contour_Set_Data polygon(count, points, /*copy=*/false);
  korvo::project_on_device(polygon);
  polygon.triangulate(KD_Draw_Triangulated_Piece, &context);
}

template <class Point>
void draw_with_fill_shape(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                          const Point* points, const KT_RGB32* color) {
  if (const KT_Shape_Engine_Data* engine = rendition->face().fill_shape.engine()) {
    engine->draw_2d_polygon(renderer, rendition, count, points, color);
  }
}

}  // namespace

void KD_Standard_Draw_DC_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                 const KT_Point* points, const KT_RGB32* color) {
  if (count < 3 || !points) return;
  const int pattern = rendition->face().pattern;
  if (pattern == KT_Face_Pattern::hatch) return KD_Draw_DC_Hatched_Polygon(renderer, rendition, count, points, color);
  if (pattern == KT_Face_Pattern::shape) return draw_with_fill_shape(renderer, rendition, count, points, color);

  const Piece_Context context{renderer, rendition, color};
  // This test comes before the count, so that a triangle is clipped to the region too.
  if (rendition->transform().complex_clip) {
    draw_in_region(context, count, points);
  } else if (count == 3) {
    context.draw_strip(count, points);
  } else if (count <= longest_strip && KD_Rank_Polygon(count, points) == KT_Polygon_Rank::Convex) {
    draw_convex(context, count, points);
  } else {
    draw_triangulated(context, count, points);
  }
}

void KD_Standard_Draw_DCI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_DCI_Point* points, const KT_RGB32* color) {
  if (count < 3 || !points) return;
  const int pattern = rendition->face().pattern;
  if (pattern == KT_Face_Pattern::shape) return draw_with_fill_shape(renderer, rendition, count, points, color);

  if (count > 3 || pattern == KT_Face_Pattern::hatch || rendition->transform().complex_clip) {
    // The converted points are a temporary that lasts until the call returns, so nothing may keep
    // the pointer.
    KD_Standard_Draw_DC_Polygon(renderer, rendition, count, korvo::Float_Points(count, points).data(), color);
  } else if (color) {
    renderer->action<KT_Action::Draw_DCI_Colorized_Polytriangle>()(rendition, count, points, color, /*single=*/false);
  } else {
    renderer->action<KT_Action::Draw_DCI_Polytriangle>()(rendition, count, points);
  }
}
