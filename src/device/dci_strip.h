// What the five kinds of triangle strip in integer device coordinates have in common.
#pragma once

#include "device/attribute_views.h"
#include "device/clipped_triangles.h"
#include "device/edge_attributes.h"
#include "device/point_checks.h"
#include "device/span_builder.h"
#include "device/surface_geometry.h"
#include "math/point_arrays.h"

namespace korvo {

/// Whether a strip may be scan-converted where it stands: each corner lies in the hard clip, or one row or column
/// beyond its right and top edges, which a fill leaves out and a clipped piece may reach.
inline bool lies_in_hard_clip(const KT_Rendition* rendition, int count, const KT_DCI_Point* points) {
  return all_lie_in_fill_reach(rendition->hard_clip(), count, points);
}

/// Sends a strip that has a fill shape, a hatch or a complex clip on its own road, and one with a point outside the
/// hard clip to the 2DI action of its kind, which clips it. False when the strip is left to be scan-converted; it then
/// has a triangle and all that it needs.
template <class View>
bool divert_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                  const KT_DCI_Point* points, const View& view) {
  if (!points || !view.is_complete()) return true;

  const int pattern = rendition->face().pattern;
  if (pattern == KT_Face_Pattern::shape) {
    Shape_Arguments shape = view.shape_arguments();
    if (View::shading == KT_Shading::Textured &&
        rendition->misc().lighting_interpolation == KT_Lighting_Interpolation::phong) {
      shape.kind = KT_Shape_Color::Per_Pixel;
    }
    send_to_fill_shape(renderer, rendition, count, points, shape);
    return true;
  }
  if (count < 3) return true;

  if (rendition->transform().complex_clip) {
    draw_clipped_strip(renderer, rendition, count, Float_Points(count, points).data(), view);
    return true;
  }
  if (pattern == KT_Face_Pattern::hatch) {
    send_polytriangle<KT_Coordinates::In_DC>(renderer, rendition, count, Float_Points(count, points).data(), view);
    return true;
  }
  // Scan-converted here, a triangle would be walked over every row and column it spans.
  if (!lies_in_hard_clip(rendition, count, points)) {
    send_polytriangle<KT_Coordinates::In_2DI>(renderer, rendition, count, points, view);
    return true;
  }
  return false;
}

/// One triangle of a strip. Corners are named by their index in the strip.
class Strip_Triangle {
public:
  Strip_Triangle(const KT_Rendition* rendition, const KT_DCI_Point* points, int first)
      : points_(points), first_(first), z_offset_(rendition->face().z_offset), order_(order_corners(points + first)) {}

  bool is_empty() const { return !has_rows(points_ + first_, order_); }
  int first() const { return first_; }
  int bottom() const { return first_ + order_.bottom; }
  int middle() const { return first_ + order_.middle; }
  int top() const { return first_ + order_.top; }

  /// The normal of the triangle's plane in world space, of any length.
  KT_Vector shading_vector(const Surface_Geometry& geometry) const {
    const KT_Point* positions = geometry.positions();
    return cross(positions[middle()] - positions[bottom()], positions[top()] - positions[middle()]);
  }

  /// Scan-converts the triangle with its depth and one more walk for each `start(from, to, rows)`.
  template <class Rasterize, class... Start>
  void draw(const Rasterize& rasterize, const Start&... start) const {
    // Every triangle of a 2D primitive lies at one depth, which its edges then keep without stepping.
    const KT_DCI_Point* corners = points_ + first_;
    if (corners[0].z == corners[1].z && corners[1].z == corners[2].z) {
      return draw_with<Level_Depth>(rasterize, start...);
    }
    draw_with<Depth_Walk>(rasterize, start...);
  }

  /// The same with the depth walked as `Depth` walks it.
  template <class Depth, class Rasterize, class... Start>
  void draw_with(const Rasterize& rasterize, const Start&... start) const {
    const auto start_edge = [&](int from, int to, int rows) {
      from += first_;
      to += first_;
      // Made in place: the compiler keeps a named copy of the depth walk in memory, all six of its fields.
      return Walk_Set<Depth, decltype(start(from, to, rows))...>(
          Depth(wrapping_sum(points_[from].z, z_offset_), wrapping_sum(points_[to].z, z_offset_), rows),
          start(from, to, rows)...);
    };
    build_triangle_spans(points_ + first_, order_, start_edge, rasterize);
  }

  /// Scan-converts the triangle's columns alone, for a target that keeps no depths.
  template <class Rasterize>
  void draw_columns(const Rasterize& rasterize) const {
    struct No_Depth {
      void advance() {}
      void store(Line_End) const {}
    };
    build_triangle_spans(
        points_ + first_, order_, [](int, int, int) { return No_Depth{}; }, rasterize);
  }

private:
  const KT_DCI_Point* points_;
  int first_;
  int z_offset_;
  Corner_Order order_;
};

/// Calls `visit(triangle)` for each triangle of a strip that covers a row.
template <class Visit>
void for_each_strip_triangle(const KT_Rendition* rendition, int count, const KT_DCI_Point* points, Visit visit) {
  for (int i = 0; i + 2 < count; ++i) {
    if (const Strip_Triangle triangle(rendition, points, i); !triangle.is_empty()) visit(triangle);
  }
}

inline auto start_colors(const KT_RGB32* colors, KT_RGB32 fallback) {
  return [=](int from, int to, int rows) { return color_walk(colors, fallback, from, to, rows); };
}

inline auto start_normals(const KT_Vector* normals) {
  return [=](int from, int to, int rows) { return Normal_Walk(normals[from], normals[to], rows); };
}

inline Position_Walk position_walk(const Surface_Geometry& geometry, int from, int to, int rows) {
  return {geometry.position_at(from), geometry.position_at(to), rows,
          geometry.corrects(KT_Rendering_Flags::perspective_positions)};
}

}  // namespace korvo
