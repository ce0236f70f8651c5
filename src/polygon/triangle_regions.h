#pragma once

#include "polygon/sweep_records.h"

namespace korvo {

/// Cuts the monotone regions of a sweep into triangles as they grow. What is left of a region is one reflex chain: one
/// boundary holds it, and the other only its lowest vertex.
///
/// `Output` decides two things:
/// - `is_reflex(older, head, vertex, side)`: whether `head` must stay when `vertex` follows it on that side;
/// - `emit(a, b, c, side)`: takes a triangle, which is counter-clockwise for Left and clockwise for Right.
template <class Point, class Output>
class Triangle_Regions {
public:
  using Vertex = KT_Contour_Vertex<Point>;
  using Edge = KT_Contour_Edge<Point>;

  Triangle_Regions(Arena& arena, const Output& output) : arena_(arena), output_(output) {}

  void advance(Edge& edge, const Vertex& vertex) {
    emit_chain_triangles(edge, vertex);
    if (edge.merge_chain) {
      emit_fan(edge.merge_chain, opposite(edge.side), vertex);
      complete_merge(edge);
      emit_chain_triangles(edge, vertex);
    }
    if (Edge& partner = edge.partner(); !edge.chain->older && partner.chain->older) {
      emit_fan(partner.chain, partner.side, vertex);
      edge.chain = partner.chain = new_chain(arena_, partner.head());
    }
  }

  void cap(const Edge& edge, const Vertex& from, const Vertex& to) {
    output_.emit(edge.head(), from, to, opposite(edge.side));
  }

  void close(Edge& edge, Edge& partner, const Vertex& vertex) {
    advance(edge, vertex);
    advance(partner, vertex);
  }

  void end(Edge& left, const Vertex& first, const Vertex& last) {
    advance(left, first);
    if (first.u != last.u) cap(left, first, last);
    advance(left.partner(), last);
  }

  void touch(const Edge&, const Vertex&) {}

  /// The cut runs from `vertex` to the top of the reflex chain. The part on the chain's side starts afresh from there,
  /// and the other inherits what `vertex` cannot see.
  void split(Edge& left, Edge& right, const Vertex& vertex) {
    const bool chain_is_left = left.previous->chain->older != nullptr;
    Edge& holder = chain_is_left ? *left.previous : *right.next;
    Edge& beside_holder = chain_is_left ? left : right;
    Edge& heir = chain_is_left ? right : left;

    const auto fresh = new_chain(arena_, holder.head());
    emit_chain_triangles(holder, vertex);
    heir.chain = holder.chain;
    holder.chain = beside_holder.chain = fresh;
  }

private:
  void emit_chain_triangles(Edge& edge, const Vertex& vertex) {
    auto chain = edge.chain;
    for (; chain->older; chain = chain->older) {
      if (output_.is_reflex(*chain->older->vertex, *chain->vertex, vertex, edge.side)) break;
      output_.emit(vertex, *chain->vertex, *chain->older->vertex, edge.side);
    }
    edge.chain = chain;
  }

  void emit_fan(typename Edge::Chain chain, Side side, const Vertex& vertex) {
    for (; chain->older; chain = chain->older) output_.emit(vertex, *chain->vertex, *chain->older->vertex, side);
  }

  Arena& arena_;
  Output output_;
};

}  // namespace korvo
