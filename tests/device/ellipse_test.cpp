/*
 * Tests the points generated for elliptical curves and what the ellipse and arc actions send to
 * the device. The fixture's draw clears the recorded calls, draws one circle through the chosen
 * action and returns the list of new calls. The tests then check point counts, degenerate sizes,
 * the line settings in use and the effect of a complex clip.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/recording_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum KT_Action;

constexpr double pi = std::numbers::pi;
constexpr KT_RGB32 red(255, 0, 0);

class Ellipse : public testing::Test {
protected:
  Ellipse() {
    // A figure that reaches far beyond the window comes back through the 2D stage, which clips it.
    device.spy({Draw_DCI_Polygon, Draw_DC_Dot, Draw_DCI_Dot, Draw_DC_Polyline, Draw_DCI_Polyline,
                Draw_DC_Colorized_Polyline, Draw_DCI_Colorized_Polyline, Draw_2DI_Polygon, Draw_2DI_Polyline});
  }

  template <KT_Action slot>
  const std::vector<Call>& draw(float radius, double start = 0, double end = 2 * pi, const KT_RGB32* color = nullptr) {
    // The returned list is the device's own, so the next draw overwrites it. Tests that need
    // points for longer copy them.
    device.calls.clear();
    // The fractions are dropped on the way to the device: results are centred on (200, 200, 5).
    const KT_Point center(200.7f, 200.2f, 5.9f), radii(radius, radius, 0);
    device.action<slot>()(&rendition, &center, &radii, start, end, 0.0, color);
    return device.calls;
  }

  void clip_to(float left, float right) {
    // The region spans the full height of the window, so only its left and right edges cut. It has
    // to copy the corners, which end with this function.
    const KT_Point corners[] = {{left, 0, 0}, {right, 0, 0}, {right, 400, 0}, {left, 400, 0}};
    rendition.set_complex_clip(KT_Contour_Set(4, corners, /*copy=*/true));
  }

  Recording_Device device{400, 400};
  // Declared after the device it points to, so it is also destroyed first.
  KT_Rendition rendition{&device};
};

TEST(EllipticalPoints, LieWithinRoundingOfTheTurnedCurve) {
  constexpr int count = 30;
  const float start = -0.4f, end = 4, rotation = 0.6f;
  KT_DCI_Point integers[count], truncated[count];
  KT_Point floats[count];
  KD_Generate_Elliptical_Points(KT_DCI_Point(10, -20, 3), {300, 70, 0}, start, end, rotation, count, integers);
  KD_Generate_Elliptical_Points(KT_Point(10.75f, -20.75f, 3.5f), {300, 70, 0}, start, end, rotation, count, truncated);
  KD_Generate_Elliptical_Points(KT_Point(10.75f, -20.75f, 3.5f), {300, 70, 0}, start, end, rotation, count, floats);
  for (int i = 0; i < count; ++i) {
    // Both ends are included: i = 0 gives start and i = count - 1 gives end.
    const double t = start + (double{end} - start) * i / (count - 1), x = 300 * std::cos(t), y = 70 * std::sin(t);
    EXPECT_NEAR(integers[i].x, 10 + x * std::cos(rotation) - y * std::sin(rotation), 0.501);
    EXPECT_NEAR(integers[i].y, -20 + x * std::sin(rotation) + y * std::cos(rotation), 0.501);
    // An integer result takes the centre truncated towards zero: -20.75 counts as -20, where
    // rounding down would give -21.
    EXPECT_EQ(truncated[i], integers[i]);
    // Float results are the same whole-number offsets from the centre, which here keeps its
    // fraction.
    EXPECT_EQ(floats[i], KT_Point(integers[i]) + KT_Vector(0.75f, -0.75f, 0.5f));
  }
}

TEST_F(Ellipse, PointCountFollowsRadiusAndSweep) {
  struct Case {
    float radius;
    double start, end;
    std::size_t arc_points;
    bool is_sector;
  };
  // A full turn takes 4 * sqrt(radius) steps, so radii 1, 100 and 10000 give 4, 40 and 400, plus
  // one closing point. A partial sweep keeps whole steps only: from 4 to 1 it passes the full turn
  // and covers 3.28 radians, 20.9 steps, hence 21 points. The float pi / 2 is slightly above the
  // double one, which decides between 11 and 10 points.
  for (const Case& c : {Case{100, 0, 2 * pi, 41, false}, Case{100, 0, 6.28, 41, false}, Case{100, 9, 1, 41, false},
                        Case{100, 0, 6.27, 40, true}, Case{100, 0, static_cast<float>(pi / 2), 11, true},
                        Case{100, 0, pi / 2, 10, true}, Case{100, 4, 1, 21, true}, Case{100, 1, 1, 2, true},
                        Case{1, 0, 2 * pi, 5, false}, Case{10000, 0, 2 * pi, 401, false}}) {
    EXPECT_EQ(draw<Draw_DC_Elliptical_Arc>(c.radius, c.start, c.end).at(0).points.size(), c.arc_points);
    const auto polygon = draw<Draw_DC_Ellipse>(c.radius, c.start, c.end).at(0).points;
    EXPECT_EQ(polygon.size(), c.arc_points + (c.is_sector ? 1 : 0));
    // A sector ends with its centre; a full ellipse returns to its first point.
    EXPECT_EQ(polygon.back(), c.is_sector ? KT_Point_D(200, 200, 5) : polygon.front());
  }
}

TEST_F(Ellipse, TinyOnesAreDotsAndNonFiniteOnesNothing) {
  // With no color given, the dot comes out black.
  EXPECT_THAT(draw<Draw_DC_Ellipse>(0.9f).at(0).colors, ElementsAre(KT_RGB32(0, 0, 0)));
  EXPECT_EQ(draw<Draw_DC_Elliptical_Arc>(-5, 0, 1, &red).at(0).action, Draw_DC_Dot);
  EXPECT_THAT(draw<Draw_DC_Ellipse>(INFINITY), IsEmpty());
  EXPECT_THAT(draw<Draw_DC_Ellipse>(10, 0, INFINITY), IsEmpty());
  EXPECT_THAT(draw<Draw_DC_Elliptical_Arc>(10, NAN, 1), IsEmpty());
  // By the square root rule this radius would need 4e15 steps, so the count has to be capped.
  EXPECT_LT(draw<Draw_DC_Ellipse>(1e30f).at(0).points.size(), 200000);
}

TEST_F(Ellipse, ArcsAreBevelledOnAPrivateRendition) {
  KT_Line_Data& line = rendition.writable_line();
  line.fit_pattern = line.join_in_gaps = true;
  line.join = KT_Line_Join::round;
  const KT_DCI_Point center(50, 50, 0), radii(20, 5, 0);
  // The quarter turn of the axes maps (20, 0) to (0, 20) and (0, 5) to (-5, 0), which gives the
  // end points (50, 70) and (45, 50).
  device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &center, &radii, 0.0, pi / 2, pi / 2, &red);

  ASSERT_THAT(device.called(), ElementsAre(Draw_DCI_Colorized_Polyline));
  EXPECT_EQ(device.calls[0].points.front(), KT_Point_D(50, 70, 0));
  EXPECT_EQ(device.calls[0].points.back(), KT_Point_D(45, 50, 0));
  const KT_Line_Data& used = device.calls[0].rendition->line();
  EXPECT_TRUE(!used.fit_pattern && !used.join_in_gaps && used.join == KT_Line_Join::bevel);
  // The changes were made on a copy, and the caller's rendition keeps its round joins.
  EXPECT_EQ(rendition.line().join, KT_Line_Join::round);
}

TEST_F(Ellipse, ArcsUnderAComplexClip) {
  const auto unclipped = draw<Draw_DC_Elliptical_Arc>(100).at(0).points;
  // The region holds the whole circle, x from 100 to 300, so the arc goes out uncut. A region that
  // ends at 50 misses it entirely.
  clip_to(0, 400);
  EXPECT_EQ(draw<Draw_DC_Elliptical_Arc>(100).at(0).points, unclipped);
  clip_to(0, 50);
  EXPECT_THAT(draw<Draw_DC_Elliptical_Arc>(100), IsEmpty());

  clip_to(150, 250);
  // The band from 150 to 250 leaves one piece at the top of the circle and one at the bottom,
  // already cut and free of the clip.
  ASSERT_EQ(draw<Draw_DC_Elliptical_Arc>(100).size(), 2);
  for (const Call& call : device.calls) {
    EXPECT_FALSE(call.rendition->transform().complex_clip);
    for (const KT_Point_D& point : call.points) EXPECT_NEAR(point.x, 200, 50.001);
  }

  // Cutting the centre line would not cut the width of a thick line, so the arc is sent whole and
  // keeps the clip.
  rendition.writable_line().weight = 3;
  ASSERT_EQ(draw<Draw_DC_Elliptical_Arc>(100).size(), 1);
  EXPECT_EQ(device.calls[0].action, Draw_DC_Polyline);
  EXPECT_TRUE(device.calls[0].rendition->transform().complex_clip);
}

}  // namespace
}  // namespace korvo::test
