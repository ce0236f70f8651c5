/*
 * Cuts the triangles of a strip to a complex clip one by one and draws what is left, with the
 * attributes worked out anew at the corners that cutting creates. Each triangle is intersected
 * with the region, its pieces get their depths back, and the polygon engine then splits them into
 * small triangles and calls a callback for each. The shading of the view decides at compile time
 * which callback and context are used. The contexts refer to the caller's arrays and to locals, so
 * they are good only while the triangulation runs.
 */
#include "device/clipped_triangles.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "device/complex_clip.h"
#include "device/optional_color.h"

namespace korvo {
namespace {

constexpr int channel_count = 4;
// The position of a channel here is the index `k` of its plane and scale in Gouraud_Context.
constexpr std::array color_channels = {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue, &KT_RGB32::alpha};

// Each kind of piece has a triangulation callback, and a context that describes the triangle that was cut.

struct Piece_Target {
  const KT_Renderer_Data* renderer;
  KT_Rendition rendition;  // Without the complex clip.
};

struct Flat_Context {
  const Piece_Target& target;
  const KT_RGB32* color;  // Null for the front colour.
};

// The context arrives untyped, so each callback must be passed to the engine together with its own
// context type; the cast cannot notice a mix-up. The three corners come as separate pointers and
// are gathered into an array for the action.
void KD_Draw_Flat_Piece(const KT_Point* a, const KT_Point* b, const KT_Point* c, void* context) {
  const auto& [target, color] = *static_cast<const Flat_Context*>(context);
  const KT_Point piece[] = {*a, *b, *c};
  send_in_color<KT_Primitive::Polytriangle, KT_Coordinates::In_DC>(target.renderer, &target.rendition, 3, piece, color);
}

// The planes and scales must be filled in before triangulation starts; left at zero they would
// turn each channel to 0.
struct Gouraud_Context {
  const Piece_Target& target;
  KT_Plane planes[channel_count]{};
  float scales[channel_count]{};
};

// Takes each channel as a height over the device, which is (a x + b y + d) * scale; 0 for a triangle without area.
void KD_Clip_Corner_Colors(const KT_Point* corners, const KT_RGB32* colors, KT_Plane* planes, float* scales) {
  constexpr double least_area = 1e-6;
  for (int k = 0; k < channel_count; ++k) {
    const auto lifted = [&](int i) { return KT_Point(corners[i].x, corners[i].y, colors[i].*color_channels[k]); };
    // With corners (0,0), (10,0), (0,10) and red 0, 100, 0 the normal is (-1000, 0, 100), d is 0
    // and the scale is -0.01. At (5,0) the height is -5000 * -0.01 = 50, halfway between the first
    // two corners.
    const KT_Vector normal = cross(lifted(1) - lifted(0), lifted(2) - lifted(0));
    planes[k] = {normal.x, normal.y, normal.z, -dot(normal, as_vector(lifted(0)))};
    // The normal's z is twice the signed area in x and y, the same for all channels. Near zero it
    // cannot be divided by.
    scales[k] = std::abs(normal.z) < least_area ? 0 : -1 / normal.z;
  }
}

void KD_Draw_Gouraud_Piece(const KT_Point* a, const KT_Point* b, const KT_Point* c, void* context) {
  const auto& [target, planes, scales] = *static_cast<const Gouraud_Context*>(context);
  const KT_Point piece[] = {*a, *b, *c};
  KT_RGB32 colors[3];
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < channel_count; ++k) {
      // The plane's c is not needed here, as its negated inverse is already in the scale.
      const float height = (planes[k].a * piece[i].x + planes[k].b * piece[i].y + planes[k].d) * scales[k];
      colors[i].*color_channels[k] = truncate_to<std::uint8_t>(height);
    }
  }
  send_polytriangle<KT_Coordinates::In_DC>(target.renderer, &target.rendition, 3, piece, Gouraud{colors});
}

// `corners` are in the strip's order, not in that of the outline that was cut, so that corner `i`
// matches attribute `i` of the view.
struct Textured_Context {
  const Piece_Target& target;
  const KT_Point* corners;
  Textured view;
};

// Positive for a triangle that runs counter-clockwise.
float twice_area(const KT_Point* corners) {
  // The z of a cross product depends on x and y alone, so depths play no part. Corners (0,0),
  // (4,0), (0,3) give 12.
  return cross(corners[1] - corners[0], corners[2] - corners[0]).z;
}

// The shares of a triangle's second and third corner in a point. The first corner has the rest.
struct Corner_Weights {
  float mix(float a, float b, float c) const { return (1 - second - third) * a + second * b + third * c; }

  float second, third;
};

// A corner's share is the area of the triangle between the point and the other two corners,
// divided by the whole. For (1,1) in the triangle (0,0), (4,0), (0,3) that is 3/12 for the second
// and 4/12 for the third, leaving 5/12 for the first. Both areas carry the sign of the winding,
// which cancels out.
Corner_Weights weights_at(const KT_Point* corners, const KT_Point& point) {
  constexpr double least_area = 0.001;
  const double area = twice_area(corners);
  // Without area there is nothing to divide by, and zero shares give each point the first corner's
  // attributes.
  if (std::abs(area) < least_area) return {0, 0};

  const auto towards = [&](int i) { return KT_Point_D(corners[i]) - KT_Point_D(point); };
  return {static_cast<float>(cross(towards(2), towards(0)).z / area),
          static_cast<float>(cross(towards(0), towards(1)).z / area)};
}

// Mixes three normals or parameters that lie `stride` elements apart.
template <class Triple>
Triple KD_Interpolate_Vector(const Triple* values, std::ptrdiff_t stride, Corner_Weights weights) {
  // The bindings need a type of exactly three members. The stride counts whole triples: with 2,
  // elements 0, 2 and 4 are mixed.
  const auto& [a0, a1, a2] = values[0];
  const auto& [b0, b1, b2] = values[stride];
  const auto& [c0, c1, c2] = values[2 * stride];
  return {weights.mix(a0, b0, c0), weights.mix(a1, b1, c1), weights.mix(a2, b2, c2)};
}

KT_RGB32 KD_Interpolate_RGBA32(const KT_RGB32* colors, Corner_Weights weights) {
  KT_RGB32 color;
  for (const auto channel : color_channels) {
    color.*channel = truncate_to<std::uint8_t>(weights.mix(colors[0].*channel, colors[1].*channel, colors[2].*channel));
  }
  return color;
}

void KD_Draw_Textured_Piece(const KT_Point* a, const KT_Point* b, const KT_Point* c, void* context) {
  const auto& [target, corners, view] = *static_cast<const Textured_Context*>(context);
  const KT_Point piece[] = {*a, *b, *c};
  KT_Parameter parameters[3];
  KT_RGB32 colors[3];
  float w[3];
  KT_Vector normals[3];
  for (int i = 0; i < 3; ++i) {
    const Corner_Weights weights = weights_at(corners, piece[i]);
    parameters[i] = KD_Interpolate_Vector(view.parameters, view.width, weights);
    if (view.colors) colors[i] = KD_Interpolate_RGBA32(view.colors, weights);
    if (view.w) w[i] = weights.mix(view.w[0], view.w[1], view.w[2]);
    if (view.normals) normals[i] = KD_Interpolate_Vector(view.normals, 1, weights);
  }
  // The arrays above exist whether or not they were filled, so an attribute that the view lacks
  // must go out as null. The mixed parameters lie side by side, hence the width of 1.
  const Textured mixed{view.colors ? colors : nullptr, parameters, /*width=*/1, view.w ? w : nullptr,
                       view.normals ? normals : nullptr};
  send_polytriangle<KT_Coordinates::In_DC>(target.renderer, &target.rendition, 3, piece, mixed);
}

// Draws what is left of the triangle `corners`, at whose attributes the view starts.
template <class View>
void draw_pieces(const Piece_Target& target, const KT_Contour_Set& pieces, const KT_Point* corners, const View& view) {
  if constexpr (View::shading == KT_Shading::Gouraud) {
    Gouraud_Context context{target};
    KD_Clip_Corner_Colors(corners, view.colors, context.planes, context.scales);
    pieces->triangulate(&KD_Draw_Gouraud_Piece, &context);
  } else if constexpr (View::shading == KT_Shading::Textured) {
    Textured_Context context{target, corners, view};
    pieces->triangulate(&KD_Draw_Textured_Piece, &context);
  } else {
    // Plain and Phong strips keep the null and are drawn in the front colour.
    Flat_Context context{target, nullptr};
    if constexpr (View::shading == KT_Shading::Colorized) context.color = view.colors;
    pieces->triangulate(&KD_Draw_Flat_Piece, &context);
  }
}

}  // namespace

template <class View>
void draw_clipped_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_Point* points, const View& view) {
  // The rendition must have a complex clip, since Clip_Region does not take an empty handle.
  const Clip_Region region(rendition->shifted_complex_clip());
  std::optional<Piece_Target> target;
  // Five points give the triangles that start at 0, 1 and 2; fewer than three points give none.
  for (int i = 0; i + 2 < count; ++i) {
    const KT_Point* corners = points + i;
    // A copy, so that the swap below leaves the caller's points alone. The contour set borrows
    // this array and does not copy it, so it has to last until the intersection is done.
    KT_Point outline[] = {corners[0], corners[1], corners[2]};
    // Textured triangles are always cut clockwise, which decides the order of their pieces' corners.
    if (View::shading == KT_Shading::Textured && twice_area(corners) > 0) std::swap(outline[0], outline[2]);
    KT_Contour_Set pieces = region.intersect(KT_Contour_Set_Data(3, outline, /*copy=*/false));
    if (!pieces) continue;

    // Copies the rendition at the first triangle that leaves a piece, so a strip wholly outside
    // the region costs no copy.
    if (!target) target.emplace(Piece_Target{renderer, without_complex_clip(*rendition)});
    // Must come before drawing, because corners that stem from the region still have its depth and
    // not the triangle's.
    take_depths(pieces, corners);
    draw_pieces(*target, pieces, corners, view.advanced(i));
  }
}

// The template's body is visible only here, so callers can link just the views listed below; a new
// view needs its own line.
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Plain&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Colorized&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Gouraud&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Phong&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Textured&);

}  // namespace korvo
