#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include <korvo/polygon/polygon_rank.h>

namespace korvo {
namespace {

// Going once round a convex polygon reverses the direction along each of the three axes twice.
constexpr int convex_sign_changes = 6;

using Signs = std::array<int, 3>;

template <class Real>
Signs signs_of(const Basic_Vector<Real>& edge, const Signs& where_zero) {
  const auto sign = [](Real value, int of_zero) { return value < 0 ? -1 : value > 0 ? 1 : of_zero; };
  return {sign(edge.x, where_zero[0]), sign(edge.y, where_zero[1]), sign(edge.z, where_zero[2])};
}

/// An edge of a polygon that lies at one depth, which has no z to follow.
template <class Real>
struct Flat_Edge {
  bool operator==(const Flat_Edge&) const = default;
  Real x, y;
};

/// The turn from one flat edge to the next: the z of their cross product, the rest of it being zero.
template <class Real>
struct Flat_Turn {
  bool operator==(const Flat_Turn&) const = default;
  Real z;
};

template <class Real>
struct Flat_Point {
  Flat_Edge<Real> operator-(const Flat_Point& from) const { return {x - from.x, y - from.y}; }
  Real x, y;
};

template <class Real>
Signs signs_of(const Flat_Edge<Real>& edge, const Signs& where_zero) {
  return signs_of(Basic_Vector<Real>(edge.x, edge.y, 0), where_zero);
}

template <class Real>
Flat_Turn<Real> cross(const Flat_Edge<Real>& a, const Flat_Edge<Real>& b) {
  return {a.x * b.y - a.y * b.x};
}

template <class Real>
Real dot(const Flat_Edge<Real>& a, const Flat_Edge<Real>& b) {
  return a.x * b.x + a.y * b.y;
}

template <class Real>
Real dot(const Flat_Turn<Real>& a, const Flat_Turn<Real>& b) {
  return a.z * b.z;
}

/// Whether the points share one finite depth and their x and y differences are finite. Such a polygon ranks the same
/// in the plane: its edges have z = 0 exactly, so the other parts of each cross product and dot product are zeros
/// that change no sign or comparison.
template <class Real>
bool is_flat(int count, const Basic_Point<Real>* points) {
  constexpr Real limit = static_cast<Real>(0x1p126);
  const Real z = points[0].z;
  if (!(std::abs(z) <= std::numeric_limits<Real>::max())) return false;
  for (int i = 0; i < count; ++i) {
    if (points[i].z != z || !(std::abs(points[i].x) <= limit) || !(std::abs(points[i].y) <= limit)) return false;
  }
  return true;
}

template <class Point_At>
KT_Polygon_Rank rank_polygon(int count, Point_At point_at) {
  if (count <= 3) return KT_Polygon_Rank::Convex;

  using Edge = decltype(point_at(0) - point_at(0));
  int at = count - 2;
  const auto next_edge = [&] {
    const int from = at;
    at = at + 1 == count ? 0 : at + 1;
    return point_at(at) - point_at(from);
  };

  Edge previous = next_edge();
  for (int tried = 1; previous == Edge{}; ++tried) {
    if (tried == count) return KT_Polygon_Rank::Convex;
    previous = next_edge();
  }
  Signs previous_signs = signs_of(previous, {});
  decltype(cross(previous, previous)) previous_turn{};
  int sign_changes = 0;
  KT_Polygon_Rank rank = KT_Polygon_Rank::Convex;

  // A full round ends with the edge it began after, so that every corner is seen.
  for (int i = 0; i < count; ++i) {
    const Edge edge = next_edge();
    if (edge == Edge{}) continue;

    const Signs signs = signs_of(edge, previous_signs);
    for (std::size_t axis = 0; axis < signs.size(); ++axis) sign_changes += signs[axis] != previous_signs[axis];
    if (sign_changes > convex_sign_changes) return KT_Polygon_Rank::Complex;

    const auto turn = cross(previous, edge);
    if (turn == decltype(turn){}) {
      if (dot(edge, previous) > 0) continue;
      rank = KT_Polygon_Rank::Concave;
    } else {
      if (dot(turn, previous_turn) < 0) rank = KT_Polygon_Rank::Concave;
      previous_signs = signs;
      previous_turn = turn;
    }
    previous = edge;
  }
  return rank;
}

/// Ranks the polygon in the plane when it lies at one depth, which is the usual case and needs half the work.
template <class Real>
KT_Polygon_Rank rank_points(int count, const Basic_Point<Real>* points) {
  if (count > 3 && is_flat(count, points)) {
    return rank_polygon(count, [points](int i) { return Flat_Point<Real>{points[i].x, points[i].y}; });
  }
  return rank_polygon(count, [points](int i) { return points[i]; });
}

}  // namespace
}  // namespace korvo

KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point* points) {
  return korvo::rank_points(count, points);
}

KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point_D* points) {
  return korvo::rank_points(count, points);
}

KT_Polygon_Rank KD_Rank_Polygon(const KT_Point* points, const int* face, const int* face_end) {
  if (face_end <= face) return KT_Polygon_Rank::Convex;
  const int* indices = face + 1;
  const int count = static_cast<int>(std::min<std::ptrdiff_t>(*face, face_end - indices));
  return korvo::rank_polygon(count, [points, indices](int i) { return points[indices[i]]; });
}
