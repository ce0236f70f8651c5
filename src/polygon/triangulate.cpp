/*
 * Breaks contour sets into triangles and hands each one to a caller's callback. A lone convex
 * contour is cut into a strip at once; otherwise the fill rule decides between triangulating the
 * set's validated union, each contour by itself, or all contours in one sweep. The numbering
 * travels along every path, so that each corner can be reported with its source. The public
 * overloads at the end choose the point type and whether sources reach the caller.
 */
#include "polygon/triangulate.h"

#include <functional>
#include <optional>

#include <korvo/polygon/polygon_rank.h>

#include "polygon/convex_strip.h"
#include "polygon/newell_normal.h"
#include "polygon/sweep.h"
#include "polygon/triangle_regions.h"

namespace korvo {
namespace {

template <class Point>
struct Contour_Output {
  using Vertex = KT_Contour_Vertex<Point>;

  Triangle_Sink<Point> sink;

  // A vertex on a straight stretch is cut off, with a triangle of no area.
  static bool is_reflex(const Vertex& older, const Vertex& head, const Vertex& vertex, Side side) {
    // With equal s the difference in u stands in for the turn. For older.u = 2 and head.u = 5 the
    // turn is 3, which is reflex on the left side and not on the right. Both comparisons are
    // strict, so a turn of zero is reflex on neither side.
    const auto turn = head.s == older.s ? head.u - older.u : cross(head - older, vertex - head);
    return side == Side::Left ? turn > 0 : turn < 0;
  }

  void emit(const Vertex& a, const Vertex& b, const Vertex& c, Side) const {
    sink.callback(a.point, b.point, c.point, &a.source, &b.source, &c.source, sink.user_data);
  }
};

template <class Point>
void triangulate_by_sweep(const Contours<Point>& contours, KT_Projection_Axes axes, Source_Numbering& numbering,
                          Triangle_Sink<Point> sink) {
  using Regions = Triangle_Regions<Point, Contour_Output<Point>>;
  Arena arena;
  // The arena is declared first because the regions and the sweep both work from it; locals are
  // destroyed in reverse order, so it outlives them.
  Regions regions(arena, {sink});
  Sweep<Point, Regions>(arena, axes, numbering, regions).run(contours);
}

template <class Point>
bool triangulate_if_convex(std::span<const Point> contour, const Source_Numbering& numbering,
                           Triangle_Sink<Point> sink) {
  const int count = static_cast<int>(contour.size());
  const Point* points = contour.data();
  // A false return means that nothing has been emitted, so the caller can go on to another method
  // without producing triangles twice.
  if (KD_Rank_Polygon(count, points) != KT_Polygon_Rank::Convex) return false;
  for_each_strip_triangle(count, [&](int a, int b, int c) {
    // These sources live only for the duration of one callback, so a callback that wants to keep
    // them must copy them rather than store the pointers.
    const KT_Contour_Point_Source sources[] = {numbering.of_point(a), numbering.of_point(b), numbering.of_point(c)};
    sink.callback(&points[a], &points[b], &points[c], &sources[0], &sources[1], &sources[2], sink.user_data);
  });
  return true;
}

template <class Point>
void triangulate_set(const KT_Contour_Set_Data& set, Source_Numbering numbering, Triangle_Sink<Point> sink) {
  const Contours<Point> contours = contours_of<Point>(set);
  if (contours.points.empty()) return;
  // Tried before the fill rule is looked at, so a lone convex contour never pays for a union or a
  // sweep.
  if (contours.counts.size() == 1 && triangulate_if_convex(contours.points, numbering, sink)) return;

  if (set.fill_rule() == KT_Fill_Rule::Self_Union) {
    const Self_Union& united = set.validate_self_union();
    // The points are now those of the united set, so its own sources and made_count replace the
    // numbering that was passed in.
    triangulate_set(*united.set.data(), {united.sources, united.made_count}, sink);
  } else if (set.fill_rule() == KT_Fill_Rule::Contour_By_Contour && all_turn_alike(contours)) {
    for (const std::span<const Point> contour : contours) {
      // triangulate_contour counts points from 0 within its span, so the numbering has to start at
      // the contour's place in the whole set. With contours of 4 and 3 points, the second one
      // starts at 4.
      Source_Numbering own = numbering.from_point(contours.index_of(contour.data()));
      triangulate_contour(contour, set.projection_axes(), own, sink);
    }
  } else {
    triangulate_by_sweep(contours, set.projection_axes(), numbering, sink);
  }
}

template <class Point>
void triangulate_without_sources(const KT_Contour_Set_Data& set, KT_Triangle_Callback<Point> callback,
                                 void* user_data) {
  // Carries the plain callback through the single user_data pointer of the sink. It may live on
  // the stack because the triangles are delivered before triangulate_set returns.
  struct Block {
    KT_Triangle_Callback<Point> callback;
    void* user_data;
  } block{callback, user_data};
  using Source = const KT_Contour_Point_Source*;
  // The lambda captures nothing, since only then does it convert to a plain function pointer; what
  // it needs arrives through data.
  const auto triangle_callback_thunk = [](const Point* a, const Point* b, const Point* c, Source, Source, Source,
                                          void* data) {
    const Block& plain = *static_cast<const Block*>(data);
    plain.callback(a, b, c, plain.user_data);
  };
  triangulate_set<Point>(set, {}, {triangle_callback_thunk, &block});
}

}  // namespace

template <class Point>
void triangulate_contour(std::span<const Point> contour, KT_Projection_Axes axes, Source_Numbering& numbering,
                         Triangle_Sink<Point> sink) {
  if (triangulate_if_convex(contour, numbering, sink)) return;
  const int count = static_cast<int>(contour.size());
  // The one-element count list refers to the local count, which lasts until the sweep is finished.
  triangulate_by_sweep<Point>({{&count, 1}, contour}, axes, numbering, sink);
}

template <class Point>
bool all_turn_alike(const Contours<Point>& contours) {
  std::optional<KT_Vector_D> reference;
  for (const std::span<const Point> contour : contours) {
    if (contour.size() < 3) continue;
    const KT_Vector_D normal = newell_normal(contour, std::identity{});
    if (!reference) {
      // Only the sign of the dot product matters, so the normals need not have unit length: (0, 0,
      // 4) and (0, 0, -1) give -4 and fail. The negated test also rejects zero and NaN, which a
      // plain `<= 0` would not do for NaN.
      reference = normal;
    } else if (!(dot(normal, *reference) > 0)) {
      return false;
    }
  }
  // Without a contour of three or more points there is nothing to compare, and the answer is
  // false.
  return reference.has_value();
}

// The template bodies are in this source file, so the point types that other files may use have to
// be instantiated here.
template void triangulate_contour(std::span<const KT_Point>, KT_Projection_Axes, Source_Numbering&,
                                  Triangle_Sink<KT_Point>);
template void triangulate_contour(std::span<const KT_Point_D>, KT_Projection_Axes, Source_Numbering&,
                                  Triangle_Sink<KT_Point_D>);
template bool all_turn_alike(const Contours<KT_Point>&);
template bool all_turn_alike(const Contours<KT_Point_D>&);

}  // namespace korvo

void KT_Contour_Set_Data::triangulate(KT_Triangle_Callback<KT_Point> callback, void* user_data) const {
  korvo::triangulate_without_sources(*this, callback, user_data);
}

void KT_Contour_Set_Data::triangulate(KT_Triangle_Callback<KT_Point_D> callback, void* user_data) const {
  korvo::triangulate_without_sources(*this, callback, user_data);
}

void KT_Contour_Set_Data::triangulate(KT_Sourced_Triangle_Callback<KT_Point> callback, void* user_data) const {
  korvo::triangulate_set<KT_Point>(*this, {}, {callback, user_data});
}

void KT_Contour_Set_Data::triangulate(KT_Sourced_Triangle_Callback<KT_Point_D> callback, void* user_data) const {
  korvo::triangulate_set<KT_Point_D>(*this, {}, {callback, user_data});
}
