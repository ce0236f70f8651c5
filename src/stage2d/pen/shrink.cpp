/*
 * Moves the edges of a closed polygon sideways by one distance, in place: inwards if it is
 * positive and outwards if negative, whichever way the polygon runs. KD_Shrink_DC_Polygon takes
 * the sign from orientation, has find_corners fold repeated points together, and lets mitred place
 * each corner. A polygon with no clear orientation or fewer than three corners is left as it was.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include <korvo/stage2d/pen_fill.h>

#include "core/scratch.h"

namespace {

constexpr float negligible = 1e-8f;

float plane_length(const KT_Vector& v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

float turn(const KT_Vector& from, const KT_Vector& to) {
  return from.x * to.y - from.y * to.x;
}

bool coincide(const KT_Point& a, const KT_Point& b) {
  return plane_length(a - b) < negligible;
}

/// Positive for a polygon that runs counter-clockwise. The turn is taken at the highest point, which is always convex.
float orientation(std::span<const KT_Point> points) {
  const auto lower = [](const KT_Point& a, const KT_Point& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
  const auto top = static_cast<std::size_t>(std::max_element(points.begin(), points.end(), lower) - points.begin());
  const auto towards_neighbour = [&](std::size_t step) {
    // A step of size - 1 walks backwards. If all points coincide with the top, the walk ends there
    // and gives a zero vector, hence a zero turn.
    std::size_t i = (top + step) % points.size();
    while (i != top && coincide(points[i], points[top])) i = (i + step) % points.size();
    return points[i] - points[top];
  };
  return turn(towards_neighbour(1), towards_neighbour(points.size() - 1));
}

/// A run of coinciding points, which lasts until the next corner.
struct Corner {
  int first;
  KT_Point position;
};

// Repeats of the first point at the end are left off, as an edge of zero length would make
// offset_to_the_right divide by zero.
void find_corners(int count, const KT_Point* points, korvo::Scratch<Corner>& corners) {
  while (count > 1 && coincide(points[count - 1], points[0])) --count;
  for (int i = 0; i < count; ++i) {
    if (corners.empty() || !coincide(points[i], corners.back().position)) corners.push_back({i, points[i]});
  }
}

KT_Vector offset_to_the_right(const KT_Vector& edge, float distance) {
  const float length = plane_length(edge);
  return {distance * edge.y / length, -distance * edge.x / length, 0};
}

/// Where the two edges of a corner cross once both have moved `distance` to their right.
KT_Point mitred(const KT_Point& previous, const KT_Point& corner, const KT_Point& next, float distance) {
  const KT_Vector incoming = corner - previous, outgoing = next - corner;
  const KT_Vector offset = offset_to_the_right(outgoing, distance);
  const float bend = turn(incoming, outgoing);
  if (std::abs(bend) < negligible) return corner + offset;
  // For corner (10, 0) between (0, 0) and (10, 10), distance -1 gives offset (-1, 0), slide 10 /
  // 100 = 0.1 and the result (9, 1). The clamp keeps a sharp corner within one length of the
  // outgoing edge.
  const float slide = turn(offset - offset_to_the_right(incoming, distance), incoming) / bend;
  return corner + offset + std::clamp(slide, -1.0f, 1.0f) * outgoing;
}

}  // namespace

void KD_Shrink_DC_Polygon(int count, KT_Point* points, int distance) {
  if (distance == 0 || count < 3 || !points) return;
  const float direction = orientation({points, static_cast<std::size_t>(count)});
  if (std::abs(direction) < negligible) return;
  const float to_the_right = direction < 0 ? static_cast<float>(distance) : -static_cast<float>(distance);

  korvo::Scratch<Corner> corners;
  find_corners(count, points, corners);
  const std::size_t n = corners.size();
  if (n < 3) return;

  for (std::size_t k = 0; k < n; ++k) {
    const KT_Point moved =
        mitred(corners[(k + n - 1) % n].position, corners[k].position, corners[(k + 1) % n].position, to_the_right);
    const int end = k + 1 < n ? corners[k + 1].first : count;
    // The neighbours are read from the copies in `corners`, so overwriting points here does not
    // disturb later corners. Each point keeps its own z.
    for (int i = corners[k].first; i < end; ++i) points[i] = {moved.x, moved.y, points[i].z};
  }
}
