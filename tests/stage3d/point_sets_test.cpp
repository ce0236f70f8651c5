/*
 * Draws small point sets through the stage and compares the calls that reach the recording device
 * below it. In a walk each character places one point: a dot inside the window, ^ outside it, b
 * behind the w limit. The expected text names the kind of call and the points sent, with * for a
 * point made by cutting an edge. DC stands where all points sent are inside, 2D where the stage
 * below may still have to clip, and 2DD for double precision.
 */
#include "stage.h"

namespace korvo::test {
namespace {

// The test framework makes a new fixture for each test, so planes, line weight and spies set in
// one test do not reach the next.
class Point_Sets : public testing::Test, public Stage {};

struct Walk {
  const char* places;
  const char* calls;
};

// In "^^^^..^^^" the triangles 012 and 123 are dropped and the strip starts at 2, yet 678 stays in
// it although it is outside too. In "...bb..." triangle 123 loses one corner and becomes the strip
// 21**, while 234 keeps only point 2.
TEST_F(Point_Sets, PolytriangleSendsLongStripsAndLeavesRejectionInsideThemToTheStageBelow) {
  const Walk walks[] = {
      {".", ""},
      {"..", "DC 01"},
      {".^", ""},
      {".....", "DC 01234"},
      {"^^^^", ""},
      {"^^^^..^^^", "2D 2345678"},
      {"...bb...", "2D 012, 2D 21**, 2D 2**, 2D 5**, 2D 56**, 2D 567"},
      {"b^^^^.", "2D 12**, 2D 12345"},
      {"bbb.", "2D 3**"},
  };
  for (const auto& [places, calls] : walks) {
    EXPECT_EQ(summary(draw(zigzag<KT_Polytriangle>(places))), calls) << places;
  }
  EXPECT_EQ(summary(draw(zigzag<KT_Polytriangle, KT_Point_D>("...."))), "2DD 0123");
  // Two points make no triangle and send nothing here, whereas in single precision the same walk
  // is passed on as "DC 01".
  EXPECT_EQ(summary(draw(zigzag<KT_Polytriangle, KT_Point_D>(".."))), "");

  add_distant_plane();
  // With a plane set, even one that cuts nothing here, triangles go one by one, so 123, wholly
  // outside, can be left out.
  EXPECT_EQ(summary(draw(zigzag<KT_Polytriangle>(".^^^."))), "2D 012, 2D 234");
}

TEST_F(Point_Sets, PolylineBreaksOnlyAtTheWLimit) {
  const Walk walks[] = {
      {".", ""},          {"..", "DC 01"},          {".^^.", "2D 0123"},         {"^^^", ""},
      {"b.b", "2D *1*"},  {".bb.", "2D 0*, 2D *3"}, {"..b..", "2D 01*, 2D *34"}, {"bbb", ""},
      {"..bb", "2D 01*"},
  };
  for (const auto& [places, calls] : walks) {
    EXPECT_EQ(summary(draw(zigzag<KT_Polyline>(places))), calls) << places;
  }
  EXPECT_EQ(summary(draw(zigzag<KT_Polyline, KT_Point_D>("..."))), "2DD 012");

  const std::vector<KT_Point> through_the_limit{{1, 0, 3}, {0.5f, 0.25f, -1}};
  // The limit is at w = 1, halfway from z = 3 to z = -1. The point there is (0.75, 0.125), which
  // lands at 64 * 0.75 = 48 and 64 * 0.125 = 8.
  EXPECT_EQ(draw(make_set<KT_Polyline>(through_the_limit)).at(0).points.at(1), KT_Point_D(48, 8, 0));
}

TEST_F(Point_Sets, PolylineIsCutWithoutShowingThePlanesBelow) {
  add_plane({64, 0, 0, -5});  // At x = 2.5 on the device for w = 2.
  EXPECT_EQ(summary(draw(zigzag<KT_Polyline>("....."))), "2D 01, 2D 12, 2D 2*");
  // The call below carries a rendition without planes, while the caller's own must keep them.
  EXPECT_FALSE(device.calls.at(0).rendition->misc().cutting_planes);
  EXPECT_TRUE(rendition.misc().cutting_planes);
}

TEST_F(Point_Sets, MarkersSkipWhatIsBehindOrCutButNotWhatIsOutside) {
  EXPECT_EQ(summary(draw(zigzag<KT_Polymarker, KT_Point_D>(".b^."))), "2D 0, 2D 2, 2D 3");
  // A point exactly on the w limit counts as behind it.
  EXPECT_TRUE(draw(make_set<KT_Polymarker>({{0, 0, 1}})).empty());

  add_plane({-1, 0, 0, 0});  // Point 0 lies on it.
  EXPECT_EQ(summary(draw(zigzag<KT_Polymarker>(".."))), "2D 1");
  EXPECT_EQ(summary(draw(zigzag<KT_Markerstrip>(".."))), "2D 1");
}

TEST_F(Point_Sets, LineWeightTurnsPolymarkersIntoDisks) {
  for (const auto& [weight, radius] : {std::pair{2, 0}, {3, 1}, {4, 1}}) {
    rendition.writable_line().weight = weight;
    const Call& call = draw(zigzag<KT_Polymarker>(".")).at(0);
    EXPECT_EQ(call.action, KT_Action::Draw_2D_Ellipse);
    EXPECT_EQ(call.points.at(1), KT_Point_D(radius, radius, 0));
    // This is two pi rounded to float and then widened. The comparison is exact, so an angle
    // computed in double would fail.
    EXPECT_EQ(call.end_angle, 6.2831854820251465);
  }
  // The weight is still 4 from the loop, but a markerstrip stays with markers.
  EXPECT_EQ(draw(zigzag<KT_Markerstrip>(".")).at(0).action, KT_Action::Draw_2D_Polymarker);
}

TEST_F(Point_Sets, MarkerstripFollowsItsListToTheFirstEnd) {
  auto strip = zigzag<KT_Markerstrip>("...");
  const struct {
    std::vector<int> list;
    // ~0 draws point 0 and ends the strip, so the 9 after it, outside the three points, does no
    // harm. ~3 names a missing point within the strip, and then not even point 0 is drawn.
    const char* calls;
  } cases[] = {{{2, 2, ~0, 9}, "2D 2, 2D 2, 2D 0"}, {{1, 0}, "2D 1, 2D 0"}, {{0, ~3}, ""}};
  for (const auto& [list, calls] : cases) {
    strip.set_connectivity(static_cast<int>(list.size()), list.data(), false, true);
    EXPECT_EQ(summary(draw(strip)), calls);
  }

  const KT_RGBA colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int list[] = {~2};
  strip.set_connectivity(1, list, false, true);
  strip.set_vertex_colors(colors, true);
  EXPECT_EQ(summary(draw(strip)), "2D_Colorized 2");
  EXPECT_EQ(device.calls.at(0).colors, std::vector{blue});

  auto short_of_colors = zigzag<KT_Shell>("...");
  // Two colours for three points: the markerstrip made from this shell must draw nothing rather
  // than read a third.
  short_of_colors.set_vertex_colors(2, colors, true);
  EXPECT_TRUE(draw(KT_Markerstrip(short_of_colors)).empty());
}

TEST_F(Point_Sets, PolygonGoesThroughTheTableAsTriangles) {
  device.spy({KT_Action::Draw_3D_Polytriangle}, Then::Continue);
  // The spy records the 3D call and lets it go on, so one triangle counts twice: once in 3D and
  // once on the device.
  EXPECT_EQ(draw(zigzag<KT_Polygon>("...")).size(), 2u);
  EXPECT_TRUE(draw(zigzag<KT_Polygon>("..")).empty());

  const std::vector<KT_Point> arrow{landing_at(0, 0), landing_at(20, 10), landing_at(0, 20), landing_at(10, 10)};
  for (const KT_Polygon& polygon : {make_set<KT_Polygon>(arrow), make_set<KT_Polygon, KT_Point_D>(arrow)}) {
    draw(polygon);
    EXPECT_EQ(device.calls_to(KT_Action::Draw_3D_Polytriangle).size(), 2u);
    double area = 0;
    for (const Call& call :
         device.calls_to(polygon->points ? KT_Action::Draw_DC_Polytriangle : KT_Action::Draw_2DD_Polytriangle)) {
      area += cross(call.points.at(1) - call.points[0], call.points.at(2) - call.points[0]).length() / 2;
    }
    // The arrow is hollow at (10, 10), so its area is 200 - 100 = 100. A plain fan from the first
    // point would give 200 + 100 = 300.
    EXPECT_EQ(area, 100);
  }
}

TEST_F(Point_Sets, TextNeedsItsAnchorInsideAndIgnoresThePlanes) {
  // This plane is 1 everywhere, so it would cut away any other primitive.
  add_plane({0, 0, 0, 1});
  const KT_Point inside = landing_at(100, 7);
  const KT_Point_D inside_d(inside);
  EXPECT_EQ(draw(KT_Text(&inside, "label", 3, false)).at(0).text, "lab");
  EXPECT_EQ(draw(KT_Text(&inside_d, L"wide", 4, false)).at(0).wide_text, L"wide");
  EXPECT_EQ(device.calls.at(0).points.at(0), KT_Point_D(100, 7, 0.5));

  // x = 100 is still inside and 101 is not; the second anchor lies on the w limit. Comparisons
  // with NaN are false, so a check that only looks for anchors beyond an edge would let the third
  // through.
  for (const KT_Point& anchor : {landing_at(101, 7), landing_at(0, 0, 1), landing_at(std::nanf(""), 0)}) {
    EXPECT_TRUE(draw(KT_Text(&anchor, "label", 5, false)).empty());
  }
}

}  // namespace
}  // namespace korvo::test
