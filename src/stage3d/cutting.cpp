// The exported 2DW functions: their loose arguments, packed for the stage.
#include <korvo/stage3d/cutting.h>

#include "stage3d/cutter.h"
#include "stage3d/screen_planes.h"
#include "stage3d/w_limit.h"

using namespace korvo::stage3d;

namespace {

// One corner of a triangle as the exported functions receive it. A null colour, parameter or
// normal pointer means that the attribute is absent.
template <class Point>
struct Corner_Arguments {
  // The callers fill these fields by position, as in {p0, w0, c0, t0, n0}, so their order must
  // match those lists.
  const Point* point;
  float w;
  const KT_RGB32* color;
  const KT_Parameter* parameters;
  const KT_Vector* normal;
};

// Packs three loose corners into a Triangle and gives it to `draw`, which is the only thing that
// differs between the clipping and the cutting entry points. The braced corners offer no type to
// deduce, so callers name Point themselves.
template <class Point>
void pass_triangle(void (*draw)(const Sink&, const Triangle<Point>&), const KT_Renderer_Data* renderer,
                   const KT_Rendition* rendition, const KT_Cutting_Plane_Set* planes, const Corner_Arguments<Point>& a,
                   const Corner_Arguments<Point>& b, const Corner_Arguments<Point>& c, int width) {
  // Parameters without a positive width draw nothing. The first corner alone decides whether there
  // are parameters; without them the width is ignored, whatever its value.
  if (a.parameters && width < 1) {
    return;
  }
  // The second corner's colour tells the two coloured cases apart: with c0 and c1 set the triangle
  // is Per_Vertex, with c0 alone it is Single. Normals hang on n0 alone, and `vertex` then reads
  // all three, so n1 and n2 must be set whenever n0 is.
  const Layout layout{.coloring = b.color   ? Coloring::Per_Vertex
                                  : a.color ? Coloring::Single
                                            : Coloring::None,
                      .normals = a.normal != nullptr,
                      .parameter_width = a.parameters ? width : 0};
  // Copies point, colour and normal into the vertex, but passes the parameters on as a pointer, so
  // the caller's tuples must last until `draw` returns.
  const auto vertex = [&](const Corner_Arguments<Point>& corner) {
    // In the Single case each corner takes the first corner's colour. A corner without a colour
    // gets a default one.
    const KT_RGB32* color = b.color ? corner.color : a.color;
    return Vertex<Point>{.point = *corner.point,
                         .w = corner.w,
                         .color = color ? *color : KT_RGB32{},
                         .normal = layout.normals ? *corner.normal : KT_Vector{},
                         .parameters = corner.parameters};
  };
  // The span only refers to the planes, so their owner is a named local that outlives the call to
  // `draw`.
  const Screen_Planes screen_planes(planes);
  draw({renderer, rendition, screen_planes.span()}, {{vertex(a), vertex(b), vertex(c)}, layout});
}

// Describes the caller's arrays as a Strip without copying them, then has them cut. The count is
// not checked here; the loop in cut_polyline ends below it.
template <class Point>
void pass_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Cutting_Plane_Set* planes,
                   int count, const Point* points, const KT_RGB32* colors, bool flat, const KT_Parameter* parameters,
                   int width, const float* w, const KT_Vector* normals) {
  // The same rule as for triangles: parameters need a width of at least 1.
  if (parameters && width < 1) {
    return;
  }
  // `flat` matters only when there are colours. For 4 points the last colour that cut_polyline
  // reads is then colors[2], the one of the last segment; with colours per vertex it is colors[3].
  const Strip<Point> line{.count = count,
                          .points = points,
                          .coloring = !colors ? Coloring::None
                                      : flat  ? Coloring::Per_Element
                                              : Coloring::Per_Vertex,
                          .colors = colors,
                          .normals = normals,
                          .w = w,
                          .parameters = parameters,
                          .parameter_width = parameters ? width : 0};
  // Must stay alive while cut_polyline reads the span.
  const Screen_Planes screen_planes(planes);
  cut_polyline({renderer, rendition, screen_planes.span()}, line);
}

}  // namespace

// Sends the triangle through draw_clipped_triangle. KD_Cut_2DW_Triangle takes the same arguments
// but goes straight to the plane cutter.
void KD_Draw_Clipped_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Cutting_Plane_Set* planes, const KT_Point* p0, const KT_Point* p1,
                                  const KT_Point* p2, float w0, float w1, float w2, const KT_RGB32* c0,
                                  const KT_RGB32* c1, const KT_RGB32* c2, const KT_Parameter* t0,
                                  const KT_Parameter* t1, const KT_Parameter* t2, int width, const KT_Vector* n0,
                                  const KT_Vector* n1, const KT_Vector* n2) {
  pass_triangle<KT_Point>(draw_clipped_triangle, renderer, rendition, planes, {p0, w0, c0, t0, n0},
                          {p1, w1, c1, t1, n1}, {p2, w2, c2, t2, n2}, width);
}

// Only the points are double here; w, colours, parameters and normals have the same types as in
// the float overload.
void KD_Draw_Clipped_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Cutting_Plane_Set* planes, const KT_Point_D* p0, const KT_Point_D* p1,
                                  const KT_Point_D* p2, float w0, float w1, float w2, const KT_RGB32* c0,
                                  const KT_RGB32* c1, const KT_RGB32* c2, const KT_Parameter* t0,
                                  const KT_Parameter* t1, const KT_Parameter* t2, int width, const KT_Vector* n0,
                                  const KT_Vector* n1, const KT_Vector* n2) {
  pass_triangle<KT_Point_D>(draw_clipped_triangle, renderer, rendition, planes, {p0, w0, c0, t0, n0},
                            {p1, w1, c1, t1, n1}, {p2, w2, c2, t2, n2}, width);
}

// Skips draw_clipped_triangle, so the corners must already lie in front of the w limit, as the
// cutter demands.
void KD_Cut_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                         const KT_Cutting_Plane_Set* planes, const KT_Point* p0, const KT_Point* p1, const KT_Point* p2,
                         float w0, float w1, float w2, const KT_RGB32* c0, const KT_RGB32* c1, const KT_RGB32* c2,
                         const KT_Parameter* t0, const KT_Parameter* t1, const KT_Parameter* t2, int width,
                         const KT_Vector* n0, const KT_Vector* n1, const KT_Vector* n2) {
  pass_triangle<KT_Point>(KD_Cut_2DW_Polygon, renderer, rendition, planes, {p0, w0, c0, t0, n0}, {p1, w1, c1, t1, n1},
                          {p2, w2, c2, t2, n2}, width);
}

// The double form of the same shortcut, with the same demand on w.
void KD_Cut_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                         const KT_Cutting_Plane_Set* planes, const KT_Point_D* p0, const KT_Point_D* p1,
                         const KT_Point_D* p2, float w0, float w1, float w2, const KT_RGB32* c0, const KT_RGB32* c1,
                         const KT_RGB32* c2, const KT_Parameter* t0, const KT_Parameter* t1, const KT_Parameter* t2,
                         int width, const KT_Vector* n0, const KT_Vector* n1, const KT_Vector* n2) {
  pass_triangle<KT_Point_D>(KD_Cut_2DW_Polygon, renderer, rendition, planes, {p0, w0, c0, t0, n0}, {p1, w1, c1, t1, n1},
                            {p2, w2, c2, t2, n2}, width);
}

// Both `parameters` and `w` may be null. Only when both are given can cut_polyline correct the
// parameters for perspective.
void KD_Cut_2DW_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                         const KT_Cutting_Plane_Set* planes, int count, const KT_Point* points, const KT_RGB32* colors,
                         bool flat, const KT_Parameter* parameters, int width, const float* w,
                         const KT_Vector* normals) {
  pass_polyline(renderer, rendition, planes, count, points, colors, flat, parameters, width, w, normals);
}

// Double polylines go down without parameters and w, whatever the caller passes. As null
// parameters reach pass_polyline, a width below 1 does not stop the drawing here.
void KD_Cut_2DW_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                         const KT_Cutting_Plane_Set* planes, int count, const KT_Point_D* points,
                         const KT_RGB32* colors, bool flat, const KT_Parameter* /*parameters*/, int /*width*/,
                         const float* /*w*/, const KT_Vector* normals) {
  pass_polyline(renderer, rendition, planes, count, points, colors, flat, nullptr, 0, nullptr, normals);
}
