// The plane sweep behind triangulate and polygonize.
//
// A line rises through the contours. The edges it meets bound regions, by the even-odd rule, and the events on the way
// start, split, merge and end them, so that each is monotone. Events of one level count as lying one just above
// another, which makes touching vertices and overlapping runs ordinary cases. No handler relies on geometry to find
// its edges, and edges come and go in pairs, so no input can make the sweep lose its way.
#pragma once

#include <utility>

#include "polygon/sweep_crossings.h"
#include "polygon/sweep_events.h"

namespace korvo {

/// What turns the regions of a sweep into output. It owns the meaning of the edges' chains.
template <class Regions, class Point>
concept Region_Policy = requires(Regions regions, KT_Contour_Edge<Point>& edge,
                                 const KT_Contour_Vertex<Point>& vertex) {
  // The edge has risen to the vertex. This completes a pending merge.
  regions.advance(edge, vertex);
  // From the first vertex, to which the edge has advanced, the region is roofed by a run to the second.
  regions.cap(edge, vertex, vertex);
  // Both boundaries meet at the vertex.
  regions.close(edge, edge, vertex);
  // The region of this left boundary ends under the run between two vertices, which may be the same.
  regions.end(edge, vertex, vertex);
  // Both boundaries have already arrived at the vertex, and will change places there.
  regions.touch(edge, vertex);
  // Two new neighbours without chains start at the vertex, inside a region.
  regions.split(edge, edge, vertex);
};

template <class Point, Region_Policy<Point> Regions>
class Sweep {
public:
  Sweep(Arena& arena, KT_Projection_Axes axes, Source_Numbering& numbering, Regions& regions)
      : arena_(arena),
        projection_(axes),
        numbering_(numbering),
        regions_(regions),
        crossings_(arena, projection_, numbering) {}

  void run(const Contours<Point>& contours) {
    for (const auto& queued : build_vertex_events(arena_, contours, projection_, numbering_)) {
      while (const Crossing* crossing = crossings_.take_next(queued.level)) handle_crossing(*crossing);
      level_ = queued.level;
      handle(*queued.event);
    }
  }

private:
  using Vertex = KT_Contour_Vertex<Point>;
  using Segment = Sweep_Segment<Point>;
  using Edge = KT_Contour_Edge<Point>;
  using Event = KT_Contour_Event<Point>;
  using Crossing = Sweep_Crossing<Point>;

  /// A boundary on its way along a horizontal run.
  struct Walk {
    Edge* edge;
    const Vertex* at;
    const Vertex& end;
    Side towards;

    Edge* ahead() const { return edge->neighbour(towards); }
    /// Whether the run is the roof of the edge's region here, and not its floor.
    bool roofs_region() const { return edge->side != towards; }
  };

  void handle(const Event& event) {
    switch (event.kind) {
      case Event_Kind::Top: return handle_top(event);
      case Event_Kind::Run_Left: return handle_run(event, *event.next, *event.previous, Side::Left);
      case Event_Kind::Run_Right: return handle_run(event, *event.previous, *event.next, Side::Right);
      case Event_Kind::Bottom: return handle_bottom(event);
      case Event_Kind::Regular: return handle_regular(event);
    }
  }

  void handle_regular(const Event& event) {
    Edge* edge = event.previous->edge;
    arrive(*edge, *event.first);
    edge->follow(*event.next);
    edge = reorder(edge, Side::Left);
    edge = reorder(edge, Side::Right);
    test_both_sides(*edge);
  }

  // Segments that leave one point in the wrong order change places there, without a new vertex.
  Edge* reorder(Edge* edge, Side towards) {
    const Vertex& vertex = *edge->segment->lower;
    while (Edge* other = edge->neighbour(towards)) {
      Edge& left = towards == Side::Left ? *other : *edge;
      if (other->head().s != vertex.s || *other->head().point != *vertex.point) break;
      if (!must_change_places(*left.segment, *left.next->segment)) break;
      if (left.side == Side::Left) regions_.touch(left, vertex);
      edge->exchange_segments(*other);
      test_side(*edge, opposite(towards));
      edge = other;
    }
    return edge;
  }

  void handle_crossing(const Crossing& crossing) {
    const Vertex& vertex = *crossing.vertex;
    Edge& left = *crossing.left->edge;
    Edge& right = *crossing.right->edge;
    level_ = vertex.s;
    if (left.next != &right) {
      // A third segment through the same point has come between. The pair is found again when it is next to cross.
      test_both_sides(left);
      test_both_sides(right);
      return;
    }
    if (left.side == Side::Left) {
      pinch(left, right, vertex);
    } else {
      arrive(left, vertex);
      arrive(right, vertex);
    }
    left.exchange_segments(right);
    test_side(left, Side::Left);
    test_side(right, Side::Right);
  }

  void handle_top(const Event& event) {
    const Segment* first = event.previous;
    const Segment* last = event.next;
    if (in_reverse_order(*first->edge, *last->edge)) std::swap(first, last);
    Edge& right = *last->edge;

    Walk walk{first->edge, first->upper, *last->upper, Side::Right};
    const bool passes_edges = walk.ahead() != &right;
    if (passes_edges) regions_.advance(*walk.edge, *walk.at);
    const Edge* const start = walk.edge;
    while (walk.ahead() != &right) hand_over(walk);
    Edge& left = *walk.edge;
    // Only now, so that the vertices on the run get their tags before any crossing above it.
    for (const Edge* edge = start; edge != &left; edge = edge->next) test_side(*edge, Side::Left);

    if (walk.roofs_region()) {
      regions_.end(left, *walk.at, walk.end);
      remove_pair(left, right);
    } else if (passes_edges) {
      // The region to the left has only just begun on the run, so the one to the right simply widens.
      arrive(right, walk.end);
      push(right, *walk.at);
      right.follow(*left.previous->segment);
      remove_pair(*left.previous, left);
      test_side(right, Side::Right);
    } else {
      arrive(left, *walk.at);
      push(left, walk.end);
      arrive(right, walk.end);
      begin_merge(left, right);
      remove_pair(left, right);
    }
  }

  void handle_bottom(const Event& event) {
    const Vertex& vertex = *event.first;
    Edge* after =
        active_.find_first([&](const Edge& edge) { return vertex_left_of_edge(edge, *event.previous, Tie::Strict); });
    Edge& left = start_edge_pair(arena_, active_, regions_, after, vertex);
    left.follow(*event.previous);
    test_side(left, Side::Left);

    Walk walk{left.next, &vertex, *event.last, Side::Right};
    while (reaches_next_edge(walk, *event.next)) pass_edge(walk);
    leave_run(walk, event, *event.next);
  }

  void handle_run(const Event& event, const Segment& arriving, Segment& leaving, Side towards) {
    Walk walk{arriving.edge, arriving.upper, *leaving.lower, towards};
    arrive(*walk.edge, *walk.at);
    while (reaches_next_edge(walk, leaving)) {
      pass_edge(walk);
      push(*walk.edge, *walk.at);
    }
    leave_run(walk, event, leaving);
  }

  static bool reaches_next_edge(const Walk& walk, const Segment& leaving) {
    const Edge* ahead = walk.ahead();
    return ahead && vertex_left_of_edge(*ahead, leaving, Tie::Lenient) == (walk.towards == Side::Left);
  }

  void pass_edge(Walk& walk) {
    const Edge& edge = *walk.edge;
    hand_over(walk);
    test_side(edge, opposite(walk.towards));
  }

  // The walking edge turns upward along the segment in its way, whose edge walks on in its place.
  void hand_over(Walk& walk) {
    Edge& edge = *walk.edge;
    Edge& passed = *walk.ahead();
    const Vertex& vertex = crossings_.edge_point_at_sweep(passed, *walk.at, walk.end);
    if (walk.roofs_region()) {
      regions_.cap(edge, *walk.at, vertex);
      pinch(edge, passed, vertex);
    } else {
      push(edge, *walk.at);
      push(edge, vertex);
      regions_.advance(passed, vertex);
    }
    edge.follow(*passed.segment);
    walk.edge = &passed;
    walk.at = &vertex;
  }

  void leave_run(const Walk& walk, const Event& event, Segment& leaving) {
    Edge& edge = *walk.edge;
    if (walk.roofs_region() && event.is_run()) {
      regions_.cap(edge, *walk.at, walk.end);
      regions_.advance(edge, walk.end);
    } else {
      push(edge, *walk.at);
    }
    push(edge, walk.end);
    edge.follow(leaving);
    test_side(edge, opposite(walk.towards));
    test_side(edge, walk.towards);
  }

  void push(Edge& edge, const Vertex& vertex) { push_chain_vertex(arena_, edge.chain, vertex); }

  void arrive(Edge& edge, const Vertex& vertex) {
    regions_.advance(edge, vertex);
    push(edge, vertex);
  }

  // The region between the two ends at the vertex, and a new one starts there.
  void pinch(Edge& edge, Edge& partner, const Vertex& vertex) {
    regions_.close(edge, partner, vertex);
    edge.chain = partner.chain = new_chain(arena_, vertex);
  }

  void remove_pair(Edge& left, Edge& right) {
    Edge* before = left.previous;
    active_.erase(left);
    active_.erase(right);
    if (before) test_side(*before, Side::Right);
  }

  void test_side(const Edge& edge, Side side) {
    const Edge* left = side == Side::Left ? edge.previous : &edge;
    if (left && left->next) crossings_.insert_intersection_event(*left->segment, *left->next->segment, level_);
  }

  void test_both_sides(const Edge& edge) {
    test_side(edge, Side::Left);
    test_side(edge, Side::Right);
  }

  Arena& arena_;
  Projection<Point> projection_;
  const Source_Numbering& numbering_;
  Regions& regions_;
  Sweep_Crossings<Point> crossings_;
  Active_List<Edge> active_;
  Real_Of<Point> level_ = 0;
};

}  // namespace korvo
