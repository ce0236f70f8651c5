// Triangles that cross in depth, and a fan of thin lines that passes through them.

#include "support/canvas.h"

using namespace korvo::example;

// The third coordinate is depth, and 16 bits hold values up to 65535, enough for the 60000 used
// here. One triangle's depth falls from left to right while the other's rises, so they cut through
// each other.
int main() {
  constexpr int depth_bits = 16;
  Canvas canvas(960, 400, colors::paper, depth_bits);

  const KT_Point flat[] = {{180, 300, 60000}, {420, 40, 40000}, {860, 250, 2000}};
  canvas.draw<KT_Action::Draw_2D_Polytriangle>(canvas.rendition(colors::ink), 3, flat);

  const KT_Point smooth[] = {{240, 70, 4000}, {800, 90, 60000}, {500, 370, 24000}};
  const KT_RGB32 corner_colors[] = {colors::red, colors::blue, colors::amber};
  canvas.draw<KT_Action::Draw_2D_Gouraud_Polytriangle>(canvas.rendition(), 3, smooth, corner_colors);

  const KT_Rendition pen = canvas.rendition(colors::green);
  // Nineteen rays leave one point at depth 50000 and slope to 8000.
  for (int y = 20; y <= 380; y += 20) {
    const KT_Point ray[] = {{30, 190, 50000}, {930, static_cast<float>(y), 8000}};
    canvas.draw<KT_Action::Draw_2D_Polyline>(pen, 2, ray);
  }

  canvas.label(30, 350, "A first picture", 18);
  return canvas.save("first_picture");
}
