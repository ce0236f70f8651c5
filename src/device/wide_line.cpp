/*
 * Checks a polyline's arguments and passes it on, unclipped, with its width in pixels. The
 * template is defined here and instantiated for each supported pair of point type and view.
 */
#include "device/wide_line.h"

#include "device/wide/band_painter.h"

namespace korvo {

template <class Point, class View>
void draw_wide_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                        const View& view) {
  // The null check must come first: `Segment_Reader` tells float points from integer ones by which
  // pointer is set. A single point passes, since it can still show as two caps.
  if (count < 1 || !points || !view.is_complete()) return;
  draw_bands_or_dashes(renderer, rendition, line_width(renderer, rendition), {count, points}, view, No_Clip());
}

// Two point types times four views make eight instances; callers elsewhere can link only against
// these.
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Plain&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const Plain&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Colorized&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                 const Colorized&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Gouraud&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                 const Gouraud&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Phong&);
template void draw_wide_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const Phong&);

}  // namespace korvo
