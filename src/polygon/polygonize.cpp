/*
 * Cuts a contour set into polygons and hands them to a callback. The public overloads all lead to
 * polygonize_set, which looks for the cheapest way: passing a convex contour through,
 * triangulating, cutting each contour alone, or one sweep over everything. A numbering travels
 * along, so that each delivered point can be named by its source. Callbacks that take no sources
 * are wrapped in one that drops them.
 */
#include <korvo/polygon/contour_set.h>
#include <korvo/polygon/polygon_rank.h>

#include "core/scratch.h"
#include "polygon/polygon_regions.h"
#include "polygon/sweep.h"

namespace korvo {
namespace {

constexpr int default_point_limit = 65535;

template <class Point>
bool fits(std::span<const Point> contour, const Polygon_Sink<Point>& sink) {
  return static_cast<int>(contour.size()) <= sink.point_limit;
}

template <class Point>
void deliver_unchanged(std::span<const Point> contour, const Source_Numbering& numbering, Polygon_Sink<Point> sink) {
  const int count = static_cast<int>(contour.size());
  Scratch<KT_Contour_Point_Source, 64> sources(count);
  for (int i = 0; i < count; ++i) sources[i] = numbering.of_point(i);
  sink.callback(count, contour.data(), sources.data(), sink.user_data);
}

// The numbering is a copy, and the sweep and the regions both refer to it. So they share one count
// of tags, and a vertex made by either does not get a tag that the other has given out.
template <class Point>
void polygonize_by_sweep(const Contours<Point>& contours, KT_Projection_Axes axes, Source_Numbering numbering,
                         Polygon_Sink<Point> sink) {
  Arena arena;
  Polygon_Regions<Point> regions(arena, axes, numbering, sink);
  Sweep<Point, Polygon_Regions<Point>>(arena, axes, numbering, regions).run(contours);
}

template <class Point>
void polygonize_each_contour(const Contours<Point>& contours, KT_Projection_Axes axes,
                             const Source_Numbering& numbering, Polygon_Sink<Point> sink) {
  for (const std::span<const Point> contour : contours) {
    // Sources count through the whole set: after a first contour of 4 points, point 0 of the
    // second has source 4.
    const Source_Numbering own = numbering.from_point(contours.index_of(contour.data()));
    if (fits(contour, sink)) {
      deliver_unchanged(contour, own, sink);
    } else {
      const int count = static_cast<int>(contour.size());
      polygonize_by_sweep<Point>({{&count, 1}, contour}, axes, own, sink);
    }
  }
}

template <class Point>
void polygonize_set(const KT_Contour_Set_Data& set, const Source_Numbering& numbering, Polygon_Sink<Point> sink) {
  const Contours<Point> contours = contours_of<Point>(set);
  if (contours.points.size() < 3) return;
  // Zero and negative limits end up here too. This must come before the tests below, which compare
  // against the limit.
  if (sink.point_limit < 3) sink.point_limit = default_point_limit;

  // The ranking walks all the points, so the cheap tests come first. Four convex points with a
  // limit of 3 do not fit and are triangulated instead.
  if (contours.counts.size() == 1 && fits(contours.points, sink) &&
      KD_Rank_Polygon(contours.counts[0], contours.points.data()) == KT_Polygon_Rank::Convex) {
    deliver_unchanged(contours.points, numbering, sink);
  } else if (sink.point_limit == 3) {
    // The triangle sink points back to `sink`, which therefore has to outlive the call. The
    // numbering is not passed on, and is still the default one here: the recursion below is
    // reached only with a limit other than 3.
    const Triangle_Sink<Point> triangles = sink.for_triangles();
    set.triangulate(triangles.callback, triangles.user_data);
  } else if (set.fill_rule() == KT_Fill_Rule::Self_Union) {
    const Self_Union& united = set.validate_self_union();
    // The union's points have their own table of sources, and its tags are already taken. With a
    // made_count of 2, the next new vertex gets -3.
    polygonize_set(*united.set.data(), {united.sources, united.made_count}, sink);
  } else if (set.fill_rule() == KT_Fill_Rule::Contour_By_Contour && all_turn_alike(contours)) {
    polygonize_each_contour(contours, set.projection_axes(), numbering, sink);
  } else {
    // Contours that do not all turn alike must be swept together, since one may bound a hole in
    // another.
    polygonize_by_sweep(contours, set.projection_axes(), numbering, sink);
  }
}

template <class Point>
void polygonize_without_sources(const KT_Contour_Set_Data& set, KT_Polygon_Callback<Point> callback, void* user_data,
                                int point_limit) {
  // Carries the caller's callback and data through the single data pointer. It may live on the
  // stack because it is used only during the call below.
  struct Block {
    KT_Polygon_Callback<Point> callback;
    void* user_data;
  } block{callback, user_data};
  const auto polygon_callback_thunk = [](int count, const Point* points, const KT_Contour_Point_Source*, void* data) {
    const Block& plain = *static_cast<const Block*>(data);
    plain.callback(count, points, plain.user_data);
  };
  polygonize_set<Point>(set, {}, {polygon_callback_thunk, &block, point_limit});
}

}  // namespace
}  // namespace korvo

void KT_Contour_Set_Data::polygonize(KT_Polygon_Callback<KT_Point> callback, void* user_data, int point_limit) const {
  korvo::polygonize_without_sources(*this, callback, user_data, point_limit);
}

void KT_Contour_Set_Data::polygonize(KT_Polygon_Callback<KT_Point_D> callback, void* user_data, int point_limit) const {
  korvo::polygonize_without_sources(*this, callback, user_data, point_limit);
}

void KT_Contour_Set_Data::polygonize(KT_Sourced_Polygon_Callback<KT_Point> callback, void* user_data,
                                     int point_limit) const {
  korvo::polygonize_set<KT_Point>(*this, {}, {callback, user_data, point_limit});
}

void KT_Contour_Set_Data::polygonize(KT_Sourced_Polygon_Callback<KT_Point_D> callback, void* user_data,
                                     int point_limit) const {
  korvo::polygonize_set<KT_Point_D>(*this, {}, {callback, user_data, point_limit});
}
