/*
 * Cuts a triangle by each of the sink's planes in turn and draws what remains as one triangle
 * strip. `Cut_Polygon` holds the convex outline in one of two buffers; a cut measures the distance
 * of every vertex, writes the surviving outline into the other buffer and swaps the two. The side
 * with negative distances is kept. Once all planes are done, `as_strip` uses the spare buffer to
 * put the outline into strip order.
 */
#include <concepts>
#include <utility>

#include "stage3d/cutter.h"
#include "stage3d/screen_planes.h"

namespace korvo::stage3d {
namespace {

/// Within this distance of a plane, in device units, a vertex lies on it.
template <class Real>
constexpr Real on_plane_distance = std::same_as<Real, float> ? 1e-6f : 1e-12f;

/// What the edge from the previous vertex to the current one adds to the cut polygon, in this order.
struct Edge_Output {
  bool previous = false;
  bool crossing = false;
  bool current = false;

  int count() const { return int{previous} + int{crossing} + int{current}; }
};

// An edge gives a crossing only when its ends lie beyond the band on opposite sides. For distances
// -2 and 3 it adds the crossing alone; for 3 and -2, the crossing and then the current vertex.
template <class Real>
Edge_Output edge_output(Real previous, Real current) {
  constexpr Real band = on_plane_distance<Real>;
  const bool current_is_kept = current < -band;
  if (previous > band) {
    return {.crossing = current_is_kept, .current = current_is_kept};
  }
  if (previous < -band) {
    return {.crossing = current > band, .current = !(current > band)};
  }
  // A vertex on the plane is added only next to a kept one, so a polygon that merely touches the
  // plane vanishes.
  return {.previous = current_is_kept, .current = current_is_kept};
}

/// A convex polygon that is cut by one plane after another.
template <class Point>
class Cut_Polygon {
public:
  // `piece_layout` keeps w only along with parameters, so without them there is nothing to
  // correct.
  Cut_Polygon(const Triangle<Point>& triangle, bool corrects_parameters)
      : layout_(piece_layout(triangle.layout)), corrects_parameters_(corrects_parameters && layout_.w) {
    polygon_->reset(layout_, 3);
    for (const Vertex<Point>& corner : triangle.corners) {
      polygon_->append(corner);
    }
  }

  bool empty() const { return polygon_->empty(); }

  void cut(const KT_Plane& plane) {
    const int count = polygon_->size();
    distances_.reset(count);
    bool all_kept = true;
    for (int i = 0; i < count; ++i) {
      distances_[i] = signed_distance(plane, polygon_->point(i));
      all_kept &= distances_[i] < -on_plane_distance<Real>;
    }
    if (all_kept) {
      return;
    }

    // One plane adds one vertex at most only in exact arithmetic, so the room is counted.
    int room = 0;
    // Distances of -1, 0 and -1 leave four vertices, because both edges at the middle vertex put
    // it out.
    for_each_edge([&](int, int, Edge_Output output) { room += output.count(); });
    spare_->reset(layout_, room);

    // The same distances give the same outputs as in the counting pass, so the room is exact.
    // Vertices read from `polygon_` refer to its parameters, hence the separate buffer for the
    // result.
    for_each_edge([&](int previous, int current, Edge_Output output) {
      if (output.previous) {
        spare_->append((*polygon_)[previous]);
      }
      if (output.crossing) {
        append_crossing(previous, current);
      }
      if (output.current) {
        spare_->append((*polygon_)[current]);
      }
    });
    std::swap(polygon_, spare_);
  }

  /// The vertices in the order 0, 1, n - 1, 2, n - 2, ... The strip lasts until the next change.
  Strip<Point> as_strip() {
    const int count = polygon_->size();
    spare_->reset(layout_, count);
    spare_->append((*polygon_)[0]);
    for (int i = 1; i < count; ++i) {
      // Five vertices come out as 0, 1, 4, 2, 3. This zigzag covers the polygon only because it is
      // convex, and it needs at least one vertex to start from.
      spare_->append((*polygon_)[i % 2 == 1 ? i / 2 + 1 : count - i / 2]);
    }
    return spare_->as_triangles();
  }

private:
  using Real = typename Point::Scalar;

  template <class Visit>
  void for_each_edge(Visit visit) const {
    const int count = polygon_->size();
    // The closing edge, from the last vertex to the first, is visited first.
    for (int previous = count - 1, current = 0; current < count; previous = current++) {
      visit(previous, current, edge_output(distances_[previous], distances_[current]));
    }
  }

  void append_crossing(int previous, int current) {
    const Vertex<Point> from = (*polygon_)[previous];
    const Vertex<Point> to = (*polygon_)[current];
    // The distances have opposite signs and neither is in the band, so the divisor is never zero.
    // From -2 to 3, t is 2 / 5 = 0.4.
    const Real t = -distances_[previous] / (distances_[current] - distances_[previous]);
    const auto share = static_cast<float>(t);
    const Vertex<Point> crossing{.point = between(from.point, to.point, t),
                                 .w = between(from.w, to.w, share),
                                 .color = stepped_toward(from.color, to.color, t),
                                 .normal = normalized(between(from.normal, to.normal, share)),
                                 .parameters = from.parameters};
    // The crossing starts with the parameters of `from`, and this append blends them toward those
    // of `to`. Only they get the perspective share.
    spare_->append(crossing, to, corrects_parameters_ ? perspective_share(share, from.w, to.w) : share);
  }

  // Must stay ahead of `corrects_parameters_`, whose initializer reads it.
  Layout layout_;
  bool corrects_parameters_;
  Point_Scratch<Real> distances_;
  Strip_Buffer<Point> buffers_[2];
  // Both pointers aim into the object itself, so a copy would still refer to the buffers of its
  // source.
  Strip_Buffer<Point>* polygon_ = &buffers_[0];
  Strip_Buffer<Point>* spare_ = &buffers_[1];
};

}  // namespace

template <class Point>
void KD_Cut_2DW_Polygon(const Sink& sink, const Triangle<Point>& triangle) {
  Cut_Polygon<Point> polygon(triangle, sink.corrects_parameters());
  for (const KT_Plane& plane : sink.planes) {
    polygon.cut(plane);
    // Stopping here also keeps an empty polygon from `as_strip`, which reads vertex 0.
    if (polygon.empty()) {
      return;
    }
  }
  draw_triangles(sink, polygon.as_strip());
}

template void KD_Cut_2DW_Polygon(const Sink&, const Triangle<KT_Point>&);
template void KD_Cut_2DW_Polygon(const Sink&, const Triangle<KT_Point_D>&);

}  // namespace korvo::stage3d
