/*
 * Checks the contour set itself: who owns its points, which two axes it projects on, which points
 * it contains, and how raw contours are tidied. A set made with `false` borrows the caller's array
 * and one made with `true` copies it; comparing addresses tells the two apart. Copied handles are
 * separated from their source by `make_writable`, so the tests call it before they look at the
 * copy. Containment is compared with the winding number, and the cleanup tests write points as
 * letters to keep contours readable.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <korvo/polygon/contour_set.h>

#include "shapes.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

constexpr KT_Point unit_square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Indices of the two coordinates that are kept, with x as 0, y as 1 and z as 2.
constexpr KT_Projection_Axes xy{0, 1};
constexpr KT_Projection_Axes xz{0, 2};
constexpr KT_Projection_Axes yz{1, 2};

TEST(ContourSet, ACopyOfABorrowingSetSharesThePointsAndOutlivesItsSource) {
  KT_Contour_Set source(4, unit_square, false);
  source.make_writable()->set_fill_rule(KT_Fill_Rule::Contour_By_Contour);
  KT_Contour_Set copy = source;
  // Separates the copy from its source. It gets counts of its own but goes on borrowing the same
  // points, and it does not take over the fill rule set above.
  copy.make_writable();
  EXPECT_NE(copy->counts(), source->counts());
  // Drops the source, so the checks below would fail if the copy still leaned on its data. The
  // borrowed array itself lives on.
  source = {};

  EXPECT_EQ(copy->points(), unit_square);
  EXPECT_EQ(copy->points_d(), nullptr);
  EXPECT_FALSE(copy->owns_arrays());
  EXPECT_EQ(copy->fill_rule(), KT_Fill_Rule::Even_Odd);
  EXPECT_EQ(rings_of(*copy.data()), Rings{rectangle(0, 0, 1, 1)});
}

TEST(ContourSet, ACopyOfAnOwningSetIsDeep) {
  const Rings rings{rectangle(0, 0, 9, 9), rectangle(1, 1, 2, 2)};
  const KT_Contour_Set source = make_set<KT_Point_D>(rings);
  KT_Contour_Set copy = source;
  copy.make_writable();

  EXPECT_TRUE(copy->owns_arrays());
  EXPECT_NE(copy->points_d(), source->points_d());
  EXPECT_NE(copy->counts(), source->counts());
  EXPECT_EQ(copy->total_points(), 8);
  EXPECT_EQ(rings_of(*copy.data()), rings);
}

TEST(ContourSet, WritingToABorrowingSetLeavesTheLendersPointsAlone) {
  KT_Contour_Set_Data set(4, unit_square, false);
  // Asking for writable points makes the set take its own copy first; the lender's array is
  // constant and must not be written.
  set.writable_points()[2].z = 7;
  EXPECT_EQ(set.points()[2], KT_Point(1, 1, 7));
  EXPECT_EQ(unit_square[2].z, 0);
}

TEST(ContourSet, CountsOfZeroOrLessHoldNoPoints) {
  for (const int count : {0, -3}) {
    const KT_Contour_Set set(count, unit_square, true);
    EXPECT_EQ(set->contour_count(), 0);
    EXPECT_EQ(set->total_points(), 0);
    EXPECT_FALSE(set->point_inside(KT_Point(0.5f, 0.5f, 0)));
  }

  // Only the count of 4 takes points from the array. The negative counts must not move the reading
  // position, or the square would be read from the wrong place.
  const int counts[] = {-2, 0, 4, -1};
  const KT_Contour_Set set(4, counts, unit_square, true);
  EXPECT_EQ(set->total_points(), 4);
  EXPECT_TRUE(set->point_inside(KT_Point(0.5f, 0.5f, 0)));
  EXPECT_EQ(KD_Intersect_Contour_Sets(set, set)->total_points(), 4);
}

TEST(ContourSet, TheHandleIsEmptyWhenMemoryRunsOut) {
  Counting_Heap heap;
  // A copying set takes three allocations: the set, its counts and its points. Each of them fails
  // once here, and whatever was allocated before it must be freed again.
  for (const int allowed : {0, 1, 2}) {
    heap.fail_after(allowed);
    EXPECT_FALSE(KT_Contour_Set(4, unit_square, true));
    EXPECT_EQ(heap.live_blocks(), 0);
  }
}

TEST(ProjectionAxes, ANormalDropsItsLongestAxis) {
  const std::pair<KT_Vector, KT_Projection_Axes> cases[] = {
      {{0, 0, 1}, xy}, {{0, 0, -1}, xy}, {{-1, 0, 0}, yz}, {{0, -2, 1}, xz},
      {{1, 1, 1}, xy}, {{1, 0, 1}, xy},  {{1, 1, 0}, xz},  {{0, 0, 0}, xy},
  };
  for (const auto& [normal, axes] : cases) {
    KT_Contour_Set_Data set(4, unit_square, false);
    set.force_projection(normal);
    EXPECT_EQ(set.projection_axes(), axes) << normal.x << ' ' << normal.y << ' ' << normal.z;
  }
}

TEST(ProjectionAxes, AreChosenFromThePoints) {
  const struct {
    const char* name;
    std::vector<KT_Point> points;
    KT_Projection_Axes axes;
  } cases[] = {
      {"z = 5", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}}, xy},
      {"x = 0", {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, yz},
      {"steep slope", {{0, 0, 0}, {4, 0, 0}, {4, 1, 3}, {0, 1, 3}}, xz},
      {"bow tie without net area", {{0, 2, 0}, {1, 2, 1}, {1, 2, 0}, {0, 2, 1}}, xz},
      {"one line", {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}}, xy},
      {"one point", {{1, 2, 3}}, xy},
      {"far along z", {{0.1f, 0, 1e9f}, {3.7f, 0.3f, 1e9f}, {2.9f, 1.1f, 1e9f}, {1.3f, 2, 1e9f}, {0.7f, 1, 1e9f}}, xy},
  };
  for (const auto& [name, points, axes] : cases) {
    const KT_Contour_Set_Data set(static_cast<int>(points.size()), points.data(), false);
    EXPECT_EQ(set.projection_axes(), axes) << name;
  }
}

// Half-way between whole points the query is often level with vertices and with horizontal runs.
TEST(PointInside, AgreesWithTheWindingNumberInEitherPrecision) {
  Random random(1);
  for (int round = 0; round < 300; ++round) {
    const Rings rings{random_grid_ring(random, 9, 5), random_grid_ring(random, random.between(1, 6), 5)};
    const auto rule = static_cast<KT_Fill_Rule>(round % 3);
    // The precision changes every round and the rule runs through three values, so six rounds
    // cover each combination once.
    const KT_Contour_Set set = round % 2 ? make_set<KT_Point>(rings, rule) : make_set<KT_Point_D>(rings, rule);
    for (int half_y = -1; half_y < 12; ++half_y) {
      const double y = half_y / 2.0;
      for (int half_x = -1; half_x < 12; ++half_x) {
        const double x = half_x / 2.0;
        // On an edge the winding number is not defined, so such points are left out.
        if (distance_to_edges(rings, {x, y}) < 1e-3) continue;
        const KT_Point_D point(x, y, 3);
        ASSERT_EQ(set->point_inside(point), inside(rings, {x, y}, rule)) << describe(rings) << x << ' ' << y;
        // Halves are exact in float, so a query in the other precision must get the same answer.
        ASSERT_EQ(set->point_inside(KT_Point(point)), set->point_inside(point));
      }
    }
  }
}

TEST(PointInside, UsesXAndYWhateverTheAxesAndIsStrictOnTheBoundary) {
  KT_Contour_Set_Data set(4, unit_square, false);
  // In y and z the square is only a line. A query that followed the projection would find nothing
  // inside.
  set.force_projection(KT_Vector(1, 0, 0));
  EXPECT_TRUE(set.point_inside(KT_Point(0.5f, 0.5f, 9)));
  EXPECT_TRUE(set.point_inside(KT_Point(1, 0.5f, 0)));
  EXPECT_FALSE(set.point_inside(KT_Point(0, 0.5f, 0)));
  EXPECT_FALSE(set.point_inside(KT_Point(0.5f, 0, 0)));
  EXPECT_FALSE(set.point_inside(KT_Point(0.5f, 1, 0)));
}

// Each letter stands for a point, and the points differ only in z.
template <class Point>
std::vector<std::string> cleaned(const std::vector<std::string>& contours) {
  std::vector<int> counts;
  std::vector<Point> points;
  for (const std::string& contour : contours) {
    counts.push_back(static_cast<int>(contour.size()));
    // Equal x and y force the cleanup to compare z too; otherwise all letters would count as one
    // point.
    for (const char letter : contour) points.emplace_back(1, 2, letter);
  }
  cleanup_contour_set(static_cast<int>(counts.size()), counts.data(), points.data());

  std::vector<std::string> result;
  // One iterator runs through all contours without a jump, so a gap left between them would shift
  // the letters that follow.
  auto point = points.begin();
  for (const int count : counts) {
    result.emplace_back();
    for (int i = 0; i < count; ++i) result.back() += static_cast<char>(to_int(point++->z));
  }
  return result;
}

TEST(Cleanup, RemovesRepeatsAndSpikesAndClosesTheGaps) {
  const std::vector<std::string> contours{"ABCDA",   "AABBCC", "ABCBD", "AB",     "A",  "",
                                          "ABCDCBE", "XABCA",  "ABCAX", "ABCBAA", "EFG"};
  // Going there and back is a spike: "ABCBD" loses C and one B, and "ABCDCBE" shrinks step by step
  // to "ABE". Spikes also count across the ends, so "XABCA" loses X. What keeps fewer than three
  // points becomes empty, but its count stays in the list as 0.
  const auto expected = ElementsAre("ABCD", "ABC", "ABD", "", "", "", "ABE", "ABC", "ABC", "", "EFG");
  EXPECT_THAT(cleaned<KT_Point>(contours), expected);
  EXPECT_THAT(cleaned<KT_Point_D>(contours), expected);
}

}  // namespace
}  // namespace korvo::test
