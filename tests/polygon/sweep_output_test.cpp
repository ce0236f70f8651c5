// The order, sources and shortcuts of triangulate and polygonize, worked out by hand.
#include <gmock/gmock.h>

#include "pieces.h"
#include "shapes.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using All_Sources = std::vector<Sources>;

// Pins triangulate and polygonize to exact lists of vertex numbers, so a changed order of output
// fails even where the covered area stays right. Rings become a set through make_set, and
// triangles_of or polygons_of collects what the set delivers. Sources count vertices through all
// contours of a set, and negative sources stand for crossings that are no vertex of the input.
// Where the exact pieces matter less, the tests compare the summed area instead.
const Ring hexagon{{1, 0}, {3, 0}, {4, 2}, {3, 4}, {1, 4}, {0, 2}};
// The edges 0-1 and 2-3 cross at (2.5, 2.5), which the expected lists call -1.
const Ring bow_tie{{0, 0}, {4, 4}, {1, 6}, {4, -1}};

TEST(Triangulate, Cuts_A_Convex_Contour_As_A_Strip) {
  // The strip closes in from both ends: edge 0-1 joins 5, then the cut moves to 1-5, 2-5 and 2-4.
  // A contour of n vertices gives n - 2 triangles, so four here and three for the first five
  // vertices below.
  EXPECT_EQ(triangles_of(make_set({hexagon})).sources, (All_Sources{{0, 1, 5}, {1, 2, 5}, {5, 2, 4}, {2, 3, 4}}));
  EXPECT_EQ(triangles_of(make_set({{hexagon.begin(), hexagon.begin() + 5}})).sources,
            (All_Sources{{0, 1, 4}, {1, 2, 4}, {4, 2, 3}}));
  // A lone contour of three vertices is delivered as it stands, even when they lie on one line.
  EXPECT_EQ(triangles_of(make_set({{{0, 0}, {1, 1}, {2, 2}}})).sources, (All_Sources{{0, 1, 2}}));
}

// A split is a reflex vertex whose two edges both go up, such as (2, 1) in the first case; at a
// merge both go down, as at (2, 2) in the second. The triangles do not share one direction: in the
// split case {3, 2, 0} turns clockwise and {1, 2, 0} counter-clockwise, so callers can't rely on
// it.
TEST(Triangulate, Delivers_Triangles_As_The_Sweep_Completes_Them) {
  const struct {
    Ring ring;
    All_Sources triangles;
  } cases[] = {
      {{{2, 0}, {4, 4}, {2, 1}, {0, 3}}, {{3, 2, 0}, {1, 2, 0}}},  // A split.
      {{{2, 4}, {0, 0}, {2, 2}, {4, 1}}, {{0, 2, 1}, {0, 2, 3}}},  // A merge.
      {bow_tie, {{-1, 0, 3}, {2, 1, -1}}},
      // Vertex 1 lies on a straight stretch, and is cut off with a triangle of no area.
      {{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {0, 4}, {5, 5}}, {{2, 1, 0}, {3, 2, 0}, {5, 4, 3}, {5, 3, 0}}},
  };
  for (const auto& [ring, triangles] : cases) {
    EXPECT_EQ(triangles_of(make_set({ring})).sources, triangles) << describe({ring});
    EXPECT_EQ(triangles_of<KT_Point_D>(make_set<KT_Point_D>({ring})).sources, triangles);
    // With a limit of three, polygonize has to deliver the very triangles of triangulate, in the
    // same order.
    EXPECT_EQ(polygons_of(make_set({ring}), 3).sources, triangles);
  }
}

TEST(Triangulate, Works_In_The_Sets_Axes_And_Interpolates_The_Third) {
  // A bow-tie in the plane x = z / 4.
  const KT_Point points[] = {{0, 0, 0}, {1, 4, 4}, {1, 0, 4}, {0, 4, 0}};
  KT_Contour_Set_Data set(4, points, false);
  // Looking along x leaves y and z as the sweep's axes. There the edges cross at y = 2, z = 2, and
  // x has to be interpolated: 2 / 4 = 0.5. Both triangles use that point, hence two of the six
  // corners.
  set.force_projection(KT_Vector(1, 0, 0));
  std::vector<KT_Point> corners;
  // The callback captures nothing, so the vector has to travel through the data pointer.
  set.triangulate(
      [](const KT_Point* a, const KT_Point* b, const KT_Point* c, void* data) {
        for (const KT_Point* corner : {a, b, c}) static_cast<std::vector<KT_Point>*>(data)->push_back(*corner);
      },
      &corners);
  EXPECT_EQ(std::ranges::count(corners, KT_Point(0.5f, 2, 2)), 2);
  EXPECT_EQ(corners.size(), 6u);
}

TEST(Triangulate, Delivers_Nothing_Without_An_Area_Or_In_The_Other_Precision) {
  // These are no contour, a contour of two vertices, an empty one beside such a contour, and a
  // sliver with an area of 2.5e-7 beside a single point. The second contour matters in the last
  // case, because a lone triangle would pass unswept.
  const Rings nothing[] = {{}, {{{0, 0}, {1, 1}}}, {{}, {{0, 0}, {1, 1}}}, {{{0, 0}, {3, 5e-7}, {1, 0}}, {{1, 1}}}};
  for (const Rings& rings : nothing) {
    EXPECT_THAT(triangles_of(make_set(rings)).rings, IsEmpty()) << describe(rings);
    EXPECT_THAT(polygons_of(make_set(rings), 0).rings, IsEmpty()) << describe(rings);
  }
  EXPECT_THAT(triangles_of<KT_Point_D>(make_set<KT_Point>({hexagon})).rings, IsEmpty());
  EXPECT_THAT(polygons_of<KT_Point>(make_set<KT_Point_D>({hexagon}), 0).rings, IsEmpty());
}

TEST(Triangulate, Small_Sets_Need_No_Heap_And_Large_Ones_Leak_Nothing_When_It_Fails) {
  Random random(1);
  // Both sets are built before the counting starts, so only the allocations of the cutting itself
  // are counted.
  const KT_Contour_Set star = make_set({random_star(random, 64, {0, 0}, 2, 9)});
  const KT_Contour_Set holes = make_set(grid_of_holes(20));
  const auto ignore = [](const KT_Point*, const KT_Point*, const KT_Point*, void*) {};

  Counting_Heap heap;
  star->triangulate(ignore, nullptr);
  star->polygonize([](int, const KT_Point*, void*) {}, nullptr, 0);
  EXPECT_EQ(heap.allocations, 0);
  // One allocation is granted and the next one throws, so the block already handed out has to be
  // released while the exception passes through.
  heap.fail_after(1);
  EXPECT_THROW(holes->triangulate(ignore, nullptr), std::bad_alloc);
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Polygonize, Passes_A_Convex_Contour_Within_The_Limit_Unchanged) {
  const Ring clockwise(hexagon.rbegin(), hexagon.rend());
  // The limits -1, 0 and 2 are too small for a polygon and act as no limit; 6 just fits the
  // hexagon. Its clockwise direction and its first vertex are kept too.
  for (const int limit : {-1, 0, 2, 6}) {
    const Pieces pieces = polygons_of(make_set({clockwise}), limit);
    EXPECT_THAT(pieces.rings, ElementsAre(clockwise));
    EXPECT_EQ(pieces.sources, (All_Sources{{0, 1, 2, 3, 4, 5}}));
  }
}

TEST(Polygonize, Cuts_Counter_Clockwise_Pieces_From_The_Top_Down) {
  const Ring convex{{3, 0}, {5, 2}, {5, 4}, {3, 5}, {0, 3}, {1, 1}};
  // A diagonal adds two corners to the total, so six vertices give 4 + 4 or 5 + 3. The first piece
  // starts at vertex 3, the highest, and is filled up to the limit before the next one begins.
  EXPECT_EQ(polygons_of(make_set({convex}), 4).sources, (All_Sources{{3, 4, 1, 2}, {4, 5, 0, 1}}));
  EXPECT_EQ(polygons_of(make_set({convex}), 5).sources, (All_Sources{{3, 4, 5, 1, 2}, {5, 0, 1}}));
}

TEST(Sweep_Output, Horizontal_Runs_Keep_The_Order_And_The_Tags) {
  // The rectangles turn the same way, yet the inner one is still a hole. Even a limit of 64 leaves
  // two pieces around it, and they may be concave: the first has a reflex corner at vertex 7, (2,
  // 4).
  const Rings holed{rectangle(0, 0, 6, 6), rectangle(2, 2, 4, 4)};
  const Rings roofed{{{0, 6}, {3, 0}, {4, 0}, {6, 4}, {8, 4}, {5, 6}}};
  // At limit 3 the horizontal run from 2-3 yields {3, 3, 2}, a triangle without area that names
  // vertex 3 twice; at limit 4 no such piece appears.
  const Rings stepped{{{1, 7}, {5, 7}, {6, 3}, {8, 3}, {1, 2}}};
  // The first contour's top passes over two edges, of which the left one crosses another higher up.
  const Rings passing{{{2, 4}, {12, 4}, {7, 0}}, {{7, 2}, {1, 9}, {9, 10}}, {{-2, 1}, {5, 7}, {-3, 8}}};
  // In the passing case the contours own vertices 0 to 2, 3 to 5 and 6 to 8. Crossings -1 and -2
  // lie on the first contour's top at y = 4, and -3 and -4 higher up, where the third contour
  // enters the second. Areas that two contours share are left out, such as the triangle between
  // -1, 3 and -2.
  const struct {
    Rings rings;
    int limit;
    All_Sources pieces;
  } cases[] = {
      {holed, 3, {{4, 1, 0}, {1, 4, 5}, {7, 4, 0}, {6, 5, 1}, {3, 6, 7}, {3, 7, 0}, {6, 3, 2}, {2, 6, 1}}},
      {holed, 4, {{2, 3, 7, 6}, {3, 0, 4, 7}, {2, 6, 5}, {5, 4, 1, 2}, {4, 0, 1}}},
      {holed, 64, {{2, 3, 0, 4, 7, 6}, {2, 6, 5, 4, 0, 1}}},
      {roofed, 4, {{5, 0, 3, 4}, {0, 1, 2, 3}}},  // A diagonal may start at the end of a run.
      {stepped, 3, {{3, 3, 2}, {2, 3, 4}, {0, 2, 4}, {2, 0, 1}}},
      {stepped, 4, {{1, 0, 2}, {0, 4, 3, 2}}},
      {passing, 64, {{-1, 0, 2, 3}, {1, -2, 3, 2}, {8, 6, -3, -4}, {5, 4, -4, 7, -3, -1, -2}}},
  };
  for (const auto& [rings, limit, pieces] : cases) {
    EXPECT_EQ(polygons_of(make_set(rings), limit).sources, pieces) << describe(rings) << " limit " << limit;
  }
}

TEST(Contour_By_Contour, Cuts_Contours_That_Turn_Alike_One_By_One) {
  const KT_Contour_Set set =
      make_set({rectangle(0, 0, 2, 2), {}, {{7, 7}}, rectangle(1, 1, 3, 3)}, KT_Fill_Rule::Contour_By_Contour);
  // The empty contour takes no number and the single point takes 4, so the second rectangle starts
  // at 5. The point gives no triangle, but polygonize passes it on as a piece of one vertex. The
  // overlap of the rectangles is covered twice.
  EXPECT_EQ(triangles_of(set).sources, (All_Sources{{0, 1, 3}, {1, 2, 3}, {5, 6, 8}, {6, 7, 8}}));
  EXPECT_EQ(polygons_of(set, 4).sources, (All_Sources{{0, 1, 2, 3}, {4}, {5, 6, 7, 8}}));

  const Rings over_limit{hexagon, hexagon};
  const Pieces pieces = polygons_of(make_set(over_limit, KT_Fill_Rule::Contour_By_Contour), 4);
  // A hexagon covers 16 - 4 = 12, and both count in full although they coincide. The last piece
  // draws on the second contour alone, which owns vertices 6 to 11.
  EXPECT_EQ(pieces.area(), 24);
  EXPECT_GE(std::ranges::min(pieces.sources.back()), 6);
  EXPECT_TRUE(sources_are_true(pieces, over_limit));

  const KT_Contour_Set twice = make_set({bow_tie, bow_tie}, KT_Fill_Rule::Contour_By_Contour);
  EXPECT_EQ(triangles_of(twice).sources, (All_Sources{{-1, 0, 3}, {2, 1, -1}, {-1, 4, 7}, {6, 5, -1}}));
}

TEST(Contour_By_Contour, Sweeps_Contours_That_Turn_Differently_Together) {
  Ring hole = rectangle(2, 2, 4, 4);
  std::ranges::reverse(hole);
  // The reversed rectangle makes the directions differ, so it is cut out as a hole: 36 - 4 = 32.
  // Cut one by one, the two would cover 40.
  const KT_Contour_Set set = make_set({rectangle(0, 0, 6, 6), hole}, KT_Fill_Rule::Contour_By_Contour);
  EXPECT_EQ(triangles_of(set).area(), 32);
  EXPECT_EQ(polygons_of(set, 0).area(), 32);
}

}  // namespace
}  // namespace korvo::test
