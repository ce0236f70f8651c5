#pragma once

#include <span>

#include "polygon/monotone_cutter.h"
#include "polygon/triangulate.h"

namespace korvo {

template <class Point>
struct Polygon_Sink {
  KT_Sourced_Polygon_Callback<Point> callback;
  void* user_data;
  int point_limit;

  /// Takes triangles, as polygons of three points, for as long as this object lives.
  Triangle_Sink<Point> for_triangles() { return {triangle_to_polygon_callback, this}; }

private:
  using Source = KT_Contour_Point_Source;

  static void triangle_to_polygon_callback(const Point* a, const Point* b, const Point* c, const Source* source_a,
                                           const Source* source_b, const Source* source_c, void* data) {
    const auto& sink = *static_cast<const Polygon_Sink*>(data);
    const Point points[] = {*a, *b, *c};
    const Source sources[] = {*source_a, *source_b, *source_c};
    sink.callback(3, points, sources, sink.user_data);
  }
};

/// Collects the two sides of each monotone region of a sweep, and delivers it as counter-clockwise polygons when it
/// ends.
template <class Point>
class Polygon_Regions {
public:
  using Vertex = KT_Contour_Vertex<Point>;
  using Edge = KT_Contour_Edge<Point>;

  Polygon_Regions(Arena& arena, KT_Projection_Axes axes, Source_Numbering& numbering, Polygon_Sink<Point> sink)
      : arena_(arena),
        axes_(axes),
        numbering_(numbering),
        sink_(sink),
        points_(arena),
        sources_(arena),
        rising_(arena) {}

  void advance(Edge& edge, const Vertex& vertex) {
    if (edge.merge_chain) {
      close_output_polygon(edge, edge.merge_chain, vertex);
      complete_merge(edge);
    }
    push_chain_vertex(arena_, edge.chain, vertex);
  }

  void cap(Edge& edge, const Vertex& from, const Vertex&) { push_chain_vertex(arena_, edge.chain, from); }

  void close(Edge& edge, const Edge& partner, const Vertex& vertex) {
    advance(edge, vertex);
    close_output_polygon(edge, partner.chain, vertex);
  }

  void end(Edge& left, const Vertex& first, const Vertex& last) {
    cap(left, first, last);
    close(left, left.partner(), last);
  }

  void touch(Edge& left, const Vertex& vertex) {
    close(left, left.partner(), vertex);
    left.chain = left.partner().chain = new_chain(arena_, vertex);
  }

  /// The cut runs from the new vertex to the higher of the region's two heads. The part on that side starts afresh from
  /// there, and the other inherits everything collected so far.
  void split(Edge& left, Edge& right, const Vertex&) {
    const bool right_is_higher = left.previous->head().s < right.next->head().s;
    Edge& higher = right_is_higher ? *right.next : *left.previous;
    Edge& heir = right_is_higher ? left : right;
    heir.chain = std::exchange(higher.chain, new_chain(arena_, higher.head()));
  }

private:
  using Chain = typename Edge::Chain;
  using Stretch = typename Monotone_Cutter<Point>::Stretch;

  /// Delivers the region between the chain of `edge` and the one that faces it, closed at `top`.
  void close_output_polygon(const Edge& edge, Chain facing, const Vertex& top) {
    Chain left = edge.side == Side::Left ? edge.chain : facing;
    Chain right = edge.side == Side::Left ? facing : edge.chain;
    push_chain_vertex(arena_, left, top);
    push_chain_vertex(arena_, right, top);
    Monotone_Cutter<Point>(left, right, sink_.point_limit).cut([this](Stretch left_side, Stretch right_side) {
      gather(left_side, right_side);
      deliver();
    });
  }

  void gather(Stretch left, Stretch right) {
    points_.clear();
    sources_.clear();
    rising_.clear();
    for (Chain node = left.top; node != left.bottom->older; node = node->older) append_output_vertex(*node->vertex);
    for (Chain node = right.top; node != right.bottom->older; node = node->older) rising_.push_back(node->vertex);
    for (auto vertex = rising_.rbegin(); vertex != rising_.rend(); ++vertex) append_output_vertex(**vertex);
    if (points_.back() == points_.front()) drop_output_vertex();
  }

  // Neither a repeated point nor a step that goes straight back is kept.
  void append_output_vertex(const Vertex& vertex) {
    const std::size_t count = points_.size();
    if (count >= 1 && points_[count - 1] == *vertex.point) return;
    if (count >= 2 && points_[count - 2] == *vertex.point) return drop_output_vertex();
    points_.push_back(*vertex.point);
    sources_.push_back(vertex.source);
  }

  void drop_output_vertex() {
    points_.pop_back();
    sources_.pop_back();
  }

  void deliver() {
    const int count = static_cast<int>(points_.size());
    if (count > sink_.point_limit) {
      Source_Numbering piece(sources_, numbering_.made_count());
      triangulate_contour<Point>(points_, axes_, piece, sink_.for_triangles());
      numbering_.skip_tags_of(piece);
    } else if (count >= 3) {
      sink_.callback(count, points_.data(), sources_.data(), sink_.user_data);
    }
  }

  Arena& arena_;
  KT_Projection_Axes axes_;
  Source_Numbering& numbering_;
  Polygon_Sink<Point> sink_;
  Arena_Vector<Point> points_;
  Arena_Vector<KT_Contour_Point_Source> sources_;
  Arena_Vector<const Vertex*> rising_;
};

}  // namespace korvo
