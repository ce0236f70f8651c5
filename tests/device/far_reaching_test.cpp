// Figures handed to the device-coordinate actions that reach beyond the hard clip. They are out of contract there, and
// go back to the 2D stage, which clips them: the pixels inside the window must be those of the whole figure's points,
// clipped, and the work must follow the window, not the figure.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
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

// Device-coordinate primitives whose points reach far beyond the hard clip, as a bad file gives them. Each walked every
// row and column it spans, or every step of its lines, and took up to minutes.
struct Far_Primitive {
  const char* name;
  void (*draw)(const KT_Renderer_Data* device, const KT_Rendition& rendition, const std::vector<KT_Point>& points,
               const std::vector<KT_DCI_Point>& integer_points);
  int weight = 1, pattern = KT_Line_Pattern::solid, face = KT_Face_Pattern::solid;
};

struct Strip_Arrays {
  explicit Strip_Arrays(std::size_t count)
      : colors(count, KT_RGB32(200, 40, 90)),
        normals(count, KT_Vector(0, 0, 1)),
        parameters(count * 2, {0.5f, 0.5f, 1}) {
    for (std::size_t i = 0; i < count; ++i) colors[i].green = static_cast<std::uint8_t>(i * 37);
  }
  std::vector<KT_RGB32> colors;
  std::vector<KT_Vector> normals;
  std::vector<KT_Parameter> parameters;
};

template <KT_Action dc, KT_Action dci>
void draw_polytriangles(const KT_Renderer_Data* device, const KT_Rendition& rendition,
                        const std::vector<KT_Point>& points, const std::vector<KT_DCI_Point>& integer_points) {
  const Strip_Arrays a(std::max(points.size(), integer_points.size()));
  const auto call = [&]<KT_Action slot>(const auto& at_points) {
    const auto* at = at_points.data();
    const int count = static_cast<int>(at_points.size());
    if constexpr (slot == Draw_DC_Polytriangle || slot == Draw_DCI_Polytriangle) {
      device->action<slot>()(&rendition, count, at);
    } else if constexpr (slot == Draw_DC_Colorized_Polytriangle || slot == Draw_DCI_Colorized_Polytriangle) {
      device->action<slot>()(&rendition, count, at, a.colors.data(), false);
    } else if constexpr (slot == Draw_DC_Gouraud_Polytriangle || slot == Draw_DCI_Gouraud_Polytriangle) {
      device->action<slot>()(&rendition, count, at, a.colors.data());
    } else if constexpr (slot == Draw_DC_Phong_Polytriangle || slot == Draw_DCI_Phong_Polytriangle) {
      device->action<slot>()(&rendition, count, at, a.normals.data(), a.colors.data(), nullptr, nullptr);
    } else {
      device->action<slot>()(&rendition, count, at, a.colors.data(), a.parameters.data(), 2, nullptr, a.normals.data());
    }
  };
  call.template operator()<dc>(points);
  call.template operator()<dci>(integer_points);
}

template <KT_Action dc, KT_Action dci>
void draw_polylines(const KT_Renderer_Data* device, const KT_Rendition& rendition, const std::vector<KT_Point>& points,
                    const std::vector<KT_DCI_Point>& integer_points) {
  const Strip_Arrays a(std::max(points.size(), integer_points.size()));
  const auto call = [&]<KT_Action slot>(const auto& at_points) {
    const auto* at = at_points.data();
    const int count = static_cast<int>(at_points.size());
    if constexpr (slot == Draw_DC_Polyline || slot == Draw_DCI_Polyline) {
      device->action<slot>()(&rendition, count, at);
    } else if constexpr (slot == Draw_DC_Colorized_Polyline || slot == Draw_DCI_Colorized_Polyline) {
      device->action<slot>()(&rendition, count, at, a.colors.data(), false);
    } else if constexpr (slot == Draw_DC_Gouraud_Polyline || slot == Draw_DCI_Gouraud_Polyline) {
      device->action<slot>()(&rendition, count, at, a.colors.data());
    } else {
      device->action<slot>()(&rendition, count, at, a.normals.data(), a.colors.data(), nullptr, nullptr);
    }
  };
  call.template operator()<dc>(points);
  call.template operator()<dci>(integer_points);
}

void draw_polygons(const KT_Renderer_Data* device, const KT_Rendition& rendition, const std::vector<KT_Point>& points,
                   const std::vector<KT_DCI_Point>& integer_points) {
  const KT_RGB32 color(10, 90, 200);
  device->action<Draw_DC_Polygon>()(&rendition, static_cast<int>(points.size()), points.data(), &color);
  device->action<Draw_DCI_Polygon>()(&rendition, static_cast<int>(integer_points.size()), integer_points.data(),
                                     nullptr);
  if (integer_points.size() >= 3) device->action<Draw_DCI_Polygon>()(&rendition, 3, integer_points.data(), &color);
}

void draw_images(const KT_Renderer_Data* device, const KT_Rendition& rendition, const std::vector<KT_Point>& points,
                 const std::vector<KT_DCI_Point>& integer_points) {
  const KT_Shared_Image image(40, 30, KT_Image_Format::RGB32, 0, nullptr, false);
  for (const KT_Point& corner : points) device->action<Draw_DC_Image>()(&rendition, &corner, &image);
  for (const KT_DCI_Point& corner : integer_points) device->action<Draw_DCI_Image>()(&rendition, &corner, &image);
}

const Far_Primitive far_primitives[] = {
    {"Polytriangles", draw_polytriangles<Draw_DC_Polytriangle, Draw_DCI_Polytriangle>},
    {"ColorizedPolytriangles", draw_polytriangles<Draw_DC_Colorized_Polytriangle, Draw_DCI_Colorized_Polytriangle>},
    {"GouraudPolytriangles", draw_polytriangles<Draw_DC_Gouraud_Polytriangle, Draw_DCI_Gouraud_Polytriangle>},
    {"PhongPolytriangles", draw_polytriangles<Draw_DC_Phong_Polytriangle, Draw_DCI_Phong_Polytriangle>},
    {"TexturedPolytriangles", draw_polytriangles<Draw_DC_Textured_Polytriangle, Draw_DCI_Textured_Polytriangle>},
    {"HatchedGouraudPolytriangles", draw_polytriangles<Draw_DC_Gouraud_Polytriangle, Draw_DCI_Gouraud_Polytriangle>, 1,
     KT_Line_Pattern::solid, KT_Face_Pattern::hatch},
    {"Polygons", draw_polygons},
    {"HatchedPolygons", draw_polygons, 1, KT_Line_Pattern::solid, KT_Face_Pattern::hatch},
    {"Polylines", draw_polylines<Draw_DC_Polyline, Draw_DCI_Polyline>},
    {"GouraudPolylines", draw_polylines<Draw_DC_Gouraud_Polyline, Draw_DCI_Gouraud_Polyline>},
    {"PhongPolylines", draw_polylines<Draw_DC_Phong_Polyline, Draw_DCI_Phong_Polyline>},
    {"WidePolylines", draw_polylines<Draw_DC_Colorized_Polyline, Draw_DCI_Colorized_Polyline>, 9},
    {"DashedPolylines", draw_polylines<Draw_DC_Polyline, Draw_DCI_Polyline>, 1, 1},
    {"WideDashedPolylines", draw_polylines<Draw_DC_Gouraud_Polyline, Draw_DCI_Gouraud_Polyline>, 7, 2},
    {"Images", draw_images},
};

struct Far_Reach {
  const char* name;
  float reach;
};

const Far_Reach far_reaches[] = {{"Beyond70000", 70000.0f},
                                 {"Beyond2To24", 16777216.0f},
                                 {"AtTheIntLimits", 2147483648.0f},
                                 {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                 {"Infinite", std::numeric_limits<float>::infinity()}};

/// Points that go out by `reach` on every side and come back through the window, with some inside.
std::vector<KT_Point> far_points(float reach, int width, int height) {
  const float x = static_cast<float>(width) / 2, y = static_cast<float>(height) / 2;
  return {{-reach, -reach, 1}, {reach, -reach, 2}, {x, y, 3},      {reach, reach, 4},
          {-reach, reach, 5},  {100, 200, 6},      {-reach, y, 7}, {x, reach, 8}};
}

/// The integer form: saturated, and NaN at 0 so that the integer points go far too.
std::vector<KT_DCI_Point> saturated(const std::vector<KT_Point>& points) {
  std::vector<KT_DCI_Point> result;
  for (const KT_Point& point : points) {
    const auto to_int = [](float value) {
      return std::isnan(value) ? -2147483647 : static_cast<int>(std::clamp<double>(value, -2147483647.0, 2147483647.0));
    };
    result.emplace_back(to_int(point.x), to_int(point.y), to_int(point.z));
  }
  return result;
}

class FarReachingPrimitive : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FarReachingPrimitive, TakesTimeForTheWindowOnly) {
  const Far_Primitive& primitive = far_primitives[std::get<0>(GetParam())];
  const Far_Reach& reach = far_reaches[std::get<1>(GetParam())];
  constexpr int width = 1920, height = 1080;
  const std::vector<KT_Point> points = far_points(reach.reach, width, height);
  // The DC and the DCI form each on a window of its own, so that each must show itself.
  for (const bool integer : {false, true}) {
    Image_Device device(width, height);
    KT_Rendition rendition(&device);
    rendition.writable_line().weight = primitive.weight;
    rendition.writable_line().pattern = primitive.pattern;
    rendition.set_face_pattern(primitive.face);

    const auto start = std::chrono::steady_clock::now();
    primitive.draw(&device, rendition, integer ? std::vector<KT_Point>() : points,
                   integer ? saturated(points) : std::vector<KT_DCI_Point>());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Generous enough for the sanitizers; the whole window takes milliseconds in an optimised build.
    EXPECT_LT(seconds, 3) << primitive.name << " " << reach.name;
    EXPECT_TRUE(device.guards_intact());
    // Each primitive passes through the window, which must show it. The hatch of a rendition's defaults is empty, and
    // the 2D stage leaves out what a float point that is not finite would join.
    if (primitive.face != KT_Face_Pattern::hatch && (integer || std::isfinite(reach.reach))) {
      EXPECT_FALSE(device.drawn().empty()) << (integer ? "DCI" : "DC");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FarReaching, FarReachingPrimitive,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(far_primitives))),
                                          testing::Range(0, static_cast<int>(std::size(far_reaches)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(far_primitives[std::get<0>(info.param)].name) +
                                  far_reaches[std::get<1>(info.param)].name;
                         });

// A single point that rounds to just outside the hard clip, wherever it stands in the array, sends a polyline or a
// strip of float points back to its 2D action; on the clip's edge it keeps it in the device stage.
TEST(FarReaching, EveryPointOfAPrimitiveIsTestedAgainstTheHardClip) {
  const KT_Int_Rectangle clip{10, 189, 12, 137};
  for (const bool is_strip : {false, true}) {
    // A fill reaches one beyond the right and top edges, which it leaves out.
    const float right = static_cast<float>(clip.x_max + (is_strip ? 1 : 0));
    for (int count = 3; count <= 8; ++count) {
      for (int outside = -1; outside < count; ++outside) {
        SCOPED_TRACE(testing::Message() << (is_strip ? "strip" : "polyline") << " of " << count << ", point " << outside
                                        << " outside");
        std::vector<KT_Point> points;
        for (int i = 0; i < count; ++i)
          points.emplace_back(right - static_cast<float>(i % 2) * 50 - 0.4f, 20.0f + i, 0);
        if (outside >= 0) points[outside].x = right + 0.5f;

        Recording_Device device(200, 150);
        device.spy_if([](const KT_Action_Info&) { return true; });
        KT_Rendition rendition(&device);
        rendition.set_hard_clip(clip);
        if (is_strip) {
          KD_Standard_Draw_DC_Polytriangle(&device, &rendition, count, points.data());
        } else {
          KD_Standard_Draw_DC_Polyline(&device, &rendition, count, points.data());
        }
        const KT_Action handed_back = is_strip ? Draw_2D_Polytriangle : Draw_2D_Polyline;
        ASSERT_FALSE(device.called().empty());
        EXPECT_EQ(device.called().front() == handed_back, outside >= 0);
      }
    }
  }
}

// The primitives of the same kinds with every point inside the hard clip, on its edges too, are not handed to the 2D or
// 2DI actions of their kinds: they keep the road, and so the calls and pixels, that they had before far points were
// handed back.
TEST(FarReaching, PrimitivesInsideTheHardClipStayInTheDeviceStage) {
  const KT_Int_Rectangle clip{10, 189, 12, 137};
  std::mt19937 random(23);
  for (const Far_Primitive& primitive : far_primitives) {
    const bool is_image = primitive.draw == draw_images;
    // An image lies inside when its whole box does.
    const KT_Int_Rectangle corners =
        is_image ? KT_Int_Rectangle{clip.x_min, clip.x_max - 39, clip.y_min + 29, clip.y_max} : clip;
    for (int trial = 0; trial < 12; ++trial) {
      SCOPED_TRACE(testing::Message() << primitive.name << " trial " << trial);
      const auto coordinate = [&](int low, int high) {
        // Integers, the edges among them, and floats that round to them.
        const int value = std::uniform_int_distribution(low, high)(random);
        const int edge = std::uniform_int_distribution(0, 5)(random);
        const int chosen = edge == 0 ? low : edge == 1 ? high : value;
        return std::pair(chosen, static_cast<float>(chosen) + std::uniform_real_distribution(-0.49f, 0.49f)(random));
      };
      std::vector<KT_Point> points;
      std::vector<KT_DCI_Point> integer_points;
      const int count = std::uniform_int_distribution(3, 9)(random);
      for (int i = 0; i < count; ++i) {
        const auto [x, float_x] = coordinate(corners.x_min, corners.x_max);
        const auto [y, float_y] = coordinate(corners.y_min, corners.y_max);
        integer_points.emplace_back(x, y, i);
        points.emplace_back(float_x, float_y, static_cast<float>(i));
      }

      Image_Device device(200, 150);
      device.allow_strays();
      // Every strip, line and image that reaches the device-coordinate actions, the pieces of wide lines among them,
      // keeps within the hard clip, so none is handed back: a strip may reach one beyond its right and top edges,
      // which a fill leaves out.
      device.spy_if(
          [](const KT_Action_Info& info) {
            const bool own = info.coordinates == KT_Coordinates::In_DC || info.coordinates == KT_Coordinates::In_DCI;
            return own && (info.primitive == KT_Primitive::Polytriangle || info.primitive == KT_Primitive::Polyline ||
                           info.primitive == KT_Primitive::Image);
          },
          Then::Continue);
      KT_Rendition rendition(&device);
      rendition.set_hard_clip(clip);
      rendition.writable_line().weight = primitive.weight;
      rendition.writable_line().pattern = primitive.pattern;
      rendition.set_face_pattern(primitive.face);
      primitive.draw(&device, rendition, points, integer_points);
      ASSERT_TRUE(primitive.face == KT_Face_Pattern::hatch || !device.calls.empty());
      for (const Call& call : device.calls) {
        const KT_Action_Info info = action_info(call.action);
        const bool is_strip = info.primitive == KT_Primitive::Polytriangle;
        const auto inside = [&](double value, int low, int high) {
          const double pixel = std::floor(value + 0.5);
          return pixel >= low && pixel <= high + (is_strip ? 1 : 0);
        };
        const std::size_t corners = info.primitive == KT_Primitive::Image ? 1 : call.points.size();
        for (std::size_t i = 0; i < corners; ++i) {
          const KT_Point_D& point = call.points[i];
          ASSERT_TRUE(inside(point.x, clip.x_min, clip.x_max) && inside(point.y, clip.y_min, clip.y_max))
              << info.name << " point " << i << " at " << point.x << ", " << point.y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvo::test
