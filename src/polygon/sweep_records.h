// The records of a plane sweep. It works in two coordinates: `s`, along which the sweep line rises, and `u` across it,
// so that "left" means smaller u. All records live in the arena of one run.
#pragma once

#include <cstdint>
#include <utility>

#include <korvo/polygon/contour_types.h>

#include "polygon/active_list.h"
#include "polygon/arena.h"
#include "polygon/contours.h"

namespace korvo {

enum class Side : std::uint8_t { Left, Right };

constexpr Side opposite(Side side) {
  return side == Side::Left ? Side::Right : Side::Left;
}

/// A difference of two positions.
template <class Real>
struct Sweep_Step {
  Real u;
  Real s;

  /// Positive when `b` points to the left of `a`.
  friend Real cross(Sweep_Step a, Sweep_Step b) { return a.u * b.s - a.s * b.u; }
  friend Real dot(Sweep_Step a, Sweep_Step b) { return a.u * b.u + a.s * b.s; }
};

template <class Point>
struct KT_Contour_Vertex {
  using Real = Real_Of<Point>;

  Real u;
  Real s;  ///< The level at which the sweep meets it, which may differ from the point's by the tolerance.
  const Point* point;
  KT_Contour_Point_Source source;

  friend Sweep_Step<Real> operator-(const KT_Contour_Vertex& to, const KT_Contour_Vertex& from) {
    return {to.u - from.u, to.s - from.s};
  }
  /// In double precision, where the cross products of float steps have the right sign.
  friend Sweep_Step<double> wide_step(const KT_Contour_Vertex& from, const KT_Contour_Vertex& to) {
    return {double{to.u} - from.u, double{to.s} - from.s};
  }
  friend bool coincide(const KT_Contour_Vertex& a, const KT_Contour_Vertex& b) { return a.u == b.u && a.s == b.s; }
};

/// A stack of vertices, the most recent on top. Nodes never change, so chains may share them.
template <class Point>
struct KT_Contour_Chain_Node {
  const KT_Contour_Vertex<Point>* vertex;
  const KT_Contour_Chain_Node* older;
};

template <class Point>
struct KT_Contour_Edge;
template <class Point>
struct Sweep_Crossing;

/// A side of a contour that is not horizontal.
template <class Point>
struct Sweep_Segment {
  const KT_Contour_Vertex<Point>* lower;
  const KT_Contour_Vertex<Point>* upper;
  KT_Contour_Edge<Point>* edge;     ///< The edge that runs along it at present.
  Sweep_Crossing<Point>* crossing;  ///< The lowest crossing queued on it, if any.
};

/// One boundary of a region, which is a piece of the interior that the sweep line meets. Left and right boundaries
/// alternate in the active list; where segments cross, the edges stay in place and exchange their segments.
///
/// Two regions that have met at a top are already one region in the list, but keep their four chains until the next
/// vertex gives a diagonal to cut along: that merge is pending.
template <class Point>
struct KT_Contour_Edge : Active_Links<KT_Contour_Edge<Point>> {
  using Chain = const KT_Contour_Chain_Node<Point>*;

  explicit KT_Contour_Edge(Side boundary) : side(boundary) {}

  Side side;
  Sweep_Segment<Point>* segment = nullptr;
  Chain chain = nullptr;        ///< The vertices on this side of the region that no output has used up.
  Chain merge_chain = nullptr;  ///< While a merge is pending, the chain that faces `chain` in this half.

  const KT_Contour_Vertex<Point>& head() const { return *chain->vertex; }
  KT_Contour_Edge* neighbour(Side towards) const { return towards == Side::Left ? this->previous : this->next; }
  /// The other boundary of the region.
  KT_Contour_Edge& partner() const { return *neighbour(opposite(side)); }

  void follow(Sweep_Segment<Point>& next_segment) {
    segment = &next_segment;
    next_segment.edge = this;
  }
  void exchange_segments(KT_Contour_Edge& other) {
    Sweep_Segment<Point>& own = *segment;
    follow(*other.segment);
    other.follow(own);
  }
};

template <class Point>
const KT_Contour_Chain_Node<Point>* new_chain(Arena& arena, const KT_Contour_Vertex<Point>& vertex) {
  return arena.make<KT_Contour_Chain_Node<Point>>(&vertex, nullptr);
}

/// Puts `vertex` on top of `chain` unless it is there already.
template <class Point>
void push_chain_vertex(Arena& arena, const KT_Contour_Chain_Node<Point>*& chain,
                       const KT_Contour_Vertex<Point>& vertex) {
  if (!chain || chain->vertex != &vertex) chain = arena.make<KT_Contour_Chain_Node<Point>>(&vertex, chain);
}

/// Lets the regions on either side of two neighbouring edges become one, with their merge pending.
template <class Point>
void begin_merge(const KT_Contour_Edge<Point>& left, const KT_Contour_Edge<Point>& right) {
  left.previous->merge_chain = left.chain;
  right.next->merge_chain = right.chain;
}

/// Completes a pending merge once the half beside `edge` has been delivered: the edge takes over the other half.
template <class Point>
void complete_merge(KT_Contour_Edge<Point>& edge) {
  edge.chain = std::exchange(edge.partner().merge_chain, nullptr);
  edge.merge_chain = nullptr;
}

/// Starts two edges at `bottom`, before `after` (null for the end of the list), and returns the left one. They bound a
/// new region, or split the one they are in. Both have advanced to the vertex, and the left one has it on its chain.
template <class Point, class Regions>
KT_Contour_Edge<Point>& start_edge_pair(Arena& arena, Active_List<KT_Contour_Edge<Point>>& active, Regions& regions,
                                        KT_Contour_Edge<Point>* after, const KT_Contour_Vertex<Point>& bottom) {
  const bool splits = after && after->side == Side::Right;
  auto& left = *arena.make<KT_Contour_Edge<Point>>(splits ? Side::Right : Side::Left);
  auto& right = *arena.make<KT_Contour_Edge<Point>>(opposite(left.side));
  active.insert_before(after, left);
  active.insert_before(after, right);

  if (!splits) {
    left.chain = right.chain = new_chain(arena, bottom);
  } else if (after->merge_chain) {
    // The two halves of a pending merge stay apart, with a cut from its top to here.
    left.chain = std::exchange(left.previous->merge_chain, nullptr);
    right.chain = std::exchange(after->merge_chain, nullptr);
    regions.advance(left, bottom);
    regions.advance(right, bottom);
  } else {
    regions.split(left, right, bottom);
  }
  push_chain_vertex(arena, left.chain, bottom);
  return left;
}

/// Whether `right` lies to the left of `left` in the active list. It looks both ways at once, so that the cost is
/// that of their distance.
template <class Point>
bool in_reverse_order(const KT_Contour_Edge<Point>& left, const KT_Contour_Edge<Point>& right) {
  for (auto *from_left = left.next, *from_right = right.next;;) {
    if (from_left == &right || !from_right) return false;
    if (from_right == &left || !from_left) return true;
    from_left = from_left->next;
    from_right = from_right->next;
  }
}

}  // namespace korvo
