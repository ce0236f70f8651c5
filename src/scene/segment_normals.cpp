/*
 * Computes one normal for a line or triangle from its corner points and vertex normals, in the
 * precision of the points. Indices are checked before use, since they come unchecked from a list.
 */
#include "scene/segment_normals.h"

#include <cstdint>

#include <korvo/math/convert.h>

namespace korvo {
namespace {

template <class T>
bool has_element(const Geometry_Array<T>& array, int index) {
  return index >= 0 && element_count(index) < array.size();
}

KT_Vector normal_at(const KT_Vertex_Set_Data& set, Corner corner) {
  return has_element(set.vertex_normals, corner.normal) ? set.vertex_normals[corner.normal] : KT_Vector{};
}

// The double cross product leaves the part of the summed normals that is perpendicular to the
// line. With along (2,0,0) and sum (1,1,0), the inner product is (0,0,-2), the outer (0,4,0), and
// the result (0,1,0).
template <class Real>
KT_Vector line_normal(const KT_Vertex_Set_Data& set, const Geometry_Array<Basic_Point<Real>>& points, Corner from,
                      Corner to) {
  if (!has_element(points, from.point) || !has_element(points, to.point)) {
    return {};
  }
  const Basic_Vector<Real> along = points[from.point] - points[to.point];
  const auto sum = Basic_Vector<Real>(normal_at(set, from)) + Basic_Vector<Real>(normal_at(set, to));
  return KT_Vector(normalized(cross(along, cross(sum, along))));
}

template <class Real>
KT_Vector face_normal(const KT_Vertex_Set_Data& set, const Geometry_Array<Basic_Point<Real>>& points, Corner a,
                      Corner b, Corner c) {
  if (!has_element(points, a.point) || !has_element(points, b.point) || !has_element(points, c.point)) {
    return {};
  }
  const KT_Vector normal(normalized(cross(points[a.point] - points[c.point], points[b.point] - points[c.point])));
  // The newest corner's normal picks the side, so the alternating winding of a strip does not
  // matter. If that normal is missing, the dot product is 0 and nothing is turned.
  return dot(normal, normal_at(set, c)) < 0 ? -normal : normal;
}

}  // namespace

int slot_limit(const KT_Vertex_Set_Data& set) {
  constexpr std::int64_t always_allowed = 1 << 16;
  constexpr std::int64_t slots_per_element = 16;
  // Summed in 64 bits to avoid overflow: 4 points and 8 indices give 65536 + 16 * 12 = 65728.
  return saturate_to_int(always_allowed + slots_per_element * (std::int64_t{set.count} + set.index_count));
}

KT_Vector segment_normal(const KT_Vertex_Set_Data& set, const Segment& segment, int strip_width) {
  const auto& [a, b, c] = segment.corners;
  if (strip_width == line_strip_width) {
    return set.points ? line_normal(set, set.points, b, c) : line_normal(set, set.points_d, b, c);
  }
  return set.points ? face_normal(set, set.points, a, b, c) : face_normal(set, set.points_d, a, b, c);
}

}  // namespace korvo
