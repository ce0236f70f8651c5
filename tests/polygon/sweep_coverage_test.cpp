// Triangles and polygons must cover the interior exactly once, whatever the input looks like.
#include <algorithm>
#include <limits>

#include "pieces.h"
#include "shapes.h"

namespace korvo::test {
namespace {

// The largest number of vertices a polygon may have; 0 stands for no limit.
constexpr int limits[] = {3, 4, 5, 8, 0};

// Triangles are judged by the samples first, then serve as the yardstick for the polygons at each
// limit. The assertions leave only this function, so a caller that loops has to look for failures
// itself.
template <class Point>
void expect_exact_cover_in(const Rings& region, const std::vector<Xy>& samples, KT_Fill_Rule rule) {
  const KT_Contour_Set set = make_set<Point>(region, rule);
  const Pieces triangles = triangles_of<Point>(set);
  ASSERT_TRUE(covers_once(triangles.rings, region, samples, rule));
  ASSERT_TRUE(sources_are_true(triangles, region));
  for (const int limit : limits) {
    const Pieces polygons = polygons_of<Point>(set, limit);
    ASSERT_TRUE(covers_once(polygons.rings, region, samples, rule)) << "limit " << limit;
    ASSERT_TRUE(sources_are_true(polygons, region)) << "limit " << limit;
    // Samples keep clear of edges and can miss a thin gap or overlap; comparing the total areas
    // can still show it. The tolerance has a fixed part for regions of little or no area: an area
    // of 99 allows 0.01.
    ASSERT_NEAR(polygons.area(), triangles.area(), 1e-4 * (1 + triangles.area())) << describe(region);
    for (const Ring& polygon : polygons.rings) {
      ASSERT_GE(std::ssize(polygon), 3);
      ASSERT_TRUE(limit == 0 || std::ssize(polygon) <= limit);
    }
  }
}

// Both precisions are judged at the same sample points, so `region` should hold float values;
// otherwise the float set would be a slightly different shape from the one the oracle sees.
void expect_exact_cover(Random& random, const Rings& region, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  const std::vector<Xy> samples = sample_points(random, region, 60);
  expect_exact_cover_in<KT_Point>(region, samples, rule);
  expect_exact_cover_in<KT_Point_D>(region, samples, rule);
}

template <class Generate>
void expect_exact_covers(int count, Generate generate, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  // The count is also the seed, so changing 300 to 301 replaces every shape and does not just add
  // one.
  Random random(static_cast<std::uint64_t>(count));
  for (int i = 0; i < count && !testing::Test::HasFailure(); ++i) expect_exact_cover(random, generate(random), rule);
}

// For regions too large to sample well. The tolerance is relative, so `area` must be positive.
void expect_area(const Rings& region, double area) {
  const KT_Contour_Set set = make_set(region);
  EXPECT_NEAR(triangles_of(set).area(), area, 1e-6 * area);
  for (const int limit : limits) EXPECT_NEAR(polygons_of(set, limit).area(), area, 1e-6 * area) << "limit " << limit;
}

// The cells of a jittered grid, of which about half are taken: neighbours share whole borders or single corners.
Rings random_parcels(Random& random, int side, int jitter) {
  // Cells take their corners from this shared table, so neighbours have exactly equal border
  // points. With a jitter of at most 2, adjacent corners stay at least 5 - 2 * 2 = 1 apart along
  // their axis, so no cell folds over or overlaps another.
  Rings corners(static_cast<std::size_t>(side + 1));
  for (int y = 0; y <= side; ++y) {
    for (int x = 0; x <= side; ++x) {
      corners[y].push_back({5.0 * x + random.between(-jitter, jitter), 5.0 * y + random.between(-jitter, jitter)});
    }
  }
  Rings parcels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Ring cell{corners[y][x], corners[y][x + 1], corners[y + 1][x + 1], corners[y + 1][x]};
      if (random.between(0, 1)) parcels.push_back(shuffled(random, cell));
    }
  }
  return parcels;
}

TEST(Sweep_Coverage, Shapes_That_Are_Easily_Got_Wrong) {
  const Rings shapes[] = {
      {{{1, 6}, {8, 1}, {4, 2}, {0, 0}, {4, 3}}},                     // A vertex that completes a merge sees further.
      {rectangle(0, 0, 6, 6), rectangle(2, 2, 4, 4)},                 // A run splits a region.
      {{{4, 2}, {3, 1}, {0, 5}, {2, 5}, {2, 6}, {6, 0}}},             // A run meets a pending merge.
      {{{1, 5}, {9, 12}, {2, 7}, {5, 0}, {6, 6}, {10, 2}, {2, 11}}},  // A crossing meets a pending merge.
      {{{9, 3}, {4, 2}, {8, 3}, {8, 4}, {1, 5}, {0, 6}, {3, 0}}},     // The obvious diagonal lies outside.
      {{{0, 3}, {2, 5}, {8, 5}, {5, 4}, {0, 9}, {2, 9}}},             // A top run passes over edges.
      {{{6, 6}, {2, 3}, {3, 3}, {4, 3}, {3, 3}, {3, 1}}},             // An edge turns straight back.
      {{{0, 0}, {4, 2}, {0, 4}, {1, 2}, {1, 2}}},                     // The only reflex corner is repeated.
  };
  Random random(1);
  for (const Rings& shape : shapes) {
    // Few shapes, so each gets far denser samples than the random ones.
    expect_exact_cover_in<KT_Point>(shape, sample_points(random, shape, 2000), KT_Fill_Rule::Even_Odd);
  }
}

TEST(Sweep_Coverage, General_Position) {
  expect_exact_covers(300, [](Random& random) { return random_tangle(random, random.between(1, 3), 10); });
  expect_exact_covers(5, [](Random& random) { return random_tangle(random, 8, 20); });
}

TEST(Sweep_Coverage, Simple_Polygons_With_Holes_On_A_Grid) {
  expect_exact_covers(600, [](Random& random) { return random_grid_polygon(random, 16, 10); });
}

TEST(Sweep_Coverage, Rectangles_That_Share_Edges_And_Corners) {
  expect_exact_covers(500, [](Random& random) { return random_rectilinear(random, random.between(2, 6), 6); });
}

TEST(Sweep_Coverage, Edges_That_Touch_And_Retrace_One_Another) {
  expect_exact_covers(1000, [](Random& random) {
    const int grid = random.between(2, 8);
    const Ring ring = random_grid_ring(random, random.between(3, 14), grid);
    // The second ring may have 0, 1 or 2 points, so empty and degenerate contours are covered as
    // well.
    return Rings{ring, random_grid_ring(random, random.between(0, 6), grid)};
  });
}

TEST(Sweep_Coverage, Neighbours_That_Share_Borders) {
  // A jitter of 0 leaves exact squares with level and upright borders; 1 and 2 tilt them.
  expect_exact_covers(60, [](Random& random) { return random_parcels(random, 6, random.between(0, 2)); });
}

TEST(Sweep_Coverage, Nonzero_Winding_Through_The_Self_Union) {
  // The oracle treats every rule but Even_Odd as nonzero: a point with winding 2 is inside here,
  // though even-odd would leave it out.
  constexpr KT_Fill_Rule rule = KT_Fill_Rule::Self_Union;
  expect_exact_covers(
      200, [](Random& random) { return random_tangle(random, 2, 7); }, rule);
  expect_exact_covers(
      200, [](Random& random) { return random_rectilinear(random, 4, 6); }, rule);
}

// Contours that all turn alike are cut one by one, so where they overlap, so do the pieces. Otherwise the set is cut as
// an even-odd one. The contours here are simple, so each covers its inside once.
TEST(Sweep_Coverage, Contour_By_Contour) {
  Random random(7);
  for (int round = 0; round < 400 && !testing::Test::HasFailure(); ++round) {
    const Rings region = round % 2 ? random_grid_polygon(random, 12, 10) : random_rectilinear(random, 3, 6);
    // Comparing with the first contour is enough, since the product of two signed areas is
    // positive only when they turn the same way.
    const bool alike =
        std::ranges::all_of(region, [&](const Ring& ring) { return signed_area(ring) * signed_area(region[0]) > 0; });
    const std::vector<Xy> samples = sample_points(random, region, 60);
    // `limit` is used only in the failure message, where -1 marks the triangles.
    const auto expect_cover = [&](const Pieces& pieces, int limit) {
      for (const Xy p : samples) {
        int cover = 0;
        for (const Ring& piece : pieces.rings) cover += std::abs(winding_number(piece, p));
        int expected = inside(region, p) ? 1 : 0;
        // A hole that turns like its outline is a contour of its own here, so a point in it
        // expects a cover of 2. If the hole turns the other way, the even-odd answer of 0 stands.
        if (alike)
          expected = static_cast<int>(
              std::ranges::count_if(region, [&](const Ring& ring) { return winding_number(ring, p) != 0; }));
        ASSERT_EQ(cover, expected) << p.x << ',' << p.y << " limit " << limit << " in " << describe(region);
      }
      ASSERT_TRUE(sources_are_true(pieces, region));
    };
    const KT_Contour_Set single = make_set(region, KT_Fill_Rule::Contour_By_Contour);
    const KT_Contour_Set twin = make_set<KT_Point_D>(region, KT_Fill_Rule::Contour_By_Contour);
    expect_cover(triangles_of(single), -1);
    expect_cover(triangles_of<KT_Point_D>(twin), -1);
    for (const int limit : limits) {
      expect_cover(polygons_of(single, limit), limit);
      expect_cover(polygons_of<KT_Point_D>(twin, limit), limit);
    }
  }
}

TEST(Sweep_Coverage, Thousands_Of_Holes) {
  expect_area(grid_of_holes(60), 121 * 121 - 60 * 60);

  // Diamonds that touch their neighbours and the outline's long horizontal edges.
  Rings lattice{rectangle(0, 0, 100, 100)};
  for (int row = 1; row < 100; row += 2) {
    const double y = row;
    for (int column = 1; column < 100; column += 2) {
      const double x = column;
      lattice.push_back({{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}});
    }
  }
  // There are 50 x 50 diamonds of area 2 each, so 10000 - 5000 is left.
  expect_area(lattice, 5000);
}

TEST(Sweep_Coverage, Large_Map) {
  Random random(2);
  const Rings parcels = random_parcels(random, 60, 1);
  // The parcels do not overlap, so their own absolute areas add up to the expected value whichever
  // way each was shuffled.
  expect_area(parcels, Pieces{parcels, {}}.area());
}

TEST(Sweep_Coverage, Nearly_Horizontal_And_Nearly_Parallel_Edges) {
  expect_exact_covers(500, [](Random& random) {
    Ring ring = random_grid_ring(random, random.between(4, 16), 4);
    for (Xy& p : ring) {
      // The offsets reach 1.5e-6, only a few float steps at these coordinates. Rounding here makes
      // the oracle see the very values that the float set stores, which the exact source check
      // relies on.
      p = rounded_to_float({p.x + 5e-7 * random.between(-3, 3), p.y + 5e-7 * random.between(-3, 3)});
    }
    return Rings{ring};
  });
}

// The determinant of any two edges is below 1e-5, though the shapes are of an ordinary size.
TEST(Sweep_Coverage, Short_Edges_Still_Cross) {
  Random random(5);
  for (const Xy centre : {Xy{0.3, 0.9}, Xy{0.8, 0.1}, Xy{0.6, 0.6}}) {
    // Equal radii make each ring a unit circle with edges of about 2 * pi / 3000 = 0.0021, or
    // 0.0029 at the widest spacing, whose square is 8.6e-6. The centres are less than 2 apart, so
    // the circles cross.
    const Rings circles{random_star(random, 3000, {0, 0}, 1, 1), random_star(random, 3000, centre, 1, 1)};
    EXPECT_TRUE(covers_once(triangles_of(make_set(circles)).rings, circles, sample_points(random, circles, 60)));
  }
}

TEST(Sweep_Coverage, Crossings_Between_Levels_That_Are_Barely_Distinct) {
  constexpr double e = 0x1p-42;  // About a quarter of the tolerance.
  const Rings shapes[] = {
      {{{1, 2}, {1, 1 + 4 * e}, {2, 1 - 2 * e}}, {{1, 2}, {1 + 5 * e, 0}, {0, 1 + 6 * e}, {2, 1}}},
      {{{1, 1 + 6 * e}, {1, 1 - 3 * e}, {0, 1 + 2 * e}},
       {{0, 0}, {2, 0}, {1, 1 + 3 * e}, {1, 1 + 6 * e}},
       {{2, 2}, {0, 1 + 5 * e}, {1 + 6 * e, 1 - 2 * e}}},
  };
  Random random(4);
  for (const Rings& shape : shapes) {
    // Double only: floats next to 1 are at least 2^-24 apart, so 1 + 6 * e would round to 1 and
    // the levels would merge.
    expect_exact_cover_in<KT_Point_D>(shape, sample_points(random, shape, 500), KT_Fill_Rule::Even_Odd);
  }
}

// Coverage means nothing for infinities and NaN, so this asks only that the call returns and that
// no source lies past the input. Negative tags pass.
TEST(Sweep_Coverage, Any_Values_End_With_Sources_In_Range) {
  using Limits = std::numeric_limits<float>;
  const double values[] = {0,
                           1,
                           2,
                           -1,
                           1e-7,
                           9e-7,
                           1.5e-6,
                           1e-40,
                           1e7,
                           1e7 + 1,
                           1e30,
                           Limits::max(),
                           -Limits::max(),
                           Limits::infinity(),
                           Limits::quiet_NaN()};
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    // The cap draws from a prefix of `values`, so the extremes do not swamp every ring: NaN, the
    // last entry, can occur only when the cap is 14.
    const int last_value = random.between(6, static_cast<int>(std::ssize(values)) - 1);
    Ring ring(static_cast<std::size_t>(random.between(0, 14)));
    for (Xy& p : ring) p = {values[random.between(0, last_value)], values[random.between(0, last_value)]};
    const KT_Contour_Set set = make_set({ring});
    for (const int limit : limits) {
      for (const Sources& sources : polygons_of(set, limit).sources) {
        ASSERT_LT(std::ranges::max(sources), std::ssize(ring)) << describe({ring});
      }
    }
  }
}

}  // namespace
}  // namespace korvo::test
