// The built-in line patterns, thin and wide, and what fitting, dash caps and opaque gaps make of a pattern.

#include <string>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

constexpr int width = 900;

void draw_built_in_patterns(const Canvas& canvas, int top) {
  for (int pattern = 0; pattern < KT_Line_Pattern::built_in_count; ++pattern) {
    // Rows go down 22 pixels at a time. From a top of 712, pattern 21 would sit at 250, the last
    // row above the roofs of the houses at 230.
    const int y = top - 22 * pattern;
    canvas.label(20, y - 5, std::to_string(pattern));

    // Both renditions are made afresh for each pattern, so nothing carries over from the row
    // before.
    KT_Rendition thin = canvas.rendition();
    thin.set_line_pattern(pattern);
    const KT_DCI_Point left_half[] = {{55, y, 0}, {440, y, 0}};
    canvas.draw<KT_Action::Draw_2DI_Polyline>(thin, 2, left_half);

    // Round dash caps turn the dashes of no length into discs.
    KT_Rendition wide = canvas.rendition(colors::blue);
    KT_Line_Data& line = wide.writable_line();
    line.pattern = pattern;
    line.pattern_unit = 2;
    line.weight = 5;
    line.start_cap = line.end_cap = line.dash_start_cap = line.dash_end_cap = KT_Line_Cap::round;
    const KT_DCI_Point right_half[] = {{470, y, 0}, {width - 20, y, 0}};
    canvas.draw<KT_Action::Draw_2DI_Polyline>(wide, 2, right_half);
  }
}

void draw_house(const Canvas& canvas, const KT_Rendition& rendition, int column, const char* caption) {
  const int x = 40 + 175 * column;
  // The first corner is repeated at the end because a polyline does not close itself.
  const KT_DCI_Point house[] = {{x, 95, 0},       {x + 120, 95, 0}, {x + 120, 175, 0},
                                {x + 60, 230, 0}, {x, 175, 0},      {x, 95, 0}};
  canvas.draw<KT_Action::Draw_2DI_Polyline>(rendition, 6, house);
  canvas.label(x, 66, caption);
}

void draw_variations(const Canvas& canvas) {
  // This is the base of the variations. `fitted` copies it and `pointed` copies `fitted`, so the
  // third house has both changes, while the opaque and user patterns start from the plain dashes
  // again.
  KT_Rendition dashed = canvas.rendition(colors::red);
  dashed.set_line_pattern(KT_Line_Pattern::dashed);
  dashed.writable_line().weight = 7;
  dashed.writable_line().pattern_unit = 1.5f;
  draw_house(canvas, dashed, 0, "running on");

  KT_Rendition fitted = dashed;
  fitted.writable_line().fit_pattern = true;
  draw_house(canvas, fitted, 1, "fitted");

  KT_Rendition pointed = fitted;
  pointed.writable_line().dash_end_cap = KT_Line_Cap::triangle;
  draw_house(canvas, pointed, 2, "dash end cap");

  KT_Rendition opaque = dashed;
  opaque.set_contrast_color(colors::amber);
  opaque.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  draw_house(canvas, opaque, 3, "opaque gaps");

  KT_Rendition own = dashed;
  // Dashes and gaps alternate: 4, 12 and 36 units drawn, with 8 between them. At 1.5 pixels a
  // unit, the 76 units repeat every 114 pixels. The count passed below must match this list.
  const short lengths[] = {4, 8, 12, 8, 36, 8};
  own.set_line_pattern(KT_Line_Pattern::user);
  own.writable_line().dash_pattern = KT_Dash_Pattern(6, lengths);
  draw_house(canvas, own, 4, "own pattern");

  // Only the dashes near the window cost anything.
  dashed.set_color(colors::green);
  // These ends are far beyond the range of a 32-bit integer, so this line uses the floating-point
  // action, unlike the others here.
  const KT_Point endless[] = {{-1e12f, 28, 0}, {1e12f, 28, 0}};
  canvas.draw<KT_Action::Draw_2D_Polyline>(dashed, 2, endless);
}

}  // namespace

int main() {
  Canvas canvas(width, 740);
  draw_built_in_patterns(canvas, 712);
  draw_variations(canvas);
  return canvas.save("line_patterns");
}
