// Which way polygons, dots, curves, markers and text take to the device.

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using Actions = std::vector<KT_Action>;
using testing::ElementsAre;

constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();
constexpr double turn = 2 * std::numbers::pi;
constexpr KT_RGB32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

class Figures : public testing::Test {
protected:
  /// The spied calls that one action leads to.
  template <KT_Action slot, class... Arguments>
  Actions route(const Arguments&... arguments) {
    device.calls.clear();
    // Calls the standard function directly and not through the slot of the device. With everything
    // spied on, that slot would record the tested action itself and never run it.
    KT_Action_Traits<slot>::standard()(&device, &rendition, arguments...);
    return device.called();
  }

  void spy_on_everything() {
    // With every action spied on, a call stops at the first action it leads to, so a route shows
    // the next step down and not the final one.
    device.spy_if([](const KT_Action_Info&) { return true; });
  }

  Image_Device device{100, 100};
  KT_Rendition rendition{&device};
};

TEST_F(Figures, PolygonsAreOnlyCutWhenTheyCrossTheBorder) {
  spy_on_everything();
  // Sends the same corners once as floats and once as integers. The calls left on the device
  // afterwards are those of the integer route, as each route clears the list first.
  const auto expect = [&](std::vector<KT_DCI_Point> points, const KT_RGB32* color, const Actions& floats,
                          const Actions& integers) {
    const std::vector<KT_Point> as_floats(points.begin(), points.end());
    const int count = static_cast<int>(points.size());
    EXPECT_EQ(route<Draw_2D_Polygon>(count, as_floats.data(), color), floats);
    EXPECT_EQ(route<Draw_2DI_Polygon>(count, points.data(), color), integers);
  };
  // Corners at 99 lie on the border of the window and count as inside, so the polygon goes down
  // whole.
  expect({{0, 0, 0}, {99, 0, 0}, {99, 99, 0}, {0, 99, 0}}, &red, {Draw_DC_Polygon}, {Draw_DCI_Polygon});
  expect({{0, 0, 0}, {9, 9, 0}}, &red, {}, {});
  // Everything starts at x = 100, one beyond the border, so nothing is left to draw.
  expect({{100, 0, 0}, {200, 0, 0}, {200, 500, 0}}, &red, {}, {});
  // One corner at x = 100 is enough for cutting. The triangles are plain without a colour and
  // colorized with one.
  expect({{0, 0, 0}, {100, 0, 0}, {0, 9, 0}}, nullptr, {Draw_2D_Polytriangle}, {Draw_2DI_Polytriangle});
  expect({{0, 0, 0}, {100, 0, 0}, {0, 9, 0}}, &red, {Draw_2D_Colorized_Polytriangle},
         {Draw_2DI_Colorized_Polytriangle});
  // Five corners make 5 - 2 = 3 triangles, each in a call of its own.
  const Actions three(3, Draw_2D_Colorized_Polytriangle);
  expect({{-9, 0, 0}, {90, 1, 0}, {91, 90, 0}, {40, 30, 0}, {0, 80, 0}}, &red, three, three);
  for (const Call& call : device.calls) EXPECT_THAT(call.colors, ElementsAre(red));

  // A single coordinate that is not a number drops the whole polygon, not just its corner.
  const KT_Point broken[] = {{0, 0, 0}, {50, not_a_number, 0}, {0, 50, 0}};
  EXPECT_EQ(route<Draw_2D_Polygon>(3, broken, &red), Actions{});
}

TEST_F(Figures, ASteepPolygonIsCutInThePlaneOfTheDevice) {
  // Depths that jump by 9e6 tilt the figure so steeply that only x and y can tell its inside from
  // its outside. The notch at (40, 30) leaves (5, 40) and (75, 60) covered, once each, and (40,
  // 50) open.
  const KT_Point notched[] = {{-50, 10, 0}, {80, 10, 9e6f}, {80, 80, 0}, {40, 30, 9e6f}, {-50, 80, 0}};
  route<Draw_2D_Polygon>(5, notched, &red);
  EXPECT_EQ(device.hits(5, 40), 1);
  EXPECT_EQ(device.hits(75, 60), 1);
  EXPECT_EQ(device.hits(40, 50), 0);
}

TEST_F(Figures, VastFiguresStillCoverTheWindow) {
  // The second size is far beyond int, and its square is beyond float, so neither a conversion nor
  // a product of two coordinates can be taken for granted.
  for (const float r : {1e6f, 1e30f}) {
    // The notch reaches down to r / 2 only, which is far above the window, so all 100 x 100 pixels
    // are covered.
    const KT_Point notched[] = {{-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {0, r / 2, 0}, {-r, r, 0}};
    device.clear();
    route<Draw_2D_Polygon>(5, notched, &red);
    EXPECT_EQ(device.drawn().size(), 10000u) << r;

    const KT_Point center(50, 50, 0), radii(r, r, 0);
    device.clear();
    route<Draw_2D_Ellipse>(&center, &radii, 0, turn, 0, &red);
    EXPECT_EQ(device.drawn().size(), 10000u) << r;

    device.clear();
    // The sector leaves out one radian on either side of angle 0. The pixel left of the centre is
    // therefore covered, and the one to the right lies in the gap.
    route<Draw_2D_Ellipse>(&center, &radii, 1, turn - 1, 0, &red);
    EXPECT_EQ(device.hits(10, 50), 1) << r;
    EXPECT_EQ(device.hits(90, 50), 0) << r;
  }
}

TEST_F(Figures, DotsAreKeptOnTheBorderAndDroppedBeyond) {
  spy_on_everything();
  // The border is at 99 exactly: 99.01 is dropped and not rounded back to it.
  const KT_Point corner(99, 0, 0), beyond(99.01f, 0, 0), nowhere(not_a_number, 0, 0);
  const KT_DCI_Point pixel(0, 99, 0), above(0, 100, 0);
  EXPECT_EQ(route<Draw_2D_Dot>(&corner, nullptr), Actions{Draw_DC_Dot});
  EXPECT_EQ(route<Draw_2D_Dot>(&beyond, nullptr), Actions{});
  EXPECT_EQ(route<Draw_2D_Dot>(&nowhere, nullptr), Actions{});
  EXPECT_EQ(route<Draw_2DI_Dot>(&pixel, &red), Actions{Draw_DCI_Dot});
  EXPECT_EQ(route<Draw_2DI_Dot>(&above, &red), Actions{});
}

TEST_F(Figures, ACurveGoesDownWholeWhenItsBoxIsInside) {
  spy_on_everything();
  struct Case {
    KT_DCI_Point center, radii;
    double rotation;
    KT_Action from_floats, from_integers;
  };
  // Adding a radius of 9 to this centre overflows int, so the box must not be computed in plain
  // int arithmetic.
  constexpr int largest = std::numeric_limits<int>::max();
  // The first two rows differ by one pixel: the box starts at x = 1 and then at x = 0, where only
  // the integer route still keeps the ellipse whole. Rotation by 0.01 hardly moves the outline,
  // which still ends near y = 3, but the result fits a box with the larger radius both ways, and 5
  // - 10 = -5 is outside. Negative radii part the two routes again: -5 stays an ellipse for floats
  // only, and -1 becomes a dot for integers. Zero radii give a dot even outside the window, which
  // is left to the dot action to drop.
  const Case cases[] = {
      {{11, 50, 0}, {10, 2, 0}, 0, Draw_DC_Ellipse, Draw_DCI_Ellipse},
      {{10, 50, 0}, {10, 2, 0}, 0, Draw_2DI_Polygon, Draw_DCI_Ellipse},
      {{50, 5, 0}, {10, 2, 0}, 0, Draw_DC_Ellipse, Draw_DCI_Ellipse},
      {{50, 5, 0}, {10, 2, 0}, 0.01, Draw_2DI_Polygon, Draw_2DI_Polygon},
      {{50, 50, 0}, {-5, 5, 0}, 0, Draw_DC_Ellipse, Draw_2DI_Polygon},
      {{50, 50, 0}, {-80, 5, 0}, 0, Draw_2DI_Polygon, Draw_2DI_Polygon},
      {{50, 50, 0}, {-80, 5, 0}, 1, Draw_2DI_Polygon, Draw_2DI_Polygon},
      {{largest, 50, 0}, {9, 9, 0}, 0, Draw_2DI_Polygon, Draw_2DI_Polygon},
      {{-1, 50, 0}, {0, 0, 0}, 0, Draw_2D_Dot, Draw_2DI_Dot},
      {{50, 50, 0}, {-1, -1, 0}, 0, Draw_DC_Ellipse, Draw_2D_Dot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const KT_Point center(c.center), radii(c.radii);
    EXPECT_EQ(route<Draw_2D_Ellipse>(&center, &radii, 0, turn, c.rotation, &red), Actions{c.from_floats});
    EXPECT_EQ(route<Draw_2DI_Ellipse>(&c.center, &c.radii, 0, turn, c.rotation, &red), Actions{c.from_integers});
  }

  const KT_DCI_Point center(50, 50, 0), radii(9, 9, 0);
  ASSERT_EQ(route<Draw_2DI_Elliptical_Arc>(&center, &radii, 0.1, 0.2, 0.3, &red), Actions{Draw_DCI_Elliptical_Arc});
  const Call& arc = device.calls[0];
  // The angles have passed through float by the time they are noted, so they equal 0.1f and not
  // the double 0.1.
  EXPECT_THAT((std::array{arc.start_angle, arc.end_angle, arc.rotation}), ElementsAre(0.1f, 0.2f, 0.3f));
}

TEST_F(Figures, ACurveOverTheBorderBecomesPoints) {
  spy_on_everything();
  // The centre loses its fractions and becomes (10, 20, 3), as the points of the sector below
  // show.
  const KT_Point center(10.7f, 20.2f, 3.9f), radii(100, 100, 0);
  route<Draw_2D_Ellipse>(&center, &radii, 0, 6.28, 0, &red);
  // Fits 40 steps for a full turn plus the closing point. The end angle 6.28 falls just short of a
  // turn, yet no centre point is added as for a sector.
  EXPECT_EQ(device.calls.at(0).points.size(), 41u);

  route<Draw_2D_Ellipse>(&center, &radii, 0, std::numbers::pi_v<float> / 2, 0, &red);
  const auto sector = device.calls.at(0).points_as<KT_DCI_Point>();
  // A quarter turn takes 10 of the 40 steps, which makes 11 points on the curve, and the centre
  // follows as the twelfth.
  ASSERT_EQ(sector.size(), 12u);
  EXPECT_EQ(sector[0], KT_DCI_Point(110, 20, 3));
  EXPECT_EQ(sector[10], KT_DCI_Point(10, 120, 3));
  EXPECT_EQ(sector[11], KT_DCI_Point(10, 20, 3));

  KT_Line_Data& line = rendition.writable_line();
  line.fit_pattern = line.join_in_gaps = true;
  EXPECT_EQ(route<Draw_2D_Elliptical_Arc>(&center, &radii, 3, 1, 0, nullptr), Actions{Draw_2DI_Polyline});
  ASSERT_EQ(route<Draw_2D_Elliptical_Arc>(&center, &radii, 3, 1, 0, &red), Actions{Draw_2DI_Colorized_Polyline});
  const Call& arc = device.calls[0];
  // The end angle is below the start, so the arc runs on through angle 0: 1 + 6.28 - 3 = 4.28
  // radians, or 27 whole steps of a fortieth turn and thus 28 points.
  EXPECT_EQ(arc.points.size(), 28u);
  EXPECT_TRUE(arc.single);
  // The points are drawn with a changed rendition that has bevel joins and neither pattern flag.
  // The caller's own rendition must come out of the call unchanged.
  EXPECT_EQ(arc.rendition->line().join, KT_Line_Join::bevel);
  EXPECT_FALSE(arc.rendition->line().fit_pattern || arc.rendition->line().join_in_gaps);
  EXPECT_TRUE(rendition.line().fit_pattern);
}

TEST_F(Figures, ALargeCircleDoesNotDriftOverTheBorder) {
  // Only this action is spied on, so the arc runs through all the steps above it and arrives as
  // final pixels.
  device.spy({Draw_DCI_Polyline});
  for (int r = 90000; r < 100000; r += 1000) {
    // The clip is exactly the box of the circle, so a rounding error of one pixel at any point
    // breaks the limit checked below.
    rendition.set_hard_clip_unrestricted({-r, r, -r, r});
    const KT_DCI_Point center(0, 0, 0), radii(r, r, 0);
    // Without this check the loops below would pass on an empty list of calls.
    EXPECT_FALSE(route<Draw_2DI_Elliptical_Arc>(&center, &radii, 0, turn, 0, nullptr).empty());
    for (const Call& call : device.calls) {
      for (const KT_Point_D& p : call.points) ASSERT_LE(std::max(std::abs(p.x), std::abs(p.y)), r);
    }
  }
}

TEST_F(Figures, MarkersAreSortedByTheirBoxAndKeepTheirColours) {
  spy_on_everything();
  rendition.writable_marker().symbol = KT_Marker_Symbol::square;
  // The markers reach 10 pixels to each side. The one at 10 starts at 0 and goes down whole, those
  // at 9 and -10 cross or touch the border and become polylines, and the one at -11 ends at -1 and
  // is dropped.
  const KT_DCI_Point points[] = {{-11, 50, 0}, {10, 50, 0}, {9, 50, 0}, {-10, 50, 0}};
  const std::vector<KT_Point> floats(std::begin(points), std::end(points));
  const KT_RGB32 colors[] = {red, green, blue, red};
  const auto colors_drawn = [&] {
    std::vector<KT_RGB32> result;
    for (const Call& call : device.calls) result.push_back(call.colors.at(0));
    return result;
  };

  EXPECT_THAT(route<Draw_2D_Polymarker>(4, floats.data()),
              ElementsAre(Draw_DC_Polymarker, Draw_2D_Polyline, Draw_2D_Polyline));
  EXPECT_THAT(route<Draw_2DI_Polymarker>(4, points),
              ElementsAre(Draw_DCI_Polymarker, Draw_2D_Polyline, Draw_2D_Polyline));
  EXPECT_EQ(route<Draw_2DI_Colorized_Polymarker>(4, points, colors, false).at(0), Draw_DCI_Colorized_Polymarker);
  // The first colour went with the dropped marker, so the remaining ones must still be matched to
  // their own markers.
  EXPECT_THAT(colors_drawn(), ElementsAre(green, blue, red));
  // One marker is left in the call, so its colour can be passed as a single one. With the last
  // argument true, red serves for all markers instead.
  EXPECT_TRUE(device.calls[0].single);
  EXPECT_EQ(route<Draw_2D_Colorized_Polymarker>(4, floats.data(), colors, true).at(0), Draw_DC_Colorized_Polymarker);
  EXPECT_THAT(colors_drawn(), ElementsAre(red, red, red));
}

TEST_F(Figures, AMarkerOnItsTipIsSeenFromFurtherAway) {
  // The pixel tested at y = 98 is 14 below the anchor, further than the size of 10. A marker that
  // hangs from its tip lies on one side of the anchor, so a box of 10 around it would lose this
  // one.
  const KT_DCI_Point above(50, 112, 0);
  for (const int size : {10, -10}) {
    rendition.writable_marker().size = size;
    // A negative size turns the symbol over, so the downward triangle at -10 covers the same side
    // as the upward one at 10.
    rendition.writable_marker().symbol =
        size > 0 ? KT_Marker_Symbol::filled_triangle_up_tip : KT_Marker_Symbol::filled_triangle_down_tip;
    device.clear();
    route<Draw_2DI_Polymarker>(1, &above);
    EXPECT_EQ(device.hits(50, 98), 1);
  }
}

struct Noting_Shape_Engine : Cloneable<Noting_Shape_Engine, KT_Shape_Engine_Data> {
  using KT_Shape_Engine_Data::draw_2d_polygon;
  using KT_Shape_Engine_Data::draw_2d_polymarker;

  void draw_2d_polygon(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point*,
                       const KT_RGB32*) const override {
    counts.push_back(count);
  }
  void draw_2d_polymarker(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_DCI_Point*, const KT_RGB32*,
                          const KT_Shape_Color& kind, const KT_Parameter*, int, const KT_Vector*) const override {
    counts.push_back(count);
    kinds.push_back(kind);
  }
  // Adds no entry to kinds, which therefore grows with integer markers only.
  void draw_2d_polymarker(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point*, const KT_RGB32*,
                          const KT_Shape_Color&, const KT_Parameter*, int, const KT_Vector*) const override {
    counts.push_back(count);
  }

  mutable std::vector<int> counts;
  mutable std::vector<KT_Shape_Color> kinds;
};

TEST_F(Figures, ShapesGetEveryFinitePointUnclipped) {
  spy_on_everything();
  // Two corners are too few for an ordinary polygon, and everything lies far left of the window,
  // yet a shape is to receive all of it.
  const KT_Point corners[] = {{-900, 0, 0}, {-800, 0, 0}};
  const KT_DCI_Point markers[] = {{-900, 0, 0}};
  const auto draw = [&] {
    EXPECT_EQ(route<Draw_2D_Polygon>(2, corners, &red), Actions{});
    EXPECT_EQ(route<Draw_2DI_Polymarker>(1, markers), Actions{});
    EXPECT_EQ(route<Draw_2DI_Colorized_Polymarker>(1, markers, &red, false), Actions{});
  };
  rendition.set_face_pattern(KT_Face_Pattern::shape);
  rendition.writable_marker().symbol = KT_Marker_Symbol::shape;
  // The pattern and the symbol ask for a shape that is not set yet, so this round must simply draw
  // nothing.
  draw();

  const Noting_Shape_Engine engine;
  rendition.writable_face().fill_shape = engine.fill_shape(1);
  rendition.writable_marker().shape = engine.marker_shape(1);
  draw();
  // These come from the second round alone: two corners, then one marker without colours and one
  // with its own colour.
  EXPECT_THAT(engine.counts, ElementsAre(2, 1, 1));
  EXPECT_THAT(engine.kinds, ElementsAre(KT_Shape_Color::None, KT_Shape_Color::Per_Element));

  const KT_Point broken[] = {{1, 1, 0}, {2, 2, 0}, {not_a_number, 3, 0}, {4, 4, 0}};
  engine.counts.clear();
  route<Draw_2D_Polymarker>(4, broken);
  // The point that is not a number splits the markers into a run of two and a run of one.
  EXPECT_THAT(engine.counts, ElementsAre(2, 1));
}

/// Notes through which layer it would draw narrow text, and fails on wide text.
struct Noting_Font_Engine : KT_Font_Engine_Data {
  using KT_Font_Engine_Data::KT_Font_Engine_Data;

  void draw_dci_text(const KT_Rendition*, const KT_DCI_Point* anchor, const char*, int) override {
    // Noted during the call, because the renderer is lent to the engine only for that long.
    drawn_through = renderer().data();
    drawn_at = *anchor;
  }
  void draw_dci_text(const KT_Rendition*, const KT_DCI_Point*, const wchar_t*, int) override {
    throw std::runtime_error("no such glyph");
  }
  KT_Counted* copy() const override { return nullptr; }
  KT_PtrList<KT_Directory>& dir_list() override { return dirs; }
  const KT_PtrList<KT_Directory>& dir_list() const override { return dirs; }
  KT_HandleList<KT_Font>& font_list() override { return fonts; }
  const KT_HandleList<KT_Font>& font_list() const override { return fonts; }

  const KT_Renderer_Data* drawn_through = nullptr;
  KT_DCI_Point drawn_at{};
  KT_PtrList<KT_Directory> dirs;
  KT_HandleList<KT_Font> fonts;
};

TEST_F(Figures, TextLendsTheCallingLayerToTheFontEngine) {
  const KT_Point anchor(10.5f, -2.5f, 0.49f);
  // No font has been set on the rendition, so the call has no engine to go to and must still
  // return.
  route<Draw_2D_Text>(&anchor, "no font", 7);

  Recording_Device other;
  Noting_Font_Engine engine{KT_Renderer(&other)};
  rendition.writable_text_attributes().font = KT_Font(make_object<KT_Font_Data>(&engine));
  route<Draw_2D_Text>(&anchor, "a", 1);
  EXPECT_EQ(engine.drawn_through, &device);
  // Halves are rounded up, towards larger values: 10.5 becomes 11, -2.5 becomes -2 and 0.49
  // becomes 0.
  EXPECT_EQ(engine.drawn_at, KT_DCI_Point(11, -2, 0));
  EXPECT_EQ(engine.renderer().data(), &other);

  // The wide overload throws while the layer is lent, and the engine must have its own renderer
  // back even then.
  EXPECT_THROW(route<Draw_2D_Text_Wide>(&anchor, L"a", 1), std::runtime_error);
  EXPECT_EQ(engine.renderer().data(), &other);
}

}  // namespace
}  // namespace korvo::test
