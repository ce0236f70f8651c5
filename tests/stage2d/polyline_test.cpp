/*
 * Checks how polylines are clipped on their way to the device, first against a large coordinate
 * limit that keeps integers in range, then against the device's hard clip. A draw goes in at one
 * coordinate level, the calls that arrive further down replace those of the draw before in
 * `calls`, and pieces() gives their points. The attribute arrays hold evenly stepped values, so
 * that a wrong index or a wrong interpolation shows. The last tests follow lines that are shapes
 * or have a width or pattern.
 */
#include <korvo/renderer/renderer_options.h>

#include "stage2d/clipping_fixture.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr KT_RGB32 colors[] = {gray(0), gray(40), gray(80), gray(120), gray(160), gray(200), gray(240)};
constexpr KT_Vector normals[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 1}};
constexpr float w[] = {1, 2, 3, 4, 5, 6, 7};

class Integer_Safe_Polyline : public Clipping_Fixture {
protected:
  Integer_Safe_Polyline() { device.spy(KT_Coordinates::In_2DI); }

  // At twice the limit, a segment from the origin is cut exactly halfway, which gives round
  // interpolated values.
  static constexpr float out = 2 * safe_limit;
  /// Leaves, crosses, misses, comes back for one point and leaves again.
  const std::vector<KT_Point> zigzag{{0, 1, 0}, {out, 1, 0}, {-out, 1, 0}, {-out, 2, 0}, {0, 2, 0}, {0, out, 0}};
};

TEST_F(Integer_Safe_Polyline, InsideIsRoundedAndSentWholeWhateverTheWindow) {
  // Halves round upwards, -2.5 to -2 and 2.5 to 3.
  draw<Draw_2D_Polyline, KT_Point>({{-2.5f, 2.5f, 0.5f}, {5000, -2.6f, 0}, {0x1p30f, 0, 0}});
  EXPECT_THAT(pieces(), ElementsAre(Points{{-2, 3, 1}, {5000, -3, 0}, {safe_limit, 0, 0}}));
  // 16777217 is 2^24 + 1, the first whole number that a float can't hold, so doubles must not pass
  // through floats.
  draw<Draw_2DD_Polyline, KT_Point_D>({{16777217, 0, 0}});
  EXPECT_THAT(pieces(), ElementsAre(Points{{16777217, 0, 0}}));
}

TEST_F(Integer_Safe_Polyline, IsSplitWhereItLeavesAndEnters) {
  const std::vector<Points> expected{{{0, 1, 0}, {safe_limit, 1, 0}},
                                     {{safe_limit, 1, 0}, {-safe_limit, 1, 0}},
                                     {{-safe_limit, 2, 0}, {0, 2, 0}, {0, safe_limit, 0}}};
  draw<Draw_2D_Gouraud_Polyline>(zigzag, colors);
  ASSERT_EQ(pieces(), expected);
  // The first segment is cut at one half, between gray 0 and 40. The second runs from twice the
  // limit to minus twice the limit, so it enters at 1/4 and leaves at 3/4: 40 + 10 = 50 and 40 +
  // 30 = 70.
  EXPECT_EQ(calls[0].colors, (Colors{gray(0), gray(20)}));
  EXPECT_EQ(calls[1].colors, (Colors{gray(50), gray(70)}));
  EXPECT_EQ(calls[2].colors, (Colors{gray(140), gray(160), gray(180)}));

  draw<Draw_2DD_Colorized_Polyline>(Points(zigzag.begin(), zigzag.end()), colors, false);
  ASSERT_EQ(pieces(), expected);
  // Segment i has colour i, so the missed segment takes colors[2] with it.
  EXPECT_EQ(calls[1].colors, Colors{colors[1]});
  EXPECT_EQ(calls[2].colors, (Colors{colors[3], colors[4]}));

  draw<Draw_2D_Colorized_Polyline>(zigzag, colors, true);
  EXPECT_EQ(calls.at(2).colors, Colors{colors[0]});

  draw<Draw_2D_Polyline, KT_Point>({{out, 0, 0}, {0, 0, 0}, {1, 1, 0}});
  EXPECT_THAT(pieces(), ElementsAre(Points{{safe_limit, 0, 0}, {0, 0, 0}, {1, 1, 0}}));
}

TEST_F(Integer_Safe_Polyline, PhongIsNotCutAndKeepsOnlyFloatPositions) {
  draw<Draw_2D_Phong_Polyline>(zigzag, normals, colors, zigzag.data(), w);
  ASSERT_EQ(calls.size(), 1u);
  // The far point is held at the largest int instead of being cut off at the limit.
  EXPECT_EQ(calls[0].points.at(1).x, std::numeric_limits<int>::max());
  EXPECT_EQ(calls[0].positions.size(), zigzag.size());

  const Points line{{0, 0, 0}, {9, 9, 0}};
  draw<Draw_2DD_Phong_Polyline>(line, normals, colors, line.data(), w);
  EXPECT_THAT(calls.at(0).positions, IsEmpty());
  EXPECT_THAT(calls.at(0).w, ElementsAre(1, 2));
}

TEST_F(Integer_Safe_Polyline, LosesOnlyTheSegmentsOfANonFinitePoint) {
  const std::vector<KT_Point> line{{0, 0, 0}, {1, 0, 0}, {not_a_number, 0, 0}, {3, 0, 0}, {4, infinity, 0},
                                   {5, 0, 0}, {6, 0, 0}};
  // Points 2 and 4 take the segments on both of their sides with them, which leaves point 3
  // without a segment.
  const std::vector<Points> expected{{{0, 0, 0}, {1, 0, 0}}, {{5, 0, 0}, {6, 0, 0}}};
  draw<Draw_2D_Colorized_Polyline>(line, colors, false);
  ASSERT_EQ(pieces(), expected);
  EXPECT_EQ(calls[1].colors, Colors{colors[5]});
  draw<Draw_2D_Phong_Polyline>(line, normals, nullptr, nullptr, nullptr);
  EXPECT_EQ(pieces(), expected);
}

class Hard_Clipped_Polyline : public Clipping_Fixture {
protected:
  /// Hidden, entering, a run of two segments, leaving, and entering again.
  const std::vector<KT_DCI_Point> line{{-10, 0, 0}, {-10, 5, 0}, {10, 5, 0}, {20, 5, 0},
                                       {20, 39, 0}, {20, 59, 0}, {30, 39, 0}};
};

TEST_F(Hard_Clipped_Polyline, SendsRunsAsIntegersAndCutSegmentsAsFloats) {
  draw<Draw_2DI_Polyline>(line);
  EXPECT_THAT(device.called(), ElementsAre(Draw_DC_Polyline, Draw_DCI_Polyline, Draw_DC_Polyline, Draw_DC_Polyline));
  // The cut at y = 49 is halfway from 39 to 59, and so the last segment, which runs back from x =
  // 20 to 30, enters at x = 25.
  EXPECT_THAT(pieces(), ElementsAre(Points{{0, 5, 0}, {10, 5, 0}}, Points{{10, 5, 0}, {20, 5, 0}, {20, 39, 0}},
                                    Points{{20, 39, 0}, {20, 49, 0}}, Points{{25, 49, 0}, {30, 39, 0}}));
  draw<Draw_2DI_Polyline, KT_DCI_Point>({{5, 5, 0}});
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Hard_Clipped_Polyline, AttributesFollowTheirPoints) {
  draw<Draw_2DI_Colorized_Polyline>(line, colors, false);
  // A cut segment carries its one colour twice, once for each end.
  EXPECT_EQ(calls.at(0).colors, (Colors{colors[1], colors[1]}));
  EXPECT_EQ(calls.at(1).colors, (Colors{colors[2], colors[3]}));
  draw<Draw_2DI_Colorized_Polyline>(line, colors + 1, true);
  EXPECT_EQ(calls.at(3).colors, (Colors{colors[1], colors[1]}));
  draw<Draw_2DI_Gouraud_Polyline>(line, colors);
  EXPECT_EQ(calls.at(2).colors, (Colors{gray(160), gray(180)}));

  draw<Draw_2DI_Phong_Polyline>(line, normals, colors, nullptr, w);
  // A cut segment no longer goes down as Phong: with colours it becomes Gouraud, without them
  // plain. The run keeps its normals and w.
  EXPECT_EQ(calls.at(0).action, Draw_DC_Gouraud_Polyline);
  EXPECT_THAT(calls.at(1).normals, ElementsAre(normals[2], normals[3], normals[4]));
  EXPECT_THAT(calls.at(1).w, ElementsAre(3, 4, 5));
  draw<Draw_2DI_Phong_Polyline>(line, normals, nullptr, nullptr, nullptr);
  EXPECT_EQ(calls.at(0).action, Draw_DC_Polyline);
}

using Styled_Polyline = Clipping_Fixture;

TEST_F(Styled_Polyline, AShapeGetsTheLineUnclippedAndADoubleLineRounded) {
  const Noting_Engine engine;
  rendition.set_line_pattern(KT_Line_Pattern::shape);
  rendition.writable_line().shape = KT_Line_Shape(&engine, 0);
  const std::vector<KT_Point> line{{-1e12f, 0, 0}, {5, 5, 0}, {500, 5, 0}};
  draw<Draw_2D_Colorized_Polyline>(line, colors, false);
  draw<Draw_2DD_Phong_Polyline>(Points(line.begin(), line.end()), normals, nullptr, nullptr, nullptr);
  draw<Draw_2DI_Polyline, KT_DCI_Point>({{5, 5, 0}});
  draw<Draw_2DI_Gouraud_Polyline, KT_DCI_Point>({{5, 5, 0}}, colors);
  // Four draws leave three notes: the plain line of one point leaves none, the Gouraud one does.
  // The x of -1e12 is far beyond an int, and yet all 3 points arrive.
  EXPECT_EQ(engine.notes, (std::vector<Noting_Engine::Note>{{false, 3, KT_Shape_Color::Per_Element, 1},
                                                            {true, 3, KT_Shape_Color::Per_Pixel, 0},
                                                            {true, 1, KT_Shape_Color::Per_Vertex, 1}}));
}

TEST_F(Styled_Polyline, WidthOrAPatternTakesTheWidePath) {
  // Well inside the clip, that path hands a float line on without rounding it.
  const auto action_reached = [&] {
    draw<Draw_2D_Polyline, KT_Point>({{20, 25, 0}, {70, 25, 0}});
    return calls.at(0).action;
  };
  EXPECT_EQ(action_reached(), Draw_DCI_Polyline);
  rendition.writable_line().weight = 2;
  EXPECT_EQ(action_reached(), Draw_DC_Polyline);
  // Each cause is undone before the next is set, so that one alone accounts for the change of
  // action.
  rendition.writable_line().weight = 1;
  rendition.set_line_pattern(1);
  EXPECT_EQ(action_reached(), Draw_DC_Polyline);
  rendition.set_line_pattern(KT_Line_Pattern::solid);
  device.requested_renderer_options().set_line_thickness(1.5f);
  device.establish();
  EXPECT_EQ(action_reached(), Draw_DC_Polyline);
}

}  // namespace
}  // namespace korvo::test
