// Boolean operations on shapes whose results are worked out by hand.

#include <limits>
#include <new>
#include <span>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <korvo/polygon/contour_set.h>

#include "shapes.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using Operation = KT_Contour_Operation;
using Points = std::vector<KT_Point>;

// Leaving out `b` passes an empty handle, which is how the self-union is asked for.
KT_Contour_Set processed(const KT_Contour_Set& a, Operation operation, const KT_Contour_Set& b = {}) {
  return KT_Contour_Set(a->process(operation, b.data()));
}

// Runs the operation in both precisions and returns the float result. The comparison is exact, so
// inputs must be chosen such that rounding gives the same points in float and in double.
Rings rings_from(const Rings& a, Operation operation, const Rings& b) {
  Rings result = rings_of(*processed(make_set(a), operation, make_set(b)).data());
  EXPECT_EQ(rings_of(*processed(make_set<KT_Point_D>(a), operation, make_set<KT_Point_D>(b)).data()), result);
  return result;
}

// `true` makes the set take its own copy of the points. Callers pass temporaries, and a borrowing
// set would be left pointing at freed memory.
KT_Contour_Set set_of(const Points& points) {
  return {static_cast<int>(points.size()), points.data(), true};
}

// Reads the float array, so it suits only sets of `KT_Point`.
Points points_of(const KT_Contour_Set& set) {
  return {set->points(), set->points() + set->total_points()};
}

const Rings square{rectangle(0, 0, 4, 4)};

// A contour starts at the end of the first kept edge of the second operand, and follows that edge's direction.
TEST(Boolean, SquaresOverlappingInACorner) {
  // The first edge of `other` runs from (2, 2) to (6, 2) and is cut at (4, 2). The intersection
  // keeps the part that ends at (4, 2) and starts there; the union keeps the part that ends at (6,
  // 2).
  const Rings other{rectangle(2, 2, 6, 6)};
  EXPECT_EQ(rings_from(square, Operation::Intersection, other), (Rings{{{4, 2}, {4, 4}, {2, 4}, {2, 2}}}));
  EXPECT_EQ(rings_from(square, Operation::Union, other),
            (Rings{{{6, 2}, {6, 6}, {2, 6}, {2, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 2}}}));
  EXPECT_EQ(rings_from(square, Operation::This_Minus_Other, other),
            (Rings{{{4, 2}, {4, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 2}}}));
  EXPECT_EQ(rings_from(square, Operation::Other_Minus_This, other),
            (Rings{{{6, 2}, {6, 6}, {2, 6}, {2, 4}, {4, 4}, {4, 2}}}));
}

TEST(Boolean, SquaresSharingAnEdge) {
  const Rings other{rectangle(4, 0, 8, 4)};
  // The common side x = 4 disappears, yet its ends (4, 4) and (4, 0) stay as vertices although the
  // outline runs straight through them.
  EXPECT_EQ(rings_from(square, Operation::Union, other), (Rings{{{8, 0}, {8, 4}, {4, 4}, {0, 4}, {0, 0}, {4, 0}}}));
  EXPECT_EQ(rings_from(square, Operation::Intersection, other), Rings{});
}

TEST(Boolean, IdenticalSquares) {
  // Coinciding edges are traced once. The trace starts at (4, 0), the end of the square's first
  // edge.
  const Rings traced{{{4, 0}, {4, 4}, {0, 4}, {0, 0}}};
  EXPECT_EQ(rings_from(square, Operation::Intersection, square), traced);
  EXPECT_EQ(rings_from(square, Operation::Union, square), traced);
  EXPECT_EQ(rings_from(square, Operation::This_Minus_Other, square), Rings{});
  EXPECT_EQ(rings_from(square, Operation::Other_Minus_This, square), Rings{});
}

TEST(Boolean, NestedSquares) {
  const Rings other{rectangle(1, 1, 2, 2)};
  const Ring outer{{4, 0}, {4, 4}, {0, 4}, {0, 0}};
  const Ring inner{{2, 1}, {2, 2}, {1, 2}, {1, 1}};
  EXPECT_EQ(rings_from(square, Operation::Union, other), Rings{outer});
  EXPECT_EQ(rings_from(square, Operation::Intersection, other), Rings{inner});
  // Edges of the second operand start contours first, so the hole comes before the outline. Both
  // turn the same way: the hole shows in the even-odd count, not in its direction.
  EXPECT_EQ(rings_from(square, Operation::This_Minus_Other, other), (Rings{inner, outer}));
}

TEST(Boolean, RepeatedPointsAndContoursWithoutAreaAreIgnored) {
  // One contour with a doubled corner and an explicit closing point, then contours of two, zero
  // and one points. The repeats also move the start of the trace: the same square without them
  // starts at (2, 1) in NestedSquares, here at (2, 2).
  const Rings untidy{{{1, 1}, {2, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}, {{3, 1}, {3, 3}}, {}, {{3, 3}}};
  EXPECT_EQ(rings_from(square, Operation::Intersection, untidy), (Rings{{{2, 2}, {1, 2}, {1, 1}, {2, 1}}}));
}

// Such a contour crosses the others, and kept in, it would leave no result that can be traced.
TEST(Boolean, ContoursThatAreNotFiniteAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Rings other{rectangle(2, 2, 6, 6)};
  // Each contour has one vertex that is not finite, while its other edge runs right across the
  // square, at y = 1 or y = 3. Dropping only the bad vertex would still leave that edge in the
  // way.
  const Rings spoilt{{{-1, 1}, {9, 1}, {nan, 3}}, {{-1, 3}, {9, 3}, {5, std::numeric_limits<double>::infinity()}}};
  for (const Operation operation : {Operation::Intersection, Operation::Union, Operation::This_Minus_Other,
                                    Operation::Other_Minus_This, Operation::Lines_Inside, Operation::Lines_Outside}) {
    // The spoilt contours are added to both operands. Under the line operations those in the
    // second operand are lines, and they must vanish as well.
    EXPECT_EQ(rings_from(joined(square, spoilt), operation, joined(other, spoilt)),
              rings_from(square, operation, other))
        << static_cast<int>(operation);
  }
}

TEST(Boolean, CrossingsTakeTheirDepthFromTheSecondOperand) {
  // The depth is 10 at (2, 2) and 30 at (6, 2), so the crossing half-way, at (4, 2), gets 20.
  // Likewise (2, 4) lies between 50 and 10 and gets 30. The corner (4, 4) is no crossing and keeps
  // the square's own 0.
  const KT_Contour_Set slope = set_of({{2, 2, 10}, {6, 2, 30}, {6, 6, 70}, {2, 6, 50}});
  EXPECT_EQ(points_of(KD_Intersect_Contour_Sets(make_set(square), slope)),
            (Points{{4, 2, 20}, {4, 4, 0}, {2, 4, 30}, {2, 2, 10}}));
}

TEST(Boolean, ACrossingNextToAnInputVertexIsThatVertex) {
  // About four float steps beyond 4. The tip crosses the side x = 4 twice, both times within some
  // 0.000002 of itself, so both crossings become the tip and the triangle comes back uncut.
  const float beyond = 4.000002f;
  const KT_Contour_Set poking = set_of({{1, 1, 0}, {beyond, 2, 0}, {1, 3, 0}});
  EXPECT_EQ(points_of(KD_Intersect_Contour_Sets(make_set(square), poking)),
            (Points{{beyond, 2, 0}, {1, 3, 0}, {1, 1, 0}}));
}

TEST(Boolean, WorksInTheAxesOfTheFirstOperand) {
  // The wall lies in the plane x = 9, so the work is done in y and z. The line leaves the wall at
  // y = 4, half-way, where its own x is 4; that it never meets the plane x = 9 within the wall
  // does not matter.
  const KT_Contour_Set wall = set_of({{9, 0, 0}, {9, 4, 0}, {9, 4, 4}, {9, 0, 4}});
  EXPECT_EQ(points_of(processed(wall, Operation::Lines_Inside, set_of({{0, 2, 1}, {8, 6, 1}}))),
            (Points{{0, 2, 1}, {4, 4, 1}}));
  // A single point comes back as a piece of two equal points.
  EXPECT_EQ(points_of(processed(wall, Operation::Lines_Inside, set_of({{0, 2, 1}}))), (Points{{0, 2, 1}, {0, 2, 1}}));
}

TEST(BooleanShortcuts, EmptyOperandsAndFixedResults) {
  const KT_Contour_Set full = make_set(square, KT_Fill_Rule::Self_Union);
  const KT_Contour_Set other = make_set({rectangle(1, 1, 2, 2), {}}, KT_Fill_Rule::Contour_By_Contour);
  // No contours at all, as opposed to `no_points`, which has one contour without points. The table
  // expects different fill rules for the two.
  const KT_Contour_Set no_contours = make_set({});
  const KT_Contour_Set no_points = make_set(Rings(1));

  // For operations 0 to 8: '-' is the empty set, a digit a deep copy of `copied` with that fill rule.
  const struct {
    // References, so that the table compares with the very sets that were passed in and the check
    // on `points()` means something.
    const KT_Contour_Set &a, &b, &copied;
    const char* results;
  } cases[] = {{full, no_contours, full, "-11------"},
               {no_contours, other, other, "-2-2-2---"},
               {no_points, other, other, "-0-0-0-0-"},
               {full, other, other, "      -0-"}};
  for (const auto& [a, b, copied, results] : cases) {
    for (int code = 0; code <= 8; ++code) {
      if (results[code] == ' ') continue;
      SCOPED_TRACE(testing::Message() << results << ", operation " << code);
      const KT_Contour_Set result = processed(a, code, b);
      if (results[code] == '-') {
        EXPECT_EQ(result->contour_count(), 0);
      } else {
        EXPECT_EQ(rings_of(*result.data()), rings_of(*copied.data()));
        // Different addresses with equal rings prove that the points were copied and not shared.
        EXPECT_NE(result->points(), copied->points());
        EXPECT_EQ(static_cast<int>(result->fill_rule()), results[code] - '0');
      }
    }
  }
}

TEST(BooleanShortcuts, MixedPrecisionsGiveNull) {
  EXPECT_FALSE(KD_Intersect_Contour_Sets(make_set(square), make_set<KT_Point_D>(square)));
  // Copying the second operand needs no geometry from the first, yet the precisions must still
  // agree.
  EXPECT_FALSE(processed(make_set<KT_Point_D>(square), Operation::Copy_Other, make_set(square)));
}

TEST(SelfUnion, TracesOnlyWhereContoursCoverOneAnother) {
  const Rings overlapping{rectangle(0, 0, 4, 4), rectangle(2, 2, 6, 6)};
  // These come back starting at (0, 0), as they went in. A traced square would start at the end of
  // its first edge, as the doubled square below does.
  const Rings apart{rectangle(0, 0, 1, 1), rectangle(2, 2, 3, 3)};
  const struct {
    Rings rings;
    KT_Fill_Rule rule;
    Rings expected;
  } cases[] = {
      {overlapping, KT_Fill_Rule::Self_Union, {{{6, 2}, {6, 6}, {2, 6}, {2, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 2}}}},
      {overlapping, KT_Fill_Rule::Even_Odd, overlapping},
      {apart, KT_Fill_Rule::Self_Union, apart},
      {{square[0], square[0]}, KT_Fill_Rule::Self_Union, {{{4, 0}, {4, 4}, {0, 4}, {0, 0}}}},
  };
  for (const auto& [rings, rule, expected] : cases) {
    const KT_Contour_Set result = processed(make_set(rings, rule), Operation::Union);
    EXPECT_EQ(rings_of(*result.data()), expected) << describe(rings);
    // The rule is the same for sets that were traced and for those returned as they were.
    EXPECT_EQ(result->fill_rule(), KT_Fill_Rule::Even_Odd);
  }
}

// Edges this short are too nearly parallel by the absolute bound on the determinant, so the first trace cannot cut
// their crossings, and at first gives nothing or no outline. Judged by the angle alone, they are cut.
TEST(Boolean, SetsTooSmallForTheAbsoluteToleranceAreCombinedAfterAll) {
  const struct {
    Ring a, b;
  } cases[] = {
      {rectangle(0, 0, 0x4p-14, 0x4p-14), rectangle(0x3p-14, 0x1p-14, 0x5p-14, 0x3p-14)},
      {{{0x1.d258dcp-34, 0x1.5a4d76p-32}, {0x1.fcfa54p-31, 0x1.b0777cp-33}, {0x1.637cc4p-30, 0x1.88d998p-31}},
       {{0x1.1cc128p-30, 0x1.8021bp-31}, {0x1.0cccecp-31, 0x1.1ef422p-30}, {0x1.3f8e5cp-30, 0x1.e9afcap-32}}},
      {{{0x1.552ce8p-31, 0x1.43a264p-29}, {0x1.821e04p-31, 0x1.8c740ap-34}, {0x1.1b63dp-29, 0x1.18b8dcp-30}},
       {{0x1.7c8822p-30, 0x1.528744p-34}, {0x1.47b05p-32, 0x1.dbff52p-30}, {0x1.124374p-29, 0x1.d975c6p-30}}},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(describe({a, b}));
    // The callback gets the winding number of each ring, and an odd number in either one counts as
    // covered.
    const double area = area_where({a}, {b}, [](int in_a, int in_b) { return in_a % 2 != 0 || in_b % 2 != 0; });
    const KT_Contour_Set united = processed(make_set({a}), Operation::Union, make_set({b}));
    // The tolerance is relative to the area. With a fixed one, an empty result would pass, since
    // the areas themselves are tiny.
    EXPECT_NEAR(area_of(rings_of(*united.data())), area, 1e-6 * area);

    // Here both rings are contours of one set, so their winding numbers add up. Where rings that
    // turn opposite ways overlap, 1 and -1 make 0 and the overlap is not covered.
    const double wound = area_where({a}, {b}, [](int in_a, int in_b) { return in_a + in_b != 0; });
    const KT_Contour_Set self_united = processed(make_set({a, b}, KT_Fill_Rule::Self_Union), Operation::Union);
    EXPECT_NEAR(area_of(rings_of(*self_united.data())), wound, 1e-6 * wound);
    EXPECT_EQ(self_united->fill_rule(), KT_Fill_Rule::Even_Odd);
  }
}

TEST(Lines, AreCutIntoPiecesInsideAndOutside) {
  const struct {
    const char* name;
    Rings lines, inside, outside;
  } cases[] = {
      {"through", {{{-2, 1}, {2, 1}, {2, 9}}}, {{{0, 1}, {2, 1}, {2, 4}}}, {{{-2, 1}, {0, 1}}, {{2, 4}, {2, 9}}}},
      {"along the boundary", {{{2, 0}, {6, 0}}}, {{{2, 0}, {4, 0}}}, {{{2, 0}, {4, 0}, {6, 0}}}},
      {"explicitly closed", {{{1, 1}, {3, 1}, {3, 3}, {1, 1}}}, {{{3, 1}, {3, 3}, {1, 1}, {3, 1}}}, {}},
      {"single points", {{{1, 1}}, {{7, 7}, {7, 7}}}, {{{1, 1}, {1, 1}}}, {{{7, 7}, {7, 7}}}},
  };
  for (const auto& [name, lines, inside, outside] : cases) {
    EXPECT_EQ(rings_from(square, Operation::Lines_Inside, lines), inside) << name;
    EXPECT_EQ(rings_from(square, Operation::Lines_Outside, lines), outside) << name;
  }
}

TEST(Lines, KeepTheirOwnDepth) {
  const auto clipped = [](const Points& line) {
    return points_of(processed(make_set(square), Operation::Lines_Inside, set_of(line)));
  };
  // The ends agree in x and y but not in depth, so the line counts as open and keeps its start at
  // (1, 1, 0).
  const Points spiral{{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 1, 7}};
  EXPECT_EQ(clipped(spiral), spiral);
  // The depth rises by 1 for each unit of x, which gives 12 where the line enters at x = 0 and 16
  // where it leaves at x = 4.
  EXPECT_EQ(clipped({{-2, 0, 10}, {6, 0, 18}}), (Points{{0, 0, 12}, {4, 0, 16}}));

  // The way back from the last point to the first would cross the middle edge, at another depth.
  EXPECT_THAT(
      clipped({{1, 1, 0}, {3, 1, 8}, {1, 3, 8}, {3, 3, 0}}),
      ElementsAre(KT_Point(1, 1, 0), KT_Point(3, 1, 8), KT_Point(2, 2, 8), KT_Point(1, 3, 8), KT_Point(3, 3, 0)));
}

// Large enough to keep its index between operations.
Points circle_of_points() {
  // The fixed seed gives the same 200 points on each call.
  Random random(1);
  return points_of(make_set({random_star(random, 200, {0, 0}, 9, 10)}));
}

TEST(KeptIndex, FollowsChangesToThePointsAndTheAxes) {
  const KT_Contour_Set probe = make_set({rectangle(1, 1, 2, 2)});
  // The probe lies well within the ring of radius 9 to 10 around the origin. Each call also leaves
  // behind an index for the next change to make stale.
  const auto covers_probe = [&](const KT_Contour_Set& region) {
    return KD_Intersect_Contour_Sets(region, probe)->contour_count() == 1;
  };

  Points points = circle_of_points();
  // The set only borrows the points, so the loop below changes them without the set being told.
  // The next operation must notice by itself.
  KT_Contour_Set region(200, points.data(), false);
  EXPECT_TRUE(covers_probe(region));
  for (KT_Point& point : points) point.x += 100;
  EXPECT_FALSE(covers_probe(region));

  // From here the set owns a copy of the moved points, and changes reach it through its own
  // methods.
  region = set_of(points);
  EXPECT_FALSE(covers_probe(region));
  for (KT_Point& point : std::span(region.make_writable()->writable_points(), 200)) point.x -= 100;
  EXPECT_TRUE(covers_probe(region));
  region.make_writable()->force_projection(KT_Vector(1, 0, 0));
  // Seen along x the flat ring is a mere line, so it covers nothing, although no point has
  // changed.
  EXPECT_FALSE(covers_probe(region));
}

TEST(BooleanMemory, ClippingATriangleAllocatesOnlyTheResult) {
  const KT_Contour_Set region = set_of(circle_of_points());
  // Only the tip at (8, 0) is inside the ring, so the triangle meets just a small part of its
  // outline.
  const KT_Contour_Set triangle = set_of({{8, 0, 0}, {12, 0, 0}, {12, 1, 0}});
  // The first run is thrown away. It builds what is kept between operations, so that the count
  // below covers the second run alone.
  KD_Intersect_Contour_Sets(region, triangle);

  const Counting_Heap heap;
  EXPECT_GT(KD_Intersect_Contour_Sets(region, triangle)->contour_count(), 0);
  EXPECT_EQ(heap.allocations, 3);  // The set, its counts and its points.
}

TEST(BooleanMemory, RunningOutLeaksNothingAndLeavesTheOperandsUsable) {
  Random random(2);
  const Rings a = random_tangle(random, 3, 20);
  const Rings b = random_tangle(random, 3, 20);
  // Worked out before the heap is watched, as are `a` and `b`; they stay alive throughout and yet
  // do not appear in `live_blocks()`.
  const Rings expected = rings_of(*KD_Intersect_Contour_Sets(make_set(a), make_set(b)).data());

  Counting_Heap heap;
  bool failed = true;
  // Each round lets one more allocation succeed, so the failure moves through the operation step
  // by step until a round gets by without one.
  for (int allowed = 0; failed; ++allowed) {
    {
      // New sets in each round, so that nothing kept by an earlier operation spares an allocation.
      // The inner scope destroys them before the blocks are counted.
      const KT_Contour_Set first = make_set(a);
      const KT_Contour_Set second = make_set(b);
      heap.fail_after(allowed);
      try {
        KD_Intersect_Contour_Sets(first, second);
        failed = false;
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      // Must come before the check, which allocates too. The check then shows that the failed
      // operation left both operands intact.
      heap.stop_failing();
      ASSERT_EQ(rings_of(*KD_Intersect_Contour_Sets(first, second).data()), expected);
    }
    ASSERT_EQ(heap.live_blocks(), 0);
  }
}

}  // namespace
}  // namespace korvo::test
