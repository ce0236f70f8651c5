/*
 * Checks how single triangles are clipped to the window, by recording what the clipper hands on
 * and comparing it with results worked out apart from it. A test fills the fixture's attribute
 * fields and calls clip, which makes the library call and returns the recorded strip. Shapes are
 * held against literal strips or the area that a half-plane cutter finds, attributes against
 * functions of the position. The fields keep their values between calls of clip, so later steps of
 * a test build on earlier ones.
 */
#include <array>
#include <cmath>

#include <korvo/stage2d/triangle_clipping.h>

#include "polygon/oracle.h"
#include "stage2d/clipping_fixture.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::IsEmpty;

using Corners = std::array<KT_Point, 3>;

/// The area of the triangle inside [0, width] x [0, height], by cutting it with one half-plane after another.
double area_inside(const Corners& triangle, double width, double height) {
  Ring ring;
  for (const KT_Point& p : triangle) ring.push_back({p.x, p.y});
  // One Sutherland-Hodgman step. Depth is the signed distance into the half-plane, and 0 counts as
  // inside. A border point next to an outside one is pushed twice, which adds no area.
  const auto keep = [&](auto depth) {
    Ring kept;
    for_each_edge(ring, [&](Xy a, Xy b) {
      if (depth(a) >= 0) kept.push_back(a);
      if ((depth(a) < 0) == (depth(b) < 0)) return;
      // Reached only when the signs differ, so the divisor is not 0. From depth -10 to depth 10, t
      // = -10 / -20 = 0.5.
      const double t = depth(a) / (depth(a) - depth(b));
      kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    });
    ring = kept;
  };
  keep([](Xy p) { return p.x; });
  keep([](Xy p) { return p.y; });
  keep([&](Xy p) { return width - p.x; });
  keep([&](Xy p) { return height - p.y; });
  return std::abs(signed_area(ring));
}

/// Overlaps count twice, so a strip in the wrong order shows.
double strip_area(const Points& strip) {
  double twice = 0;
  const auto xy = [&](std::size_t i) { return Xy{strip[i].x, strip[i].y}; };
  // Every point from the third on makes a triangle with the two before it. With i + 2 on the left,
  // the unsigned size cannot wrap on an empty strip.
  for (std::size_t i = 0; i + 2 < strip.size(); ++i) twice += std::abs(turn(xy(i), xy(i + 1), xy(i + 2)));
  return twice / 2;
}

class Clipped_Triangle : public Clipping_Fixture {
protected:
  /// The one call that the triangle leads to, with the attributes that are set below; an empty one for none.
  Call clip(const Corners& p) {
    calls.clear();
    // Null for an index beyond the end: without colors three null pointers go in, with one color
    // just the first is set. That is how a test selects the coloring.
    const auto at = [](const auto& array, int i) { return i < std::ssize(array) ? &array[i] : nullptr; };
    const int width = static_cast<int>(parameters.size() / 3);
    KD_Draw_Clipped_2D_Triangle(&device, &rendition, &p[0], &p[1], &p[2], at(colors, 0), at(colors, 1), at(colors, 2),
                                at(parameters, 0), at(parameters, width), at(parameters, 2 * width), width, w[0], w[1],
                                w[2], at(normals, 0), at(normals, 1), at(normals, 2));
    EXPECT_LE(calls.size(), 1u);
    return calls.empty() ? Call{} : calls[0];
  }

  void use_perspective() { rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_parameters; }

  Colors colors;
  std::vector<KT_Parameter> parameters;
  std::array<float, 3> w{};
  std::vector<KT_Vector> normals;

  static constexpr Corners covering{{{-100, -100, 0}, {700, -100, 800}, {-100, 300, 0}}};
  // The two edges from the first vertex cross x = 0 at their middle, at (0, 10) and (0, 20), so
  // cut attributes are halfway values.
  static constexpr Corners over_left_side{{{-10, 10, 0}, {10, 10, 0}, {10, 30, 0}}};
};

TEST_F(Clipped_Triangle, LeavesAsAStripInAFixedOrder) {
  // An empty strip stands for no call. With five vertices, the edges cross x = 0 at y = 4 and 16,
  // and y = 0 at x = 8 and 20; (8, 24) is the fifth point. The triangle past a corner overlaps the
  // window with its bounding box alone, as its edge x + y = -20 misses (0, 0).
  const struct {
    const char* name;
    Corners triangle;
    Points strip;
  } cases[] = {
      {"inside", {{{1, 1, 1}, {9, 1, 2}, {1, 9, 3}}}, {{9, 1, 2}, {1, 9, 3}, {1, 1, 1}}},
      {"covering", covering, {{0, 0, 100}, {0, 50, 100}, {100, 0, 200}, {100, 50, 200}}},
      {"over a side", over_left_side, {{0, 10, 0}, {10, 10, 0}, {0, 20, 0}, {10, 30, 0}}},
      {"counterclockwise round two corners",
       {{{228, 20, 0}, {-28, 20, 0}, {100, -900, 0}}},
       {{100, 20, 0}, {0, 20, 0}, {100, 0, 0}, {0, 0, 0}}},
      {"clockwise round two corners",
       {{{228, 20, 0}, {-28, 20, 0}, {100, 900, 0}}},
       {{100, 20, 0}, {0, 20, 0}, {100, 50, 0}, {0, 50, 0}}},
      {"five vertices",
       {{{-8, 8, 0}, {24, -8, 0}, {8, 24, 0}}},
       {{0, 4, 0}, {8, 0, 0}, {0, 16, 0}, {20, 0, 0}, {8, 24, 0}}},
      {"from a far vertex", {{{-1e30f, 4, 0}, {8, 4, 0}, {8, 6, 0}}}, {{0, 4, 0}, {8, 4, 0}, {0, 6, 0}, {8, 6, 0}}},
      {"past a corner", {{{-30, 10, 0}, {10, -30, 0}, {-30, -30, 0}}}, {}},
      {"not a number", {{{1, 1, 0}, {9, not_a_number, 0}, {1, 9, 0}}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(clip(c.triangle).points, c.strip) << c.name;
}

TEST_F(Clipped_Triangle, HasTheAreaOfTheIntersection) {
  constexpr int width = 640, height = 480;
  // The rectangle names the last pixels, so 639 and 479 bound an area of 640 by 480.
  rendition.set_hard_clip_unrestricted({0, width - 1, 0, height - 1});
  const auto has_exact_area = [&](const Corners& t, double tolerance) {
    const double area = strip_area(clip(t).points), exact = area_inside(t, width, height);
    // A NaN area fails here too, since the comparison is then false.
    if (std::abs(area - exact) <= tolerance) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << area << " for " << exact << ":";
    for (const KT_Point& p : t) failure << " (" << p.x << ", " << p.y << ")";
    return failure;
  };
  // These points are on one line, as 13455 * 420 = 1050 * 5382, so the exact area is 0.
  EXPECT_TRUE(has_exact_area({{{-533, -6830, 0}, {517, 6625, 0}, {97, 1243, 0}}}, 1));
  EXPECT_TRUE(has_exact_area({{{8150, -6532, 0}, {-4483, 3593, 0}, {-5549, -4768, 0}}}, 1));
  // The corner (640, 0) lies just outside, and so stands in for a cut.
  EXPECT_TRUE(has_exact_area({{{384137, -285295, 0}, {639, 1, 0}, {-126118, 95723, 0}}}, 640));

  Random random(7);
  for (int i = 0; i < 20000; ++i) {
    const double reach = std::array{1e3, 1e4, 5e5, 1e9}[i % 4];
    const auto point = [&](double x, double y) {
      return i % 3 == 0 ? KT_Point(KT_Point_D(x, y, 0)) : KT_Point(KT_Point_D(std::round(x), std::round(y), 0));
    };
    const auto anywhere = [&] { return point(random.uniform(-reach, reach), random.uniform(-reach, reach)); };
    const Xy corner{1.0 * width * random.between(0, 1), 1.0 * height * random.between(0, 1)};
    // A share between -1 and 0 puts the new point on the far side of the corner from p, so the
    // edge between them runs through the corner, but for rounding.
    const auto in_line_with_corner = [&](const KT_Point& p, double share) {
      return point(corner.x + (p.x - corner.x) * share, corner.y + (p.y - corner.y) * share);
    };

    Corners t{anywhere(), anywhere(), anywhere()};
    const int kind = random.between(0, 3);
    if (kind >= 1) t[1] = in_line_with_corner(t[0], random.uniform(-1, 0));          // An edge grazes the corner,
    if (kind == 2) t[2] = in_line_with_corner(t[0], random.uniform(-1, 1));          // or a sliver does,
    if (kind == 3) t[1] = in_line_with_corner(t[0], random.uniform(-2, 2) / reach);  // or a vertex is next to it.
    std::swap(t[random.between(0, 2)], t[random.between(0, 2)]);

    // In single precision a cut may be off by a millionth of its edge, along a whole side of the window.
    const double tolerance = 1 + (reach < 0x1p20 ? 2e-6 * reach * width : 0);
    // The tolerance is about 2.3 for a reach of 1e3 and 641 for 5e5, but 1 for 1e9, which is
    // beyond 2^20.
    ASSERT_TRUE(has_exact_area(t, tolerance));
  }
}

TEST_F(Clipped_Triangle, HasTheExactAreaWhenVerticesAndEdgesTouchTheBorder) {
  rendition.set_hard_clip({0, 2, 0, 1});
  Random random(5);
  for (int i = 0; i < 10000; ++i) {
    Corners t;
    for (KT_Point& p : t) p = KT_Point(KT_DCI_Point(random.between(-4, 7), random.between(-4, 6), 0));
    ASSERT_NEAR(strip_area(clip(t).points), area_inside(t, 3, 2), 1e-4) << "triangle " << i;
  }
}

TEST_F(Clipped_Triangle, LinearAttributesKeepTheirValues) {
  // At the vertices this stays between 28 and 248 and is whole, as x and y are multiples of 4, so
  // the cast to a byte loses nothing.
  const auto color_at = [](double x, double y) { return 128 + x / 4 - y / 4; };
  const auto parameter_at = [](double x, double y, int set) { return set + x / 64 + y / 32; };
  const auto normal_at = [](double x, double y) { return KT_Vector(KT_Vector_D(x, y, 100)); };

  Random random(11);
  for (int i = 0; i < 400; ++i) {
    const int width = std::array{1, 2, 9}[i % 3];
    Corners t;
    colors.clear(), parameters.clear(), normals.clear();
    for (int v = 0; v < 3; ++v) {
      const float x = 4.0f * random.between(-50, 70), y = 4.0f * random.between(-50, 50);
      t[v] = {x, y, 3 * x + y};
      colors.push_back(KT_RGB32(static_cast<std::uint8_t>(color_at(x, y)), 7, 8, 9));
      normals.push_back(normal_at(x, y));
      w[v] = x + 500;
      for (int set = 0; set < width; ++set) parameters.push_back({static_cast<float>(parameter_at(x, y, set)), x, y});
    }

    const Call call = clip(t);
    for (std::size_t v = 0; v < call.points.size(); ++v) {
      const auto [x, y, z] = call.points[v];
      EXPECT_NEAR(z, 3 * x + y, 0.01);
      EXPECT_NEAR(call.w.at(v), x + 500, 0.01);
      // Accepts from 1.01 below the exact value to 0.01 above it, which suits a value cut down to
      // a whole number but not one rounded up.
      EXPECT_NEAR(call.colors.at(v).red, color_at(x, y) - 0.5, 0.51) << "truncated";
      EXPECT_EQ(call.colors.at(v).alpha, 9);
      EXPECT_LT((call.normals.at(v) - normalized(normal_at(x, y))).length(), 1e-4);
      for (int set = 0; set < width; ++set) {
        const KT_Parameter& parameter = call.parameters.at(v * width + set);
        EXPECT_NEAR(parameter.u, parameter_at(x, y, set), 1e-3);
        EXPECT_NEAR(parameter.v, x, 0.01);
        EXPECT_NEAR(parameter.w, y, 0.01);
      }
    }
  }
}

TEST_F(Clipped_Triangle, CutsInPerspectiveWhenAskedAndAbleTo) {
  parameters = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  const auto first_cut = [&] {
    const Call call = clip(over_left_side);
    return std::pair(call.parameters.at(0).u, call.w.at(0));
  };
  w = {1, 3, 3};
  EXPECT_EQ(first_cut(), std::pair(0.5f, 2.0f));
  use_perspective();
  // The cut is halfway along the edge. 1 / w is the mean of 1 and 1/3, or 2/3, so w = 1.5; u / w
  // is the mean of 0 and 1/3, or 1/6, so u = 0.25.
  EXPECT_EQ(first_cut(), std::pair(0.25f, 1.5f));
  w = {0, 3, 3};
  // A w of 0 has no reciprocal, so linear values are expected although perspective is on.
  EXPECT_EQ(first_cut(), std::pair(0.5f, 1.5f));
}

TEST_F(Clipped_Triangle, CornersAreInPerspectiveUpToEightParameterSets) {
  use_perspective();
  w = {1, 2, 4};
  for (const int width : {8, 9}) {
    parameters.assign(std::size_t{3} * width, {});
    parameters[2 * width - 1].u = 1;  // The last set of the second vertex.
    const Call call = clip(covering);
    ASSERT_EQ(call.points.size(), 4u);
    for (int v = 0; v < 4; ++v) {
      // The weights of the three vertices at this point. At (0, 0) they are 0.625, 0.125 and 0.25,
      // so true_w = 1 / 0.75 = 1.333 and u = 0.083; with 9 sets the linear results are 1.875 and
      // 0.125.
      const double b = (call.points[v].x + 100) / 800, c = (call.points[v].y + 100) / 400, a = 1 - b - c;
      const double true_w = 1 / (a / w[0] + b / w[1] + c / w[2]);
      EXPECT_NEAR(call.w.at(v), width == 8 ? true_w : a * w[0] + b * w[1] + c * w[2], 1e-5);
      EXPECT_NEAR(call.parameters.at(v * width + width - 1).u, width == 8 ? b / w[1] * true_w : b, 1e-5);
    }
  }
}

TEST_F(Clipped_Triangle, ChoosesTheActionByItsAttributes) {
  EXPECT_EQ(clip(over_left_side).action, Draw_DC_Polytriangle);
  colors = {gray(0), gray(255), gray(255)};
  EXPECT_EQ(clip(over_left_side).action, Draw_DC_Gouraud_Polytriangle);
  EXPECT_EQ(calls.at(0).colors.at(0), gray(127));
  colors = {gray(5)};
  EXPECT_EQ(clip(over_left_side).action, Draw_DC_Colorized_Polytriangle);
  EXPECT_TRUE(calls.at(0).single);
  normals.assign(3, {0, 0, 2});
  EXPECT_EQ(clip(over_left_side).action, Draw_DC_Phong_Polytriangle);
  EXPECT_EQ(calls.at(0).colors, Colors(4, gray(5)));
  colors.clear();
  parameters.resize(3);
  // The normals are still set from the step before; parameters outrank them in the choice.
  EXPECT_EQ(clip(over_left_side).action, Draw_DC_Textured_Polytriangle);
  EXPECT_THAT(calls.at(0).colors, IsEmpty());
}

TEST_F(Clipped_Triangle, PreclipRoundsAndUsesTheRectangleAsGiven) {
  int count = -1;
  std::vector<KT_DCI_Point> strip(clipped_triangle_capacity);
  const auto preclip = [&](const auto& triangle) {
    return KD_Preclip_2D_Triangle(&device, &rendition, {-10, 10, -10, 10}, triangle.data(), count, strip.data(),
                                  nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  };
  // The triangle lies wholly to the right of x = 10. The count keeps its -1, so it means something
  // only after a true result.
  EXPECT_FALSE(preclip(Points{{20, 0, 0}, {30, 0, 0}, {20, 5, 0}}));
  EXPECT_EQ(count, -1);

  // Halves go up: -2.5 becomes -2 and 2.5 becomes 3, while -2.6 becomes -3. The slanted edge from
  // (23, 3) to (-2, -3) meets x = 10 at y = -0.12, which is rounded to 0.
  ASSERT_TRUE(preclip(Corners{{{-2.5f, 2.5f, 0}, {22.5f, 2.5f, 0}, {-2.5f, -2.6f, 0}}}));
  strip.resize(count);
  EXPECT_EQ(strip, (std::vector<KT_DCI_Point>{{10, 3, 0}, {10, 0, 0}, {-2, 3, 0}, {-2, -3, 0}}));
}

}  // namespace
}  // namespace korvo::test
