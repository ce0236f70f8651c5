// Markers before clipping. One that overlaps the border is drawn here, through the actions that clip.

#include <optional>

#include "device/figure_box.h"
#include "device/marker_painter.h"
#include "stage2d/finite_runs.h"
#include "stage2d/levels.h"

namespace korvo {
namespace {

// Plain has no data for each point, so the index goes unused.
Plain one_marker(const Plain&, int) {
  return {};
}

// Narrows the strip's colors to the one for marker `i`, marked as single because the send that
// takes it carries one point.
Colorized one_marker(const Colorized& view, int i) {
  return {marker_color(view, i), /*single=*/true};
}

// Sorts each marker by its box against the hard clip: inside goes to the next action, overlapping
// is painted here with clipping, and outside is dropped. Null points or a count of zero draw
// nothing.
template <class Point, class View>
void draw_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                     const View& view) {
  if (!points) return;
  const KT_Marker_Data& marker = rendition->marker();
  if (marker.symbol == KT_Marker_Symbol::shape) {
    // Shaped symbols return here, so neither the box test nor the painter below sees them. Each
    // run brings its own view, which keeps the shape arguments in step with the run's points.
    return for_each_finite_run(count, points, view, 1, [&](int length, const Point* run, const View& run_view) {
      send_to_marker_shape(renderer, rendition, length, run, run_view.shape_arguments());
    });
  }

  using Box = Figure_Box<Point>;
  // The reach is the same on both axes. With a size of 10 and a factor of 0.5 it is 5, and a
  // marker at (20, 30) gets a box from 15 to 25 by 25 to 35.
  const auto reach = static_cast<typename Box::Real>(marker.size) * marker_reach(marker.symbol);
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  std::optional<Marker_Painter> painter;  // It copies the rendition, which most calls can do without.
  for (int i = 0; i < count; ++i) {
    const Box box = Box::around(points[i], reach, reach);
    if (box.lies_in(clip)) {
      // Markers go one at a time, since the next one may need the painter; that keeps them in the
      // order of the array.
      send<KT_Primitive::Polymarker, clipped_level<Point>>(renderer, rendition, 1, &points[i], one_marker(view, i));
    } else if (box.meets(clip)) {
      // Built at the first marker that overlaps the border and kept for later ones, so a call
      // makes at most one.
      if (!painter) painter.emplace(renderer, rendition);
      painter->draw(KT_Point(points[i]), marker_color(view, i), /*clip=*/true);
    }
  }
}

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_2D_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const KT_Point* points) {
  korvo::draw_polymarker(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_2D_Colorized_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_Point* points, const KT_RGB32* colors, bool single) {
  korvo::draw_polymarker(renderer, rendition, count, points, korvo::Colorized{colors, single});
}

void KD_Standard_Draw_2DI_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                     const KT_DCI_Point* points) {
  korvo::draw_polymarker(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_2DI_Colorized_Polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                               bool single) {
  korvo::draw_polymarker(renderer, rendition, count, points, korvo::Colorized{colors, single});
}
