/*
 * Tests how long, dashed and wide lines are drawn when much of them lies outside the window. Some
 * tests draw a path once with clip_nowhere and once with the window restored, and require the same
 * pieces from fewer calls; others compare with figures worked out by hand. A draw replaces the
 * contents of device.calls, so what a test still needs from an earlier draw is copied first.
 */
#include <limits>

#include "support/line_probe.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();

class Clipped_Dashes : public Line_Probe {
protected:
  void draw(const Points& points) { run(KD_Standard_Draw_2D_Polyline, points); }

  /// The recorded calls all of whose points are inside the window.
  std::vector<Figure> in_window() const {
    std::vector<Figure> result;
    for (const Call& call : device.calls) result.push_back(figure_of(call));
    // A piece that touches the edge may be cut differently by the two ways of drawing, so it is
    // dropped from both sides of a comparison.
    std::erase_if(result, [](const Figure& figure) {
      return std::ranges::any_of(figure, [](About p) { return p.x < 0.1 || p.x > 198.9 || p.y < 0.1 || p.y > 198.9; });
    });
    return result;
  }
};

TEST_F(Clipped_Dashes, OnlyALineThatKeepsTheMarginGoesToTheDeviceStage) {
  line().weight = 2;
  draw({{12, 12, 0}, {187, 187, 0}});
  ASSERT_THAT(device.called(), ElementsAre(Draw_DC_Polyline));
  EXPECT_EQ(device.calls[0].rendition->line().weight, 2);

  const KT_RGB32 colors[] = {front, contrast};
  run(KD_Standard_Draw_2DI_Gouraud_Polyline, std::vector<KT_DCI_Point>{{12, 12, 0}, {187, 187, 0}}, colors);
  ASSERT_THAT(device.called(), ElementsAre(Draw_DCI_Gouraud_Polyline));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(front, contrast));

  draw({{11, 12, 0}, {187, 187, 0}});
  EXPECT_THAT(device.called(), ElementsAre(Draw_2D_Polygon, Draw_2D_Polyline));
  draw({{-13, 0, 0}, {-13, 100, 0}});
  EXPECT_THAT(device.calls, IsEmpty());

  // A negative width must not turn the margin outwards.
  line().weight = -5;
  line().pattern = KT_Line_Pattern::dashed;
  draw({{-5, 50, 0}, {5, 50, 0}});
  EXPECT_THAT(device.called(), ElementsAre(Draw_2D_Polyline));
}

TEST_F(Clipped_Dashes, VisiblePiecesAreThoseOfTheWholeWalk) {
  // Every length is whole, so skipping and walking agree exactly. The path has hidden segments, long entries and exits.
  const Points path{{-3000, 20, 0}, {150, 20, 0}, {150, -901, 0}, {-777, -901, 0}, {-777, 90, 0}, {2345, 90, 0},
                    {2345, 150, 0}, {60, 150, 0}, {60, 5003, 0},  {100, 5003, 0},  {100, 120, 0}};
  line().dash_start_cap = line().dash_end_cap = line().end_cap = KT_Line_Cap::square;
  const auto compare = [&] {
    for (const int weight : {1, 5}) {
      line().weight = weight;
      // Saved because clip_nowhere replaces it, and put back before the second draw, or both walks
      // would be whole.
      const KT_Int_Rectangle window = rendition.hard_clip();
      clip_nowhere();
      run(KD_Standard_Draw_DC_Polyline, path);
      rendition.set_hard_clip(window);
      const std::vector<Figure> expected = in_window();
      const std::size_t unclipped_calls = device.calls.size();
      draw(path);
      // Without this the comparison could pass on two empty lists. The last check shows that
      // hidden periods are skipped and not walked.
      EXPECT_GT(expected.size(), 10u);
      EXPECT_EQ(in_window(), expected) << weight;
      EXPECT_LT(device.calls.size(), unclipped_calls / 5);
    }
  };
  set_dashes({15, 10});
  compare();
  set_dashes({9, 4, 6});  // An odd count swaps dashes and gaps in every other period.
  compare();
  set_dashes({13, 6, 0, 6});
  compare();
}

// A thin line that only enters the window is walked whole or from a skipped period on: either way the pieces handed on,
// also those in the margin and those in drawn gaps, are the last ones of the whole walk. A piece that is left out
// must still move the start of the next.
TEST_F(Clipped_Dashes, ThinPiecesOfALineThatEntersAreTheLastOfTheWholeWalk) {
  // The whole walk hands its pieces to the device-coordinate actions, the clipped one to the 2D actions of each kind.
  const auto calls = [&] {
    std::vector<std::pair<KT_Action, Figure>> result;
    for (const Call& call : device.calls) {
      const KT_Action kind = call.action == Draw_2D_Polyline             ? Draw_DC_Polyline
                             : call.action == Draw_2D_Colorized_Polyline ? Draw_DC_Colorized_Polyline
                             : call.action == Draw_2D_Dot                ? Draw_DC_Dot
                                                                         : call.action;
      result.emplace_back(kind, figure_of(call));
    }
    return result;
  };
  for (const bool opaque : {false, true}) {
    rendition.writable_misc().pattern_flags = opaque ? KT_Pattern_Flags::opaque : 0;
    for (int dashes = 0; dashes < 3; ++dashes) {
      if (dashes == 0) set_dashes({15, 10});
      if (dashes == 1) set_dashes({9, 4, 6});  // An odd count swaps dashes and gaps in every other period.
      if (dashes == 2) set_dashes({3, 2, 0, 5});
      // The paths enter from the left, the right, both ends of y and along a diagonal, and end
      // inside. The diagonal one is 3000 by 4000 and so 5000 long, again a whole number.
      for (const Points& path : {Points{{-3000, 20, 0}, {150, 20, 0}}, Points{{3200, 77, 0}, {50, 77, 0}},
                                 Points{{33, -1234, 0}, {33, 100, 9}}, Points{{120, 2999, 0}, {120, 60, 0}},
                                 Points{{-2907, -3876, 0}, {93, 124, 0}}}) {
        const KT_Int_Rectangle window = rendition.hard_clip();
        clip_nowhere();
        run(KD_Standard_Draw_DC_Polyline, path);
        const auto whole = calls();
        rendition.set_hard_clip(window);
        draw(path);
        const auto clipped = calls();
        ASSERT_GE(clipped.size(), 4u);
        ASSERT_LT(clipped.size(), whole.size());
        // Both walks end at the same point, so as many pieces as the clipped walk gave are taken
        // from the back of the whole one.
        const std::vector<std::pair<KT_Action, Figure>> last(whole.end() - static_cast<std::ptrdiff_t>(clipped.size()),
                                                             whole.end());
        EXPECT_EQ(clipped, last) << opaque << ", dashes " << dashes << ", from " << path[0].x << ", " << path[0].y;
      }
    }
  }
}

TEST_F(Clipped_Dashes, LengtheningOffScreenNeitherMovesDashesNorAddsCalls) {
  set_dashes({10, 6});
  for (const int weight : {1, 5}) {
    line().weight = weight;
    draw({{-1024, 10, 0}, {1024, 10, 0}});
    const std::vector<Figure> expected = in_window();
    const std::size_t calls = device.calls.size();
    ASSERT_GT(expected.size(), 10u);

    // Each start is a multiple of the period of 16, even -1e12f, whose float neighbours are 65536
    // apart, so the dashes in view must stay in place.
    for (const auto& [from, to] : {std::pair{-0x1p19f, 1e6f}, {-0x1p30f, 1e9f}, {-1e12f, 1024}, {-1024, 1e20f}}) {
      draw({{from, 10, 0}, {to, 10, 0}});
      EXPECT_EQ(in_window(), expected) << from << " to " << to;
      EXPECT_LE(device.calls.size(), calls + 2);
    }
  }
}

TEST_F(Clipped_Dashes, PatternRunsOnOverFarSegments) {
  set_dashes({10, 6});
  // 2^30 - 3 to the right, then 32 up and 2^30 back: the last segment reaches x = 0 at 13 into a period.
  draw({{3, 10, 0}, {0x1p30f, 10, 0}, {0x1p30f, 42, 0}, {0, 42, 0}});
  // Moving left, 13 into a period at x = 0 means that a period starts at x = 13 and the one before
  // it at 29; its dash runs 10 units, to 19.
  EXPECT_THAT(in_window(), testing::Contains(Figure({{29, 42}, {19, 42}})));
}

TEST_F(Clipped_Dashes, FittedPatternIsFittedToTheWholeSegment) {
  set_dashes({10, 6});
  line().fit_pattern = true;
  for (const float reach : {0x1p12f, 0x1p28f}) {
    draw({{-reach, 10, 0}, {reach, 10, 0}});
    // Fitted, the line starts and ends in the middle of a dash, so dashes are centred on multiples
    // of 16: the one round 32 goes from 27 to 37.
    EXPECT_THAT(in_window(), testing::Contains(Figure({{27, 10}, {37, 10}}))) << reach;
  }
}

TEST_F(Clipped_Dashes, SolidLineBetweenFarEndsKeepsItsPlaceAndWidth) {
  line().weight = 9;
  draw({{-1e30f, -1e30f, 0}, {1e30f, 1e30f, 0}});
  const Figure band = figures(Draw_2D_Polygon).at(0);
  // (y - x) / sqrt(2) is the signed distance from the diagonal. Near 1e30 a float cannot hold an
  // offset of 4, so the line has to be cut before it is widened.
  for (const auto& [corner, side] : {std::pair{0, 4}, {1, 0}, {2, -4}, {3, -4}, {5, 4}}) {
    EXPECT_NEAR((band[corner].y - band[corner].x) / std::sqrt(2.0), side, 1e-3);
  }
  EXPECT_LT(band[1].x, 0);
  EXPECT_GT(band[4].x, 199);
}

TEST_F(Clipped_Dashes, ColorsAndDepthsAreMeasuredFromTheVertex) {
  set_dashes({10, 6});
  const KT_RGB32 colors[] = {{0, 0, 0}, {201, 0, 0}};
  for (const float reach : {0x1p16f, 0x1p28f}) {
    run(KD_Standard_Draw_2D_Gouraud_Polyline, Points{{-reach, 10, 0}, {reach, 10, 1000}}, colors);
    const Call& dash = device.calls.at(5);
    EXPECT_EQ(dash.action, Draw_2D_Gouraud_Polyline);
    // x = 0 is the middle of the line, where red is 100.5, truncated, and z is 500. Measuring from
    // a cut end would give other values.
    EXPECT_EQ(dash.colors.at(0).red, 100);
    EXPECT_NEAR(dash.points[0].z, 500, 1);
  }
}

TEST_F(Clipped_Dashes, CapsAndJoinsBeyondTheMarginAreLeftOut) {
  line().weight = 5;
  line().no_outline = true;
  line().start_cap = line().end_cap = KT_Line_Cap::square;
  draw({{-30, 50, 0}, {229, 50, 0}, {100, -30, 0}});
  // The sizes are those of start cap, band, join, band and end cap. Caps and a join 30 outside the
  // window still go down; at 31 only the two bands of 6 points are left.
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(SizeIs(5), SizeIs(6), SizeIs(4), SizeIs(6), SizeIs(5)));
  draw({{-31, 50, 0}, {230, 50, 0}, {100, -31, 0}});
  EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(SizeIs(6), SizeIs(6)));
}

TEST_F(Clipped_Dashes, SegmentsAtANonFinitePointAreDropped) {
  line().weight = 5;
  line().no_outline = true;
  line().start_cap = line().end_cap = KT_Line_Cap::square;
  for (const float bad : {not_a_number, infinity}) {
    draw({{50, 50, 0}, {90, 50, 0}, {bad, 70, 0}, {90, 90, 0}, {90, 120, 0}, {60, bad, 0}});
    // Only the segments from (50, 50) to (90, 50) and from (90, 90) to (90, 120) have two finite
    // ends. The start cap stays, but the end cap falls with the last segment.
    EXPECT_THAT(figures(Draw_2D_Polygon), ElementsAre(SizeIs(5), SizeIs(6), SizeIs(6)));
    draw({{bad, 50, 0}});
    EXPECT_THAT(device.calls, IsEmpty());
  }
}

TEST_F(Clipped_Dashes, WalkEndsAlthoughDashCapsHoldItsStartInPlace) {
  line().weight = 2;
  line().dash_end_cap = KT_Line_Cap::square;
  set_dashes({1, 1});
  draw({{100, 100, 0}, {1e6f, 100, 0}});
  // Walking the whole line would take about 500,000 dashes of period 2.
  EXPECT_LT(device.calls.size(), 1000u);
}

}  // namespace
}  // namespace korvo::test
