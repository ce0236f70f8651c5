// Markers that lie inside the hard clip. One that reaches far beyond it is drawn through the actions that clip, as the
// 2D stage draws it: the device-coordinate actions would walk its lines and rows over their whole extent.

#include "device/figure_box.h"
#include "device/marker_painter.h"

namespace {

// Draws each marker of a list by comparing a box around it with the hard clip. The entry points
// wrap their colours in a view and share this template for float and integer points. Marker shapes
// take the whole list at once, before any box is computed. For the others one painter serves the
// whole loop: a box inside the clip is drawn without clipping, one that only meets it is drawn
// with clipping, and one that misses it is skipped.
template <class Point, class View>
void draw_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                     const View& view) {
  if (count < 1 || !points) return;
  if (rendition->marker().symbol == KT_Marker_Symbol::shape) {
    return korvo::send_to_marker_shape(renderer, rendition, count, points, view.shape_arguments());
  }
  using Box = korvo::Figure_Box<Point>;
  const KT_Marker_Data& marker = rendition->marker();
  // Size and symbol are the same for all points, so the reach is worked out once, in the number
  // type that the box calculates in.
  const auto reach = static_cast<typename Box::Real>(marker.size) * korvo::marker_reach(marker.symbol);
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  korvo::Marker_Painter painter(renderer, rendition);
  for (int i = 0; i < count; ++i) {
    const Box box = Box::around(points[i], reach, reach);
    if (box.lies_in(clip)) {
      // The colour is looked up by the marker's own index `i`, so skipped markers do not shift the
      // colours of later ones.
      painter.draw(KT_Point(points[i]), marker_color(view, i), /*clip=*/false);
    } else if (box.meets(clip)) {
      painter.draw(KT_Point(points[i]), marker_color(view, i), /*clip=*/true);
    }
  }
}

}  // namespace

void KD_Standard_Draw_DC_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const KT_Point* points) {
  draw_polymarker(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_DCI_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                     const KT_DCI_Point* points) {
  draw_polymarker(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_DC_Colorized_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_Point* points, const KT_RGB32* colors, bool single) {
  draw_polymarker(renderer, rendition, count, points, korvo::Colorized{colors, single});
}

void KD_Standard_Draw_DCI_Colorized_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                               bool single) {
  draw_polymarker(renderer, rendition, count, points, korvo::Colorized{colors, single});
}
