// Fill patterns, and hatches on a star that crosses itself.

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

void draw_patterns(const Canvas& canvas) {
  constexpr int columns = 14;
  // These 42 codes fill three rows of 14. A fourth row would have its swatches at y = 338 and run
  // into the ellipses, which reach up to 380.
  constexpr int codes[] = {0,   4,   8,   16,  24,  32,  40,  48,  56,  64,  65,  66,  67,  68,
                           69,  70,  71,  72,  73,  77,  81,  85,  89,  93,  97,  99,  101, 105,
                           109, 113, 120, 130, 140, 150, 160, 170, 180, 190, 191, 192, 193, 194};
  KT_Rendition rendition = canvas.rendition(colors::blue);
  rendition.set_contrast_color({225, 235, 250});
  rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  rendition.writable_face().pattern_percentage = 40;

  for (int i = 0; const int code : codes) {
    // For example, i = 15 is column 1 of row 1, so its swatch starts at x = 86, y = 506.
    const int x = 20 + i % columns * 66, y = 590 - i / columns * 84;
    const KT_DCI_Point swatch[] = {{x, y, 0}, {x + 60, y, 0}, {x + 60, y + 60, 0}, {x, y + 60, 0}};
    rendition.set_face_pattern(code);
    canvas.draw<KT_Action::Draw_2DI_Polygon>(rendition, 4, swatch, nullptr);
    canvas.label(x, y - 15, std::to_string(code));
    ++i;
  }
}

struct Hatch {
  const char* name;
  std::vector<KT_Parallel_Line_Set> lines;
};

std::vector<Hatch> hatches() {
  const float joint[] = {8, 8}, dot[] = {0, 6}, dash_dot[] = {10, 4, 0, 4};
  const float side = 7, comb[] = {side, 2 * side};
  // Each call gives one of the three edge directions of a hexagon. Lines lie half a hexagon's
  // height apart, 6.06 for side 7, and carry a dash of one side and a gap of two. Each line is
  // shifted by half that period, 10.5, so the edges meet.
  const auto honeycomb = [&](float x, float angle) {
    return KT_Parallel_Line_Set(x, 0, angle, side * std::sqrt(0.75f), 1.5f * side, 2, comb);
  };
  return {{"diagonal", {{0, 0, pi / 4, 6, 0}}},
          {"bricks", {{0, 0, 0, 8, 0}, {0, 0, pi / 2, 10, 8, 2, joint}}},
          {"dots", {{0, 0, 0, 4, 3, 2, dot}}},
          {"dash and dot", {{0, 0, -pi / 6, 6, 5, 4, dash_dot}}},
          {"honeycomb", {honeycomb(0, 0), honeycomb(0, 2 * pi / 3), honeycomb(side, pi / 3)}}};
}

std::array<KT_Point, 5> star(const KT_Point& center, float radius) {
  std::array<KT_Point, 5> points;
  for (float angle = 0; KT_Point & point : points) {
    point = center + KT_Vector(std::sin(angle), std::cos(angle), 0) * radius;
    // The step is 144 degrees, two fifths of a turn, so the outline goes to every second tip (0,
    // 144, 288, 72, 216) and crosses itself.
    angle += 0.8f * pi;
  }
  return points;
}

void draw_hatches(const Canvas& canvas) {
  KT_Rendition rendition = canvas.rendition(colors::amber);
  rendition.set_contrast_color(colors::ink);
  rendition.set_face_pattern(KT_Face_Pattern::hatch);
  // One pattern unit is to be one pixel.
  rendition.writable_face().hatch_scale = 1 / canvas.renderer()->current_renderer_options().pattern_scale();

  // Five figures at a step of 188 run from x = 104 to 856, centered on the canvas. A sixth would
  // fall outside its width of 960.
  for (int x = 104; const auto& [name, lines] : hatches()) {
    rendition.writable_face().hatch_pattern = KT_Hatch_Pattern(static_cast<int>(lines.size()), lines.data(), true);

    const KT_DCI_Point center(x, 310, 0), radii(84, 70, 0);
    // One rendition serves the whole loop, so the opaque flag set for the previous star has to be
    // cleared here.
    rendition.writable_misc().pattern_flags = 0;
    canvas.draw<KT_Action::Draw_2DI_Ellipse>(rendition, &center, &radii, 0.5, 5.8, 0.0, nullptr);

    rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
    // The temporary array lives until the call ends, which is as long as the pointer is needed.
    canvas.draw<KT_Action::Draw_2D_Polygon>(rendition, 5, star({static_cast<float>(x), 125, 0}, 94).data(), nullptr);
    canvas.label(x - 50, 20, name, 12);
    x += 188;
  }
}

}  // namespace

int main() {
  Canvas canvas(960, 670);
  draw_patterns(canvas);
  draw_hatches(canvas);
  return canvas.save("fills");
}
