// Figures handed to the device-coordinate actions that reach beyond the hard clip. They are out of contract there, and
// go back to the 2D stage, which clips them: the pixels inside the window must be those of the whole figure's points,
// clipped, and the work must follow the window, not the figure.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/device/span_lines.h>
#include <korvo/korvo.h>

#include "support/image_device.h"
#include "support/recording_device.h"

namespace korvo::test {
namespace {

using enum KT_Action;

/// An ellipse or arc of the DC or DCI actions, with the centre given on the large device.
struct Figure {
  KT_Action action;
  KT_Point center, radii;
  double start, end, rotation;
  int weight, pattern;
  bool colored;
};

/// Draws `figure` on `device`, whose device coordinate 0 lies at `origin` of the large device.
void draw(Image_Device& device, const Figure& figure, const KT_Int_XY& origin) {
  KT_Rendition rendition(&device);
  rendition.writable_line().weight = figure.weight;
  rendition.writable_line().pattern = figure.pattern;
  const KT_RGB32 color(20, 200, 90);
  const KT_RGB32* colored = figure.colored ? &color : nullptr;
  const KT_Point center(figure.center.x - static_cast<float>(origin.x), figure.center.y - static_cast<float>(origin.y),
                        figure.center.z);
  const auto as_integers = [](const KT_Point& point) {
    return KT_DCI_Point(static_cast<int>(point.x), static_cast<int>(point.y), static_cast<int>(point.z));
  };
  const KT_DCI_Point integer_center = as_integers(center), integer_radii = as_integers(figure.radii);
  const double start = figure.start, end = figure.end, rotation = figure.rotation;
  switch (figure.action) {
    case Draw_DC_Ellipse:
      device.action<Draw_DC_Ellipse>()(&rendition, &center, &figure.radii, start, end, rotation, colored);
      break;
    case Draw_DCI_Ellipse:
      device.action<Draw_DCI_Ellipse>()(&rendition, &integer_center, &integer_radii, start, end, rotation, colored);
      break;
    case Draw_DC_Elliptical_Arc:
      device.action<Draw_DC_Elliptical_Arc>()(&rendition, &center, &figure.radii, start, end, rotation, colored);
      break;
    default:
      device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &integer_center, &integer_radii, start, end, rotation,
                                               colored);
      break;
  }
}

// The oracle generates the whole figure's points itself, at the radius and angles it was given, and hands them to the
// 2DI polygon or polyline, which clip. Arcs are drawn with the line settings of an arc.
void draw_clipped_points(Image_Device& device, const Figure& figure, const KT_Int_XY& origin) {
  KT_Rendition rendition(&device);
  rendition.writable_line().weight = figure.weight;
  rendition.writable_line().pattern = figure.pattern;
  rendition.writable_line().join = KT_Line_Join::bevel;
  const KT_RGB32 color(20, 200, 90);
  const bool is_dc = figure.action == Draw_DC_Ellipse || figure.action == Draw_DC_Elliptical_Arc;
  const bool is_arc = figure.action == Draw_DC_Elliptical_Arc || figure.action == Draw_DCI_Elliptical_Arc;
  KT_Point center(figure.center.x - static_cast<float>(origin.x), figure.center.y - static_cast<float>(origin.y),
                  figure.center.z);
  if (!is_dc) center = {std::trunc(center.x), std::trunc(center.y), std::trunc(center.z)};
  const KT_DCI_Point truncated(static_cast<int>(center.x), static_cast<int>(center.y), static_cast<int>(center.z));

  double start = figure.start, end = figure.end;
  constexpr double turn = 6.2831854820251465;
  if (std::abs(end - start) > 6.2731852531433105) {
    start = 0, end = turn;
  } else if (end < start) {
    start -= turn;
  }
  const float radius = std::max(figure.radii.x, figure.radii.y);
  const int count = std::max(2, 1 + static_cast<int>(static_cast<float>(4 * std::sqrt(radius)) * (end - start) / turn));
  std::vector<KT_DCI_Point> points(static_cast<std::size_t>(count));
  KD_Generate_Elliptical_Points(center, figure.radii, static_cast<float>(start), static_cast<float>(end),
                                static_cast<float>(figure.rotation), count, points.data());
  if (is_arc) {
    if (figure.colored) {
      device.action<Draw_2DI_Colorized_Polyline>()(&rendition, count, points.data(), &color, true);
    } else {
      device.action<Draw_2DI_Polyline>()(&rendition, count, points.data());
    }
  } else {
    if (start != 0 || end != turn) points.push_back(truncated);
    device.action<Draw_2DI_Polygon>()(&rendition, static_cast<int>(points.size()), points.data(),
                                      figure.colored ? &color : nullptr);
  }
}

TEST(FarReaching, FiguresGiveThePixelsOfTheirWholePointListClipped) {
  constexpr KT_Action actions[] = {Draw_DC_Ellipse, Draw_DCI_Ellipse, Draw_DC_Elliptical_Arc, Draw_DCI_Elliptical_Arc};
  std::mt19937 random(17);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
  for (int trial = 0; trial < 64; ++trial) {
    const KT_Action action = actions[trial % 4];
    const bool is_arc = action == Draw_DC_Elliptical_Arc || action == Draw_DCI_Elliptical_Arc;
    // Radii from a few pixels to 2^30, centred so that the curve passes near the window.
    const float radius = std::floor(static_cast<float>(std::exp2(uniform(2, 30))));
    const float flat = trial % 3 == 0 ? std::floor(radius * static_cast<float>(uniform(0.2, 1))) : radius;
    const double rotation = trial % 2 == 0 ? 0.0 : uniform(-3, 3);
    const double angle = uniform(0, 6.28);
    Figure figure{
        action,
        {static_cast<float>(std::floor(24 - radius * std::cos(angle) + uniform(-30, 30))) + (trial % 5 == 0 ? 0.5f : 0),
         static_cast<float>(std::floor(18 - flat * std::sin(angle) + uniform(-30, 30))), 3},
        {radius, flat, 0},
        uniform(-3, 3),
        uniform(-3, 6),
        rotation,
        is_arc && trial % 8 == 2 ? 3 : 1,
        is_arc && trial % 8 == 6 ? 1 : 0,
        trial % 3 != 1};
    if (trial % 7 == 0) figure.start = 0, figure.end = 7;  // A full turn.
    if (action == Draw_DCI_Ellipse || action == Draw_DCI_Elliptical_Arc) {
      figure.center = {std::trunc(figure.center.x), std::trunc(figure.center.y), 3};
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial);

    Image_Device expected(48, 36), drawn(48, 36);
    draw_clipped_points(expected, figure, {0, 0});
    draw(drawn, figure, {0, 0});
    ASSERT_TRUE(drawn.guards_intact());
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 48; ++x) ASSERT_EQ(drawn.raw(x, y), expected.raw(x, y)) << "at " << x << ", " << y;
    }
  }
}

// A figure whose points lie inside the hard clip is still the device stage's, as the 2D stage hands it down.
TEST(FarReaching, FiguresWhosePointsLieInsideStayInTheDeviceStage) {
  Recording_Device device(40, 30);
  device.spy({Draw_DCI_Polyline, Draw_DCI_Polygon, Draw_2D_Elliptical_Arc, Draw_2D_Ellipse, Draw_2DI_Elliptical_Arc,
              Draw_2DI_Ellipse});
  const KT_Rendition rendition(&device);
  const auto first_call = [&](KT_Action action, int radius) {
    device.calls.clear();
    const KT_DCI_Point center(20, 15, 0), radii(radius, radius, 0);
    const KT_Point float_center(20, 15, 0), float_radii(static_cast<float>(radius), static_cast<float>(radius), 0);
    if (action == Draw_DCI_Elliptical_Arc)
      device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &center, &radii, 0, 7, 0, nullptr);
    if (action == Draw_DCI_Ellipse) device.action<Draw_DCI_Ellipse>()(&rendition, &center, &radii, 0, 7, 0, nullptr);
    if (action == Draw_DC_Ellipse)
      device.action<Draw_DC_Ellipse>()(&rendition, &float_center, &float_radii, 0, 7, 0, nullptr);
    return device.calls.at(0).action;
  };
  // The window's top row is 29: a circle round row 15 reaches it at radius 14.
  EXPECT_EQ(first_call(Draw_DCI_Elliptical_Arc, 14), Draw_DCI_Polyline);
  EXPECT_EQ(first_call(Draw_DCI_Elliptical_Arc, 15), Draw_2DI_Elliptical_Arc);
  EXPECT_EQ(first_call(Draw_DCI_Ellipse, 14), Draw_DCI_Polygon);
  EXPECT_EQ(first_call(Draw_DCI_Ellipse, 15), Draw_2DI_Ellipse);
  EXPECT_EQ(first_call(Draw_DC_Ellipse, 14), Draw_DCI_Polygon);
  EXPECT_EQ(first_call(Draw_DC_Ellipse, 15), Draw_2D_Ellipse);
}

// Each of these walked its rows or segments over the whole radius and took from seconds to minutes.
TEST(FarReaching, VastFiguresTakeTimeForTheWindowOnly) {
  constexpr float vast = 2147483648.0f;
  const KT_Point center(60, 40, 0), radii(vast, vast, 0), through(60, 40 - 1073741824.0f, 0),
      through_radii(1073741824.0f, 1073741824.0f, 0);
  const KT_DCI_Point integer_center(60, 40, 0), integer_radii(2147483647, 2147483647, 0),
      integer_through(60, 40 - (1 << 30), 0), integer_through_radii(1 << 30, 1 << 30, 0);
  constexpr double turn = 6.2831854820251465;

  Image_Device device(120, 80);
  KT_Rendition rendition(&device);
  const auto markers = [&](int symbol) {
    KT_Rendition marked = rendition;
    marked.writable_marker().symbol = symbol;
    marked.writable_marker().size = 2147483647;
    device.action<Draw_DC_Polymarker>()(&marked, 1, &center);
    device.action<Draw_DCI_Polymarker>()(&marked, 1, &integer_center);
  };
  const auto start = std::chrono::steady_clock::now();
  device.action<Draw_DC_Ellipse>()(&rendition, &center, &radii, 0, turn, 0, nullptr);
  device.action<Draw_DC_Ellipse>()(&rendition, &through, &through_radii, 0, 3, 0.5, nullptr);
  device.action<Draw_DCI_Ellipse>()(&rendition, &integer_through, &integer_through_radii, 1, 2, 0, nullptr);
  device.action<Draw_DC_Elliptical_Arc>()(&rendition, &through, &through_radii, 0, turn, 0, nullptr);
  device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &integer_center, &integer_radii, 0, turn, 0, nullptr);
  device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &integer_through, &integer_through_radii, 0, turn, 0, nullptr);
  for (const int symbol : {KT_Marker_Symbol::circle, KT_Marker_Symbol::filled_circle, KT_Marker_Symbol::plus,
                           KT_Marker_Symbol::filled_square, KT_Marker_Symbol::triangle_up_tip}) {
    markers(symbol);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Generous enough for the sanitizers; each call alone took longer than this in an optimised build.
  EXPECT_LT(seconds, 5);
  EXPECT_TRUE(device.guards_intact());
  // The arc through the window left its mark there.
  EXPECT_FALSE(device.drawn().empty());
}

// The walk of a span line from far outside took seconds, and wrote outside the window.
TEST(FarReaching, SpanLinesThatLeaveTheHardClipAreClippedLikePolylines) {
  const KT_DCI_Point integer_ends[][2] = {{{-5, 3, 0}, {30, 20, 0}},
                                          {{10, -(1 << 30), 0}, {25, 1 << 30, 0}},
                                          {{-2147483647, -2147483647, 0}, {2147483647, 2147483647, 0}},
                                          {{39, 0, 0}, {40, 29, 0}}};
  const KT_RGB32 colors[] = {{250, 10, 10}, {10, 10, 250}};
  for (const auto& ends : integer_ends) {
    const KT_Point float_ends[] = {KT_Point(ends[0]) + KT_Vector(0.3f, -0.2f, 0), KT_Point(ends[1])};
    for (const int pattern : {KT_Line_Pattern::solid, 1}) {
      Image_Device drawn(40, 30), expected(40, 30);
      KT_Rendition rendition(&drawn), expected_rendition(&expected);
      rendition.writable_line().pattern = expected_rendition.writable_line().pattern = pattern;
      KD_Span_DCI_Gouraud_Line(&drawn, &rendition, ends, colors);
      expected.action<Draw_2DI_Gouraud_Polyline>()(&expected_rendition, 2, ends, colors);
      KD_Span_DC_Colorized_Line(&drawn, &rendition, float_ends, colors);
      expected.action<Draw_2D_Colorized_Polyline>()(&expected_rendition, 2, float_ends, colors, true);
      EXPECT_TRUE(drawn.guards_intact());
      EXPECT_EQ(drawn.mask(), expected.mask());
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(drawn.raw(x, y), expected.raw(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

// Their rows were written outside the window.
TEST(FarReaching, ImagesThatLeaveTheHardClipShowTheirVisiblePart) {
  std::vector<KT_RGB32> pixels;
  for (int i = 0; i < 6 * 5; ++i) pixels.emplace_back(static_cast<std::uint8_t>(40 * i), 90, 200);
  const KT_Shared_Image image(6, 5, KT_Image_Format::RGB32, 4, pixels.data(), /*share=*/false);
  for (const KT_DCI_Point& corner : {KT_DCI_Point(-2, 3, 0), KT_DCI_Point(17, 12, 0), KT_DCI_Point(5, 8, 0),
                                     KT_DCI_Point(2147483647, 2, 0), KT_DCI_Point(-2147483647 - 1, 6, 0)}) {
    SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.y);
    Image_Device drawn(20, 14), expected(20, 14);
    KT_Rendition rendition(&drawn), expected_rendition(&expected);
    rendition.set_hard_clip({1, 18, 1, 10});
    expected_rendition.set_hard_clip({1, 18, 1, 10});
    drawn.action<Draw_DCI_Image>()(&rendition, &corner, &image);
    expected.action<Draw_2DI_Image>()(&expected_rendition, &corner, &image);
    EXPECT_TRUE(drawn.guards_intact());
    EXPECT_EQ(drawn.mask(), expected.mask());
    for (const auto [x, y] : expected.drawn()) ASSERT_EQ(drawn.raw(x, y), expected.raw(x, y)) << x << ", " << y;
  }
}

TEST(FarReaching, DotsOutsideTheHardClipAreLeftOut) {
  Image_Device device(10, 10);
  KT_Rendition rendition(&device);
  rendition.set_hard_clip({2, 7, 2, 7});
  for (const KT_Point& point : {KT_Point(-0.6f, 5, 0), KT_Point(1.4f, 5, 0), KT_Point(2, 5, 0), KT_Point(20, 3, 0)}) {
    device.action<Draw_DC_Dot>()(&rendition, &point, nullptr);
  }
  for (const KT_DCI_Point& point : {KT_DCI_Point(8, 5, 0), KT_DCI_Point(7, 7, 0), KT_DCI_Point(-1 << 30, 7, 0)}) {
    device.action<Draw_DCI_Dot>()(&rendition, &point, nullptr);
  }
  EXPECT_EQ(device.drawn(), (std::vector<KT_Int_XY>{{2, 5}, {7, 7}}));
  EXPECT_TRUE(device.guards_intact());
}

}  // namespace
}  // namespace korvo::test
