// Markers that lie inside the hard clip.

#include "device/marker_painter.h"

namespace {

template <class Point, class View>
void draw_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                     const View& view) {
  if (count < 1 || !points) return;
  if (rendition->marker().symbol == KT_Marker_Symbol::shape) {
    return korvo::send_to_marker_shape(renderer, rendition, count, points, view.shape_arguments());
  }
  korvo::Marker_Painter painter(renderer, rendition);
  for (int i = 0; i < count; ++i) painter.draw(KT_Point(points[i]), marker_color(view, i), /*clip=*/false);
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
