/*
 * Feeds faces to the triangulation and judges the triangles that come back. Rings become a `Face`,
 * an array of points and a list of indices, and `triangulated` records each callback as flags and
 * three indices. Most tests do not care how a face is divided: they check that the triangles add
 * up to its area and cover it once. Exact calls are compared only where the choice of path or the
 * handling of a broken list is at stake.
 */
#include <array>
#include <climits>

#include <korvo/polygon/face_triangulation.h>

#include "pieces.h"
#include "shapes.h"

namespace korvo::test {
namespace {

using Call = std::array<int, 4>;  // Flags and three indices.
using Calls = std::vector<Call>;

// `list` holds a count and then that many indices into `points`, contour after contour.
struct Face {
  std::vector<KT_Point> points;
  std::vector<int> list;
};

Face face_of(const Rings& rings) {
  Face face;
  for (const Ring& ring : rings) {
    const int count = static_cast<int>(ring.size());
    // The first contour has a positive count and later ones a negative count. An outline of six
    // points with a hole of four gives 6, 0 to 5, -4, 6 to 9.
    face.list.push_back(face.list.empty() ? count : -count);
    for (const Xy p : ring) {
      face.list.push_back(static_cast<int>(face.points.size()));
      face.points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    }
  }
  return face;
}

Calls triangulated(const Face& face, const KT_Vector* normal = nullptr) {
  Calls calls;
  // The callback is a plain function pointer, so the lambda captures nothing and receives `calls`
  // through the data argument.
  const auto collect = [](void* data, int flags, int a, int b, int c) {
    static_cast<Calls*>(data)->push_back({flags, a, b, c});
  };
  KD_Triangulate_Face(face.points.data(), normal, face.list.data(), face.list.data() + face.list.size(), collect,
                      &calls);
  return calls;
}

// The triangles must turn the way the outline does, and cover the face once.
void expect_exact_cover(Random& random, const Rings& rings) {
  const Face face = face_of(rings);
  Pieces pieces;
  // Absolute values, because outline and holes may turn either way. The sum is right only if the
  // holes lie within the outline and apart from one another.
  double area = std::abs(signed_area(rings[0]));
  for (std::size_t i = 1; i < rings.size(); ++i) area -= std::abs(signed_area(rings[i]));
  for (const Call& call : triangulated(face)) {
    Ring& triangle = pieces.rings.emplace_back();
    for (const int index : {call[1], call[2], call[3]})
      triangle.push_back({face.points[index].x, face.points[index].y});
    // Zero is allowed, as points on a straight line can give a flat triangle.
    ASSERT_GE(signed_area(triangle) * signed_area(rings[0]), 0) << describe(rings);
  }
  ASSERT_NEAR(pieces.area(), area, 1e-9 * area) << describe(rings);
  // The area alone would miss an overlap that is made up for by a gap of the same size.
  ASSERT_TRUE(covers_once(pieces.rings, rings, sample_points(random, rings, 40)));
}

const Ring l_shape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(Face_Triangulation, Takes_The_Path_That_Suits_The_Outline) {
  const struct {
    Ring outline;
    Calls calls;
  } cases[] = {
      {{{0, 0}, {1, 1}}, {}},
      {{{0, 0}, {0, 1}, {1, 0}}, {{0, 0, 1, 2}}},
      {rectangle(0, 0, 1, 1), {{1, 0, 1, 3}, {1, 1, 2, 3}}},
      {{{0, 10}, {6, -8}, {-10, 3}, {10, 3}, {-6, -8}}, {{1, 0, 1, 4}, {1, 1, 2, 4}, {1, 4, 2, 3}}},  // A pentagram.
      {l_shape, {{0, 2, 0, 1}, {0, 0, 2, 3}, {0, 5, 0, 3}, {0, 3, 4, 5}}},
      {{{4, 2}, {2, 5}, {5, 1}, {1, 4}}, {{0, 3, 0, 2}, {0, 1, 2, 0}}},  // A simple dart that ranks as complex.
  };
  for (const auto& [outline, calls] : cases) EXPECT_EQ(triangulated(face_of({outline})), calls) << describe({outline});
}

TEST(Face_Triangulation, Covers_Simple_Faces_With_Holes) {
  Random random(1);
  // A failed assertion in the helper leaves only the helper, so the loop itself has to stop at the
  // first failure.
  for (int i = 0; i < 3000 && !HasFailure(); ++i) expect_exact_cover(random, random_grid_polygon(random, 18, 9));
  for (int i = 0; i < 50; ++i) expect_exact_cover(random, {shuffled(random, random_star(random, 200, {0, 0}, 1, 9))});
  expect_exact_cover(random, grid_of_holes(30));
}

TEST(Face_Triangulation, Uses_Every_Vertex_Of_A_Straight_Edge) {
  const Ring outline{{0, 0}, {3, 0}, {6, 0}, {6, 3}, {6, 6}, {3, 6}, {0, 6}, {0, 3}};
  // With h holes, n points make n + 2h - 2 triangles: 12 + 2 - 2 = 12 here and 8 + 2 - 2 = 8
  // below. Fewer would mean that a point on a straight edge was passed over.
  EXPECT_EQ(triangulated(face_of({outline, rectangle(2, 2, 4, 4)})).size(), 12u);
  EXPECT_EQ(triangulated(face_of({rectangle(0, 0, 6, 6), rectangle(2, 2, 4, 4)})).size(), 8u);
}

TEST(Face_Triangulation, Covers_Outlines_That_Repeat_Points_Or_Are_Bridged_To_A_Hole) {
  const Ring outlines[] = {
      {{0, 0}, {0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}},
      {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
      {{0, 3}, {3, 0}, {6, 3}, {3, 6}, {0, 3}, {2, 3}, {3, 4}, {4, 3}, {3, 2}, {2, 3}},
      {{3, 0}, {6, 5}, {0, 5}, {3, 0}, {2, 4}, {4, 4}},
  };
  Random random(2);
  for (Ring outline : outlines) {
    for (int i = 0; i < 100; ++i) {
      // A quarter turn each time, so the hundred rounds meet each of the four positions 25 times.
      for (Xy& p : outline) p = {-p.y, p.x};
      expect_exact_cover(random, {shuffled(random, outline)});
    }
  }
}

TEST(Face_Triangulation, Finds_A_Plane_In_Which_The_Face_Has_An_Area) {
  const auto area = [](const Face& face, const KT_Vector* normal) {
    double sum = 0;
    for (const auto [flags, a, b, c] : triangulated(face, normal)) {
      // Measured in space, so the sum does not depend on the plane that was used for the
      // triangulation.
      sum += cross(face.points[b] - face.points[a], face.points[c] - face.points[a]).length() / 2;
    }
    return sum;
  };
  const KT_Vector zero{};
  const KT_Vector normals[] = {{-1, 0, 0}, {0, 1, 0}};
  Face face = face_of({l_shape});
  for (int turn = 0; turn < 2; ++turn) {
    // Moves each coordinate on by one: the face lies first in the plane x = 0, then in y = 0. The
    // outline's area of 4 + 2 = 6 stays the same.
    for (KT_Point& p : face.points) p = {p.z, p.x, p.y};
    // Each normal sees the other turn of the face edge-on.
    for (const KT_Vector* given : {&normals[turn], &normals[1 - turn], &zero, static_cast<const KT_Vector*>(nullptr)}) {
      EXPECT_EQ(area(face, given), 6);
    }
  }

  // The wall is thinnest in z, but seen edge-on from there.
  const Face wall{{{0, 0, 0}, {4, 4, 0}, {4, 4, 1}, {2, 2, 1}, {2, 2, 2}, {0, 0, 2}}, {6, 0, 1, 2, 3, 4, 5}};
  EXPECT_NEAR(area(wall, nullptr), 6 * std::sqrt(2.0), 1e-5);
}

TEST(Face_Triangulation, Never_Reads_Short_Or_Truncated_Contours) {
  const Face whole = face_of({l_shape});
  // An empty contour, one of two points, one that claims four indices but has three, and a count
  // that cannot be negated. The huge indices would be far out of bounds if they were ever used.
  const std::vector<int> tails[] = {{0}, {-2, 1000000, 1000000}, {-4, 1000000, 1000000, 1000000}, {INT_MIN}};
  for (const std::vector<int>& tail : tails) {
    Face face = whole;
    face.list.insert(face.list.end(), tail.begin(), tail.end());
    EXPECT_EQ(triangulated(face), triangulated(whole));
  }
  // The outline itself is broken here: cut short, marked as a hole, or absent. No triangle may
  // come back.
  EXPECT_EQ(triangulated({whole.points, {4, 0, 1, 2}}), Calls{});
  EXPECT_EQ(triangulated({whole.points, {-3, 0, 1, 2}}), Calls{});
  EXPECT_EQ(triangulated({whole.points, {}}), Calls{});
}

TEST(Face_Triangulation, Tangled_Faces_Yield_Only_Their_Own_Indices) {
  Random random(3);
  for (int i = 0; i < 3000; ++i) {
    Face face = face_of({random_grid_ring(random, random.between(3, 12), 4), random_grid_ring(random, i % 7, 4)});
    // The last point belongs to the second ring, or to the first when `i % 7` is 0 and the second
    // is empty.
    if (i % 20 == 0) face.points.back().y = std::numeric_limits<float>::quiet_NaN();
    for (const auto [flags, a, b, c] : triangulated(face)) {
      // Tangled input has no right cover to compare with, so only the range of the indices is
      // checked.
      ASSERT_TRUE(std::min({a, b, c}) >= 0 && std::max({a, b, c}) < std::ssize(face.points));
    }
  }
}

}  // namespace
}  // namespace korvo::test
