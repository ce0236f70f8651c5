// Every cap and join at several widths, with the centre line drawn on top; then the miter limit and shaded lines.

#include <array>
#include <string>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

struct Kind {
  const char* name;
  int code;
};

constexpr std::array weights{2, 3, 6, 13, 27};
constexpr int left = 150;
constexpr int column_width = 150;
constexpr int row_height = 74;

/// Draws `points`, moved to (x, y), as a wide line and then as a thin one.
template <std::size_t N>
void draw_with_center(const Canvas& canvas, const KT_Rendition& wide, int x, int y,
                      std::array<KT_DCI_Point, N> points) {
  // The array is a parameter by value, so the caller's points stay in place for the next column.
  for (KT_DCI_Point& point : points) point = {point.x + x, point.y + y, 0};
  canvas.draw<KT_Action::Draw_2DI_Polyline>(wide, int{N}, points.data());
  // At a weight of 3 or less the thin line would hide most of the wide one, so it is left out.
  if (wide.line().weight > 3) canvas.draw<KT_Action::Draw_2DI_Polyline>(canvas.rendition(), int{N}, points.data());
}

/// One row of the table: the same line at every weight.
template <std::size_t N>
void draw_row(const Canvas& canvas, KT_Rendition rendition, int y, const std::string& name,
              const std::array<KT_DCI_Point, N>& points) {
  canvas.label(20, y + 8, name);
  int x = left;
  for (const int weight : weights) {
    // Only the weight differs between columns; colour, caps and join come from the caller.
    rendition.writable_line().weight = weight;
    draw_with_center(canvas, rendition, x, y, points);
    x += column_width;
  }
}

void draw_miter_limits(const Canvas& canvas, int y) {
  canvas.label(20, y + 8, "miter limits");
  KT_Rendition rendition = canvas.rendition(colors::violet);
  rendition.writable_line().weight = 21;
  int x = left;
  // The corner below is sharp, about 30 degrees, which makes for a long miter and lets the limits
  // show.
  for (const float limit : {0.1f, 0.5f, 1.0f, 1.5f, 6.0f}) {
    rendition.writable_line().miter_limit = limit;
    // The size must be spelled out, since N cannot be deduced from a braced list; the calls of
    // draw_row do so for the same reason.
    draw_with_center<3>(canvas, rendition, x, y, {{{0, -6, 0}, {75, 14, 0}, {0, 34, 0}}});
    x += column_width;
  }
}

void draw_shaded_lines(const Canvas& canvas, int y) {
  canvas.label(20, y + 8, "colours");
  KT_Rendition rendition = canvas.rendition();
  KT_Line_Data& line = rendition.writable_line();
  line.weight = 19;
  // Round caps and joins for both polylines, so that they differ only in how the colours are laid
  // on.
  line.start_cap = line.end_cap = KT_Line_Cap::round;
  line.join = KT_Line_Join::round;

  const KT_RGB32 shades[] = {colors::red, colors::amber, colors::green, colors::blue, colors::violet};
  KT_DCI_Point points[5];
  // A zigzag that rises by 34 at every second point, from x = 150 to 462.
  for (int i = 0; i < 5; ++i) points[i] = {left + 78 * i, y + 34 * (i % 2), 0};
  canvas.draw<KT_Action::Draw_2DI_Colorized_Polyline>(rendition, 5, points, shades, false);
  // Moves the same points right for the second polyline, which then runs from 535 to 847 and
  // clears the first while staying inside the canvas width of 900.
  for (KT_DCI_Point& point : points) point.x += 385;
  canvas.draw<KT_Action::Draw_2DI_Gouraud_Polyline>(rendition, 5, points, shades);
}

}  // namespace

int main() {
  Canvas canvas(900, 880);
  int x = left;
  for (const int weight : weights) {
    canvas.label(x + 15, 852, "weight " + std::to_string(weight));
    x += column_width;
  }

  // Each row lowers y by 74. Four caps and five joins bring it from 790 to 124, which places the
  // miter limits at 116 and the shaded lines at 30; another row would push those off the canvas.
  int y = 790;
  for (const Kind& cap : {Kind{"no", KT_Line_Cap::none}, Kind{"square", KT_Line_Cap::square},
                          Kind{"round", KT_Line_Cap::round}, Kind{"triangle", KT_Line_Cap::triangle}}) {
    // Starts from a new rendition for each row, so no cap setting carries over.
    KT_Rendition rendition = canvas.rendition(colors::amber);
    rendition.writable_line().start_cap = cap.code;
    rendition.writable_line().end_cap = cap.code;
    draw_row<2>(canvas, rendition, y, cap.name + std::string(" cap"), {{{5, 0, 0}, {95, 24, 0}}});
    y -= row_height;
  }
  for (const Kind& join :
       {Kind{"miter", KT_Line_Join::miter}, Kind{"bevel", KT_Line_Join::bevel}, Kind{"round", KT_Line_Join::round},
        Kind{"triangle", KT_Line_Join::triangle}, Kind{"no", KT_Line_Join::none}}) {
    KT_Rendition rendition = canvas.rendition(colors::green);
    rendition.writable_line().join = join.code;
    // Three segments with two inner corners that turn opposite ways, so the join shows on both
    // sides of the line.
    draw_row<4>(canvas, rendition, y, join.name + std::string(" join"),
                {{{0, 0, 0}, {34, 32, 0}, {68, 0, 0}, {104, 26, 0}}});
    y -= row_height;
  }
  draw_miter_limits(canvas, y - 8);
  draw_shaded_lines(canvas, y - row_height - 20);
  return canvas.save("caps_and_joins");
}
