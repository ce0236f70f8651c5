/*
 * Checks how polygons are filled and hatched. The first fixture draws through the DC polygon
 * action and looks at the triangles it sends, or at the pixels that arrive on an image device. The
 * second adds a line pattern scaled to whole pixels, so that expected pictures can be written out
 * as text. Pixel counts and hit counts show that an area is covered once, and depth checks show
 * that pieces stay on the plane of their polygon, also when a complex clip cuts them.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Points = std::vector<KT_Point>;
using enum KT_Action;

constexpr KT_RGB32 red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);

Points square(float low, float high, float z = 0) {
  return {{low, low, z}, {high, low, z}, {high, high, z}, {low, high, z}};
}

// Points lie on a circle of radius 90 around (100, 100), which fits the fixture's 220 by 220
// device. They are computed in double and rounded to float once, at the end.
Points regular_polygon(int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * std::numbers::pi * i / count;
    points.emplace_back(KT_Point_D(100 + 90 * std::cos(angle), 100 + 90 * std::sin(angle), 0));
  }
  return points;
}

class Polygon : public testing::Test {
protected:
  void draw(const Points& points, const KT_RGB32* color = &red) {
    device.action<Draw_DC_Polygon>()(&rendition, static_cast<int>(points.size()), points.data(), color);
  }
  // The contour set copies the points because callers pass temporaries that are gone when this
  // returns.
  void clip_to(const Points& points) {
    rendition.set_complex_clip(KT_Contour_Set(static_cast<int>(points.size()), points.data(), /*copy=*/true));
  }

  Image_Device device{220, 220};
  KT_Rendition rendition{&device};
};

TEST_F(Polygon, ConvexOnesOfUpTo64PointsAreOneStrip) {
  device.spy({Draw_DC_Polytriangle, Draw_DC_Colorized_Polytriangle});
  const Points p = regular_polygon(5);
  // Two points enclose nothing, so no call is expected for this one.
  draw({p[0], p[1]});
  draw(p, nullptr);
  draw(regular_polygon(64));
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Polytriangle, Draw_DC_Colorized_Polytriangle));
  // A strip takes its points in turn from both ends of the outline: 0, 1, then 4, 2, 3. That
  // covers a convex outline without any search for a triangulation.
  EXPECT_THAT(device.calls[0].points_as<KT_Point>(), ElementsAre(p[0], p[1], p[4], p[2], p[3]));
  EXPECT_TRUE(device.calls[1].single);

  device.calls.clear();
  draw(regular_polygon(65));
  // Past the limit of 64 points the polygon is sent as separate triangles, n - 2 of them: 65
  // points give 63.
  EXPECT_EQ(device.calls.size(), 63);
}

TEST_F(Polygon, OnlyIntegerTrianglesSkipTheFloatActions) {
  device.spy({Draw_DCI_Polytriangle, Draw_DCI_Colorized_Polytriangle, Draw_DC_Polytriangle, Draw_DC_Polygon});
  const KT_DCI_Point points[] = {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}};
  device.action<Draw_DCI_Polygon>()(&rendition, 3, points, nullptr);
  device.action<Draw_DCI_Polygon>()(&rendition, 3, points, &red);
  // Four points leave the integer actions and arrive as a float strip, and without passing through
  // Draw_DC_Polygon, which is spied on as well.
  device.action<Draw_DCI_Polygon>()(&rendition, 4, points, nullptr);
  EXPECT_THAT(device.called(),
              ElementsAre(Draw_DCI_Polytriangle, Draw_DCI_Colorized_Polytriangle, Draw_DC_Polytriangle));
}

TEST_F(Polygon, ASteepConcaveOneIsCoveredOnceWithoutAllocating) {
  const Points l_shape{{0, 0, 0}, {20, 0, 20000}, {20, 10, 20000}, {10, 10, 10000}, {10, 20, 10000}, {0, 20, 0}};
  const Counting_Heap heap;
  draw(l_shape);
  EXPECT_EQ(heap.allocations, 0);
  // The L has 20 * 10 + 10 * 10 = 300 pixels. One hit for each means that triangles sharing an
  // edge do not both draw its pixels.
  EXPECT_EQ(device.drawn().size(), 300);
  for (const auto [x, y] : device.drawn()) ASSERT_TRUE(device.hits(x, y) == 1 && (x < 10 || y < 10));
}

TEST_F(Polygon, PiecesUnderAComplexClipLieOnItsPlane) {
  device.spy({Draw_DC_Colorized_Polytriangle}, Then::Continue);
  clip_to(square(20, 40));
  draw({{0, 0, 1000}, {100, 0, 2000}, {100, 100, 2000}, {0, 100, 1000}});
  // The clip from 20 to 40 leaves 20 * 20 pixels of the larger square.
  EXPECT_EQ(device.drawn().size(), 400);
  for (const Call& call : device.calls) {
    // Pieces are already cut, so they travel with a rendition without the clip and are not clipped
    // a second time. Their corners must lie on the polygon's plane, z = 1000 + 10 * x.
    EXPECT_FALSE(call.rendition->transform().complex_clip);
    for (const KT_Point_D& point : call.points) EXPECT_NEAR(point.z, 1000 + 10 * point.x, 0.01);
  }

  device.clear();
  // The two loops turn opposite ways and their areas cancel, so no plane can be derived from the
  // normal. The common depth of 500 has to be kept instead.
  draw({{0, 0, 500}, {100, 100, 500}, {100, 0, 500}, {0, 100, 500}});
  EXPECT_EQ(device.z(22, 38), 500) << "a bow tie has no normal";
}

TEST_F(Polygon, MissingShapesAndHatchesDrawNothing) {
  for (const int pattern : {KT_Face_Pattern::shape, KT_Face_Pattern::hatch}) {
    // The pattern is selected but no shape or hatch is supplied with it, and the polygon must not
    // fall back to a solid fill.
    rendition.set_face_pattern(pattern);
    draw(square(0, 50));
  }
  EXPECT_THAT(device.drawn(), IsEmpty());
}

class Hatch : public Polygon {
protected:
  /// One pattern unit is one pixel, and the lines are blue.
  void use(const KT_Parallel_Line_Set& lines, int flags = 0) {
    // The device scale of 4 times the hatch scale of 0.25 gives one pixel to a unit. The options
    // must be established before drawing for the scale to count.
    device.requested_renderer_options().set_pattern_scale(4);
    device.establish();
    rendition.set_contrast_color(blue);
    rendition.set_face_pattern(KT_Face_Pattern::hatch);
    rendition.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);
    rendition.writable_face().hatch_scale = 0.25f;
    rendition.writable_misc().pattern_flags = flags;
  }
};

TEST_F(Hatch, LinesStartAtThePatternOriginAndEndAtThePolygonAndTheClip) {
  use({0, 1, 0, 4, 0});
  rendition.writable_misc().pattern_origin = {0, 1};
  clip_to(square(3, 100));
  draw(square(1, 11));
  EXPECT_THAT(device.mask({1, 12, 5, 11}), ElementsAre("............", "..#########.", "............", "............",
                                                       "............", "..#########.", "............"));
  EXPECT_EQ(device.drawn().size(), 18);
}

TEST_F(Hatch, DashesAndDotsShiftFromLineToLine) {
  // One period is 8 units: a dash of 3, which covers four pixels with both ends, a gap of 2, a
  // dash of length 0 shown as a dot, and a gap of 3. Each next line shifts by 1, and both x values
  // tried are multiples of 8.
  const float dashes[] = {3, 2, 0, 3};
  use({0, 0, 0, 2, 1, 4, dashes});
  for (const int x : {16, 200}) {  // Well inside the hard clip, and at its edge.
    const auto left = static_cast<float>(x);
    draw({{left - 0.25f, 31, 0}, {left + 15.25f, 31, 0}, {left + 15.25f, 35, 0}, {left - 0.25f, 35, 0}});
    EXPECT_THAT(device.mask({x, x + 15, 32, 34}),
                ElementsAre(".####.#..####.#.", "................", "####.#..####.#.."));
  }
}

TEST_F(Hatch, FlagsChooseTheBackgroundAndTheLineColor) {
  struct Case {
    int flags;
    const KT_RGB32* color;
    KT_RGB32 line, background;
  };
  // Flag 1 fills the background and flag 2 gives the lines the polygon's own colour in place of
  // the contrast colour. With both, the background takes the contrast colour, so lines stay
  // visible.
  for (const Case& c : {Case{0, &red, blue, {}}, Case{1, &red, blue, red}, Case{1, nullptr, blue, black},
                        Case{2, nullptr, black, {}}, Case{3, &red, red, blue}}) {
    use({0, 0, 0, 50, 0}, c.flags);
    draw(square(10, 210), c.color);
    EXPECT_EQ(device.pixel(77, 50), c.line);
    EXPECT_EQ(device.pixel(77, 51), c.background);
    EXPECT_EQ(rendition.misc().pattern_flags, c.flags);
  }
}

TEST_F(Hatch, LinesFollowASteepPlaneAndAnEdgeOnPolygonIsInvisible) {
  use({0, 0, std::numbers::pi_v<float> / 2, 10, 0}, KT_Pattern_Flags::opaque);
  // The spy keeps the background triangles from the image, so what is drawn below is lines alone.
  // It also shows that a polygon seen edge-on sends no background.
  device.spy({Draw_DC_Colorized_Polytriangle});
  draw({{0, 0, 0}, {50, 50, 0}, {50, 50, 9}, {0, 0, 9}});
  EXPECT_THAT(device.calls, IsEmpty());

  draw({{5, 5, 500}, {55, 5, 5500}, {55, 55, 5500}, {5, 55, 500}});
  EXPECT_EQ(device.drawn().size(), 5 * 51);
  for (const auto [x, y] : device.drawn()) ASSERT_NEAR(device.z(x, y), 100 * x, 2);
}

TEST_F(Hatch, WideLinesAndTheBackgroundAreNotHatchedAgain) {
  // Requested before use(), which establishes the options.
  device.requested_renderer_options().set_line_thickness(5);
  use({0, 0, 0, 20, 0}, KT_Pattern_Flags::opaque);
  // Thick lines filled with the face pattern would be hatched in turn; y 41, one off the line at
  // 40, must be solid blue.
  rendition.writable_line().use_face_pattern = true;
  draw(square(10, 70));
  EXPECT_EQ(device.pixel(40, 41), blue);
  EXPECT_EQ(device.pixel(40, 50), red);
}

TEST_F(Hatch, EveryLineAndDashIsSentUntilMostCouldNotShow) {
  const float none[] = {0, 0}, tiny[] = {1e-5f, 1e-5f}, fine[] = {0.125f, 0.125f}, plain[] = {2, 2};
  struct Case {
    KT_Parallel_Line_Set lines;
    float size;
    std::size_t least_calls, most_calls;
  };
  // The first four sets cannot be drawn and send nothing. Spacing 1/128 over 40 units gives 40 *
  // 128 + 1 = 5121 lines. Spacing 5 gives 9 lines, and a dash period of 0.25 gives 161 dashes on
  // each. Finer patterns have a range, as the number sent is limited there.
  const Case cases[] = {{{0, 0, 0, 0, 0}, 40, 0, 0},
                        {{0, 0, 0, 1e-9f, 0}, 40, 0, 0},
                        {{0, 0, NAN, 5, 0}, 40, 0, 0},
                        {{0, 0, 0, 5, 0, 2, none}, 40, 0, 0},
                        {{0, 0, 0, 1e-6f, 0}, 40, 600, 700},
                        {{0, 0, 0, 1.0f / 128, 0}, 40, 5121, 5121},
                        {{0, 0, 0, 5, 0, 2, fine}, 40, std::size_t{9} * 161, std::size_t{9} * 161},
                        {{0, 0, 0, 5, 10, 2, plain}, 40, std::size_t{9} * 32, std::size_t{9} * 32},
                        {{0, 0, 0, 5, 0, 2, tiny}, 40, 8, 10},
                        {{0, 0, 0, 5, 1e5f, 2, plain}, 40, 80, 150},
                        {{0, 0, 0, 20, 0, 2, plain}, 1e7f, 500, 800}};
  int calls = 0;
  const auto count = [&](auto...) { ++calls; };
  // Lines may leave through either action, so both feed one counter, whatever their arguments.
  device.on<Draw_2D_Colorized_Polyline>(count);
  device.on<Draw_DC_Colorized_Polyline>(count);
  for (const Case& c : cases) {
    calls = 0;
    use(c.lines);
    draw(square(0, c.size));
    EXPECT_GE(calls, c.least_calls) << &c - cases;
    EXPECT_LE(calls, c.most_calls) << &c - cases;
  }
}

}  // namespace
}  // namespace korvo::test
