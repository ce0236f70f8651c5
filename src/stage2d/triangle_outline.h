// The polygon that a box cuts out of a triangle: where its vertices lie, and where each comes from.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include <korvo/stage2d/triangle_clipping.h>

#include "stage2d/clip_box.h"

namespace korvo {

/// What differs between the precisions.
template <class Real>
struct Edge_Tolerances {
  static constexpr bool single = std::is_same_v<Real, float>;
  /// At a corner of the box, the y side wins when the two parameters are this close.
  static constexpr Real tie_margin = single ? Real(1e-6f) : 0;
  /// A visible part that starts later than this is measured from the other end, where its parameters are more precise.
  static constexpr Real exchange_threshold = single ? Real(0.99f) : Real(0.999);
  /// The most by which rounding and the tie margin misjudge the difference of two parameters.
  static constexpr double uncertainty = tie_margin + 8 * std::numeric_limits<Real>::epsilon();
};

template <class Real>
using Triangle = std::array<Basic_Point<Real>, 3>;

/// A vertex of the outline: `t` of the way from the triangle's vertex `from` to its vertex `to`, or a corner of the
/// box.
template <class Real>
struct Outline_Vertex {
  static Outline_Vertex corner(Real x, Real y) { return {{x, y, 0}, 0, 0, 0, KT_Clip::inside}; }
  bool is_corner() const { return from == to; }

  Basic_Point<Real> point;  ///< A corner has no z yet.
  int from, to;
  Real t;
  KT_Clip_Code side;  ///< That cuts the edge here; `KT_Clip::inside` at the edge's own end.
};

template <class Real>
struct Visible_Edge {
  Outline_Vertex<Real> entry, exit;
};

/// The part inside the box of the edge from vertex `from` to vertex `to`.
template <class Real>
std::optional<Visible_Edge<Real>> KD_Clip_Triangle_Edge(const Clip_Box<Real>& box, const Triangle<Real>& triangle,
                                                        int from, int to, bool exchanged = false) {
  using Tolerances = Edge_Tolerances<Real>;
  const Basic_Point<Real>&a = triangle[from], &b = triangle[to];
  const KT_Clip_Code a_code = box.code(a), b_code = box.code(b);
  if (a_code & b_code) return std::nullopt;

  Crossing<Real> entry{0}, exit{1};
  if (const KT_Clip_Code side = x_side(a_code)) entry = box.crossing(side, a, b);
  if (const KT_Clip_Code side = x_side(b_code)) exit = box.crossing(side, a, b);
  if (const KT_Clip_Code side = y_side(a_code)) {
    const Crossing<Real> crossing = box.crossing(side, a, b);
    if (crossing.t >= entry.t - Tolerances::tie_margin) entry = crossing;
  }
  if (const KT_Clip_Code side = y_side(b_code)) {
    const Crossing<Real> crossing = box.crossing(side, a, b);
    if (crossing.t <= exit.t + Tolerances::tie_margin) exit = crossing;
  }
  if (entry.t > exit.t) return std::nullopt;

  if (entry.t > Tolerances::exchange_threshold) {
    const auto backward = exchanged ? std::nullopt : KD_Clip_Triangle_Edge(box, triangle, to, from, true);
    if (!backward) return std::nullopt;
    return Visible_Edge<Real>{backward->exit, backward->entry};
  }

  const auto end_at = [&](const Crossing<Real>& crossing, const Basic_Point<Real>& own_end) {
    Basic_Point<Real> point = box.cut(crossing, a, b);
    if (crossing.side == KT_Clip::inside) point = box.clamped({own_end.x, own_end.y, point.z});
    return Outline_Vertex<Real>{point, from, to, crossing.t, crossing.side};
  };
  return Visible_Edge<Real>{end_at(entry, a), end_at(exit, b)};
}

/// Twice the signed area of a, b and `origin`; positive when `origin` lies to the left of the way from a to b. It is
/// precise as long as one of a and b is near `origin`, wherever the other is.
template <class Real>
double turn(const Basic_Point<Real>& a, const Basic_Point<Real>& b, const KT_Point_D& origin) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

/// 1 for a counterclockwise triangle, -1 for a clockwise one and 0 for one without area.
template <class Real>
int orientation(const Triangle<Real>& triangle) {
  const auto reach = [&](int i) { return std::max(std::abs(triangle[i].x), std::abs(triangle[i].y)); };
  int nearest = reach(1) < reach(0) ? 1 : 0;
  if (reach(2) < reach(nearest)) nearest = 2;
  const double area = turn(triangle[(nearest + 1) % 3], triangle[(nearest + 2) % 3], KT_Point_D(triangle[nearest]));
  return (area > 0) - (area < 0);
}

/// Whether the triangle has an area and holds `point`, border included. A point outside an edge still counts when the
/// edge reaches its x and its y at parameters no more than `uncertainty` apart.
template <class Real>
bool KD_Point_In_Triangle(const KT_Point_D& point, const Triangle<Real>& triangle, double uncertainty = 0) {
  const int sign = orientation(triangle);
  for (int i = 0; i < 3; ++i) {
    const KT_Point_D a(triangle[i]), b(triangle[(i + 1) % 3]);
    const double slack = std::abs(uncertainty * (b.x - a.x) * (b.y - a.y));
    if (!(sign * turn(a, b, point) >= -slack)) return false;
  }
  return sign != 0;
}

/// The part of a triangle inside a box, as the vertices of a strip. There are none when nothing is inside, and there
/// may be fewer than three when the triangle only touches the box.
template <class Real>
class Triangle_Outline {
public:
  using Vertex = Outline_Vertex<Real>;

  Triangle_Outline(const Clip_Box<Real>& box, const Triangle<Real>& triangle) : box_(box), triangle_(triangle) {
    follow_edges();
    if (size_ == 0) cover_box();
  }

  int size() const { return size_; }

  /// The strip takes its vertices from the two ends of the polygon in turn: 0, 1, n - 1, 2, n - 2 and so on.
  const Vertex& operator[](int i) const { return polygon_[i % 2 == 1 || i == 0 ? (i + 1) / 2 : size_ - i / 2]; }

private:
  void follow_edges() {
    KT_Clip_Code left_by = KT_Clip::inside;
    KT_Clip_Code first_entered_by = KT_Clip::inside;
    bool missed = false;
    for (int i = 0; i < 3; ++i) {
      const auto edge = KD_Clip_Triangle_Edge(box_, triangle_, i, (i + 1) % 3);
      if (!edge) {
        missed = true;
        continue;
      }
      if (left_by != KT_Clip::inside) {
        KD_Add_Clip_Corners(left_by, edge->entry.side);
        append(edge->entry);
      } else if (i == 0 ? edge->entry.side != KT_Clip::inside : missed) {
        first_entered_by = edge->entry.side;
        append(edge->entry);
      }
      append(edge->exit);
      left_by = edge->exit.side;
      missed = false;
    }
    KD_Add_Clip_Corners(left_by, first_entered_by);
  }

  /// Follows the border of the box, in the triangle's own sense, from the side where the outline left it to the side
  /// where it comes back.
  void KD_Add_Clip_Corners(KT_Clip_Code from, KT_Clip_Code to) {
    if (from == to || from == KT_Clip::inside || to == KT_Clip::inside) return;

    const bool counterclockwise = orientation(triangle_) > 0;
    for (KT_Clip_Code side = from; side != to;) {
      const KT_Clip_Code next = next_side(side, counterclockwise);
      const int sides = side | next;
      const Vertex corner = Vertex::corner(sides & KT_Clip::left ? box_.x_min : box_.x_max,
                                           sides & KT_Clip::below ? box_.y_min : box_.y_max);
      // Two cuts near one corner can be given sides in the wrong order, and the way between them then leads all round
      // the box. But a corner that an edge shaves off by less than it can measure must stay: it stands in for the cut.
      if (KD_Point_In_Triangle(KT_Point_D(corner.point), triangle_, Edge_Tolerances<Real>::uncertainty)) append(corner);
      side = next;
    }
  }

  static KT_Clip_Code next_side(KT_Clip_Code side, bool counterclockwise) {
    switch (side) {
      case KT_Clip::left: return counterclockwise ? KT_Clip::below : KT_Clip::above;
      case KT_Clip::below: return counterclockwise ? KT_Clip::right : KT_Clip::left;
      case KT_Clip::right: return counterclockwise ? KT_Clip::above : KT_Clip::below;
      default: return counterclockwise ? KT_Clip::left : KT_Clip::right;
    }
  }

  /// No edge meets the box, so all of it is inside or none. The centre tells which; an edge may graze a corner.
  void cover_box() {
    const KT_Point_D centre((double{box_.x_min} + box_.x_max) / 2, (double{box_.y_min} + box_.y_max) / 2, 0);
    if (!KD_Point_In_Triangle(centre, triangle_)) return;
    append(Vertex::corner(box_.x_min, box_.y_min));
    append(Vertex::corner(box_.x_min, box_.y_max));
    append(Vertex::corner(box_.x_max, box_.y_max));
    append(Vertex::corner(box_.x_max, box_.y_min));
  }

  void append(const Vertex& vertex) {
    if (size_ < clipped_triangle_capacity) polygon_[size_++] = vertex;
  }

  Clip_Box<Real> box_;
  Triangle<Real> triangle_;
  Vertex polygon_[clipped_triangle_capacity];
  int size_ = 0;
};

}  // namespace korvo
