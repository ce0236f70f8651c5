/*
 * Checks what becomes of triangle strips on their way down to the device: neighbouring triangles
 * inside the bounds go on together as a run, and one that crosses them is cut and sent by itself.
 * The first tests draw small strips with known points and compare actions, points and attributes
 * with values worked out by hand. The later ones draw random strips with points at and around the
 * bounds, and compare what arrives with a call made directly one level lower on a second device.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "math/round_to_dci.h"
#include "stage2d/clipping_fixture.h"
#include "stage2d/coordinate_limits.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr KT_RGB32 colors[] = {gray(0), gray(40), gray(80), gray(120), gray(160), gray(200)};
constexpr KT_Vector normals[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}};
constexpr float w[] = {1, 2, 3, 4, 5, 6};

class Strip : public Clipping_Fixture {
protected:
  Strip() {
    for (int i = 0; i < 12; ++i) parameters.push_back({static_cast<float>(i), 0, 0});
  }

  /// Six points inside the hard clip, but for one that is moved up to `y`.
  template <class Point>
  static std::vector<Point> strip_with(int moved, typename Point::Scalar y) {
    // Triangle i has the points i, i + 1 and i + 2, so moving point 2 affects triangles 0 to 2 and
    // leaves only triangle 3 untouched.
    std::vector<Point> points{{0, 0, 0}, {10, 20, 0}, {20, 0, 0}, {30, 20, 0}, {40, 0, 0}, {50, 20, 0}};
    points.at(moved).y = y;
    return points;
  }

  std::vector<KT_Parameter> parameters;  ///< Two for each point.
};

TEST_F(Strip, RunsStayWholeAndCrossingTrianglesAreCutOneByOne) {
  constexpr KT_Action cut = Draw_DC_Polytriangle, run = Draw_DCI_Polytriangle;
  // The last row inside the clip is 49, so a point at y = 49 leaves the strip whole, while one at
  // 50 makes the last triangle a cut. The large triangle has no corner inside and is cut all the
  // same, because it covers the window. Two points make no triangle, but go down as they are if
  // both lie inside.
  const struct {
    std::vector<KT_DCI_Point> points;
    std::vector<KT_Action> actions;
  } cases[] = {
      {strip_with<KT_DCI_Point>(0, 49), {run}},
      {strip_with<KT_DCI_Point>(5, 50), {run, cut}},
      {strip_with<KT_DCI_Point>(2, 80), {cut, cut, cut, run}},
      {{{-500, -500, 0}, {900, -100, 0}, {0, 900, 0}}, {cut}},
      // The second triangle lies in the strip between x_max and the line of the cuts.
      {{{90, 0, 0}, {100, 0, 0}, {100, 9, 0}, {120, 0, 0}}, {cut}},
      {{{5, 5, 0}, {9, 9, 0}}, {run}},
      {{{5, 5, 0}, {-9, 9, 0}}, {}},
      {{{5, 5, 0}}, {}},
  };
  for (const auto& c : cases) {
    draw<Draw_2DI_Polytriangle>(c.points);
    EXPECT_EQ(device.called(), c.actions) << "case " << &c - cases;
  }
  draw<Draw_2DI_Polytriangle>(cases[1].points);
  EXPECT_THAT(calls.at(0).points, SizeIs(5));
}

TEST_F(Strip, AttributesFollowTheTrianglesThroughTheHardClip) {
  const auto points = strip_with<KT_DCI_Point>(2, 78);
  draw<Draw_2DI_Colorized_Polytriangle>(points, colors, false);
  ASSERT_THAT(calls, SizeIs(4));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].colors, Colors{colors[i]});
    // A cut triangle has one colour for its whole outline; the last triangle is a run and keeps an
    // array, though of one colour.
    EXPECT_EQ(calls[i].single, i < 3);
  }

  // The outline of the third triangle starts where its first edge comes back in, 28/58 of the way to the fourth point.
  draw<Draw_2DI_Gouraud_Polytriangle>(points, colors);
  // The cut is at y = 50: 28/58 of the way from gray 80 to gray 120 adds 19.3, which gives 99. At
  // y = 49 it would be 29/58, just half, and give 100.
  EXPECT_EQ(calls.at(2).colors.at(0), gray(99));

  draw<Draw_2DI_Phong_Polytriangle>(points, normals, nullptr, nullptr, w);
  // Entry 1 of the outline is the strip's point 3, which lies inside. The cut brings its normal to
  // unit length and, without a texture, drops w; the run keeps w from point 3 on.
  EXPECT_EQ(calls.at(2).normals.at(1), normalized(normals[3]));
  EXPECT_THAT(calls.at(2).w, IsEmpty());
  EXPECT_THAT(calls.at(3).w, ElementsAre(4, 5, 6));

  draw<Draw_2DI_Textured_Polytriangle>(points, nullptr, parameters.data(), 2, w, nullptr);
  // With two parameters for each point, entry 3 is the second one of outline point 1, and so of
  // strip point 3: 2 * 3 + 1 = 7.
  EXPECT_EQ(calls.at(2).parameters.at(3), parameters[7]);
  EXPECT_EQ(calls.at(2).w.at(1), w[3]);
  EXPECT_EQ(calls.at(3).parameters, std::vector(parameters.begin() + 6, parameters.end()));
}

TEST_F(Strip, FarTrianglesArePreclippedWithTheArraysTheyHave) {
  device.spy(KT_Coordinates::In_2DI);
  const auto floats = strip_with<KT_Point>(2, 2 * safe_limit);
  const auto doubles = strip_with<KT_Point_D>(2, 2 * safe_limit);

  draw<Draw_2D_Colorized_Polytriangle>(floats, colors, false);
  ASSERT_THAT(calls, SizeIs(4));
  // The far corner at x = 20 gives way to two points at the limit, halfway along its edges. The
  // outline goes round as (25, limit), (30, 20), (40, 0), (30, limit), and its last two points
  // change places to make a strip of two triangles.
  EXPECT_EQ(calls[2].points, (Points{{25, safe_limit, 0}, {30, 20, 0}, {30, safe_limit, 0}, {40, 0, 0}}));
  EXPECT_EQ(calls[2].colors, Colors{colors[2]});
  EXPECT_TRUE(calls[2].single);
  EXPECT_EQ(calls[3].colors, Colors{colors[3]});

  draw<Draw_2DD_Gouraud_Polytriangle>(doubles, colors);
  // Halfway from gray 80 the cuts get 100 towards 120 and 120 towards 160; the grays follow the
  // order of the strip, not of the outline.
  EXPECT_EQ(calls.at(2).colors, (Colors{gray(100), gray(120), gray(120), gray(160)}));

  draw<Draw_2D_Phong_Polytriangle>(floats, normals, nullptr, floats.data(), w);
  EXPECT_THAT(calls.at(2).normals, SizeIs(4));
  EXPECT_TRUE(calls.at(2).colors.empty() && calls.at(2).positions.empty() && calls.at(2).w.empty());
  EXPECT_THAT(calls.at(3).positions, SizeIs(3));
  draw<Draw_2DD_Phong_Polytriangle>(doubles, normals, colors, doubles.data(), w);
  EXPECT_THAT(calls.at(3).positions, IsEmpty());

  // All the parameters are equal, so interpolation must give the same value back, and what is at
  // stake is the count, 4 points of 40 each.
  const std::vector<KT_Parameter> many(std::size_t{6} * 40, {1, 2, 3});
  draw<Draw_2D_Textured_Polytriangle>(floats, colors, many.data(), 40, nullptr, nullptr);
  EXPECT_EQ(calls.at(2).parameters, std::vector(std::size_t{4} * 40, many[0]));
  EXPECT_TRUE(calls.at(2).w.empty() && calls.at(2).normals.empty());
}

TEST_F(Strip, LosesOnlyTheTrianglesOfANonFinitePoint) {
  for (const float bad : {not_a_number, infinity}) {
    draw<Draw_2D_Colorized_Polytriangle>(strip_with<KT_Point>(1, bad), colors, false);
    ASSERT_THAT(pieces(), ElementsAre(Points{{20, 0, 0}, {30, 20, 0}, {40, 0, 0}, {50, 20, 0}}));
    // Point 1 belongs to triangles 0 and 1; the run that is left starts at point 2 and with colour
    // 2.
    EXPECT_EQ(calls[0].colors, (Colors{colors[2], colors[3]}));
  }
}

TEST_F(Strip, ReconstructsWOnlyWhenItIsCutAndTheRenditionAsks) {
  const auto w_of_run = [&](const std::vector<KT_DCI_Point>& points) {
    draw<Draw_2DI_Textured_Polytriangle>(points, nullptr, parameters.data(), 2, nullptr, nullptr);
    // For the strips that are cut, the last call is the run of points 3 to 5, which isn't cut
    // itself but gets w along with the rest.
    return calls.back().w;
  };
  auto points = strip_with<KT_DCI_Point>(2, 80);
  EXPECT_THAT(w_of_run(points), IsEmpty());

  rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_positions;
  EXPECT_THAT(w_of_run(strip_with<KT_DCI_Point>(0, 0)), IsEmpty());
  rendition.writable_transform(false).world_to_device = {};
  EXPECT_THAT(w_of_run(points), ElementsAre(1, 1, 1));

  // w = 1 + x / 100 in the world, so the device point x came from w = 100 / (100 - x).
  const float perspective[4][4] = {{1, 0, 0, 0.01f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  rendition.writable_transform(false).world_to_device.set_as_4x4(perspective);
  // The run's points lie at x = 30, 40 and 50, and the last gives 100 / 50 = 2.
  EXPECT_THAT(w_of_run(points), testing::Pointwise(testing::FloatNear(1e-5f), {100.0f / 70, 100.0f / 60, 2.0f}));
}

TEST_F(Strip, AFillShapeGetsItUnclippedAndADoubleStripInPieces) {
  const Noting_Engine engine;
  rendition.set_face_pattern(KT_Face_Pattern::shape);
  rendition.writable_face().fill_shape = KT_Fill_Shape(&engine, 0);
  draw<Draw_2D_Textured_Polytriangle>(strip_with<KT_Point>(5, 1e12f), nullptr, parameters.data(), 2, nullptr, nullptr);
  draw<Draw_2DD_Colorized_Polytriangle>(strip_with<KT_Point_D>(5, 1e12), colors, false);
  // The float strip arrives with all 6 points. The double one comes as a run of 5 points with an
  // array of colours, and then as the last triangle, cut to 4 points with a single colour.
  EXPECT_EQ(engine.notes, (std::vector<Noting_Engine::Note>{{false, 6, KT_Shape_Color::Per_Vertex, 2},
                                                            {true, 5, KT_Shape_Color::Per_Element, 1},
                                                            {true, 4, KT_Shape_Color::Single, 1}}));
  EXPECT_THAT(calls, IsEmpty());
}

/// Strips whose points lie at the bounds of a rectangle, a step inside or past them, anywhere between, or nowhere.
class Strips_At_Bounds {
public:
  explicit Strips_At_Bounds(unsigned seed) : random_(seed) {}

  template <class Point>
  std::vector<Point> strip(const KT_Int_Rectangle& bounds) {
    using Real = typename Point::Scalar;
    // Zero to 7 points, so that empty strips and those too short for a triangle occur as well.
    std::vector<Point> points(std::uniform_int_distribution(0, 7)(random_));
    // This is decided for the strip as a whole. If points could stray in every strip, long strips
    // that lie entirely inside would be rare, and handing down whole would hardly be tested.
    const bool wild = random_() % 2 == 0;
    for (Point& point : points) {
      point = {coordinate<Real>(bounds.x_min, bounds.x_max, wild), coordinate<Real>(bounds.y_min, bounds.y_max, wild),
               depth<Real>()};
    }
    return points;
  }

private:
  template <class Real>
  Real coordinate(int low, int high, bool wild) {
    Real between;
    if constexpr (std::is_integral_v<Real>) {
      between = std::uniform_int_distribution<Real>(low, high)(random_);
    } else {
      between = static_cast<Real>(std::uniform_real_distribution<double>(low, high)(random_));
    }
    if (!wild || random_() % 3 != 0) return between;
    const Real bound = static_cast<Real>(random_() % 2 ? low : high);
    if constexpr (std::is_integral_v<Real>) {
      const Real near[] = {bound, bound - 1, bound + 1};
      return near[random_() % std::size(near)];
    } else {
      constexpr Real huge = std::numeric_limits<Real>::infinity();
      // Large floats have no fractions, so adding 0.5 leaves them unchanged (2^24 + 0.5 is 2^24
      // again), and there nextafter gives the smallest step that counts. The halves and quarters
      // matter for smaller bounds and for doubles.
      const Real near[] = {bound,
                           std::nextafter(bound, -huge),
                           std::nextafter(bound, huge),
                           bound - 0.5f,
                           bound + 0.5f,
                           bound - 0.25f,
                           bound + 0.25f,
                           huge,
                           -huge,
                           std::numeric_limits<Real>::quiet_NaN()};
      return near[random_() % std::size(near)];
    }
  }

  template <class Real>
  Real depth() {
    if constexpr (std::is_integral_v<Real>) {
      return std::uniform_int_distribution<Real>(-70000, 70000)(random_);
    } else {
      // Halves show the direction of rounding, and the huge, infinite and NaN depths what it does
      // out of range. The last entry is a multiple of 1/8 from -6000 to 6499.875.
      const Real any[] = {2.5f,
                          -2.5f,
                          -0.5f,
                          0.5f,
                          -2.6f,
                          1e12f,
                          -1e12f,
                          std::numeric_limits<Real>::infinity(),
                          std::numeric_limits<Real>::quiet_NaN(),
                          static_cast<Real>(random_() % 100000) / 8 - 6000};
      return any[random_() % std::size(any)];
    }
  }

  std::mt19937 random_;
};

/// Everything that a call hands on.
auto handed_on(const Call& call) {
  return std::tie(call.action, call.points, call.colors, call.single, call.normals, call.positions, call.w,
                  call.parameters, call.parameter_width);
}

/// Draws a strip of each shading kind through one level into a recording device, and the strip that the level below
/// would then receive, with the same arrays, into another.
class Strips_Handed_Down : public testing::Test {
protected:
  Strips_Handed_Down() {
    // Each entry differs from the others in its array, so values taken from the wrong point would
    // not compare equal. Eight are enough, as a random strip has at most 7 points.
    for (int i = 0; i < 8; ++i) {
      colors.push_back({static_cast<std::uint8_t>(30 * i), 7, static_cast<std::uint8_t>(255 - i), 255});
      normals.push_back({1, static_cast<float>(i), 2});
      positions.push_back({static_cast<float>(i), 3, -1});
      w.push_back(1 + 0.5f * static_cast<float>(i));
      parameters.push_back({static_cast<float>(i), 1, 1});
      parameters.push_back({0, static_cast<float>(i), 1});
    }
  }

  /// Stops and records the calls to the actions of these coordinates.
  void record(std::initializer_list<KT_Coordinates> levels) {
    for (const KT_Coordinates level : levels) {
      drawn.spy(level);
      expected.spy(level);
    }
  }

  /// Draws the strip on `drawn` through its level and shading, and `lower_points` on `expected` one level down.
  template <KT_Coordinates level, KT_Shading shading, class Point, class Lower_Point>
  void draw(const std::vector<Point>& points, const Lower_Point* lower_points) {
    const int count = static_cast<int>(points.size());
    // The arguments after the points differ with the shading kind; as a tuple they serve both
    // calls, each with the positions that fit its level.
    const auto arrays = [&](const auto* own_positions) {
      using enum KT_Shading;
      if constexpr (shading == Plain) return std::tuple();
      // The strip's length decides between one colour for all and one for each triangle, so both
      // occur among the random strips.
      if constexpr (shading == Colorized) return std::tuple(colors.data(), count % 2 == 0);
      if constexpr (shading == Gouraud) return std::tuple(colors.data());
      if constexpr (shading == Phong) return std::tuple(normals.data(), colors.data(), own_positions, w.data());
      if constexpr (shading == Textured)
        return std::tuple(colors.data(), parameters.data(), 2, w.data(), normals.data());
    };
    // The double Phong strip has positions of its own kind, and hands none on.
    const auto* own_positions = [&] {
      if constexpr (std::is_same_v<Point, KT_Point_D>)
        return static_cast<const KT_Point_D*>(nullptr);
      else
        return positions.data();
    }();
    const auto* lower_positions = std::is_same_v<Point, KT_Point_D> ? nullptr : positions.data();
    drawn.calls.clear();
    expected.calls.clear();
    std::apply(
        [&](auto... a) {
          drawn.action<action_for<KT_Primitive::Polytriangle, level, shading>>()(&drawn_rendition, count, points.data(),
                                                                                 a...);
        },
        arrays(own_positions));
    constexpr KT_Coordinates below = level == KT_Coordinates::In_2DI ? KT_Coordinates::In_DCI : KT_Coordinates::In_2DI;
    std::apply(
        [&](auto... a) {
          expected.action<action_for<KT_Primitive::Polytriangle, below, shading>>()(&expected_rendition, count,
                                                                                    lower_points, a...);
        },
        arrays(lower_positions));
  }

  /// For each shading kind, whether the strip went down whole.
  template <KT_Coordinates level, class Point, class Lower_Point>
  std::vector<bool> whole_by_kind(const std::vector<Point>& points, const Lower_Point* lower_points) {
    std::vector<bool> whole;
    const auto draw_kind = [&]<KT_Shading shading> {
      draw<level, shading>(points, lower_points);
      whole.push_back(went_down_whole());
    };
    using enum KT_Shading;
    draw_kind.template operator()<Plain>();
    draw_kind.template operator()<Colorized>();
    draw_kind.template operator()<Gouraud>();
    draw_kind.template operator()<Phong>();
    draw_kind.template operator()<Textured>();
    return whole;
  }

  /// Whether the strip went down whole: as one call, just as `expected` received it.
  bool went_down_whole() const {
    // The action counts too, as a single cut triangle from the 2DI level also makes one call.
    return drawn.calls.size() == 1 && expected.calls.size() == 1 &&
           handed_on(drawn.calls[0]) == handed_on(expected.calls[0]);
  }

  Recording_Device drawn{100, 50}, expected{100, 50};
  KT_Rendition drawn_rendition{&drawn}, expected_rendition{&expected};
  Colors colors;
  std::vector<KT_Vector> normals;
  std::vector<KT_Point> positions;
  std::vector<float> w;
  std::vector<KT_Parameter> parameters;  ///< Two for each point.
};

// A strip goes down whole, rounded, exactly when each of its points passes the integer-safe test on its own; every
// other strip is clipped, and never goes down whole.
TEST_F(Strips_Handed_Down, WholeFromThe2DLevelWhenEachPointIsIntegerSafe) {
  record({KT_Coordinates::In_2DI});
  Strips_At_Bounds random(16);
  const auto check = [&]<class Point>(const std::vector<Point>& points) {
    // all_of is true for no points, so an empty strip is expected to go down too, as one call.
    const bool inside =
        std::ranges::all_of(points, [](const Point& point) { return lies_in(integer_safe_rectangle, point); });
    std::vector<KT_DCI_Point> rounded(points.size());
    // This also rounds points that aren't inside. The results don't matter then, as such a strip
    // must not match in any case.
    KD_Round_To_DCI(points.data(), static_cast<int>(points.size()), rounded.data());
    constexpr KT_Coordinates level = std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_2D : KT_Coordinates::In_2DD;
    // All five shading kinds must come to the same answer.
    return whole_by_kind<level>(points, rounded.data()) == std::vector<bool>(5, inside);
  };
  for (int trial = 0; trial < 2000; ++trial) {
    const auto floats = random.strip<KT_Point>(integer_safe_rectangle);
    ASSERT_TRUE(check(floats)) << testing::PrintToString(floats);
    const auto doubles = random.strip<KT_Point_D>(integer_safe_rectangle);
    ASSERT_TRUE(check(doubles)) << testing::PrintToString(doubles);
  }
}

// The same from the 2DI level, whose test is the hard clip.
TEST_F(Strips_Handed_Down, WholeFromThe2DILevelWhenEachPointLiesInTheHardClip) {
  // Runs arrive as DCI and cut triangles as DC. With only DCI recorded, a cut triangle sent beside
  // a run would not count against the strip.
  record({KT_Coordinates::In_DCI, KT_Coordinates::In_DC});
  Strips_At_Bounds random(17);
  const KT_Int_Rectangle clip = drawn_rendition.hard_clip();
  for (int trial = 0; trial < 4000; ++trial) {
    const auto points = random.strip<KT_DCI_Point>(clip);
    // A strip of fewer than two points has nothing to hand on.
    const bool whole = points.size() >= 2 &&
                       std::ranges::all_of(points, [&](const KT_DCI_Point& point) { return lies_in(clip, point); });
    ASSERT_EQ(whole_by_kind<KT_Coordinates::In_2DI>(points, points.data()), std::vector<bool>(5, whole))
        << testing::PrintToString(points);
  }
}

}  // namespace
}  // namespace korvo::test
