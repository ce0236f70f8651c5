/*
 * Sorts each wide polyline by where its points lie relative to the hard clip and the line's width,
 * and hands it on whole, in pieces or not at all. The template body lives here, so callers
 * elsewhere link against the instantiations at the end.
 */
#include "stage2d/wide_line.h"

#include <type_traits>

#include "device/wide/band_painter.h"
#include "stage2d/margin_clip.h"

namespace korvo {

template <class Point, class View>
void draw_wide_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                           const Point* points, const View& view) {
  // A single point passes; an incomplete view draws nothing.
  if (count < 1 || !points || !view.is_complete()) return;

  const float width = line_width(renderer, rendition);
  // The same width sets the clip's margin and the bands below, so the two agree.
  const Margin_Clip clip(rendition->hard_clip(), width);
  // A line that fails both tests, neither well inside nor rejected, is cut up; a rejected one
  // draws nothing.
  if (clip.is_well_inside(count, points)) {
    // The points go on unconverted, so their type must choose the coordinates.
    constexpr auto coordinates = std::is_same_v<Point, KT_DCI_Point> ? KT_Coordinates::In_DCI : KT_Coordinates::In_DC;
    send_polyline<coordinates>(renderer, rendition, count, points, view);
  } else if (!clip.rejects(count, points)) {
    draw_bands_or_dashes(renderer, rendition, width, {count, points}, view, clip);
  }
}

// A new pair of point and view needs its own line here, or its callers fail to link.
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Plain&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                    const Plain&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*,
                                    const Colorized&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                    const Colorized&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Gouraud&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                    const Gouraud&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Phong&);
template void draw_wide_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*,
                                    const Phong&);

}  // namespace korvo
