// The built-in marker symbols, large and at a usual size. The amber dot is the marked point.

#include <string>

#include "support/canvas.h"

using namespace korvo::example;

int main() {
  constexpr int columns = 8, cell_width = 120, cell_height = 110;
  Canvas canvas(columns * cell_width, 5 * cell_height + 20);

  KT_Rendition marker = canvas.rendition(colors::blue);
  KT_Rendition anchor = canvas.rendition(colors::amber);
  anchor.writable_marker().symbol = KT_Marker_Symbol::filled_circle;
  anchor.writable_marker().size = 3;

  for (int symbol = 0; symbol < KT_Marker_Symbol::built_in_count; ++symbol) {
    const KT_DCI_Point large(symbol % columns * cell_width + 50, (4 - symbol / columns) * cell_height + 70, 0);
    const KT_DCI_Point usual(large.x + 48, large.y - 26, 0);
    canvas.draw<KT_Action::Draw_2DI_Polymarker>(anchor, 1, &large);
    marker.writable_marker().symbol = symbol;
    marker.writable_marker().size = 24;
    canvas.draw<KT_Action::Draw_2DI_Polymarker>(marker, 1, &large);
    marker.writable_marker().size = 7;
    canvas.draw<KT_Action::Draw_2DI_Polymarker>(marker, 1, &usual);
    canvas.label(large.x - 40, large.y + 30, std::to_string(symbol));
  }

  return canvas.save("markers");
}
