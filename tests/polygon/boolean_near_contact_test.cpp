// Boolean operations on operands that touch by a hair, against the areas of an independent slab decomposition.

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
constexpr Operation::Code operations[] = {Operation::Intersection, Operation::Union, Operation::This_Minus_Other,
                                          Operation::Other_Minus_This};

/// The true area of an operation on two even-odd operands.
double true_area(const Rings& a, const Rings& b, Operation::Code operation) {
  return area_where(a, b, [operation](int in_a, int in_b) {
    const bool x = in_a % 2 != 0;
    const bool y = in_b % 2 != 0;
    switch (operation) {
      case Operation::Intersection: return x && y;
      case Operation::Union: return x || y;
      case Operation::This_Minus_Other: return x && !y;
      default: return y && !x;
    }
  });
}

double perimeter(const Rings& rings) {
  double length = 0;
  for (const Ring& ring : rings) for_each_edge(ring, [&](Xy p, Xy q) { length += std::hypot(q.x - p.x, q.y - p.y); });
  return length;
}

double largest_coordinate(const Rings& rings) {
  double largest = 0;
  for (const Ring& ring : rings) {
    for (const Xy p : ring) largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
  }
  return largest;
}

/// The area that rounding the vertices of a result to `Real` can add or take away.
template <class Real>
double rounding_area(const Rings& a, const Rings& b) {
  const double largest = std::max(largest_coordinate(a), largest_coordinate(b));
  const double step =
      std::nextafter(static_cast<Real>(largest), std::numeric_limits<Real>::infinity()) - static_cast<Real>(largest);
  return (perimeter(a) + perimeter(b)) * step;
}

/// The areas of the four operations, in the order of `operations`.
template <class Point>
std::vector<double> result_areas(const Rings& a, const Rings& b) {
  const KT_Contour_Set first = make_set<Point>(a);
  const KT_Contour_Set second = make_set<Point>(b);
  std::vector<double> areas;
  for (const Operation::Code operation : operations) {
    areas.push_back(area_of(rings_of(*KT_Contour_Set(first->process(operation, second.data())).data())));
  }
  return areas;
}

/// The largest amount by which union and both differences miss what the intersection and the operands' areas say.
double identity_error(const std::vector<double>& areas, double area_a, double area_b) {
  return std::max({std::abs(areas[1] - (area_a + area_b - areas[0])), std::abs(areas[2] - (area_a - areas[0])),
                   std::abs(areas[3] - (area_b - areas[0]))});
}

struct Reproducer {
  const char* name;
  bool single;
  Rings a, b;
  /// As reported, to three or four digits; 0 where none was.
  double reported[4];
  /// Relative to the operands' total area.
  double tolerance;
};

// Sets of map data, and pairs of the kind made below, that once gave empty results. In the fifth, the crossings of
// the result, rounded to floats, move by up to 1.9e-6 across slivers 3e-6 wide, so no single-precision result comes
// nearer than about its own size.
const Reproducer reproducers[] = {
    {"an edge 5e-15 long",
     false,
     {{{2.4468613, 48.8771439}, {2.446517900000005, 48.8768005}, {2.4465179, 48.8768005}, {2.4411964, 48.8755989}}},
     {{{2.4470329, 48.8769722}, {2.4465179, 48.8768005}, {2.4453163, 48.8766289}}},
     {4.42e-8, 0, 6.63e-7, 0},
     1e-9},
    {"a vertex 7e-16 off an edge that crosses another at 7e-5 radians",
     false,
     {{{2.315712, 48.7377548}, {2.3163986, 48.7384415}, {2.3153687, 48.7353516}}},
     {{{2.315540325000001, 48.737583225}, {2.3177719, 48.7398148}, {2.315712, 48.7370682}}},
     {3.536e-7, 0, 0, 4.126e-7},
     1e-9},
    {"vertices 4e-15 and 7e-15 apart",
     false,
     {{{16.572078705147824, 46.51022405937606},
       {16.57223, 46.510070000000006},
       {16.572259901699123, 46.50931177834373}},
      {{16.56621, 46.516200000000005}, {16.57084, 46.516360000000006}, {16.570828592457897, 46.516518075940596}}},
     {{{16.57207612133171, 46.51023706826843}, {16.57223, 46.51007}, {16.57235, 46.50986}},
      {{16.56929, 46.51631}, {16.57084, 46.51636}, {16.570828592457897, 46.5165180759406}}},
     {0, 4.252e-7, 0, 3.29e-9},
     1e-9},
    {"a vertex one step of a float from another of its own",
     true,
     {{{14.54885482788086, 15.896944046020508},
       {14.54257869720459, 15.89041805267334},
       {14.54257869720459, 15.890419006347656}}},
     {{{14.54257869720459, 15.890419006347656},
       {14.555380821228027, 15.903727531433105},
       {14.978763580322266, 16.348350524902344}}},
     {1.213e-9, 2.876e-5, 1.779e-9, 0},
     1e-3},
    {"slivers that share a vertex and miss another by ten steps of a float",
     true,
     {{{41.31871795654297, 3.14900803565979},
       {41.30695343017578, 3.136976480484009},
       {41.28567886352539, 3.115220069885254}}},
     {{{41.28567886352539, 3.115217685699463},
       {41.32136154174805, 3.1517136096954346},
       {41.31871795654297, 3.14900803565979}}},
     {0, 3.381e-8, 0, 0},
     1},
    {"a sliver whose tip lies a hair from a vertex of the other",
     true,
     {{{13.506386756896973, 2.4871053695678711},
       {13.058333396911621, 2.7520360946655273},
       {13.506350517272949, 2.4871385097503662}}},
     {{{13.506386756896973, 2.4871165752410889},
       {12.961338996887207, 2.2242908477783203},
       {13.390383720397949, 2.6990845203399658},
       {12.710750579833984, 2.4822561740875244},
       {12.961341857910156, 2.2242729663848877},
       {13.325223922729492, 2.2947025299072266}}},
     {0, 0, 0, 0},
     1e-3},
    {"a sliver with two vertices on edges of the other",
     true,
     {{{31.264137268066406, 9.6658468246459961},
       {28.631364822387695, 12.052791595458984},
       {28.778100967407227, 11.086860656738281}}},
     {{{29.045591354370117, 9.328669548034668},
       {28.964534759521484, 11.750597953796387},
       {29.045639038085938, 9.3285284042358398},
       {28.778173446655273, 11.086777687072754}}},
     {0, 0, 0, 0},
     1e-3},
};

TEST(BooleanNearContact, CasesThatLostResultsKeepThem) {
  for (const Reproducer& reproducer : reproducers) {
    SCOPED_TRACE(reproducer.name);
    const double area_a = area_of(reproducer.a);
    const double area_b = area_of(reproducer.b);
    const double total = area_a + area_b;
    const std::vector<double> areas = reproducer.single ? result_areas<KT_Point>(reproducer.a, reproducer.b)
                                                        : result_areas<KT_Point_D>(reproducer.a, reproducer.b);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "operation " << i);
      const double expected = true_area(reproducer.a, reproducer.b, operations[i]);
      if (reproducer.reported[i] != 0) {
        EXPECT_NEAR(expected, reproducer.reported[i], 2e-3 * reproducer.reported[i]);
      }
      EXPECT_GT(areas[i], 0);
      EXPECT_NEAR(areas[i], expected, reproducer.tolerance * total);
    }
    if (!reproducer.single) {
      EXPECT_LE(identity_error(areas, area_a, area_b), 1e-9 * total);
    }
  }
}

/// `value` moved by 0 to `most` steps of `Real`, either way.
template <class Real>
Real nudged(Random& random, double value, int most) {
  const Real toward =
      random.between(0, 1) ? std::numeric_limits<Real>::infinity() : -std::numeric_limits<Real>::infinity();
  Real moved = static_cast<Real>(value);
  for (int steps = random.between(0, most); steps > 0; --steps) moved = std::nextafter(moved, toward);
  return moved;
}

template <class Point>
class BooleanNearContactRandom : public testing::Test {
protected:
  using Real = typename Point::Scalar;

  /// Puts about half of the vertices of `moving` onto vertices or edges of `fixed`, each then nudged.
  void snap_onto(Ring& moving, const Ring& fixed) {
    for (Xy& p : moving) {
      const int choice = random.between(0, 3);
      if (choice >= 2) continue;
      const auto i = static_cast<std::size_t>(random.between(0, static_cast<int>(fixed.size()) - 1));
      Xy target = fixed[i];
      if (choice == 1) {
        const Xy next = fixed[(i + 1) % fixed.size()];
        const double t = random.uniform(0, 1);
        target = {target.x + t * (next.x - target.x), target.y + t * (next.y - target.y)};
      }
      p = {nudged<Real>(random, target.x, 100), nudged<Real>(random, target.y, 100)};
    }
  }

  Ring in_precision(Ring ring) {
    for (Xy& p : ring) p = {static_cast<Real>(p.x), static_cast<Real>(p.y)};
    return ring;
  }

  Random random{2027};
};

using Precisions = testing::Types<KT_Point, KT_Point_D>;
TYPED_TEST_SUITE(BooleanNearContactRandom, Precisions, );

// Pairs of sets from 0.02 to 10 across, as far from the origin as map coordinates, with vertices on one another and
// on one another's edges. No result that should hold an area comes back without one. The identities hold but for what
// rounding the crossings to the precision can move, and for a few pairs in a thousand whose first trace is partly
// wrong.
TYPED_TEST(BooleanNearContactRandom, NoResultIsLost) {
  using Real = typename TestFixture::Real;
  Random& random = this->random;
  constexpr bool single = std::is_same_v<TypeParam, KT_Point>;
  const double relative_tolerance = single ? 1e-3 : 1e-9;
  const int rounds = 2000;
  int tested = 0;
  int identities_off = 0;
  for (int round = 0; round < rounds; ++round) {
    const double size = std::exp(random.uniform(std::log(0.02), std::log(10.0)));
    const Xy centre{random.uniform(1, 50), random.uniform(1, 50)};
    const Xy offset{random.uniform(-size, size) / 3, random.uniform(-size, size) / 3};
    Ring a = this->in_precision(random_star(random, random.between(3, 8), centre, size / 4, size / 2));
    Ring b = this->in_precision(
        random_star(random, random.between(3, 8), {centre.x + offset.x, centre.y + offset.y}, size / 4, size / 2));
    this->snap_onto(b, a);
    this->snap_onto(a, b);
    const Rings first{a};
    const Rings second{b};
    const double area_a = area_of(first);
    const double area_b = area_of(second);
    // Slivers thinner than the tolerances are nothing that the operations can see.
    if (area_a < 1e-9 * size * size || area_b < 1e-9 * size * size) continue;
    ++tested;

    SCOPED_TRACE(describe(first) + "\n" + describe(second));
    const std::vector<double> areas = result_areas<TypeParam>(first, second);
    const double rounding = rounding_area<Real>(first, second);
    const double least_area = std::max(1e-6 * (area_a + area_b), rounding);
    for (std::size_t i = 0; i < areas.size(); ++i) {
      if (true_area(first, second, operations[i]) > least_area) {
        ASSERT_GT(areas[i], 0) << "operation " << i;
      }
    }
    if (identity_error(areas, area_a, area_b) > std::max(relative_tolerance * (area_a + area_b), rounding)) {
      ++identities_off;
    }
  }
  EXPECT_GT(tested, rounds * 9 / 10);
  EXPECT_LE(identities_off, tested / 200);
}

// Rings 1e-13 to 1e-11 across that cross themselves, a third of whose vertices lie up to 20 steps of a double from
// another: every crossing is below the tolerances, and under a non-zero rule the self-union is traced. A trace that
// fails at every tolerance leaves the set as it is, contour by contour. Either way the area is the set's own, but for
// what rounding the crossings to doubles moves: each vertex of the result by up to a step in either coordinate.
TEST(BooleanNearContact, TinySelfUnionsKeepTheirArea) {
  Random random{9};
  for (int round = 0; round < 500; ++round) {
    const double size = std::exp(random.uniform(std::log(1e-13), std::log(1e-11)));
    const Xy corner{random.uniform(1, 50), random.uniform(1, 50)};
    Ring ring;
    for (int i = random.between(4, 9); i > 0; --i) {
      if (!ring.empty() && random.between(0, 2) == 0) {
        const Xy near = ring[static_cast<std::size_t>(random.between(0, static_cast<int>(ring.size()) - 1))];
        ring.push_back({nudged<double>(random, near.x, 20), nudged<double>(random, near.y, 20)});
      } else {
        ring.push_back({corner.x + random.uniform(0, size), corner.y + random.uniform(0, size)});
      }
    }
    const Rings rings{ring};
    const KT_Fill_Rule rule = random.between(0, 1) ? KT_Fill_Rule::Self_Union : KT_Fill_Rule::Contour_By_Contour;
    const KT_Contour_Set united(make_set<KT_Point_D>(rings, rule)->process(Operation::Union, nullptr));
    SCOPED_TRACE(testing::Message() << "round " << round);
    EXPECT_NEAR(area_of(rings_of(*united.data()), united->fill_rule()), area_of(rings, rule),
                4 * rounding_area<double>(rings, {}));
  }
}

}  // namespace
}  // namespace korvo::test
