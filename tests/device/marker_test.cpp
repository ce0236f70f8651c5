/*
 * Checks how markers are broken down into simpler primitives, from built-in symbols, custom glyphs
 * and shape engines. The fixture records whatever a marker turns into, while the polymarker
 * actions themselves keep their standard behaviour. Symbol and glyph tests draw one marker at
 * (100, 100) and compare the actions and points with worked values. The remaining tests cover the
 * arc geometry used for glyph curves, the way colours are shared among markers, and the look and
 * memory use of every built-in symbol.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum KT_Action;
using Command = KT_Glyph_Command;
using P = KT_Point_D;

constexpr KT_RGB32 red(255, 0, 0), green(0, 255, 0), black(0, 0, 0), white(255, 255, 255);

class Marker : public testing::Test {
protected:
  Marker() {
    // Polymarker actions are left out of the spying because their standard versions must run to
    // produce the pieces the tests look at.
    device.spy_if([](const KT_Action_Info& info) { return info.primitive != KT_Primitive::Polymarker; });
    rendition.writable_marker().size = 64;
  }

  // Draws one symbol, or `glyph` when given, at the fixed centre and returns the actions it led
  // to. With `clip` the pieces go through the 2D actions, otherwise through the DC ones; a null
  // colour leaves the choice to the rendition.
  std::vector<KT_Action> draw(int symbol, bool clip = false, const KT_RGB32* color = nullptr,
                              const KT_Marker_Glyph* glyph = nullptr) {
    device.calls.clear();
    rendition.writable_marker().symbol = symbol;
    const KT_Point center(100, 100, 0.5f);
    KD_Draw_Marker_Symbol(&device, &rendition, &center, glyph, color, clip);
    return device.called();
  }

  /// Runs commands in a glyph whose units are pixels.
  std::vector<KT_Action> run(std::vector<KT_Marker_Glyph> commands) {
    // The leading entries set a glyph size of 64, equal to the marker size of the fixture, so
    // glyph point (1, 1) lands on (101, 101). The vector is a copy, so the caller's commands stay
    // as they were.
    commands.insert(commands.begin(), {1, 0, 0, 64, 64});
    commands.push_back(Command::end);
    return draw(0, false, &red, commands.data());
  }

  // The device is declared first because the rendition is built from its address, and members are
  // initialised in the order of declaration.
  Recording_Device device{200, 200};
  KT_Rendition rendition{&device};
};

TEST_F(Marker, BuiltInSymbolsDrawTheirFigures) {
  ASSERT_THAT(draw(KT_Marker_Symbol::filled_square), ElementsAre(Draw_DC_Polygon));
  EXPECT_THAT(device.calls[0].points, ElementsAre(P(55, 55, 0.5), P(55, 145, 0.5), P(145, 145, 0.5), P(145, 55, 0.5)));
  ASSERT_THAT(draw(KT_Marker_Symbol::triangle_up_tip), ElementsAre(Draw_DC_Polyline));
  EXPECT_THAT(device.calls[0].points, ElementsAre(P(100, 100, 0.5), P(45, 4, 0.5), P(155, 4, 0.5), P(100, 100, 0.5)));
  ASSERT_THAT(draw(KT_Marker_Symbol::circle_dot), ElementsAre(Draw_DC_Elliptical_Arc, Draw_2D_Dot));
  // The second point holds the two radii, 64 each. The end angle expected below is 2 pi rounded to
  // float and widened to double, so it compares exactly.
  EXPECT_THAT(device.calls[0].points, ElementsAre(P(100, 100, 0.5), P(64, 64, 0)));
  EXPECT_EQ(device.calls[0].end_angle, 6.2831854820251465);
  EXPECT_THAT(device.calls[1].colors, ElementsAre(black));

  EXPECT_THAT(draw(KT_Marker_Symbol::circle_plus, true, &red),
              ElementsAre(Draw_2D_Elliptical_Arc, Draw_2D_Colorized_Polyline, Draw_2D_Colorized_Polyline));
  EXPECT_THAT(draw(KT_Marker_Symbol::filled_circle, true), ElementsAre(Draw_2D_Ellipse));
  for (const int symbol : {-1, 38, 40}) EXPECT_THAT(draw(symbol), IsEmpty());
}

TEST_F(Marker, PiecesAreThinAndSolid) {
  rendition.writable_line().weight = 9;
  rendition.set_line_pattern(KT_Line_Pattern::dashed);
  draw(KT_Marker_Symbol::circle_cross);
  // The pieces carry line settings of their own, since a thick dashed line would spoil a small
  // figure. The check after the loop makes sure the caller's weight of 9 is not overwritten.
  for (const Call& call : device.calls)
    EXPECT_TRUE(call.rendition->line().weight == 1 && call.rendition->line().pattern == 0);
  EXPECT_EQ(rendition.line().weight, 9);
}

TEST_F(Marker, GlyphsSwitchColorsAndFlush) {
  // The two points before the flush are too few for a filled piece and draw nothing. The next two
  // runs join into (0, 0), (9, 0), (9, 9), (0, 0), and the repeated first point is dropped, which
  // leaves a polygon of three.
  EXPECT_THAT(run({Command::contrast_color,
                   200,
                   Command::fill_on,
                   2,
                   0,
                   0,
                   9,
                   0,
                   Command::flush,  //
                   2,
                   0,
                   0,
                   9,
                   0,
                   2,
                   9,
                   9,
                   0,
                   0,
                   Command::fill_off,  //
                   Command::own_color,
                   Command::ellipse,
                   1,
                   1,
                   1,
                   5,
                   2,
                   0,
                   0,
                   9,
                   9}),
              ElementsAre(Draw_DC_Polygon, Draw_DC_Colorized_Polyline));
  EXPECT_EQ(device.calls.at(0).points.size(), 3);
  EXPECT_THAT(device.calls.at(0).colors, ElementsAre(white));
  EXPECT_THAT(device.calls.at(1).colors, ElementsAre(red));
}

TEST_F(Marker, GlyphArcsRunAlongTheirCircleHoweverManyPointsTheyTake) {
  std::vector<KT_Marker_Glyph> commands{Command::fill_on};
  // Each arc runs from (100, 50) through (50, 100) to (50, 0), three quarters of the circle of
  // radius 50 around (50, 50), which is (150, 150) on the device. Twenty of them in one filled
  // piece go past 256 points.
  for (int i = 0; i < 20; ++i) commands.insert(commands.end(), {Command::arc, 100, 50, 50, 100, 50, 0});
  ASSERT_THAT(run(commands), ElementsAre(Draw_DC_Polygon));
  EXPECT_GT(device.calls[0].points.size(), 256);
  for (const P& point : device.calls[0].points) ASSERT_NEAR(std::hypot(point.x - 150, point.y - 150), 50, 1e-3);
  EXPECT_NEAR(device.calls[0].points.back().y, 100, 1e-3);

  // Three points on a straight line have no circle, so the arc falls back to a line through them.
  run({Command::arc, 0, 0, 1, 1, 2, 2});
  EXPECT_THAT(device.calls.at(0).points, ElementsAre(P(100, 100, 0.5), P(101, 101, 0.5), P(102, 102, 0.5)));
}

TEST(ArcThroughThreePoints, SweepsFromTheFirstThroughTheSecondToTheThird) {
  constexpr double pi = std::numbers::pi;
  struct Case {
    KT_Point p0, p1, p2;
    double sweep;
  };
  // The sweep is measured in the direction of travel and is positive either way round: the second
  // case goes through (0, -5) and takes three quarters of the circle. The third is nearly flat,
  // with a rise of 1 on a half chord of 64 and thus a radius of 2048.5.
  for (const Case& c : {Case{{5, 0, 0}, {3, 4, 0}, {0, 5, 0}, pi / 2}, Case{{5, 0, 0}, {0, -5, 0}, {0, 5, 0}, 1.5 * pi},
                        Case{{-64, 0, 0}, {0, 1, 0}, {64, 0, 0}, 4 * std::atan(1 / 64.0)}}) {
    KT_Point center;
    KT_Vector u, v;
    float sweep;
    ASSERT_TRUE(KD_Arc_Through_Three_Points(c.p0, c.p1, c.p2, center, u, v, sweep));
    EXPECT_NEAR(sweep, c.sweep, 1e-5);
    // The vectors u and v span the circle, u pointing to the first point, so the sweep angle must
    // lead to the third. The tolerance allows for float error at the large radius.
    EXPECT_LT((center + u * std::cos(sweep) + v * std::sin(sweep) - c.p2).length(), 1e-2);
  }
}

TEST_F(Marker, ColorsGoOneToAMarkerOrOneToAll) {
  rendition.writable_marker().symbol = KT_Marker_Symbol::dot;
  const KT_DCI_Point points[] = {{1, 1, 0}, {2, 2, 0}};
  const KT_RGB32 colors[] = {red, green};
  const auto draw_markers = device.action<Draw_DCI_Colorized_Polymarker>();
  // The flag says whether the first colour serves every marker. False gives red, green; true gives
  // red twice; with no colours at all both markers take the rendition's black.
  draw_markers(&rendition, 2, points, colors, false);
  draw_markers(&rendition, 2, points, colors, true);
  draw_markers(&rendition, 2, points, nullptr, false);
  std::vector<KT_RGB32> used;
  for (const Call& call : device.calls) used.push_back(call.colors.at(0));
  EXPECT_THAT(used, ElementsAre(red, green, red, red, black, black));
}

TEST_F(Marker, AShapeEngineGetsTheWholeSet) {
  struct Engine : KT_Shape_Engine_Data {
    using KT_Shape_Engine_Data::draw_2d_polymarker;
    // The override below would hide the base class's other functions of the same name, hence the
    // using declaration above. The list of calls is mutable because the override is const.
    KT_Counted* copy() const override { return nullptr; }
    void draw_2d_polymarker(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point*, const KT_RGB32*,
                            const KT_Shape_Color& kind, const KT_Parameter*, int, const KT_Vector*) const override {
      calls.emplace_back(count, kind);
    }
    mutable std::vector<std::pair<int, KT_Shape_Color>> calls;
  } engine;
  const KT_Point points[] = {{1, 1, 0}, {2, 2, 0}};
  const KT_RGB32 colors[] = {red, green};
  rendition.writable_marker().symbol = KT_Marker_Symbol::shape;
  // No shape has been assigned yet, so this call must reach neither the engine nor the device. The
  // engine therefore ends with two entries for three calls, each for the full count of 2.
  device.action<Draw_DC_Polymarker>()(&rendition, 2, points);
  rendition.writable_marker().shape = engine.marker_shape(1);
  device.action<Draw_DC_Polymarker>()(&rendition, 2, points);
  device.action<Draw_DC_Colorized_Polymarker>()(&rendition, 2, points, colors, false);
  EXPECT_THAT(engine.calls, ElementsAre(std::pair(2, KT_Shape_Color::None), std::pair(2, KT_Shape_Color::Per_Element)));
  EXPECT_THAT(device.calls, IsEmpty());
}

TEST(Polymarker, EverySymbolLooksDifferentAndCostsNoMemoryForEachMarker) {
  Image_Device device(61, 61);
  KT_Rendition rendition(&device);
  rendition.writable_line().weight = 2;
  const std::vector points(20, KT_Point(30, 30, 0));
  // The counter lives just for one call, so the result covers that drawing alone. Equal numbers
  // for 1 and 20 markers allow a fixed cost for the set but none for each marker.
  const auto allocations_for = [&](int count) {
    const Counting_Heap heap;
    device.action<Draw_DC_Polymarker>()(&rendition, count, points.data());
    return heap.allocations;
  };

  // The set starts with the empty picture, so a symbol that draws nothing fails like one that
  // repeats an earlier look. The markers share one position, so drawing more of them does not
  // alter the picture.
  std::set<std::vector<std::string>> looks{device.mask()};
  for (int symbol = 0; symbol < KT_Marker_Symbol::built_in_count; ++symbol) {
    device.clear();
    rendition.writable_marker().symbol = symbol;
    EXPECT_EQ(allocations_for(1), allocations_for(20)) << symbol;
    EXPECT_TRUE(looks.insert(device.mask()).second) << symbol;
  }
}

}  // namespace
}  // namespace korvo::test
