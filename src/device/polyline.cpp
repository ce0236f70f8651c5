// Polylines in device coordinates: the choice between a line shape, the wide-line code and thin segments. A line with a
// point that is not finite or lies outside the hard clip goes to the 2D or 2DI action of its kind, which clips it.

#include <type_traits>

#include "device/clipped_lines.h"
#include "device/point_checks.h"
#include "device/thin_line.h"
#include "device/wide_line.h"
#include "math/point_arrays.h"

namespace korvo {
namespace {

// Draws polylines for each kind of colouring through one template. The entry points wrap their
// extra arrays in a view (Plain, Colorized, Gouraud or Phong), and `draw_polyline` checks the
// input and picks the route, so the choice is the same for float and integer points. A thin line
// in floats is rounded and sent on as an integer polyline, and a thin integer line is cut into
// segments for `draw_thin_line`.
template <class Point>
constexpr KT_Coordinates unclipped_coordinates =
    std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_2D : KT_Coordinates::In_2DI;

template <class View>
void draw_thin_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_Point* points, const View& view) {
  // The rounded points are a temporary that lives only until this call returns. The view goes
  // along unchanged, because rounding keeps the number and order of the points and its arrays
  // still match.
  send_polyline<KT_Coordinates::In_DCI>(renderer, rendition, count, Rounded_Points(count, points).data(), view);
}

template <class View>
void draw_thin_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_DCI_Point* points, const View& view) {
  // One point makes no segment. The loop below would draw nothing for it anyway, but the clipped
  // route would still be called.
  if (count < 2) return;
  if (rendition->transform().complex_clip) {
    return draw_clipped_polyline(renderer, rendition, count, Float_Points(count, points).data(), view);
  }
  // Four points give the segments 0-1, 1-2 and 2-3, each read from two neighbouring points at
  // `points + i`. The view has to advance by the same `i`, or a segment would take the colours and
  // normals of another one.
  for (int i = 0; i + 1 < count; ++i) draw_thin_line(renderer, rendition, points + i, view.advanced(i));
}

template <class Point, class View>
void draw_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                   const View& view) {
  // A single point passes this test, since the line shape and the wide-line code receive it too;
  // the thin code for integer points drops it later.
  if (count < 1 || !points || !view.is_complete()) return;
  // The order of these tests matters. A line shape gets the points before they are compared with
  // the hard clip, and the wide and thin code below may rely on that comparison having succeeded.
  if (rendition->line().pattern == KT_Line_Pattern::shape) {
    send_to_line_shape(renderer, rendition, count, points, view.shape_arguments());
  } else if (!device_stage_draws(rendition->hard_clip(), count, points)) {
    // Drawn here, every step of the line and of its dashes would be walked, and written, over its whole length.
    send_polyline<unclipped_coordinates<Point>>(renderer, rendition, count, points, view);
  } else if (is_wide_or_patterned(renderer, rendition)) {
    draw_wide_polyline(renderer, rendition, count, points, view);
  } else {
    // The type of the points selects the overload: floats are rounded first, integers are split
    // into segments directly.
    draw_thin_polyline(renderer, rendition, count, points, view);
  }
}

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_DC_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_Point* points) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_DCI_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                   const KT_DCI_Point* points) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_DC_Colorized_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_Point* points, const KT_RGB32* colors, bool single) {
  // `single` travels inside the view with the colours, so `draw_polyline` needs no case of its own
  // for one colour.
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Colorized{colors, single});
}

void KD_Standard_Draw_DCI_Colorized_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Colorized{colors, single});
}

void KD_Standard_Draw_DC_Gouraud_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                          const KT_Point* points, const KT_RGB32* colors) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Gouraud{colors});
}

void KD_Standard_Draw_DCI_Gouraud_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_DCI_Point* points, const KT_RGB32* colors) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Gouraud{colors});
}

void KD_Standard_Draw_DC_Phong_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                        const KT_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                        const KT_Point* positions, const float* w) {
  // The view takes its arrays by position: normals, colours, positions, then w.
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Phong{normals, colors, positions, w});
}

void KD_Standard_Draw_DCI_Phong_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                         const KT_DCI_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                         const KT_Point* positions, const float* w) {
  korvo::draw_polyline(renderer, rendition, count, points, korvo::Phong{normals, colors, positions, w});
}
