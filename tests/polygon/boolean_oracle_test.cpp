// Boolean operations on seeded random input, against the winding number.

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/polygon/contour_set.h>

#include "shapes.h"

namespace korvo::test {
namespace {

using Operation = KT_Contour_Operation;

template <class Change>
Rings changed(Rings rings, Change change) {
  for (Ring& ring : rings) {
    for (Xy& point : ring) point = change(point);
  }
  return rings;
}

// Rounded to float so that a float set and the rings read by the oracle hold the same points;
// otherwise `inside` would judge a slightly different outline from the one given to `process`.
Rings moved(const Rings& rings, double x, double y) {
  return changed(rings, [=](Xy p) { return rounded_to_float({p.x + x, p.y + y}); });
}

// Lines are open here: the way back from the last point to the first is not visited, and a line of
// fewer than two points yields no call.
template <class Visit>
void for_each_line_segment(const Rings& lines, Visit visit) {
  for (const Ring& line : lines) {
    for (std::size_t i = 1; i < line.size(); ++i) visit(line[i - 1], line[i]);
  }
}

double length_of(const Rings& lines) {
  double length = 0;
  for_each_line_segment(lines, [&](Xy a, Xy b) { length += std::hypot(b.x - a.x, b.y - a.y); });
  return length;
}

// Expected results are never written down: `combine_rightly` compares each result, at sampled
// points, with what the winding numbers of the inputs demand, so random shapes can serve as input.
// Each test gets a fresh fixture and therefore starts `random` from the same seed, whichever tests
// ran before it.
template <class Point>
class BooleanOracle : public testing::Test {
protected:
  KT_Fill_Rule any_rule() { return static_cast<KT_Fill_Rule>(random.between(0, 2)); }

  // The operations work in the axes of their first operand. Forcing the normal to z keeps these at
  // x and y, the plane in which `inside` judges, whatever the points themselves would suggest.
  static KT_Contour_Set flat_set(const Rings& rings, KT_Fill_Rule rule) {
    KT_Contour_Set set = make_set<Point>(rings, rule);
    set.make_writable()->force_projection(KT_Vector(0, 0, 1));
    return set;
  }

  /// Checks the four operations and the self-union, under random fill rules and at equal or different depths.
  testing::AssertionResult combine_rightly(const Rings& a, const Rings& b, double margin = 1e-2) {
    const KT_Contour_Set first = flat_set(a, any_rule());
    const KT_Contour_Set second = make_set<Point>(b, any_rule(), random.between(0, 1));
    std::vector<Rings> results;
    results.reserve(5);
    for (int code = 0; code < 4; ++code) {
      results.push_back(rings_of(*KT_Contour_Set(first->process(code, second.data())).data()));
    }
    // Union without a second operand is the self-union of `first`. It takes the fifth place in
    // `results`, where `expected` holds plain `in_a`.
    results.push_back(rings_of(*KT_Contour_Set(first->process(Operation::Union, nullptr)).data()));

    for (const Xy p : sample_points(random, joined(a, b), 40, margin)) {
      const bool in_a = inside(a, p, first->fill_rule());
      const bool in_b = inside(b, p, second->fill_rule());
      // The order must match that of `results`: operation codes 0 to 3, then the self-union. A
      // point in `a` alone gives false, true, true, false, true.
      const bool expected[] = {in_a && in_b, in_a || in_b, in_a && !in_b, in_b && !in_a, in_a};
      for (std::size_t i = 0; i < results.size(); ++i) {
        if (inside(results[i], p) == expected[i]) continue;
        return testing::AssertionFailure() << "result " << i << " is wrong at " << p.x << ", " << p.y << "\n"
                                           << describe(a) << " rule " << static_cast<int>(first->fill_rule()) << "\n"
                                           << describe(b) << " rule " << static_cast<int>(second->fill_rule());
      }
    }
    return testing::AssertionSuccess();
  }

  // `a` is drawn in a statement of its own, so the order of the two random shapes is fixed. A
  // failed assertion ends the rounds but leaves only this function; later calls in the same test
  // still run.
  template <class Make>
  void check_pairs(int rounds, Make make, double margin = 1e-2) {
    for (int round = 0; round < rounds; ++round) {
      const Rings a = make();
      ASSERT_TRUE(combine_rightly(a, make(), margin));
    }
  }

  Random random{2026};
};

using Precisions = testing::Types<KT_Point, KT_Point_D>;
// The empty last argument keeps the default type names. Without it the variadic macro would
// receive nothing there, which strict compilers warn about.
TYPED_TEST_SUITE(BooleanOracle, Precisions, );

TYPED_TEST(BooleanOracle, GeneralPosition) {
  // The base class depends on the type parameter, so its members are found only through `this->`;
  // the local reference also keeps the lambdas short.
  Random& random = this->random;
  this->check_pairs(400, [&] { return random_tangle(random, random.between(1, 3), 9); });
  this->check_pairs(3, [&] { return random_tangle(random, 2, 80); });
}

TYPED_TEST(BooleanOracle, RectanglesWithSharedEdgesAndCorners) {
  Random& random = this->random;
  this->check_pairs(600, [&] { return random_rectilinear(random, random.between(1, 6), 7); });
}

TYPED_TEST(BooleanOracle, PolygonsWithHolesOnASmallGrid) {
  this->check_pairs(400, [&] { return random_grid_polygon(this->random, 10, 10); });
}

TYPED_TEST(BooleanOracle, RingsThatTouchAndRetraceThemselves) {
  Random& random = this->random;
  this->check_pairs(600, [&] { return Rings{random_grid_ring(random, random.between(3, 14), 4)}; });
}

// Rounding puts a crossing up to a sixteenth away from both of its edges.
TYPED_TEST(BooleanOracle, FarFromTheOrigin) {
  // At a million, neighbouring floats are 1/16 apart. The margin of 0.2 is a little over three
  // such steps, so rounded edges do not decide a sample.
  this->check_pairs(
      200, [&] { return moved(random_tangle(this->random, 2, 8), 1e6, -1e6); }, 0.2);
}

// Edges that were collinear, and corners that lay on edges, now miss by the rounding of a float. In double precision
// that leaves slivers between edges which count as coinciding, and about one result in five hundred is partly wrong.
TYPED_TEST(BooleanOracle, RotatedRectangles) {
  int wrong = 0;
  for (int round = 0; round < 300; ++round) {
    const double angle = this->random.uniform(0, 6);
    // The axis has length 10, so the shapes grow tenfold as they turn: (1, 0) becomes (10 cos, 10
    // sin). Both operands use the same axis, which keeps their shared edges almost collinear.
    const Xy axis{10 * std::cos(angle), 10 * std::sin(angle)};
    const auto rotated = [&](Xy p) {
      return rounded_to_float({p.x * axis.x - p.y * axis.y, p.x * axis.y + p.y * axis.x});
    };
    const Rings a = changed(random_rectilinear(this->random, 3, 7), rotated);
    const Rings b = changed(random_rectilinear(this->random, 3, 7), rotated);
    // Counted instead of asserted, because a single wrong result is tolerated in double precision
    // and the remaining rounds must still run.
    if (!this->combine_rightly(a, b)) ++wrong;
  }
  // The parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_LE(wrong, (std::is_same_v<TypeParam, KT_Point> ? 0 : 1));
}

TYPED_TEST(BooleanOracle, AResultAgainstItsOwnOperand) {
  for (int round = 0; round < 400; ++round) {
    const Rings a = random_tangle(this->random, 1, 8);
    const Rings b = random_tangle(this->random, 1, 8);
    // The corners of `common` lie on the edges of `a`, exactly or off by rounding, and whole edges
    // coincide with it. Feeding it back therefore tests near-coincidence that random shapes seldom
    // have.
    const Rings common = rings_of(*KD_Intersect_Contour_Sets(make_set<TypeParam>(a), make_set<TypeParam>(b)).data());
    if (common.empty()) continue;
    ASSERT_TRUE(round % 2 ? this->combine_rightly(a, common) : this->combine_rightly(common, a));
  }
}

TYPED_TEST(BooleanOracle, Maps) {
  const Rings holes = grid_of_holes(45);
  EXPECT_TRUE(this->combine_rightly(holes, moved(holes, 1, 1)));  // Holes touch at their corners.
  EXPECT_TRUE(this->combine_rightly(holes, moved(holes, 1, 0.5)));

  Rings plots;
  // The plots stand side by side, each one unit wide, with their feet on y = 0. Neighbours share a
  // side up to the lower of their two heights.
  for (int i = 0; i < 2000; ++i) {
    plots.push_back(shuffled(this->random, rectangle(i, 0, i + 1, this->random.between(1, 200))));
  }
  // The first strip has its top edge along the feet of all 2000 plots. The second cuts only plots
  // higher than 50: one of height 70 is cut at 50, one of height 30 is missed.
  EXPECT_TRUE(this->combine_rightly(plots, {rectangle(-1, -100, 2001, 0), rectangle(-1, 50, 2001, 100)}));
}

// Short edges far from the origin: many crossings round onto a neighbouring vertex.
TYPED_TEST(BooleanOracle, FinelyDividedRings) {
  // Each ring has edges of about 2 * pi * 50 / 20000 = 0.016, while floats near 950 are 0.00006
  // apart. The centres differ by 0.01, less than the radii vary, so the outlines cross again and
  // again.
  const Rings a{random_star(this->random, 20'000, {950, 540}, 49.98, 50)};
  const Rings b{random_star(this->random, 20'000, {950.01, 540}, 49.98, 50)};
  EXPECT_TRUE(this->combine_rightly(a, b));
}

TYPED_TEST(BooleanOracle, LinesAreSplitExactly) {
  Random& random = this->random;
  for (int round = 0; round < 500; ++round) {
    const bool on_grid = round % 2;
    const Rings region = on_grid ? random_rectilinear(random, 4, 7) : random_tangle(random, 2, 9);
    const Rings lines =
        on_grid ? Rings{random_grid_ring(random, random.between(2, 8), 7)} : random_tangle(random, 2, 6);
    SCOPED_TRACE(describe(region) + describe(lines));
    const KT_Contour_Set set = this->flat_set(region, this->any_rule());

    double length = 0;
    for (const Operation operation : {Operation::Lines_Inside, Operation::Lines_Outside}) {
      const Rings pieces = rings_of(*KT_Contour_Set(set->process(operation, make_set<TypeParam>(lines).data())).data());
      for_each_line_segment(pieces, [&](Xy a, Xy b) {
        // The middle of the piece, shifted to its left by a thousandth of its length; `right` is
        // the mirror image. From (0, 0) to (2, 0) they are (1, 0.002) and (1, -0.002).
        const Xy left{(a.x + b.x) / 2 - 1e-3 * (b.y - a.y), (a.y + b.y) / 2 + 1e-3 * (b.x - a.x)};
        const Xy right{a.x + b.x - left.x, a.y + b.y - left.y};
        const double piece_length = std::hypot(b.x - a.x, b.y - a.y);
        const bool wanted = operation == Operation::Lines_Inside;
        // Two for a piece clear of the boundary, one for a piece along it, none for a piece on the
        // wrong side.
        const int wanted_sides =
            (inside(region, left, set->fill_rule()) == wanted) + (inside(region, right, set->fill_rule()) == wanted);
        // On very short pieces the shift is so small that rounding may put both points on the
        // wrong side.
        EXPECT_TRUE(wanted_sides > 0 || piece_length < 0.1);
        // A piece on the boundary is delivered by both operations.
        length += on_grid && wanted_sides == 1 ? piece_length / 2 : piece_length;
      });
    }
    // Nothing may be lost or delivered twice. A boundary piece of length 2 adds 1 under each
    // operation, so it still counts as 2.
    ASSERT_NEAR(length, length_of(lines), 1e-3);
  }
}

// No result is right here; the operations must end, and stay within their memory.
TYPED_TEST(BooleanOracle, HostileCoordinatesAreSurvived) {
  using Limits = std::numeric_limits<typename TypeParam::Scalar>;
  const double oddities[] = {Limits::quiet_NaN(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::max(),
                             Limits::lowest(),
                             Limits::denorm_min(),
                             1e-7,
                             1 + 1e-6};
  Random& random = this->random;
  // One coordinate in ten is replaced. The last two values are finite and lie just beside the grid
  // values 0 and 1.
  const auto spoilt = [&](double value) { return random.between(0, 9) == 0 ? oddities[random.between(0, 7)] : value; };
  const auto hostile_set = [&] {
    Rings rings;
    for (int i = random.between(1, 8); i > 0; --i) rings.push_back(random_grid_ring(random, random.between(0, 10), 2));
    return make_set<TypeParam>(changed(rings, [&](Xy p) { return Xy{spoilt(p.x), spoilt(p.y)}; }), this->any_rule());
  };

  for (int round = 0; round < 200; ++round) {
    const KT_Contour_Set a = hostile_set();
    const KT_Contour_Set b = hostile_set();
    // Codes 4 and 5 are the line operations. The check is only that a set comes back; its contents
    // are not looked at.
    for (int code = 0; code < 6; ++code) EXPECT_TRUE(KT_Contour_Set(a->process(code, b.data())));
    EXPECT_TRUE(KT_Contour_Set(a->process(Operation::Union, nullptr)));
  }
}

}  // namespace
}  // namespace korvo::test
