/*
 * Clips triangles at the w limit and passes on the part in front of it, through the plane cutter
 * when the sink has planes and straight to `draw_triangles` when it has none.
 * `draw_clipped_triangle` orders the corners so that one in front comes first and one behind comes
 * last, then builds a strip of three or four vertices, taking each new one from
 * `KD_Intersect_Wlimit`. Corners in front hold divided coordinates and those behind homogeneous
 * ones, so the inside and outside arguments cannot be exchanged.
 */
#include "stage3d/w_limit.h"

#include <array>
#include <cmath>
#include <concepts>

#include "stage3d/cutter.h"

namespace korvo::stage3d {
namespace {

/// A point on the limit has not been divided, so it counts as behind.
bool is_in_front(float w, float limit) {
  return w > limit;
}

using Corner_Order = std::array<int, 3>;

// For w of 1, 3 and 2 the result is {1, 2, 0}. Some results, such as {0, 2, 1}, reverse the
// turning direction of the triangle.
Corner_Order by_decreasing_w(float w0, float w1, float w2) {
  if (w0 > w1) {
    return w1 > w2 ? Corner_Order{0, 1, 2} : w0 > w2 ? Corner_Order{0, 2, 1} : Corner_Order{2, 0, 1};
  }
  return w2 > w1 ? Corner_Order{2, 1, 0} : w0 > w2 ? Corner_Order{1, 0, 2} : Corner_Order{1, 2, 0};
}

// Each result is a rotation, so the turning direction survives. With corners 0 and 2 in front, {2,
// 0, 1} starts at one of them and ends at corner 1, which is behind.
Corner_Order by_turning(bool in_front_0, bool in_front_1, bool in_front_2) {
  if (in_front_0) {
    return in_front_2 ? Corner_Order{2, 0, 1} : Corner_Order{0, 1, 2};
  }
  return in_front_1 ? Corner_Order{1, 2, 0} : Corner_Order{2, 0, 1};
}

/// An order that starts with a corner in front of the limit and ends with one behind it, where there are such.
template <class Point>
Corner_Order front_to_back(const Triangle<Point>& triangle, float limit) {
  const auto& [a, b, c] = triangle.corners;
  if constexpr (std::same_as<Point, KT_Point>) {
    return by_decreasing_w(a.w, b.w, c.w);
  } else {
    return by_turning(is_in_front(a.w, limit), is_in_front(b.w, limit), is_in_front(c.w, limit));
  }
}

template <class Point>
void append_crossing(Strip_Buffer<Point>& piece, const Sink& sink, const Vertex<Point>& inside,
                     const Vertex<Point>& outside) {
  Crossing<Point> crossing = KD_Intersect_Wlimit(sink, inside, outside);
  // `KD_Intersect_Wlimit` returns the normal as interpolated, not at unit length.
  crossing.vertex.normal.normalize();
  piece.append(crossing.vertex, outside, crossing.t);
}

}  // namespace

template <class Point>
Crossing<Point> KD_Intersect_Wlimit(const Sink& sink, const Vertex<Point>& inside, const Vertex<Point>& outside) {
  using Real = typename Point::Scalar;
  const float limit = sink.w_limit();
  // With `inside` in front of the limit and `outside` on or behind it, the divisor is not zero and
  // t is above 0 and at most 1.
  const float t = (limit - inside.w) / (outside.w - inside.w);

  const auto coordinate = [&](Real divided, Real homogeneous) {
    // Multiplying by w undoes the division at the inside end, so both ends are homogeneous when
    // they are blended. With w of 4 and 0 and a limit of 2, t is 0.5; a divided 3 becomes 12,
    // blends with a homogeneous 4 to 8, and is divided by 2 to give 4.
    const Real at_limit = between(Real{inside.w} * divided, homogeneous, Real{t});
    if constexpr (std::same_as<Real, float>) {
      // The reciprocal can round differently from the division used for doubles, so the two forms
      // are not interchangeable bit for bit.
      return at_limit * (1 / limit);
    } else {
      return at_limit / Real{limit};
    }
  };

  // A z buffer's range starts at the limit. Without one the limit has some other depth, which only planes look at.
  const bool needs_depth = sink.cuts() && !sink.rendition->transform().has_z_buffer;
  const Point point(coordinate(inside.point.x, outside.point.x), coordinate(inside.point.y, outside.point.y),
                    needs_depth ? coordinate(inside.point.z, outside.point.z) : 0);

  // The parameters are still those of `inside`; the caller has to blend them by `t`.
  return {.vertex = {.point = point,
                     .w = limit,
                     .color = between(inside.color, outside.color, Real{t}),
                     .normal = between(inside.normal, outside.normal, t),
                     .position = between(inside.position, outside.position, Real{t}),
                     .parameters = inside.parameters},
          .t = t};
}

template <class Point>
void draw_clipped_triangle(const Sink& sink, const Triangle<Point>& triangle) {
  const float limit = sink.w_limit();
  const Corner_Order order = front_to_back(triangle, limit);
  const Vertex<Point>& a = triangle.corners[order[0]];
  const Vertex<Point>& b = triangle.corners[order[1]];
  const Vertex<Point>& c = triangle.corners[order[2]];
  // A NaN leaves the corners unordered, and its edges without a crossing.
  if (!is_in_front(a.w, limit) || std::isnan(b.w) || std::isnan(c.w)) {
    return;
  }
  // The last corner is behind if any is, so here the whole triangle is in front and goes on in its
  // own corner order.
  if (is_in_front(c.w, limit)) {
    KD_Cut_2DW_Polygon(sink, triangle);
    return;
  }

  // Drivers can tell: a triangle of one colour that is both clipped and cut reaches them as a Gouraud strip.
  Layout layout = piece_layout(triangle.layout);
  if (sink.cuts() && layout.coloring == Coloring::Single) {
    layout.coloring = Coloring::Per_Vertex;
  }

  Strip_Buffer<Point> piece;
  // One corner behind leaves a quadrilateral, two leave a triangle, so four is the most.
  piece.reset(layout, 4);
  piece.append(a);
  if (is_in_front(b.w, limit)) {
    piece.append(b);
    // The order a, b, ac, bc makes the strip triangles a, b, ac and b, ac, bc, which together fill
    // the quadrilateral.
    append_crossing(piece, sink, a, c);
    append_crossing(piece, sink, b, c);
  } else {
    append_crossing(piece, sink, a, b);
    append_crossing(piece, sink, a, c);
  }

  if (!sink.cuts()) {
    draw_triangles(sink, piece.as_triangles());
    return;
  }
  for (int last = triangle_head; last < piece.size(); ++last) {
    // Four vertices give two triangles, 0 1 2 and 1 2 3, each cut separately. Their corners refer
    // to parameters inside `piece`, which must stay unchanged until the calls return.
    KD_Cut_2DW_Polygon(sink, Triangle<Point>{{piece[last - 2], piece[last - 1], piece[last]}, layout});
  }
}

template <class Point>
void KD_Draw_Or_Cut_2DW_Triangle(const Sink& sink, int codes, const Triangle<Point>& triangle) {
  // Without the `behind` bit the corners are taken as already divided, and w is not tested again.
  if (codes & KT_Clip::behind) {
    draw_clipped_triangle(sink, triangle);
  } else {
    KD_Cut_2DW_Polygon(sink, triangle);
  }
}

template Crossing<KT_Point> KD_Intersect_Wlimit(const Sink&, const Vertex<KT_Point>&, const Vertex<KT_Point>&);
template Crossing<KT_Point_D> KD_Intersect_Wlimit(const Sink&, const Vertex<KT_Point_D>&, const Vertex<KT_Point_D>&);
template void draw_clipped_triangle(const Sink&, const Triangle<KT_Point>&);
template void draw_clipped_triangle(const Sink&, const Triangle<KT_Point_D>&);
template void KD_Draw_Or_Cut_2DW_Triangle(const Sink&, int, const Triangle<KT_Point>&);
template void KD_Draw_Or_Cut_2DW_Triangle(const Sink&, int, const Triangle<KT_Point_D>&);

}  // namespace korvo::stage3d
