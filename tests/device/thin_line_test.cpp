/*
 * Draws thin lines, rectangles and dots on small canvases and checks which pixels, depths and
 * colours come out. Exact cases go through `rows_of_line`, which gives two ends for each row, left
 * before right, in the order the rows were sent, so expected lists fix the sending order too.
 * Other cases draw on a canvas of their own and read back pixels, hit counts, material queries, or
 * calls passed on to a later stage.
 */
#include <algorithm>
#include <cmath>

#include <korvo/device/span_lines.h>

#include "span_fixtures.h"

namespace korvo::test::spans {
namespace {

template <class View = Plain>
Pixels rows_of_line(const Pixels& points, const View& view = {}) {
  return rows_of([&](Canvas& canvas) { canvas.line(points, view); });
}

TEST(Thin_Lines, CoverOnePixelForEachStepWithinHalfAPixel) {
  Dice dice;
  Canvas canvas(140, 140);
  // Even trials stay within 5 by 5 pixels, so steep, flat and single-point lines come up often.
  for (int trial = 0; trial < 200; ++trial) {
    const int reach = trial % 2 == 0 ? 4 : 139;
    const KT_DCI_Point a{dice(0, reach), dice(0, reach), 0}, b{dice(0, reach), dice(0, reach), 0};
    const int dx = b.x - a.x, dy = b.y - a.y, steps = std::max(std::abs(dx), std::abs(dy));
    canvas.clear();
    canvas.line({a, b});
    canvas.line({a, b}, Sample_Views::gouraud);

    const std::vector<KT_Int_XY> drawn = canvas.drawn();
    ASSERT_EQ(drawn.size(), steps + 1u);
    ASSERT_TRUE(canvas.hits(a.x, a.y) && canvas.hits(b.x, b.y));
    for (const KT_Int_XY& p : drawn) {
      // Two hits each: the plain and the Gouraud line must cover the same pixels.
      ASSERT_EQ(canvas.hits(p.x, p.y), 2);
      // Dividing by `steps` gives the offset along the minor axis, here at most 1/2. From (20, 20)
      // to (28, 22), pixel (22, 21) gives |8 * 1 - 2 * 2| = 4, and 2 * 4 = 8 just meets the limit
      // of 8 steps.
      ASSERT_LE(2 * std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)), steps);
    }
  }
}

TEST(Thin_Lines, RunsAndDepthsDependOnTheDirection) {
  // The row of the first point keeps its depth, and each later row moves on by one share: 200000
  // over 2 rows is 100000. Column 22 lies at row 20.5 and goes to row 21 from either end.
  EXPECT_EQ(
      rows_of_line({{20, 20, 70000}, {28, 22, 270000}}),
      (Pixels{
          {20, 20, 70000}, {21, 20, 70000}, {22, 21, 70000}, {25, 21, 170000}, {26, 22, 170000}, {28, 22, 270000}}));
  EXPECT_EQ(rows_of_line({{28, 22, 0}, {20, 20, 8}}),
            (Pixels{{20, 20, 8}, {21, 20, 4}, {22, 21, 4}, {25, 21, 0}, {26, 22, 0}, {28, 22, 0}}));
  EXPECT_EQ(rows_of_line({{0, 1, 0}, {4, 0, 0}}), (Pixels{{3, 0, 0}, {4, 0, 0}, {0, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(rows_of_line({{4, 0, 0}, {0, 1, 0}}), (Pixels{{3, 0, 0}, {4, 0, 0}, {0, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(rows_of_line({{10, 3, 1}, {4, 3, 2}}), (Pixels{{4, 3, 2}, {10, 3, 1}}));

  // Falling lines start with their highest batch.
  const Pixels falling = rows_of_line({{5, 100, 64}, {5, 36, 0}});
  // The line has 65 rows: 37 to 100 go first as a batch of 64, then row 36 alone.
  EXPECT_EQ(falling.front(), KT_DCI_Point(5, 37, 1));
  EXPECT_EQ(falling.back(), KT_DCI_Point(5, 36, 0));
}

TEST(Thin_Lines, ColoursBelongToSegmentsOrToPoints) {
  Canvas canvas(120, 20);
  const KT_RGB32 ramp[] = {black, {250, 0, 0}};
  canvas.line({{0, 0, 0}, {100, 10, 0}}, Gouraud{ramp});
  // Column 10 * row - 5 is the first of its row and has the colour of the boundary before it: row
  // 3 starts at column 25 with red 50.
  for (int row = 1; row <= 10; ++row) EXPECT_EQ(canvas.pixel(10 * row - 5, row).red, 25 * (row - 1));

  for (const bool single : {false, true}) {
    canvas.line(std::vector<KT_Point>{{0, 15, 0}, {1.5f, 15, 0}, {3, 14.5f, 0}},
                Colorized{Sample_Views::colors, single});
    // Halves round up, so the points land on columns 0, 2 and 3 of row 15. Both segments cover
    // column 2, and the later, green one wins.
    EXPECT_EQ(canvas.row(15, 4), single ? Colors(4, red) : (Colors{red, red, green, green}));
  }
}

TEST(Thin_Lines, PhongLinesLeaveOutTheirLastRow) {
  const Phong& view = Sample_Views::phong;
  // The row left out is the one with the greatest y, whichever end comes first; a line within one
  // row is still drawn whole.
  EXPECT_EQ(rows_of_line({{5, 12, 3}, {5, 10, 0}}, view), (Pixels{{5, 10, 0}, {5, 10, 0}, {5, 11, 2}, {5, 11, 2}}));
  EXPECT_EQ(rows_of_line({{8, 0, 0}, {0, 2, 4}}, view), (Pixels{{4, 0, 2}, {7, 0, 0}, {0, 1, 4}, {3, 1, 2}}));
  EXPECT_EQ(rows_of_line({{8, 1, 0}, {2, 1, 4}}, view), (Pixels{{2, 1, 4}, {8, 1, 0}}));

  Canvas canvas;
  const auto& queries = canvas.probe_material().queries;
  canvas.rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_positions;
  const KT_Point positions[] = {{0, 0, 0}, {8, 0, 0}};
  canvas.line({{0, 0, 0}, {4, 2, 0}}, Phong{view.normals, nullptr, positions, nullptr});
  // The fourth pixel, (3, 1), is 3/4 along the line, so x is 8 * 3/4 = 6 and the normals mix 1 to
  // 3.
  EXPECT_EQ(queries.at(3).point, KT_Point(6, 0, 0));
  EXPECT_EQ(queries.at(3).view, KT_Vector(0, 1, 1));
  EXPECT_EQ(queries.at(3).normal, normalized(KT_Vector(0, 0.75f, 0.25f)));
}

TEST(Thin_Lines, WidthDecidesBetweenSpansAndPieces) {
  const KT_Point ends[] = {{10, 10, 0}, {19.6f, 10, 0}};
  // The polyline is thin here where thickness times weight is 1; the span line stays thin even at
  // 3 by 1.
  const struct {
    float thickness;
    int weight;
    bool span_line_is_thin, polyline_is_thin;
  } cases[] = {{1, 1, true, true}, {0.5f, 2, true, true}, {3, 1, true, false}, {1, 3, false, false}};

  for (const auto& [thickness, weight, span_line_is_thin, polyline_is_thin] : cases) {
    Canvas canvas;
    canvas.requested_renderer_options().set_line_thickness(thickness);
    canvas.establish();
    canvas.spy(KT_Coordinates::In_2D);
    canvas.rendition.writable_line().weight = weight;

    KD_Span_DC_Colorized_Line(&canvas, &canvas.rendition, ends, &green);
    EXPECT_EQ(canvas.calls.empty(), span_line_is_thin);
    EXPECT_EQ(span_line_is_thin ? canvas.pixel(20, 10) : canvas.calls.at(0).rendition->color().front_color.rgb, green);

    canvas.calls.clear();
    canvas.line(std::vector(ends, ends + 2));
    EXPECT_EQ(canvas.calls.empty(), polyline_is_thin);
  }
}

TEST(Thin_Lines, LineShapesGoToTheirEngineAndBrokenInputNowhere) {
  using enum KT_Shape_Color;
  const Pixels ends = {{0, 0, 0}, {9, 9, 0}};
  Canvas canvas;
  Sample_Views::for_lines([&]<class View>(const View& view) {
    canvas.line({ends[0]}, view);
    // An empty view lacks the data its shading needs, except for Plain, which needs none and would
    // draw.
    if (View::shading != KT_Shading::Plain) canvas.line(ends, View{});
  });
  canvas.rendition.set_line_pattern(KT_Line_Pattern::shape);
  canvas.line(ends);

  const Probe_Engine engine;
  canvas.rendition.writable_line().shape = engine.line_shape(0);
  canvas.rendition.writable_line().weight = 5;
  Sample_Views::for_lines([&](const auto& view) { canvas.line(ends, view); });
  canvas.line(ends, Colorized{&red, true});
  EXPECT_EQ(engine.requests, (std::vector<Probe_Engine::Request>{
                                 {None, 1}, {Per_Element, 1}, {Per_Vertex, 1}, {Per_Pixel, 0}, {Single, 1}}));
  EXPECT_TRUE(canvas.drawn().empty());
}

TEST(Span_Rectangle, IsClampedToTheHardClipAndLiesAtTheBack) {
  // The back has every depth bit set: 65535 for 16 bits, and -1 for 32 when read as a signed int.
  for (const auto& [bits, depth] : {std::pair(0, 0), {16, 65535}, {32, -1}}) {
    const Pixels ends = rows_of([bits = bits](Canvas& canvas) {
      canvas.requested_renderer_options().set_buffer_depth(bits);
      canvas.establish();
      canvas.rendition.set_hard_clip({2, 5, 0, 99});
      KD_Span_DC_Rectangle(&canvas, &canvas.rendition, 0, 9, -5, 200);
      // This rectangle and the next lie wholly outside the clip, so clamping must not leave them a
      // column or row at its edge.
      KD_Span_DC_Rectangle(&canvas, &canvas.rendition, -9, -5, 0, 9);
      KD_Span_DC_Rectangle(&canvas, &canvas.rendition, 0, 9, 100, 110);
    });
    Pixels expected;
    for (int y = 0; y < 100; ++y) expected.insert(expected.end(), {{2, y, depth}, {5, y, depth}});
    EXPECT_EQ(ends, expected);
  }
}

TEST(Dots, AreRoundedAndTakeTheFrontColourByDefault) {
  Canvas canvas;
  canvas.rendition.set_color(blue);
  const KT_Point first(-0.5f, 2.5f, 6.6f), second(1, 3, 0);
  canvas.action<KT_Action::Draw_DC_Dot>()(&canvas.rendition, &first, nullptr);
  canvas.action<KT_Action::Draw_DC_Dot>()(&canvas.rendition, &second, &red);
  // -0.5 rounds to column 0 and 2.5 to row 3; the null colour falls back to blue.
  EXPECT_EQ(canvas.row(3, 2), (Colors{blue, red}));
  EXPECT_EQ(canvas.z(0, 3), 7);
}

}  // namespace
}  // namespace korvo::test::spans
