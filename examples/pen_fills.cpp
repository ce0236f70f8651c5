// What a plotter is sent for filled areas and thick lines. The pen is drawn thin, so that every stroke shows.

#include <initializer_list>
#include <vector>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

using Outline = std::initializer_list<KT_Int_XY>;

std::vector<KT_DCI_Point> placed(Outline outline, int x, int y) {
  std::vector<KT_DCI_Point> points;
  for (const KT_Int_XY& corner : outline) points.emplace_back(x + corner.x, y + corner.y, 0);
  return points;
}

void fill(const Canvas& canvas, KT_RGB32 color, const std::vector<KT_DCI_Point>& polygon, int pattern, int pen,
          bool horizontal = true) {
  KT_Rendition rendition = canvas.rendition(color);
  rendition.set_face_pattern(pattern);
  KD_Fill_2DI_Polygon(canvas.renderer().data(), &rendition, static_cast<int>(polygon.size()), polygon.data(), pen,
                      /*scale=*/4, horizontal, /*shrink=*/true);
}

void draw_solid_fills(const Canvas& canvas, int y) {
  const Outline crown = {{0, 0}, {160, 0}, {160, 120}, {120, 50}, {80, 130}, {40, 50}, {0, 120}};
  constexpr int solid = KT_Pen_Pattern::solid, pen = 6;
  fill(canvas, colors::blue, placed({{0, 10}, {160, 0}, {50, 130}}, 24, y), solid, pen);
  fill(canvas, colors::blue, placed({{0, 0}, {160, 20}, {140, 80}, {30, 130}}, 212, y), solid, pen);
  fill(canvas, colors::blue, placed({{80, 50}, {160, 0}, {80, 130}, {0, 0}}, 400, y), solid, pen);
  fill(canvas, colors::blue, placed(crown, 588, y), solid, pen);
  fill(canvas, colors::blue, placed(crown, 776, y), solid, pen, /*horizontal=*/false);
}

void draw_patterns(const Canvas& canvas, int y) {
  const Outline shield = {{50, 0}, {100, 40}, {100, 120}, {50, 95}, {0, 120}, {0, 40}};
  int x = 24;
  for (int pattern = KT_Pen_Pattern::large_squares; pattern <= KT_Pen_Pattern::columns; ++pattern, x += 116) {
    fill(canvas, colors::green, placed(shield, x, y), pattern, /*pen=*/2);
  }
}

void draw_thick_lines(const Canvas& canvas, int y) {
  KT_Rendition rendition = canvas.rendition(colors::red);
  rendition.writable_line().weight = 26;
  rendition.writable_line().pattern_unit = 3;
  int x = 40;
  for (const int pattern : {KT_Line_Pattern::solid, KT_Line_Pattern::dashed, KT_Line_Pattern::dash_dot}) {
    rendition.set_line_pattern(pattern);
    const auto line = placed({{0, 0}, {80, 100}, {160, 10}, {260, 90}}, x, y);
    KD_Vector_Fill_2DI_Polyline(canvas.renderer().data(), &rendition, static_cast<int>(line.size()), line.data(),
                                /*pen=*/4, false);
    x += 310;
  }
}

}  // namespace

int main() {
  Canvas canvas(960, 580);
  canvas.label(24, 548, "Solid pen fills", 12);
  draw_solid_fills(canvas, 404);
  canvas.label(24, 364, "Pen patterns", 12);
  draw_patterns(canvas, 228);
  canvas.label(24, 184, "Vector fills of thick lines", 12);
  draw_thick_lines(canvas, 40);
  return canvas.save("pen_fills");
}
