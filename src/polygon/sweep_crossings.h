// Where the segments of a sweep meet one another and its horizontal runs.
//
// Whether two segments must change places is read from their input ends alone, so rounding cannot make the answer
// change during a run: a pair changes places once at most, and the sweep ends. Rounding affects only the position of
// the vertex made there, which is kept between the sweep line and the ends of both segments.
#pragma once

#include <algorithm>
#include <cmath>

#include "polygon/source_numbering.h"
#include "polygon/sweep_records.h"

namespace korvo {

/// A vertex that the sweep will make where two neighbours cross.
template <class Point>
struct Sweep_Crossing {
  const KT_Contour_Vertex<Point>* vertex;
  Sweep_Segment<Point>* left;
  Sweep_Segment<Point>* right;
  Sweep_Crossing* next_on_left;  ///< The crossing above this one on each segment, if any.
  Sweep_Crossing* next_on_right;
};

/// How far a cross product with `along` may be from zero for a point on that line. It shrinks with the height of a flat
/// segment, or else it would take in points that are far off along the sweep line, with other edges in between.
template <class Point>
double slack_along(Sweep_Step<double> along) {
  return planar_tolerance<Point> * std::min(1.0, along.s);
}

/// 1 when `vertex` lies to the left of the upward line through two others, -1 to the right, 0 on it.
template <class Point>
int side_of_line(const KT_Contour_Vertex<Point>& lower, const KT_Contour_Vertex<Point>& upper,
                 const KT_Contour_Vertex<Point>& vertex) {
  const Sweep_Step<double> along = wide_step(lower, upper);
  const double turn = cross(along, wide_step(lower, vertex));
  const double slack = slack_along<Point>(along);
  return turn > slack ? 1 : turn < -slack ? -1 : 0;
}

/// Whether `left` has got to the right of `right` by the time that one of them ends. No determinant is too small for
/// that: one missed crossing of two short edges would spoil everything above it.
template <class Point>
bool must_change_places(const Sweep_Segment<Point>& left, const Sweep_Segment<Point>& right) {
  if (left.upper->s == right.upper->s) return left.upper->u > right.upper->u;
  return left.upper->s < right.upper->s ? side_of_line(*right.lower, *right.upper, *left.upper) < 0
                                        : side_of_line(*left.lower, *left.upper, *right.upper) > 0;
}

/// Whether a parallel segment counts as lying to the left.
enum class Tie : bool { Strict, Lenient };

/// Whether `rising`, which starts on the sweep line, starts to the left of `edge`; from a point on the edge, whether
/// it heads to the left. The edge is taken as it is delivered, between the vertices made on it.
template <class Point>
bool vertex_left_of_edge(const KT_Contour_Edge<Point>& edge, const Sweep_Segment<Point>& rising, Tie tie) {
  const Sweep_Segment<Point>& segment = *edge.segment;
  const KT_Contour_Vertex<Point>& vertex = *rising.lower;
  const KT_Contour_Vertex<Point>& head = edge.head();
  const KT_Contour_Vertex<Point>& end = segment.crossing ? *segment.crossing->vertex : *segment.upper;

  if (vertex.s == head.s || vertex.s == end.s) {
    const auto edge_u = vertex.s == head.s ? head.u : end.u;
    if (vertex.u != edge_u) return vertex.u < edge_u;
  } else if (const int side = side_of_line(head, end, vertex); side != 0) {
    return side > 0;
  }
  const Sweep_Step<double> along = wide_step(*segment.lower, *segment.upper);
  return cross(along, wide_step(vertex, *rising.upper)) > (tie == Tie::Lenient ? -slack_along<Point>(along) : 0);
}

/// Makes the vertices that are not in the input, and queues those that lie ahead of the sweep line.
template <class Point>
class Sweep_Crossings {
public:
  using Real = Real_Of<Point>;
  using Vertex = KT_Contour_Vertex<Point>;
  using Segment = Sweep_Segment<Point>;
  using Edge = KT_Contour_Edge<Point>;
  using Crossing = Sweep_Crossing<Point>;

  Sweep_Crossings(Arena& arena, Projection<Point> projection, Source_Numbering& numbering)
      : arena_(arena), projection_(projection), numbering_(numbering), queue_(arena) {}

  /// A new vertex on `edge`, where the horizontal run between two vertices passes it.
  const Vertex& edge_point_at_sweep(const Edge& edge, const Vertex& from, const Vertex& to) {
    const Segment& segment = *edge.segment;
    Place place = at_level(edge.head(), segment.crossing ? *segment.crossing->vertex : *segment.upper, from.s);

    // The point on a nearly horizontal edge can be far off along it.
    const auto [left, right] = from.u <= to.u ? std::pair(&from, &to) : std::pair(&to, &from);
    if (!(projection_.u(place.point) >= left->u)) place.point = *left->point;
    if (projection_.u(place.point) > right->u) place.point = *right->point;
    return new_vertex(place);
  }

  /// Queues the crossing of two neighbours if they have one. One that lies beyond a crossing already queued on either
  /// is left for later: the segments will have been tested again by then.
  void insert_intersection_event(Segment& left, Segment& right, Real sweep_level) {
    if (!must_change_places(left, right)) return;
    const Place place = meeting_place(left, right, sweep_level);
    for (const Crossing* queued : {left.crossing, right.crossing}) {
      if (queued && queued->vertex->s <= place.level) return;
    }
    left.crossing = right.crossing =
        arena_.make<Crossing>(&new_vertex(place), &left, &right, left.crossing, right.crossing);
    queue_.push_back(left.crossing);
    std::push_heap(queue_.begin(), queue_.end(), Comes_Later{});
  }

  /// Takes the next crossing off the queue when it is due before the events at `level`; otherwise returns null.
  const Crossing* take_next(Real level) {
    if (queue_.empty() || queue_.front()->vertex->s > level) return nullptr;
    std::pop_heap(queue_.begin(), queue_.end(), Comes_Later{});
    const Crossing* crossing = queue_.back();
    queue_.pop_back();
    crossing->left->crossing = crossing->next_on_left;
    crossing->right->crossing = crossing->next_on_right;
    return crossing;
  }

private:
  struct Place {
    Point point;
    Real level;
  };

  // Tags count down, so on one level the crossing that was found first goes first.
  struct Comes_Later {
    bool operator()(const Crossing* a, const Crossing* b) const {
      return a->vertex->s != b->vertex->s ? a->vertex->s > b->vertex->s : a->vertex->source < b->vertex->source;
    }
  };

  static Point between(const Vertex& from, const Vertex& to, Real fraction) {
    return *from.point + (*to.point - *from.point) * fraction;
  }

  static Place at_level(const Vertex& lower, const Vertex& upper, Real level) {
    if (level == upper.s) return {*upper.point, level};
    return {between(lower, upper, (level - lower.s) / (upper.s - lower.s)), level};
  }

  static Place meeting_place(const Segment& left, const Segment& right, Real sweep_level) {
    for (const auto& [starting, other] : {std::pair(&left, &right), std::pair(&right, &left)}) {
      const Vertex& start = *starting->lower;
      if (start.s == sweep_level && side_of_line(*other->lower, *other->upper, start) == 0) {
        return {*start.point, sweep_level};
      }
    }

    const Sweep_Step<Real> along_left = *left.upper - *left.lower;
    const Sweep_Step<Real> along_right = *right.upper - *right.lower;
    Real level = sweep_level;
    if (const Real determinant = cross(along_right, along_left); determinant < 0) {
      const Real fraction = cross(along_right, *right.lower - *left.lower) / determinant;
      const Real crossing_level = left.lower->s + along_left.s * fraction;
      const Real top = std::min(left.upper->s, right.upper->s);
      if (fraction > 1 || crossing_level > top) {
        level = top;
      } else if (fraction >= 0 && crossing_level >= sweep_level) {
        return {between(*left.lower, *left.upper, fraction), crossing_level};
      }
    }

    // Rounding has put the crossing out of reach. On the nearest level, the steeper segment is close to both.
    const bool left_is_steeper = std::abs(along_left.u) * along_right.s <= std::abs(along_right.u) * along_left.s;
    const Segment& steeper = left_is_steeper ? left : right;
    return at_level(*steeper.lower, *steeper.upper, level);
  }

  const Vertex& new_vertex(const Place& place) {
    return *arena_.make<Vertex>(projection_.u(place.point), place.level, arena_.make<Point>(place.point),
                                numbering_.new_tag());
  }

  Arena& arena_;
  Projection<Point> projection_;
  Source_Numbering& numbering_;
  Arena_Vector<Crossing*> queue_;
};

}  // namespace korvo
