/*
 * Checks that KD_Rank_Polygon gives one answer whether a polygon comes as float points, as double
 * points or as a face that indexes points. The first test compares all three with ranks written
 * down by hand. The second has no expected ranks: it feeds random flat polygons to the float and
 * face forms and requires only that they agree.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/polygon/polygon_rank.h>

#include "oracle.h"

namespace korvo::test {
namespace {

TEST(Polygon_Rank, Is_The_Same_In_All_Three_Forms) {
  using enum KT_Polygon_Rank::Code;
  const struct {
    std::vector<KT_Point> points;
    KT_Polygon_Rank::Code rank;
  } cases[] = {
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, Convex},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, Convex},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}, Convex},
      {{{1, 0, 1}, {3, 0, 3}, {4, 2, 6}, {3, 4, 7}, {1, 4, 5}, {0, 2, 2}}, Convex},  // Tilted.
      {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, Concave},
      {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, Concave},                        // A bow-tie.
      {{{0, 0, 0}, {4, 2, 0}, {0, 4, 0}, {1, 2, 0}, {1, 2, 0}}, Concave},             // The reflex corner is repeated.
      {{{6, 6, 0}, {2, 3, 0}, {3, 3, 0}, {4, 3, 0}, {3, 3, 0}, {3, 1, 0}}, Concave},  // An edge turns straight back.
      {{{0, 10, 0}, {6, -8, 0}, {-10, 3, 0}, {10, 3, 0}, {-6, -8, 0}}, Complex},      // A pentagram.
      {{{4, 2, 0}, {2, 5, 0}, {5, 1, 0}, {1, 4, 0}}, Complex},                        // A simple dart.
  };
  for (const auto& [points, rank] : cases) {
    const int count = static_cast<int>(points.size());
    // The trace shows x and y only, as `rings_of` drops the depth; the tilted case prints like a
    // flat one.
    SCOPED_TRACE(describe(rings_of(KT_Contour_Set_Data(count, points.data(), false))));
    const std::vector<KT_Point_D> wide(points.begin(), points.end());
    const std::vector<KT_Point> reversed(points.rbegin(), points.rend());
    // A face is its count followed by indices. Reversed indices into reversed points give back the
    // original order: for three points the face is {3, 2, 1, 0}, and index 2 of `reversed` is
    // points[0].
    std::vector<int> face{count};
    for (int i = count - 1; i >= 0; --i) face.push_back(i);

    EXPECT_EQ(KD_Rank_Polygon(count, points.data()), rank);
    EXPECT_EQ(KD_Rank_Polygon(count, wide.data()), rank);
    EXPECT_EQ(KD_Rank_Polygon(reversed.data(), face.data(), face.data() + face.size()), rank);
  }
}

// A polygon at one depth is ranked in the plane; through a face it is ranked in space. Small grids make the repeated
// points, straight runs and reversals that the ranking turns on.
TEST(Polygon_Rank, AtOneDepthIsTheSameInThePlaneAsInSpace) {
  std::mt19937 engine(11);
  // Both 0 and `most` can come up, so pick(2 * grid) - grid runs from -grid to grid.
  const auto pick = [&](int most) { return static_cast<int>(engine() % static_cast<unsigned>(most + 1)); };
  const float depths[] = {0, -0.0f, 3.25f, -1e30f};
  for (int trial = 0; trial < 20000; ++trial) {
    // Every third trial has a grid of 1 to 3. A grid of 1 has only 9 places, so 10 or more points
    // must repeat.
    const int count = 4 + pick(8), grid = 1 + pick(trial % 3 == 0 ? 2 : 9);
    // At 1e18 differences reach 2e19, whose product 4e38 no longer fits a float. At 0.37 the
    // coordinates are rounded.
    const float scale = trial % 5 == 0 ? 1e18f : trial % 7 == 0 ? 0.37f : 1;
    std::vector<KT_Point> points;
    for (int i = 0; i < count; ++i) {
      points.emplace_back(static_cast<float>(pick(2 * grid) - grid) * scale,
                          static_cast<float>(pick(2 * grid) - grid) * scale, depths[trial % 4]);
    }
    std::vector<int> face{count};
    for (int i = 0; i < count; ++i) face.push_back(i);
    ASSERT_EQ(KD_Rank_Polygon(count, points.data()),
              KD_Rank_Polygon(points.data(), face.data(), face.data() + face.size()))
        << trial;
  }
}

}  // namespace
}  // namespace korvo::test
