/*
 * Cuts one triangle to a rectangle and turns what is left into a strip with interpolated
 * attributes. One path draws the strip at once through the DC action, cut to the rendition's hard
 * clip; the other returns it to the caller as rounded integer points, cut to a rectangle of the
 * caller's choice. Both pick float or double arithmetic first, then build the outline, then have
 * write_strip fill the arrays. Those arrays must have room for the largest outline, since its size
 * is known only after the cut.
 */
#include <korvo/stage2d/triangle_clipping.h>

#include "device/attribute_views.h"
#include "stage2d/clipped_triangle.h"
#include "stage2d/coordinate_limits.h"

namespace korvo {
namespace {

/// Where the attributes of the strip go. Each is written when the triangle has it; `w` may be null.
struct Attribute_Outputs {
  KT_RGB32* colors;
  // Holds `width` sets for each vertex, packed one vertex after another.
  KT_Parameter* parameters;
  float* w;
  KT_Vector* normals;
};

// Outline vertex `i` becomes entry `i` of each array, so the strip keeps the outline's order.
template <class Real, class Out_Point>
void write_strip(const KT_Rendition& rendition, const Triangle<Real>& triangle, const Triangle_Attributes& attributes,
                 const Triangle_Outline<Real>& outline, Out_Point* points, const Attribute_Outputs& out) {
  // The flag affects only the parameters and w; colors and normals are interpolated without it.
  const bool perspective = rendition.misc().rendering_flags & KT_Rendering_Flags::perspective_parameters;
  const KT_Triangle_Clip_State<Real> state(triangle, attributes, perspective);
  for (int i = 0; i < outline.size(); ++i) {
    const Outline_Vertex<Real>& vertex = outline[i];
    // Only the stored position is rounded. The attributes below are still taken at the exact
    // vertex.
    if constexpr (std::is_same_v<Out_Point, KT_DCI_Point>) {
      points[i] = rounded(state.position(vertex));
    } else {
      points[i] = KT_Point(state.position(vertex));
    }
    // The last color is tested, not the first: a triangle with one color for all has only
    // `colors[0]`, and interpolating would read through null pointers.
    if (attributes.colors[2]) out.colors[i] = state.color(vertex);
    if (attributes.normals[0]) out.normals[i] = state.normal(vertex);
    if (attributes.parameters[0]) {
      // With a width of 2, vertex 3 starts at set 6. A negative width counts as 0 here, so the
      // offset never steps back before the array.
      const float w = state.parameters(vertex, out.parameters + std::ptrdiff_t{i} * std::max(attributes.width, 0));
      // w comes out of the parameter step, so a triangle without parameters leaves `out.w`
      // unwritten.
      if (out.w) out.w[i] = w;
    }
  }
}

/// Returns `clip(triangle)` in the precision that the points need; false, without calling it, when one is not finite.
template <class Point, class Clip>
bool in_sufficient_precision(const Point& p0, const Point& p1, const Point& p2, Clip clip) {
  // One vertex that needs double moves the whole triangle to double. The float branch has no
  // finiteness test of its own, so it counts on needs_double_precision to hold such points back.
  // `clip` must accept both triangle types.
  if constexpr (!std::is_same_v<Point, KT_Point_D>) {
    if (!needs_double_precision(p0) && !needs_double_precision(p1) && !needs_double_precision(p2)) {
      return clip(Triangle<float>{KT_Point(p0), KT_Point(p1), KT_Point(p2)});
    }
  }
  return is_finite(p0) && is_finite(p1) && is_finite(p2) &&
         clip(Triangle<double>{KT_Point_D(p0), KT_Point_D(p1), KT_Point_D(p2)});
}

/// Sends the strip to the DC action of the richest kind that the triangle's attributes allow.
void send_piece(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* points,
                const Triangle_Attributes& attributes, Clipped_Attributes& piece) {
  const auto send_as = [&](const auto& view) {
    send_polytriangle<KT_Coordinates::In_DC>(renderer, rendition, count, points, view);
  };
  // A first color without a third means one color for the whole triangle.
  const KT_RGB32* const flat_color = attributes.colors[2] ? nullptr : attributes.colors[0];
  // write_strip skipped this color, yet the textured and Phong views below take the piece's array
  // of vertex colors. A piece of five vertices gets five copies.
  if (flat_color) std::fill_n(piece.colors, count, *flat_color);
  // An absent attribute stays a null pointer, so that unwritten arrays of the piece are not passed
  // on.
  const KT_RGB32* const colors = attributes.colors[0] ? piece.colors : nullptr;
  const KT_Vector* const normals = attributes.normals[0] ? piece.normals : nullptr;

  // The order of these tests matters. Textured comes first because it can also carry normals and
  // colors, and Phong next because it can carry colors. The flat color must come before `colors`,
  // which is set for a flat triangle too.
  if (attributes.parameters[0]) {
    send_as(Textured{colors, piece.parameters.data(), attributes.width, piece.w, normals});
  } else if (normals) {
    send_as(Phong{normals, colors, nullptr, nullptr});
  } else if (flat_color) {
    send_as(Colorized{flat_color, true});
  } else if (colors) {
    send_as(Gouraud{colors});
  } else {
    send_as(Plain{});
  }
}

// Draws nothing when a point is not finite, the hard clip is empty or the outline has no vertices.
// The result of the call is dropped, as there is nothing to report.
template <class Point>
void draw_visible_part(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point& p0,
                       const Point& p1, const Point& p2, const Triangle_Attributes& attributes) {
  in_sufficient_precision(p0, p1, p2, [&]<class Real>(const Triangle<Real>& triangle) {
    Clip_Box<Real> box(rendition->hard_clip());
    // Tested before the box grows: adding one to an empty range such as 5 to 4 would make it 5 to
    // 5, which could pass for a real column.
    if (box.is_empty()) return false;
    // A fill leaves out its right and top edges.
    ++box.x_max;
    // If the last row of the clip is 99, the piece may reach y = 100, and row 99 is still filled.
    ++box.y_max;
    const Triangle_Outline<Real> outline(box, triangle);
    if (outline.size() == 0) return false;

    KT_Point points[clipped_triangle_capacity];
    Clipped_Attributes piece(attributes);
    write_strip(*rendition, triangle, attributes, outline, points,
                {piece.colors, piece.parameters.data(), piece.w, piece.normals});
    send_piece(renderer, rendition, outline.size(), points, attributes, piece);
    return true;
  });
}

/// The preclip of either precision of points, with the arrays as the caller gives them.
template <class Point>
bool preclip_triangle(const KT_Rendition& rendition, const KT_Int_Rectangle& rectangle, const Point* points, int& count,
                      KT_DCI_Point* out_points, const KT_RGB32* colors, KT_RGB32* out_colors,
                      const KT_Parameter* parameters, int width, KT_Parameter* out_parameters, const float* w,
                      float* out_w, const KT_Vector* normals, KT_Vector* out_normals) {
  // A color array is read as three entries here. A caller with a single color passes null and
  // keeps the color itself, as send_preclipped_triangle does.
  const Triangle_Attributes attributes = first_triangle_of(colors, parameters, width, w, normals);
  const Attribute_Outputs out{out_colors, out_parameters, out_w, out_normals};
  return in_sufficient_precision(points[0], points[1], points[2], [&]<class Real>(const Triangle<Real>& triangle) {
    // The rectangle is used as given, without the extra edge of the drawing path.
    const Clip_Box<Real> box(rectangle);
    if (box.is_empty()) return false;
    const Triangle_Outline<Real> outline(box, triangle);
    if (outline.size() == 0) return false;

    // `count` is set only when some outline is left, so a caller that ignores the result should
    // clear it first. A count of 1 or 2 still returns true, but leaves the output arrays
    // untouched.
    count = outline.size();
    if (count >= 3) write_strip(rendition, triangle, attributes, outline, out_points, out);
    return true;
  });
}

}  // namespace

// Takes exactly three points. The cut is always to the rendition's hard clip.
void draw_clipped_triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* points,
                           const Triangle_Attributes& attributes) {
  draw_visible_part(renderer, rendition, points[0], points[1], points[2], attributes);
}

}  // namespace korvo

// The three points must not be null. An attribute is chosen by one pointer: `c2` for vertex
// colors, `par0` for parameters, `n0` for normals. When that one is set, the other two of its kind
// must be as well. `c0` alone gives a flat triangle.
void KD_Draw_Clipped_2D_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* p0,
                                 const KT_Point* p1, const KT_Point* p2, const KT_RGB32* c0, const KT_RGB32* c1,
                                 const KT_RGB32* c2, const KT_Parameter* par0, const KT_Parameter* par1,
                                 const KT_Parameter* par2, int width, float w0, float w1, float w2, const KT_Vector* n0,
                                 const KT_Vector* n1, const KT_Vector* n2) {
  korvo::draw_visible_part(renderer, rendition, *p0, *p1, *p2,
                           {{c0, c1, c2}, {par0, par1, par2}, width, {w0, w1, w2}, {n0, n1, n2}});
}

// Nothing is drawn, so the renderer is not used.
bool KD_Preclip_2D_Triangle(const KT_Renderer_Data*, const KT_Rendition* rendition, const KT_Int_Rectangle& rectangle,
                            const KT_Point* points, int& count, KT_DCI_Point* out_points, const KT_RGB32* colors,
                            KT_RGB32* out_colors, const KT_Parameter* parameters, int width,
                            KT_Parameter* out_parameters, const float* w, float* out_w, const KT_Vector* normals,
                            KT_Vector* out_normals) {
  return korvo::preclip_triangle(*rendition, rectangle, points, count, out_points, colors, out_colors, parameters,
                                 width, out_parameters, w, out_w, normals, out_normals);
}

// Double points go straight to double arithmetic, but the piece still comes back in integer
// points.
bool KD_Preclip_2D_Triangle(const KT_Renderer_Data*, const KT_Rendition* rendition, const KT_Int_Rectangle& rectangle,
                            const KT_Point_D* points, int& count, KT_DCI_Point* out_points, const KT_RGB32* colors,
                            KT_RGB32* out_colors, const KT_Parameter* parameters, int width,
                            KT_Parameter* out_parameters, const float* w, float* out_w, const KT_Vector* normals,
                            KT_Vector* out_normals) {
  return korvo::preclip_triangle(*rendition, rectangle, points, count, out_points, colors, out_colors, parameters,
                                 width, out_parameters, w, out_w, normals, out_normals);
}
