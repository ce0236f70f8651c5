#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using enum KT_Action;

constexpr KT_RGB32 red(255, 0, 0), blue(0, 0, 255);

// Hatch lines have a weight of one pixel, which the renderer's line thickness widens as it does any other line's.
// Wide lines that lie close together cover the polygon as one band, and need not all be drawn. Nor need unshifted
// dashes, which lie side by side.
TEST(WideHatch, CloseLinesCoverThePolygonAsFewLines) {
  struct Case {
    float thickness, spacing;
  };
  const KT_Point square[] = {{10, 10, 0}, {50, 10, 0}, {50, 50, 0}, {10, 50, 0}};
  for (const Case& c :
       {Case{8, 1e-3f}, Case{8, 0.5f}, Case{40, 1e-4f}, Case{5, 0.01f}, Case{3, 0.01f}, Case{3, 0.3f}}) {
    for (const float angle : {0.0f, 0.5f}) {
      Image_Device device(60, 60);
      device.requested_renderer_options().set_line_thickness(c.thickness);
      device.requested_renderer_options().set_pattern_scale(1);
      device.establish();
      KT_Rendition rendition(&device);
      rendition.set_contrast_color(blue);
      rendition.set_face_pattern(KT_Face_Pattern::hatch);
      const KT_Parallel_Line_Set lines(0, 0, angle, c.spacing, 0);
      rendition.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);
      int hatch_lines = 0;
      device.on<Draw_2D_Colorized_Polyline>([&](const KT_Renderer_Data* renderer, const KT_Rendition* piece, int count,
                                                const KT_Point* points, const KT_RGB32* colors, bool single) {
        if (piece->line().weight == 1) ++hatch_lines;
        KD_Standard_Draw_2D_Colorized_Polyline(renderer, piece, count, points, colors, single);
      });
      device.action<Draw_DC_Polygon>()(&rendition, 4, square, &red);

      // Every so many lines, about a pixel apart, across the square's extent, and the outermost of all.
      const float extent = 40 * (std::abs(std::cos(angle)) + std::abs(std::sin(angle)));
      const float apart = c.spacing * std::max(1.0f, std::floor(1 / c.spacing));
      EXPECT_LE(hatch_lines, extent / apart + 3) << c.thickness << ", " << c.spacing << ", " << angle;
      for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) ASSERT_EQ(device.pixel(x, y), blue) << x << ", " << y;
      }
      for (const auto [x, y] : device.drawn()) ASSERT_TRUE(x >= 10 && x <= 50 && y >= 10 && y <= 50) << x << ", " << y;
    }
  }
}

TEST(WideHatch, CloseUnshiftedDashesMakeColumns) {
  const KT_Point square[] = {{10, 10, 0}, {50, 10, 0}, {50, 50, 0}, {10, 50, 0}};
  const float dashes[] = {10, 5};
  for (const float shift : {0.0f, 1.0f}) {
    Image_Device device(60, 60);
    device.requested_renderer_options().set_line_thickness(8);
    device.requested_renderer_options().set_pattern_scale(1);
    device.establish();
    KT_Rendition rendition(&device);
    rendition.set_face_pattern(KT_Face_Pattern::hatch);
    const KT_Parallel_Line_Set lines(0, 0, 0, shift == 0 ? 1e-3f : 0.05f, shift, 2, dashes);
    rendition.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);
    int dash_count = 0;
    const auto count_dash = [&](const KT_Rendition* piece) { dash_count += piece->line().weight == 1 ? 1 : 0; };
    device.on<Draw_DC_Colorized_Polyline>([&](const KT_Renderer_Data* renderer, const KT_Rendition* piece, int count,
                                              const KT_Point* points, const KT_RGB32* colors, bool single) {
      count_dash(piece);
      KD_Standard_Draw_DC_Colorized_Polyline(renderer, piece, count, points, colors, single);
    });
    device.on<Draw_2D_Colorized_Polyline>([&](const KT_Renderer_Data* renderer, const KT_Rendition* piece, int count,
                                              const KT_Point* points, const KT_RGB32* colors, bool single) {
      count_dash(piece);
      KD_Standard_Draw_2D_Colorized_Polyline(renderer, piece, count, points, colors, single);
    });
    device.action<Draw_DC_Polygon>()(&rendition, 4, square, nullptr);

    const std::vector<std::string> rows = device.mask({10, 49, 10, 49});
    if (shift == 0) {
      EXPECT_LE(dash_count, 43 * 4);
      EXPECT_THAT(rows, testing::Each(rows[0]));
      // Each dash covers its end pixel as well.
      EXPECT_EQ(rows[0], "#....###########....###########....#####");
    } else {
      // Shifted dashes are all drawn.
      EXPECT_GE(dash_count, 800 * 3);
    }
  }
}

}  // namespace
}  // namespace korvo::test
