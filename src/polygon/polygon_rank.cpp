#include <algorithm>
#include <array>
#include <cstddef>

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
  Edge previous_turn{};
  int sign_changes = 0;
  KT_Polygon_Rank rank = KT_Polygon_Rank::Convex;

  // A full round ends with the edge it began after, so that every corner is seen.
  for (int i = 0; i < count; ++i) {
    const Edge edge = next_edge();
    if (edge == Edge{}) continue;

    const Signs signs = signs_of(edge, previous_signs);
    for (std::size_t axis = 0; axis < signs.size(); ++axis) sign_changes += signs[axis] != previous_signs[axis];
    if (sign_changes > convex_sign_changes) return KT_Polygon_Rank::Complex;

    const Edge turn = cross(previous, edge);
    if (turn == Edge{}) {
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

}  // namespace
}  // namespace korvo

KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point* points) {
  return korvo::rank_polygon(count, [points](int i) { return points[i]; });
}

KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point_D* points) {
  return korvo::rank_polygon(count, [points](int i) { return points[i]; });
}

KT_Polygon_Rank KD_Rank_Polygon(const KT_Point* points, const int* face, const int* face_end) {
  if (face_end <= face) return KT_Polygon_Rank::Convex;
  const int* indices = face + 1;
  const int count = static_cast<int>(std::min<std::ptrdiff_t>(*face, face_end - indices));
  return korvo::rank_polygon(count, [points, indices](int i) { return points[indices[i]]; });
}
