/*
 * Checks how wide and patterned lines are cut into the simpler calls that a device then draws. The
 * fixture runs a standard polyline action and compares the recorded calls: lines and dots for thin
 * pieces; polygons, strips, dots and caps for wide ones. Some tests compare random lines with a
 * second answer, either the single-coloured road or walked_dashes, a plain float walk of the
 * pattern. Line settings persist from one draw to the next within a test, so the order of
 * assignments matters. The last test looks at pixels instead of calls.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <korvo/core/global.h>

#include "support/image_device.h"
#include "support/line_probe.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::Each;
using testing::ElementsAre;

/// Shades to the normal's x and y as red and green, and keeps the base colour's blue. Half alpha tells of a position.
struct Telltale_Shader : Cloneable<Telltale_Shader, KT_Basic_Material_Data> {
  KT_RGBA shade(const KT_Rendition*, const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base,
                const KT_Parameter*, int, const KT_Vector*) const override {
    // The components are not limited to 1, so a normal of (2, 0, 0) gives a red of 2 and shows how
    // the caller converts it. The normal and the base colour are read without a test and have to
    // be given.
    return {normal->x, normal->y, base->blue, point ? 0.5f : 1.0f};
  }
};

class Device_Dashes : public Line_Probe {
protected:
  Device_Dashes() { clip_nowhere(); }

  void draw(const Points& points) { run(KD_Standard_Draw_DC_Polyline, points); }

  // The normals are twice unit length and the values of w differ, so it shows in the results
  // whether normals are brought to unit length and whether w has any influence.
  void draw_phong(const KT_RGB32* colors) {
    rendition.set_material(KT_Material(make_object<Telltale_Shader>()));
    const KT_Vector normals[] = {{2, 0, 0}, {0, 2, 0}};
    const float w[] = {1, 2};
    run(KD_Standard_Draw_DC_Phong_Polyline, forty, normals, colors, forty.data(), w);
  }

  /// From x to x on the x axis.
  static Figure stretch(double from, double to) { return {{from, 0}, {to, 0}}; }
  // The outline of a horizontal wide line, w pixels to either side of the axis. The default of 2
  // belongs to a weight of 5, and a weight of 1001 needs 500.
  static Figure band(double from, double to, double w = 2) {
    return {{from, w}, {from, 0}, {from, -w}, {to, -w}, {to, 0}, {to, w}};
  }

  const Points forty{{0, 0, 0}, {40, 0, 80}};
  // Red rises by 5 a pixel along the line of 40, so x = 10 gives (50, 191, 25). The alphas differ,
  // and pieces are expected to keep the first one, 9.
  const KT_RGB32 ramp[2] = {{0, 255, 0, 9}, {200, 0, 100, 99}};
};

TEST_F(Device_Dashes, ThinPatternRunsOnAcrossVertices) {
  line().pattern = KT_Line_Pattern::dashed;
  run(KD_Standard_Draw_DCI_Polyline, std::vector<KT_DCI_Point>{{0, 0, 0}, {30, 0, 60}, {30, 0, 60}, {30, 30, 60}});

  EXPECT_THAT(device.called(), Each(Draw_DC_Polyline));
  // The pattern has a dash of 15 and a gap of 10. The dash from 25 to 40 crosses the corner at 30,
  // so 5 pixels of it come before and 10 after; the doubled point between them takes up no length.
  // The dash that starts at 50 is cut off by the line's end at 60.
  EXPECT_THAT(figures(Draw_DC_Polyline),
              ElementsAre(stretch(0, 15), stretch(25, 30), Figure({{30, 0}, {30, 10}}), Figure({{30, 20}, {30, 30}})));
  EXPECT_EQ(device.calls[0].points[1].z, 30);
  EXPECT_EQ(device.calls[0].rendition->line().pattern, KT_Line_Pattern::solid);
  EXPECT_EQ(device.calls[0].rendition->line().weight, 0);
  EXPECT_EQ(rendition.line().pattern, KT_Line_Pattern::dashed);
}

TEST_F(Device_Dashes, FittedPatternStartsAndEndsInTheMiddleOfADash) {
  line().pattern = KT_Line_Pattern::dashed;
  line().fit_pattern = true;
  // Two periods of 30, then one of 10.
  draw({{0, 0, 0}, {60, 0, 0}, {70, 0, 0}});
  // The period of 25 goes into 60 pixels 2.4 times, rounded to 2, so dash and gap stretch to 18
  // and 12, and the walk starts with half a dash, 9. Ten pixels take at least one period, shrunk
  // to a dash of 6 and a gap of 4, hence the halves of 3.
  EXPECT_THAT(figures(Draw_DC_Polyline),
              ElementsAre(stretch(0, 9), stretch(21, 39), stretch(51, 60), stretch(60, 63), stretch(67, 70)));
}

TEST_F(Device_Dashes, PatternWrittenOutManyTimesCutsAsItsPeriod) {
  const Points line_of_segments{{0, 0, 0}, {370, 0, 0}, {370, 410, 0}, {900, 600, 0}};
  set_dashes({6, 4});
  draw(line_of_segments);
  const std::vector<Figure> once = figures(Draw_DC_Polyline);
  // Within and past the lengths that the walk keeps without the heap.
  for (const int times : {10, 35}) {
    std::vector<short> lengths;
    for (int i = 0; i < times; ++i) lengths.insert(lengths.end(), {6, 4});
    line().dash_pattern = KT_Dash_Pattern(static_cast<int>(lengths.size()), lengths.data());
    draw(line_of_segments);
    EXPECT_EQ(figures(Draw_DC_Polyline), once) << times << " times";
  }
  // Guards against an equality of nearly empty lists; about 1343 pixels at 10 a period give more
  // than 130 dashes.
  EXPECT_GT(once.size(), 100u);
}

TEST_F(Device_Dashes, ThinElementsUpToOneAndAHalfPixelsAreDots) {
  set_dashes({3, 4, 4, 3});
  line().pattern_unit = 1;
  set_opaque_gaps();
  draw({{0, 0, 0}, {6, 0, 0}});
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Dot, Draw_DC_Colorized_Polyline, Draw_DC_Polyline, Draw_DC_Dot));
  // With this unit the elements are 1.5, 2, 2 and 1.5 pixels long. The first and the last are
  // dots, at 0 and at 1.5 + 2 + 2 = 5.5; a gap can be a dot as well, here in the contrast colour.
  EXPECT_THAT(figures(Draw_DC_Dot), ElementsAre(Figure({{0, 0}}), Figure({{5.5, 0}})));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(front));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(contrast));
  EXPECT_THAT(device.calls[3].colors, ElementsAre(contrast));
}

TEST_F(Device_Dashes, ThinPiecesCarryTheirKind) {
  set_dashes({10, 10, 0, 30});
  run(KD_Standard_Draw_DC_Gouraud_Polyline, forty, ramp);
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Gouraud_Polyline, Draw_DC_Dot));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(ramp[0], KT_RGB32(50, 191, 25, 9)));
  // The dash of length 0 falls at 10 + 10 = 20, the middle of the line, and takes the colour
  // there.
  EXPECT_THAT(device.calls[1].colors, ElementsAre(KT_RGB32(100, 127, 50, 9)));

  draw_phong(nullptr);
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Phong_Polyline, Draw_DC_Dot));
  const Call& dash = device.calls[0];
  EXPECT_TRUE(dash.colors.empty() && dash.positions.empty() && dash.w.empty());
  // A quarter of the way the normal is (1.5, 0.5, 0) before it is brought to unit length, so y is
  // 0.5 / sqrt(2.5). The values of w do not enter.
  EXPECT_NEAR(dash.normals.at(1).y, 1 / std::sqrt(10.0), 1e-6);
  // Halfway the unit normal has x = y = 0.7071, which becomes 181. Without colours of its own the
  // line is shaded over the front colour, whose blue the shader keeps.
  EXPECT_THAT(device.calls[1].colors, ElementsAre(KT_RGB32(181, 181, front.blue)));

  run(KD_Standard_Draw_DC_Colorized_Polyline, Points{{0, 0, 0}, {15, 0, 0}, {40, 0, 0}}, ramp, false);
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Colorized_Polyline, Draw_DC_Dot));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(ramp[0]));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(ramp[1]));
}

TEST_F(Device_Dashes, PatternThatCannotBeWalkedIsSolid) {
  const auto expect_solid = [&](const char* why) {
    for (const bool fitted : {false, true}) {
      line().fit_pattern = fitted;
      line().weight = 1;
      draw(forty);
      EXPECT_THAT(figures(Draw_DC_Polyline), ElementsAre(stretch(0, 40))) << why;
      line().weight = 5;
      draw(forty);
      EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(band(0, 40))) << why;
    }
  };
  // This has to run before set_dashes, while the user pattern has no array yet.
  for (const int code : {-1, 21, KT_Line_Pattern::user}) {
    line().pattern = code;
    expect_solid("no dash array");
  }
  set_dashes({0, 0}, 10);
  expect_solid("no length");
  set_dashes({30, 20});
  // The list includes a denormal and NaN, for which a comparison is false whichever way it is put.
  for (const float unit : {0.0f, -1.0f, 1e-7f, 1e-4f, 1e-42f, std::numeric_limits<float>::quiet_NaN()}) {
    line().pattern_unit = unit;
    expect_solid("no usable unit");
  }
}

TEST_F(Device_Dashes, FineStripesOfAVeryWideLineAreKeptUnlessCapsCoverThem) {
  line().weight = 1001;
  set_dashes({3, 3});
  draw({{0, 0, 0}, {5999, 0, 0}});
  // With a period of 6 the dashes start at 0, 6 and so on up to 5994, which makes 1000.
  EXPECT_EQ(figures(Draw_2D_Polygon).size(), 1000u);

  line().dash_end_cap = KT_Line_Cap::square;
  draw({{0, 0, 0}, {5999, 0, 0}});
  // Square caps reach out by half the width, 500 pixels, far across gaps of 3, so one band for the
  // whole line covers the same area.
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(band(0, 5999, 500)));
}

TEST_F(Device_Dashes, SliversAreCountedOverTheWholeLine) {
  line().weight = 1001;
  line().dash_end_cap = KT_Line_Cap::square;
  set_dashes({3, 3});
  // Each segment alone is short enough to be walked; all six are not.
  Points points;
  for (int i = 0; i <= 6; ++i) points.push_back({1000.0f * i, 0, 0});
  draw(points);
  const auto polygons = figures(Draw_2D_Polygon);
  // Walked in full, 6000 pixels would hold 1000 dashes with a band and a cap each, 2000 polygons.
  EXPECT_LT(polygons.size(), 6u * 2 * 1000 / 6);
  EXPECT_EQ(polygons.back(), band(5000, 6000, 500));
}

TEST_F(Device_Dashes, NegativeLengthDoesNotWalkOutOfTheSegment) {
  set_dashes({10, -25, 5, 30});
  draw(forty);
  // The gap of -25 counts as nothing, so the next dash starts at 10; taken as it stands it would
  // lead back to -15, before the line's start.
  EXPECT_THAT(figures(Draw_DC_Polyline), ElementsAre(stretch(0, 10), stretch(10, 15)));
}

TEST_F(Device_Dashes, BandIsAnOutlinedHexagonUnderAPlainRendition) {
  line().weight = 5;
  rendition.writable_face().z_offset = 3;
  draw(forty);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Polygon, Draw_2D_Polyline));
  Figure outline = band(0, 40);
  EXPECT_EQ(figure_of(device.calls[0]), outline);
  outline.push_back(outline.front());
  EXPECT_EQ(figure_of(device.calls[1]), outline);
  EXPECT_EQ(device.calls[1].rendition->line().weight, 0);
  EXPECT_EQ(device.calls[0].rendition->face().z_offset, 0);
  EXPECT_EQ(rendition.face().z_offset, 3);
}

TEST_F(Device_Dashes, OnlyNarrowBandsAreWidenedAlongTheMinorAxis) {
  const double r = std::sqrt(0.5);
  // Half the width is weight / 2 in whole pixels: 1, 1, 2 and 2. On a diagonal a corner is r times
  // that away from the axis in x and in y, as for weights 3 to 5. For weight 2 alone it is moved
  // out to 1.
  for (const auto& [weight, corner] : {std::pair{2, 1.0}, {3, r}, {4, 2 * r}, {5, 2 * r}}) {
    line().weight = weight;
    draw({{0, 0, 0}, {20, 20, 0}});
    EXPECT_EQ(figures(Draw_2D_Polygon).at(0).at(0), About({-corner, corner})) << weight;
  }
}

TEST_F(Device_Dashes, ShortWidePieceIsADotThatTakesUpAPixel) {
  line().weight = 5;
  line().no_outline = true;
  set_dashes({1, 9});
  set_opaque_gaps();
  line().dash_start_cap = KT_Line_Cap::square;  // Opaque gaps switch it off.
  draw({{0, 0, 0}, {9, 0, 0}});
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Dot, Draw_2D_Polygon));
  EXPECT_EQ(device.calls[0].rendition->line().weight, 5);
  EXPECT_EQ(device.calls[0].rendition->line().pattern, KT_Line_Pattern::solid);
  // The pattern's gap starts at 1, but its band starts at 2, because the dot before it has taken
  // up a pixel.
  EXPECT_EQ(figure_of(device.calls[1]), band(2, 9));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(contrast));

  line().no_outline = false;
  run(KD_Standard_Draw_DC_Colorized_Polyline, Points{{0, 0, 0}, {0.5f, 0, 0}}, ramp, true);
  EXPECT_THAT(device.called(), ElementsAre(Draw_2D_Colorized_Polyline));
  run(KD_Standard_Draw_DC_Gouraud_Polyline, Points{{0, 0, 0}, {0.5f, 0, 0}}, ramp);
  EXPECT_THAT(device.called(), ElementsAre(Draw_2D_Gouraud_Polyline));
}

TEST_F(Device_Dashes, DashCapsCloseEveryDashInsideTheLine) {
  line().weight = 5;
  line().no_outline = true;
  line().dash_start_cap = line().dash_end_cap = KT_Line_Cap::triangle;
  // The tip is at x - w, so a negative w makes a cap that points forwards and closes a dash's end.
  const auto cap = [](double x, double w) { return Figure({{x, 0}, {x, -w}, {x - w, 0}, {x, w}}); };

  set_dashes({15, 15});
  draw(forty);
  // The dash caps appear at 15 and 30, inside the line. Its own ends at 0 and 40 have no cap,
  // since just the dash caps are set.
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(band(0, 15), cap(15, -2), cap(30, 2), band(30, 40)));

  set_dashes({0, 30});
  draw(forty);
  // A dash of no length still has two ends: at 30 it gets both caps, and at 0, where the line
  // starts, the end cap alone.
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(cap(0, -2), cap(30, 2), cap(30, -2)));
  EXPECT_THAT(figures(Draw_2D_Dot), ElementsAre(Figure({{0, 0}}), Figure({{30, 0}})));
}

TEST_F(Device_Dashes, RoundDashesOfNoLengthAreDiscs) {
  line().weight = 5;
  line().pattern = KT_Line_Pattern::dotted;
  line().start_cap = line().dash_start_cap = line().dash_end_cap = KT_Line_Cap::round;
  draw({{0, 0, 0}, {25, 0, 0}});

  const auto discs = ElementsAre(Figure({{0, 0}, {2, 2}}), Figure({{10, 0}, {2, 2}}), Figure({{20, 0}, {2, 2}}));
  EXPECT_THAT(figures(Draw_2D_Ellipse), discs);
  EXPECT_THAT(figures(Draw_2D_Elliptical_Arc), discs);
  ASSERT_EQ(device.calls.size(), 6u);
  // This is two pi rounded to a float and widened to a double, so the comparison is exact.
  EXPECT_EQ(device.calls[0].end_angle, 6.2831854820251465);
}

TEST_F(Device_Dashes, DuplicatePointsTakeTheirColorsWithThem) {
  line().weight = 5;
  line().no_outline = true;
  line().start_cap = line().end_cap = KT_Line_Cap::square;
  const Points points{{0, 0, 0}, {0, 0, 0}, {40, 0, 0}, {40, 0, 0}, {40, 40, 0}, {40, 40, 0}};
  const KT_RGB32 colors[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  const auto reds = [&] {
    std::vector<int> result;
    for (const Call& call : device.calls) result.push_back(call.colors.at(0).red);
    return result;
  };

  // Cap, band, join, band, cap.
  run(KD_Standard_Draw_DC_Colorized_Polyline, points, colors, false);
  // The segments with a length run from point 1 to 2 and from point 3 to 4, and take the colours
  // of their first points, 1 and 3. The join goes with the segment before it.
  EXPECT_THAT(reds(), ElementsAre(1, 1, 1, 3, 3));
  run(KD_Standard_Draw_DC_Colorized_Polyline, points, colors, true);
  EXPECT_THAT(reds(), ElementsAre(0, 0, 0, 0, 0));
  run(KD_Standard_Draw_DC_Gouraud_Polyline, points, colors);
  // Here each point has its own colour: the cap and band start at point 1, the join is at 2, the
  // second band starts at 3 and the last cap is at 4.
  EXPECT_THAT(reds(), ElementsAre(1, 1, 2, 3, 4));
}

TEST_F(Device_Dashes, GouraudBandIsAStripAndSoAreItsGaps) {
  line().weight = 5;
  set_dashes({10, 50});
  set_opaque_gaps();
  run(KD_Standard_Draw_DC_Gouraud_Polyline, forty, ramp);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Gouraud_Polytriangle, Draw_2D_Gouraud_Polyline,
                                           Draw_2D_Colorized_Polytriangle, Draw_2D_Colorized_Polyline));
  const KT_RGB32 a = ramp[0];
  const KT_RGB32 b(50, 191, 25, 9);
  // The hexagon is ordered as a strip whose first three points are at the start and last three at
  // the end, which lets each end have one colour.
  EXPECT_EQ(figure_of(device.calls[0]), Figure({{0, 0}, {0, 2}, {0, -2}, {10, 2}, {10, -2}, {10, 0}}));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(a, a, a, b, b, b));
  EXPECT_EQ(figure_of(device.calls[1]), Figure({{0, 2}, {0, -2}, {10, -2}, {10, 2}, {0, 2}}));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(a, a, b, b, a));
  EXPECT_THAT(device.calls[2].colors, ElementsAre(contrast));
  EXPECT_EQ(device.calls[3].points.size(), 5u);
}

TEST_F(Device_Dashes, PhongCapsAreShadedAndItsDotsAreNot) {
  line().weight = 5;
  line().no_outline = true;
  line().start_cap = line().dash_end_cap = KT_Line_Cap::square;
  set_dashes({20, 10, 1, 50});
  draw_phong(ramp);
  ASSERT_THAT(device.called(),
              ElementsAre(Draw_2D_Polygon, Draw_2D_Phong_Polytriangle, Draw_2D_Polygon, Draw_2D_Dot, Draw_2D_Polygon));
  // The vertex's own normal, whose 2 must not wrap round, and its position.
  EXPECT_THAT(device.calls[0].colors, ElementsAre(KT_RGB32(255, 0, 0, 127)));
  const Call& strip = device.calls[1];
  EXPECT_EQ(strip.normals.at(2), KT_Vector(1, 0, 0));
  EXPECT_NEAR(strip.normals.at(3).y, std::sqrt(0.5), 1e-6);
  EXPECT_EQ(strip.colors.at(3), KT_RGB32(100, 127, 50, 9));
  EXPECT_TRUE(strip.positions.empty() && strip.w.empty());
  // Halfway along the normal gives 181 for red and green over a base blue of 50. The colour is
  // opaque because, unlike at the vertex, no position reaches the shader.
  EXPECT_THAT(device.calls[2].colors, ElementsAre(KT_RGB32(181, 181, 50)));
  // The dot at 30 has the ramp's own colour at three quarters, without shading, so the alpha of 9
  // is kept.
  EXPECT_THAT(device.calls[3].colors, ElementsAre(KT_RGB32(150, 63, 75, 9)));
}

// The plain walk keeps only the points of its pieces; the colorized one carries their places too. With one colour for
// the line they must cut it alike.
TEST_F(Device_Dashes, PlainPiecesAreThoseOfASingleColoredLine) {
  std::mt19937 random(16);
  const auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution(low, high)(random));
  };
  for (int line_number = 0; line_number < 300; ++line_number) {
    rendition.set_line_pattern(std::uniform_int_distribution(1, 17)(random));
    if (line_number % 3 == 0) set_dashes({5, 1, 0, 3, 8, 2});
    line().fit_pattern = line_number % 5 == 0;
    rendition.writable_misc().pattern_flags = line_number % 2 ? KT_Pattern_Flags::opaque : 0;
    Points points;
    for (int i = std::uniform_int_distribution(2, 8)(random); i > 0; --i) {
      points.push_back({uniform(0, 190), uniform(0, 190), uniform(-50, 50)});
    }

    run(KD_Standard_Draw_DC_Polyline, points);
    // A copy, because the next run replaces the recorded calls.
    const std::vector<Call> plain = device.calls;
    run(KD_Standard_Draw_DC_Colorized_Polyline, points, &front, true);
    ASSERT_EQ(plain.size(), device.calls.size()) << line_number;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const Call& colorized = device.calls[i];
      if (plain[i].action == Draw_DC_Polyline) {
        EXPECT_EQ(colorized.action, Draw_DC_Colorized_Polyline);
        EXPECT_THAT(colorized.colors, ElementsAre(front));
      } else {
        EXPECT_EQ(colorized.action, plain[i].action);
        EXPECT_EQ(colorized.colors, plain[i].colors);
      }
      ASSERT_EQ(colorized.points, plain[i].points) << line_number << ", piece " << i;
    }
  }
}

/// The calls into which a thin patterned line is cut, walked plainly in single precision: the walk starts at the first
/// dash, carries over from segment to segment unless the pattern is fitted, and cuts a piece at every element's end.
std::vector<Call> walked_dashes(const KT_Rendition& rendition, const std::vector<KT_Point>& points, float scale) {
  const KT_Line_Data& line = rendition.line();
  const std::int16_t* array =
      line.pattern == KT_Line_Pattern::user ? line.dash_pattern->values() : KORVO.line_patterns[line.pattern];
  std::vector<float> lengths;
  for (const std::int16_t* length = array + 2; *length != -1; ++length) lengths.push_back(*length);
  // Taken from the head of the array, not summed from the lengths; the walk needs it just for
  // fitting.
  const float total = static_cast<float>(array[0]);
  const bool opaque_gaps = rendition.misc().pattern_flags == KT_Pattern_Flags::opaque;

  std::vector<Call> calls;
  const auto piece = [&](const KT_Point& from, const KT_Point& to, float element, bool is_dash) {
    if (!is_dash && !opaque_gaps) return;
    Call& call = calls.emplace_back();
    const KT_RGB32 color = is_dash ? rendition.color().front_color.rgb : rendition.color().contrast_color.rgb;
    call.points.emplace_back(from);
    // The length of the whole element decides, not that of the piece, so a long dash remains a
    // line even where a vertex cuts off a short bit of it.
    if (element > 1.5f) {
      call.action = is_dash ? Draw_DC_Polyline : Draw_DC_Colorized_Polyline;
      call.points.emplace_back(to);
      if (!is_dash) call.colors = {color};
    } else {
      call.action = Draw_DC_Dot;
      call.colors = {color};
    }
  };

  std::size_t index = 0;
  bool is_dash = true;
  float element = lengths[0] * scale, position = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const KT_Point& p = points[i];
    const float dx = points[i + 1].x - p.x, dy = points[i + 1].y - p.y, dz = points[i + 1].z - p.z;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Skipped before any state changes, so a doubled point does not move the pattern on. The
    // negated form also skips a NaN length.
    if (!(length > 0)) continue;
    const float ux = dx / length, uy = dy / length, uz = dz / length;
    float segment_scale = scale;
    if (line.fit_pattern) {
      // A segment shorter than half a period would round to 0 periods and make the next line
      // divide by zero, hence the least value of 1.
      const float periods = std::max(std::trunc(length / (total * scale) + 0.5f), 1.0f);
      segment_scale = length / (periods * total);
      index = 0;
      is_dash = true;
      element = lengths[0] * segment_scale;
      position = element / 2;
    } else {
      position += element;
    }
    KT_Point start = p;
    // Position is the distance at which the current element ends. A boundary exactly at the
    // segment's end is cut here, and the next element then still gets a piece of no length after
    // the loop.
    while (position <= length) {
      const KT_Point boundary(p.x + position * ux, p.y + position * uy, p.z + position * uz);
      piece(start, boundary, element, is_dash);
      start = boundary;
      is_dash = !is_dash;
      index = (index + 1) % lengths.size();
      element = lengths[index] * segment_scale;
      position += element;
    }
    piece(start, points[i + 1], element, is_dash);
    // Takes the element off again because the next segment adds it back. A dash of 15 that ends at
    // 40 on a segment of 30 leaves 40 - 30 - 15 = -5; adding 15 puts its end 10 pixels into the
    // next segment.
    position = position - length - element;
  }
  return calls;
}

// Every point of every piece, bit for bit, on random patterns, scales and polylines in float and integer coordinates.
TEST_F(Device_Dashes, ThinPiecesAreThoseOfThePlainWalk) {
  std::mt19937 random(61);
  const auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution(low, high)(random));
  };
  const auto integer = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  // Comparing bit patterns also tells 0 from -0, which == on floats would not.
  const auto bits = [](const std::vector<KT_Point_D>& points) {
    std::vector<std::array<std::uint32_t, 3>> result;
    for (const KT_Point_D& point : points) {
      result.push_back({std::bit_cast<std::uint32_t>(static_cast<float>(point.x)),
                        std::bit_cast<std::uint32_t>(static_cast<float>(point.y)),
                        std::bit_cast<std::uint32_t>(static_cast<float>(point.z))});
    }
    return result;
  };
  const float pattern_scale = device.current_renderer_options().pattern_scale() * 0.01f;

  std::size_t pieces = 0;
  for (int line_number = 0; line_number < 400; ++line_number) {
    rendition.set_line_pattern(integer(1, 20));
    if (line_number % 3 == 0) {
      std::vector<short> lengths(2 * integer(1, 4));
      for (short& length : lengths) length = static_cast<short>(integer(0, 9) == 0 ? 0 : integer(1, 40));
      // One length has to be positive, or the position in walked_dashes would stand still and its
      // loop would not end.
      lengths[0] = static_cast<short>(std::max<short>(lengths[0], 1));
      set_dashes({1});
      line().dash_pattern = KT_Dash_Pattern(static_cast<int>(lengths.size()), lengths.data(),
                                            static_cast<short>(line_number % 2 ? integer(20, 90) : 0));
    }
    line().pattern_unit = line_number % 4 == 0 ? 1 : uniform(0.8, 4);
    line().fit_pattern = line_number % 5 == 0;
    rendition.writable_misc().pattern_flags = line_number % 2 ? KT_Pattern_Flags::opaque : 0;

    Points points;
    std::vector<KT_DCI_Point> pixels;
    for (int i = integer(2, 9); i > 0; --i) {
      if (line_number % 2) {
        pixels.push_back({integer(-300, 300), integer(-300, 300), integer(-60, 60)});
        if (integer(0, 5) == 0) pixels.push_back(pixels.back());
        // The point is added once even if the pixel was doubled, which is enough for the
        // reference, since it skips segments without length.
        points.emplace_back(pixels.back());
      } else {
        points.push_back({uniform(-300, 300), uniform(-300, 300), uniform(-60, 60)});
        if (integer(0, 5) == 0) points.push_back(points.back());
      }
    }
    if (line_number % 2) {
      run(KD_Standard_Draw_DCI_Polyline, pixels);
    } else {
      run(KD_Standard_Draw_DC_Polyline, points);
    }

    const std::vector<Call> expected = walked_dashes(rendition, points, pattern_scale * line().pattern_unit);
    ASSERT_EQ(device.calls.size(), expected.size()) << line_number;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(device.calls[i].action, expected[i].action) << line_number << ", piece " << i;
      ASSERT_EQ(bits(device.calls[i].points), bits(expected[i].points)) << line_number << ", piece " << i;
      ASSERT_EQ(device.calls[i].colors, expected[i].colors) << line_number << ", piece " << i;
    }
    pieces += expected.size();
  }
  EXPECT_GT(pieces, 10'000u);
}

// A layer that writes into the points it is handed, after it has read them, changes nothing of the pieces that follow:
// each starts where the walk cut the line.
TEST_F(Device_Dashes, ThinPiecesStartWhereTheWalkCutsWhateverAnEntryDoesWithItsPoints) {
  std::vector<Call> seen;
  const auto keep = [&](KT_Action action, int count, const KT_Point* points) {
    Call& call = seen.emplace_back();
    call.action = action;
    for (int i = 0; i < count; ++i) call.points.emplace_back(points[i]);
    // Written only after the points have been copied into the record, so the damage can show up in
    // later pieces but not in this one.
    auto* writable = const_cast<KT_Point*>(points);
    for (int i = 0; i < count; ++i) writable[i] = {-777.25f, 555.5f, 3};
  };
  device.on<Draw_DC_Polyline>([&](const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point* points) {
    keep(Draw_DC_Polyline, count, points);
  });
  device.on<Draw_DC_Colorized_Polyline>([&](const KT_Renderer_Data*, const KT_Rendition*, int count,
                                            const KT_Point* points, const KT_RGB32*,
                                            bool) { keep(Draw_DC_Colorized_Polyline, count, points); });
  device.on<Draw_DC_Dot>([&](const KT_Renderer_Data*, const KT_Rendition*, const KT_Point* point, const KT_RGB32*) {
    keep(Draw_DC_Dot, 1, point);
  });
  const float scale = device.current_renderer_options().pattern_scale() * 0.01f;

  std::mt19937 random(67);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
  std::size_t pieces = 0;
  for (int line_number = 0; line_number < 60; ++line_number) {
    rendition.set_line_pattern(1 + line_number % 20);
    rendition.writable_misc().pattern_flags = line_number % 2 ? KT_Pattern_Flags::opaque : 0;
    Points points;
    for (int i = 0; i < 2 + line_number % 4; ++i) points.push_back({uniform(-90, 90), uniform(-90, 90), uniform(0, 9)});
    seen.clear();
    run(KD_Standard_Draw_DC_Polyline, points);

    const std::vector<Call> expected = walked_dashes(rendition, points, scale * line().pattern_unit);
    ASSERT_EQ(seen.size(), expected.size()) << line_number;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(seen[i].action, expected[i].action) << line_number << ", piece " << i;
      ASSERT_EQ(seen[i].points, expected[i].points) << line_number << ", piece " << i;
    }
    pieces += expected.size();
  }
  EXPECT_GT(pieces, 500u);
}

TEST(Dashed_Line, SplittingItAtAWholeNumberPointKeepsItsPixels) {
  const auto picture = [](int pattern, const std::vector<KT_DCI_Point>& points) {
    Image_Device device(200, 3);
    KT_Rendition rendition(&device);
    rendition.set_line_pattern(pattern);
    device.action<Draw_DCI_Polyline>()(&rendition, static_cast<int>(points.size()), points.data());
    return device.mask();
  };
  for (int pattern = 1; pattern <= 17; ++pattern) {
    const auto whole = picture(pattern, {{0, 1, 0}, {199, 1, 0}});
    EXPECT_EQ(whole[1][0], '#');
    for (int x = 1; x < 199; x += 7) {
      // The split points are on whole pixels, so the walk carries the pattern across them and the
      // picture must not change, wherever in a dash or gap they fall.
      ASSERT_EQ(picture(pattern, {{0, 1, 0}, {x, 1, 0}, {199, 1, 0}}), whole) << pattern << " at " << x;
    }
  }
}

}  // namespace
}  // namespace korvo::test
