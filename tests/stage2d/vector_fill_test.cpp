/*
 * Draws lines as strokes of a pen and compares the strokes that reach a recording device with
 * figures worked out by hand. The tests set the line style and call fill, or run for other point
 * types, then read the calls recorded for that run. They cover bands with their zigzag, thin
 * lines, dashes and gaps, dash caps, very wide lines and line shapes.
 */
#include <korvo/renderer/shape_engine.h>
#include <korvo/stage2d/vector_fill.h>

#include "support/line_probe.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;

class Vector_Fill : public Line_Probe {
protected:
  Vector_Fill() { line().weight = 10; }

  void fill(float length, int pen = 2) {
    run(KD_Vector_Fill_2D_Polyline, Points{{0, 0, 0}, {length, 0, 0}}, pen, false);
  }
};

TEST_F(Vector_Fill, BandIsAnOutlineAndAZigZag) {
  // With weight 10 and pen 2 the outline lies (10 - 2) / 2 = 4 from the line and half a pen, 1,
  // inside the ends. It closes at (1, 4), and the zigzag goes on from there one pen further in, in
  // rows 2 apart.
  const Figure expected{{1, 4},  {99, 4}, {99, -4}, {1, -4}, {1, 4},  {2, 2},
                        {98, 2}, {98, 0}, {2, 0},   {2, -2}, {98, -2}};
  fill(100);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Polyline));
  EXPECT_EQ(figure_of(device.calls[0]), expected);
  EXPECT_EQ(device.calls[0].rendition->line().weight, 0);

  run(KD_Vector_Fill_2DI_Polyline, std::vector<KT_DCI_Point>{{0, 0, 0}, {100, 0, 0}}, 2, true);
  EXPECT_THAT(figures(Draw_2D_Polyline), ElementsAre(expected));

  fill(100, 6);
  EXPECT_THAT(figures(Draw_2D_Polyline), ElementsAre(Figure({{3, 2}, {97, 2}, {97, -2}, {3, -2}, {3, 2}})));
  fill(100, 0);
  EXPECT_THAT(device.calls, IsEmpty());
}

TEST_F(Vector_Fill, InsetsOfAShortPieceMeetInItsMiddle) {
  // The ends move in by half of pen 8 for the outline, to 4 and 8, and by 12 - 8 = 4 to the other
  // side for the zigzag, where they would cross, so both become 6.
  line().weight = 24;
  fill(12, 8);
  EXPECT_THAT(figures(Draw_2D_Polyline),
              ElementsAre(Figure({{4, 8}, {8, 8}, {8, -8}, {4, -8}, {4, 8}, {6, 0}, {6, 0}})));
  fill(2, 8);
  for (const About& point : figure_of(device.calls.at(0))) EXPECT_EQ(point.x, 1);
}

TEST_F(Vector_Fill, LineNoWiderThanThePenIsThin) {
  run(KD_Vector_Fill_2DI_Polyline, std::vector<KT_DCI_Point>{{50, 50, 0}, {90, 50, 0}, {90, 900, 0}}, 10, false);
  EXPECT_THAT(figures(Draw_2DI_Polyline), ElementsAre(Figure({{50, 50}, {90, 50}, {90, 900}})));
  EXPECT_EQ(device.calls.at(0).rendition->line().weight, 0);

  line().pattern = KT_Line_Pattern::dashed;
  fill(30, 10);
  EXPECT_THAT(figures(Draw_2D_Polyline), ElementsAre(Figure({{0, 0}, {15, 0}}), Figure({{25, 0}, {30, 0}})));
}

TEST_F(Vector_Fill, ShortPiecesAreCrossStrokesAndGapsTakeTheContrastColor) {
  set_dashes({1, 20, 10, 1});
  set_opaque_gaps();
  fill(31.5f);
  ASSERT_THAT(device.called(),
              ElementsAre(Draw_2D_Polyline, Draw_2D_Colorized_Polyline, Draw_2D_Polyline, Draw_2D_Colorized_Polyline));
  // The dash from 0 to 1 and the gap from 31 to 31.5 are shorter than the pen, so each is one
  // stroke across at its middle, 0.5 and 31.25.
  EXPECT_EQ(figure_of(device.calls[0]), Figure({{0.5, 4}, {0.5, -4}}));
  EXPECT_EQ(figure_of(device.calls[1]).at(0), About({3, 4}));
  EXPECT_EQ(figure_of(device.calls[3]), Figure({{31.25, 4}, {31.25, -4}}));
  EXPECT_THAT(device.calls[3].colors, ElementsAre(contrast));
}

TEST_F(Vector_Fill, DashCapsSitOnTheBoundariesAndDiscsHaveNoOutline) {
  line().dash_end_cap = KT_Line_Cap::triangle;
  set_dashes({1, 20});
  fill(10);
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(Figure({{1, 0}, {1, 4}, {5, 0}, {1, -4}})));

  line().start_cap = line().dash_start_cap = line().dash_end_cap = KT_Line_Cap::round;
  set_dashes({0, 20});
  fill(30);
  EXPECT_THAT(figures(Draw_2D_Ellipse), ElementsAre(Figure({{0, 0}, {4, 4}}), Figure({{20, 0}, {4, 4}})));
  EXPECT_EQ(device.calls.size(), 2u);
}

TEST_F(Vector_Fill, EnormousWidthCostsOnlyTheStrokesThatCanBeSeen) {
  // With rows 2 apart, filling this width completely would take about two million strokes.
  line().weight = 4'000'002;
  fill(100);
  const Figure strokes = figure_of(device.calls.at(0));
  EXPECT_LT(strokes.size(), 300u);
  for (int row = 0; row < 200; row += 2) {
    const double y = row;
    EXPECT_THAT(strokes, testing::IsSupersetOf({About{2, y}, About{98, y}}));
  }
}

TEST_F(Vector_Fill, LineShapeGoesToItsEngine) {
  line().pattern = KT_Line_Pattern::shape;
  fill(100);
  EXPECT_THAT(device.calls, IsEmpty());

  // An engine that overrides nothing hands the points to the 2DI polyline.
  struct Engine : Cloneable<Engine, KT_Shape_Engine_Data> {
  } engine;
  line().shape = engine.line_shape(1);
  fill(100);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2DI_Polyline));
  EXPECT_EQ(device.calls[0].rendition->line().weight, 10);
}

}  // namespace
}  // namespace korvo::test
