/*
 * Checks the polygons that the standard polyline functions add to a wide line at its ends and
 * corners. Each test sets caps, joins or dashes on the fixture's line, draws a few points, and
 * compares the fans, which are polygons whose first vertex, the hub, lies on a given point. The
 * bands of the line itself are filtered out by that rule. Fans come back in drawing order, from
 * the start of the line to its end, with the join of a closed line's first point last.
 */
#include <cmath>
#include <numbers>

#include "support/line_probe.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double pi = std::numbers::pi;

class Caps_And_Joins : public Line_Probe {
protected:
  /// Half width 4.
  Caps_And_Joins() {
    line().weight = 9;
    clip_nowhere();
  }

  /// The polygons that are not bands: a band starts at a corner, a fan on the centre line.
  std::vector<Figure> fans(const Points& points) {
    run(KD_Standard_Draw_DC_Polyline, points);
    std::vector<Figure> result = figures(Draw_2D_Polygon);
    // A band starts at a corner half a width off the centre line, so its first vertex matches none
    // of the points.
    std::erase_if(result, [&](const Figure& figure) {
      return std::ranges::none_of(points, [&](const KT_Point& p) { return About{p.x, p.y} == figure[0]; });
    });
    return result;
  }

  /// The join at the origin of a line that arrives along +x.
  Figure join(int kind, double turn) {
    // turn is in radians, and a positive one bends towards +y: pi / 2 puts the end at (0, 50).
    // Start caps have to be off, because such a cap would come first and be taken for the join.
    line().join = kind;
    const KT_Point end(KT_Point_D(50 * std::cos(turn), 50 * std::sin(turn), 0));
    const std::vector<Figure> found = fans({{-50, 0, 0}, {0, 0, 0}, end});
    return found.empty() ? Figure() : found.at(0);
  }
};

TEST_F(Caps_And_Joins, CapsExtendOutwardsAtBothEnds) {
  // 4 * sin(45°), as a round cap of half width 4 makes its half turn in four steps of 45°.
  const double r = std::sqrt(8.0);
  const struct {
    int kind;
    Figure start;
  } cases[] = {
      {KT_Line_Cap::square, {{0, 0}, {0, -4}, {-4, -4}, {-4, 4}, {0, 4}}},
      {KT_Line_Cap::round, {{0, 0}, {0, -4}, {-r, -r}, {-4, 0}, {-r, r}, {0, 4}}},
      {KT_Line_Cap::triangle, {{0, 0}, {0, -4}, {-4, 0}, {0, 4}}},
      {-1, {{0, 0}, {0, -4}, {-4, 0}, {0, 4}}},
  };
  for (const auto& [kind, start] : cases) {
    line().start_cap = line().end_cap = kind;
    Figure end;
    // The end cap is the start cap turned by 180° and moved to x = 50, which keeps the order of
    // its vertices.
    for (const About& p : start) end.push_back({50 - p.x, -p.y});
    EXPECT_THAT(fans({{0, 0, 0}, {50, 0, 0}}), ElementsAre(start, end)) << kind;
  }
}

TEST_F(Caps_And_Joins, ArcsHaveFromTwoToThirtySixSteps) {
  line().start_cap = KT_Line_Cap::round;
  line().weight = 2;
  // A fan of n steps has n + 2 vertices, the hub and n + 1 points on the arc: 4 means two steps
  // and 38 means 36.
  EXPECT_EQ(fans({{0, 0, 0}, {50, 0, 0}}).at(0).size(), 4u);
  line().weight = 100'000;
  EXPECT_EQ(fans({{0, 0, 0}, {50, 0, 0}}).at(0).size(), 38u);

  line().start_cap = KT_Line_Cap::none;
  // At a turn of pi rounding can cost a step, so 35 steps pass as well as 36.
  EXPECT_THAT(join(KT_Line_Join::round, pi).size(), testing::AnyOf(37u, 38u));
  line().weight = 3;
  // The hub and two points: a join this small is a single step, the same shape as a bevel.
  EXPECT_EQ(join(KT_Line_Join::round, 0.7).size(), 3u);
}

TEST_F(Caps_And_Joins, JoinsFillTheOuterSideOfEitherTurn) {
  const double r = std::sqrt(8.0);
  // The angle counts from (0, -4), the outer side of the arriving line, so a join over a turn ends
  // at on_circle(turn): for pi / 2 that is (4, 0).
  const auto on_circle = [](double angle) { return About{4 * std::sin(angle), -4 * std::cos(angle)}; };
  const struct {
    int kind;
    double turn;
    Figure left_turn;
  } cases[] = {
      {KT_Line_Join::miter, pi / 2, {{0, 0}, {0, -4}, {4, -4}, {4, 0}}},
      {KT_Line_Join::miter, pi * 175 / 180, {{0, 0}, {0, -4}, on_circle(pi * 175 / 180)}},
      {KT_Line_Join::bevel, pi / 2, {{0, 0}, {0, -4}, {4, 0}}},
      {9, pi / 2, {{0, 0}, {0, -4}, {4, 0}}},
      {KT_Line_Join::round, 1.3, {{0, 0}, {0, -4}, on_circle(pi / 8), on_circle(pi / 4), on_circle(1.3)}},
      {KT_Line_Join::triangle, pi / 2, {{0, 0}, {0, -4}, {r, -r}, {4, 0}}},
      {KT_Line_Join::none, pi / 2, {}},
      {KT_Line_Join::bevel, 0, {}},
  };
  // In the table above, a miter at 175° is too sharp and becomes a bevel, as does the unknown kind
  // 9. The round join advances by pi / 8, and its last step takes the remainder, from pi / 4 to
  // 1.3. Each case is copied because the expected figure is mirrored for the right turn.
  for (auto [kind, turn, expected] : cases) {
    EXPECT_EQ(join(kind, turn), expected) << kind;
    for (About& p : expected) p.y = -p.y;
    EXPECT_EQ(join(kind, -turn), expected) << kind;
  }
}

TEST_F(Caps_And_Joins, MiterLimitCutsAcrossTheBisector) {
  line().miter_limit = 0.5f;
  // The uncut tip (4, -4) is 5.66 from the hub. The limit, 0.5 of the full width 8, cuts at
  // distance 4 along the bisector, through (1.66, -4) and (4, -1.66).
  const double reach = 4 * std::sqrt(2.0) - 4;
  EXPECT_EQ(join(KT_Line_Join::miter, pi / 2), Figure({{0, 0}, {0, -4}, {reach, -4}, {4, -reach}, {4, 0}}));

  // 0.3 * 8 = 2.4 falls short of the bevel's edge, which is 2.83 from the hub, so a plain bevel
  // remains.
  line().miter_limit = 0.3f;
  EXPECT_EQ(join(KT_Line_Join::miter, pi / 2).size(), 3u);
}

TEST_F(Caps_And_Joins, LineThatTurnsStraightBackIsBevelled) {
  line().miter_angle = 0;
  // The outer edges are parallel when the line turns back, so they have no miter point to meet in.
  EXPECT_THAT(fans({{-50, 0, 0}, {0, 0, 0}, {-20, 0, 0}}), ElementsAre(testing::SizeIs(3)));
}

TEST_F(Caps_And_Joins, FanIsOutlinedWithoutItsHubAndAtItsDepth) {
  line().start_cap = KT_Line_Cap::triangle;
  const Points dot{{0, 0, 7}};
  run(KD_Standard_Draw_DC_Polyline, dot);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Polygon, Draw_2D_Polyline));
  // The outline runs from one side of the line round to the other and stays open, since the hub
  // lies inside the line.
  EXPECT_EQ(device.calls[1].points_as<KT_Point>(), Points({{0, -4, 7}, {-4, 0, 7}, {0, 4, 7}}));

  run(KD_Standard_Draw_DC_Colorized_Polyline, dot, &contrast, true);
  ASSERT_THAT(device.called(), ElementsAre(Draw_2D_Polygon, Draw_2D_Colorized_Polyline));
  for (const Call& call : device.calls) EXPECT_THAT(call.colors, ElementsAre(contrast));

  line().no_outline = true;
  run(KD_Standard_Draw_DC_Polyline, dot);
  EXPECT_THAT(device.called(), ElementsAre(Draw_2D_Polygon));
}

TEST_F(Caps_And_Joins, ClosedLineIsJoinedAtItsFirstPointInsteadOfCapped) {
  // The kinds can be told apart by size: 5 vertices for the square cap, 4 for the triangle and 3
  // for the bevel.
  line().start_cap = line().end_cap = KT_Line_Cap::square;
  line().dash_start_cap = KT_Line_Cap::triangle;
  line().join = KT_Line_Join::bevel;
  const auto join = testing::SizeIs(3);

  EXPECT_THAT(fans({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}, {0, 0, 0}}), ElementsAre(join, join, join));
  // Another depth leaves it open.
  EXPECT_THAT(fans({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}, {0, 0, 1}}),
              ElementsAre(testing::SizeIs(5), join, join, testing::SizeIs(5)));
  // A straight closing vertex has no join, and takes the cap of a dash.
  EXPECT_THAT(fans({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}, {-50, 0, 0}, {0, 0, 0}}),
              ElementsAre(join, join, join, Figure({{0, 0}, {0, -4}, {-4, 0}, {0, 4}})));
}

TEST_F(Caps_And_Joins, CoincidentPointsAreOnePointWithTwoCaps) {
  line().start_cap = line().end_cap = KT_Line_Cap::triangle;
  // No direction can be taken from the points, so the line counts as running along +x.
  EXPECT_THAT(fans({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
              ElementsAre(Figure({{0, 0}, {0, -4}, {-4, 0}, {0, 4}}), Figure({{0, 0}, {0, 4}, {4, 0}, {0, -4}})));
}

TEST_F(Caps_And_Joins, InAGapTheyShowOnlyOnRequestOrInTheContrastColor) {
  // The line is 100 long and its only dash ends at 10, so the corner at 50 and the end at 100 both
  // fall into the gap.
  set_dashes({10, 200});
  line().end_cap = KT_Line_Cap::square;
  const Points corner{{0, 0, 0}, {50, 0, 0}, {50, 50, 0}};
  EXPECT_THAT(fans(corner), IsEmpty());

  line().join_in_gaps = true;
  EXPECT_THAT(fans(corner), ElementsAre(testing::SizeIs(4)));
  line().join_in_gaps = false;
  line().end_cap_in_gaps = true;
  EXPECT_THAT(fans(corner), ElementsAre(testing::SizeIs(5)));

  set_opaque_gaps();
  run(KD_Standard_Draw_DC_Polyline, corner);
  const std::vector<Call> polygons = device.calls_to(Draw_2D_Polygon);
  ASSERT_EQ(polygons.size(), 5u);  // Dash, gap, join, gap, cap.
  // The join was not requested in gaps, so it takes the contrast color. The cap still is, and goes
  // out without a color of its own.
  EXPECT_THAT(polygons[2].colors, ElementsAre(contrast));
  EXPECT_THAT(polygons[4].colors, IsEmpty());
}

}  // namespace
}  // namespace korvo::test
