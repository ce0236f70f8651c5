// One drawing, by itself and under a clip region with a hole.

#include <cmath>
#include <numbers>
#include <vector>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

// The window is two of these panels side by side. `main` calls `draw_scene` once for each with the
// same drawing, and only the clip stored in the rendition it passes differs: a plain rectangle on
// the left, a contour set on the right.
constexpr int panel = 480;
constexpr float turn = 2 * std::numbers::pi_v<float>;

/// A scalloped disc about `center`, with a diamond cut out of it.
KT_Contour_Set rosette(const KT_Point& center) {
  // One array holds both contours back to back, 184 points in all, and these counts say where the
  // first ends and the second begins.
  constexpr int counts[] = {180, 4};
  std::vector<KT_Point> points;
  const auto add = [&](float angle, float radius) {
    points.push_back(center + KT_Vector(std::cos(angle), std::sin(angle), 0) * radius);
  };
  for (int i = 0; i < counts[0]; ++i) {
    const float angle = turn * static_cast<float>(i) / counts[0];
    // The radius swings between 160 and 210 six times a turn, which gives six lobes that stay
    // inside a panel's half width of 240.
    add(angle, 185 + 25 * std::cos(6 * angle));
  }
  for (int i = 0; i < counts[1]; ++i) add(turn * static_cast<float>(i) / counts[1], 75);
  // The contour set needs its own copy because `points` dies when the function returns.
  return {2, counts, points.data(), /*copy=*/true};
}

KT_Shared_Image checkerboard(int width, int height) {
  std::vector<KT_RGB32> pixels;
  for (int y = 0; y < height; ++y) {
    // Whole-number division makes cells of 12 by 12 pixels: at x = 12, y = 0 the sum is 1, which
    // is odd, so the pixel is paper.
    for (int x = 0; x < width; ++x) pixels.push_back((x / 12 + y / 12) % 2 == 0 ? colors::violet : colors::paper);
  }
  return {width, height, KT_Image_Format::RGB32, sizeof(KT_RGB32), pixels.data(), /*share=*/false};
}

/// Draws a primitive of every kind into the panel whose left side is at `left`.
void draw_scene(const Canvas& canvas, const KT_Rendition& base, float left) {
  const auto at = [&](float x, float y) { return KT_Point(left + x, y, 0); };

  const KT_Point backdrop[] = {at(0, 0), at(panel, 0), at(0, panel), at(panel, panel)};
  const KT_RGB32 tints[] = {{255, 226, 170}, {250, 190, 190}, {190, 230, 200}, {180, 205, 250}};
  canvas.draw<KT_Action::Draw_2D_Gouraud_Polytriangle>(base, 4, backdrop, tints);

  const KT_Shared_Image image = checkerboard(204, 144);
  // This starts 20 units left of the panel, and the route below runs past both sides, so the clip
  // has something to cut.
  const KT_Point corner = at(-20, 410);
  canvas.draw<KT_Action::Draw_2D_Image>(base, &corner, &image);

  const KT_Point center = at(350, 340), radii(150, 80, 0);
  canvas.draw<KT_Action::Draw_2D_Ellipse>(base, &center, &radii, 0.6, 6.0, 0.5, &colors::amber);
  canvas.draw<KT_Action::Draw_2D_Elliptical_Arc>(base, &center, &radii, 0.6, 6.0, 0.5, &colors::ink);

  // Each variant starts as a copy of `base`. That carries the clip along and keeps these settings
  // out of the primitives that follow.
  KT_Rendition hatched = base;
  const KT_Parallel_Line_Set lines(0, 0, turn / 8, 0.16f, 0, 0, nullptr);
  hatched.set_face_pattern(KT_Face_Pattern::hatch);
  hatched.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);
  hatched.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  const KT_Point arrow[] = {at(30, 40), at(150, 100), at(260, 20), at(170, 240)};
  canvas.draw<KT_Action::Draw_2D_Polygon>(hatched, 4, arrow, &colors::green);

  KT_Rendition dashed = base;
  dashed.set_color(colors::blue);
  dashed.set_line_pattern(KT_Line_Pattern::dashed);
  KT_Line_Data& line = dashed.writable_line();
  line.weight = 12;
  line.pattern_unit = 2.5f;
  line.join = KT_Line_Join::round;
  line.dash_start_cap = line.dash_end_cap = KT_Line_Cap::round;
  const KT_Point route[] = {at(-40, 190), at(280, 270), at(330, 60), at(520, 230)};
  canvas.draw<KT_Action::Draw_2D_Polyline>(dashed, 4, route);

  KT_Rendition marked = base;
  marked.set_color(colors::red);
  marked.writable_marker().size = 14;
  marked.writable_marker().symbol = KT_Marker_Symbol::filled_diamond;
  for (int y = 0; y <= panel; y += 40) {
    const KT_Point point = at(225, y);
    canvas.draw<KT_Action::Draw_2D_Polymarker>(marked, 1, &point);
  }

  KT_Rendition lettered = base;
  lettered.writable_text_attributes().size = 30;
  const KT_Point anchor = at(20, 222);
  // The last argument is the length of the text, so the two must change together.
  canvas.draw<KT_Action::Draw_2D_Text>(lettered, &anchor, "Everything is clipped", 21);
}

}  // namespace

int main() {
  Canvas canvas(2 * panel, panel);

  KT_Rendition plain = canvas.rendition();
  plain.set_hard_clip({10, panel - 11, 10, panel - 11});
  draw_scene(canvas, plain, 0);

  KT_Rendition clipped = canvas.rendition();
  // The region shares the drawing's coordinates, so its center (720, 240) has to include the
  // offset of the right panel.
  clipped.set_complex_clip(rosette({panel * 1.5f, panel * 0.5f, 0}));
  draw_scene(canvas, clipped, panel);

  return canvas.save("complex_clip");
}
