// Ellipses, sectors and arcs that lie inside the hard clip. One that reaches far beyond it is handed to the 2D action
// of its kind, which clips it: drawn here, its rows and segments would be walked, and written, over their whole extent.

#include <type_traits>

#include "device/complex_clip.h"
#include "device/elliptical_curve.h"
#include "device/optional_color.h"
#include "device/wide_line.h"

namespace korvo {
namespace {

/// The arguments of one of the four actions.
template <class Point>
class Figure {
public:
  Figure(const KT_Renderer_Data* renderer, const Point& center, const Point& radii, double start, double end,
         double rotation, const KT_RGB32* color)
      : renderer_(renderer),
        center_(center),
        radii_(radii),
        angles_{start, end, rotation},
        curve_(center, radii, start, end, rotation),
        color_(color) {}

  void fill(const KT_Rendition* rendition) const {
    if (!curve_.is_finite()) return;
    if (curve_.is_dot()) return draw_dot(rendition);
    if (!points_lie_inside(rendition->hard_clip(), center_, radii_, angles_.rotation)) {
      return hand_to_clipping_stage<KT_Primitive::Ellipse>(rendition);
    }

    Scratch<KT_DCI_Point> points;
    curve_.trace_polygon(points);
    renderer_->action<KT_Action::Draw_DCI_Polygon>()(rendition, static_cast<int>(points.size()), points.data(), color_);
  }

  void outline(KT_Rendition rendition) const {
    if (!curve_.is_finite()) return;
    if (curve_.is_dot()) return draw_dot(&rendition);
    if (!points_lie_inside(rendition.hard_clip(), center_, radii_, angles_.rotation)) {
      return hand_to_clipping_stage<KT_Primitive::Elliptical_Arc>(&rendition);
    }
    if (rendition.transform().complex_clip) return outline_in_region(rendition);

    Scratch<KT_DCI_Point> points;
    curve_.trace_arc(points);
    use_arc_line_settings(rendition);
    draw_polyline<KT_Coordinates::In_DCI>(rendition, static_cast<int>(points.size()), points.data());
  }

private:
  static constexpr KT_Coordinates own_coordinates =
      std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_DC : KT_Coordinates::In_DCI;
  static constexpr KT_Coordinates unclipped_coordinates =
      std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_2D : KT_Coordinates::In_2DI;

  struct Angles {
    double start, end, rotation;
  };

  static bool is_whole(const KT_Contour_Set& pieces, const Scratch<KT_Point>& points) {
    const int count = static_cast<int>(points.size());
    if (!pieces || pieces->contour_count() != 1 || pieces->counts()[0] != count) return false;
    const KT_Point &first = pieces->points()[0], &last = pieces->points()[count - 1];
    // A closed line may come back starting at another of its points.
    return points[0] == points.back() ? first == last : first == points[0] && last == points.back();
  }

  void outline_in_region(KT_Rendition& rendition) const {
    Scratch<KT_Point> points;
    curve_.trace_arc(points);
    const int count = static_cast<int>(points.size());
    const KT_Contour_Set pieces = Clip_Region(rendition.transform().complex_clip).clip_polyline(count, points.data());

    if (is_whole(pieces, points)) {
      // Starting again gives a device with arcs of its own the chance to draw this one.
      rendition.set_complex_clip(nullptr);
      renderer_->action<action_for<KT_Primitive::Elliptical_Arc, own_coordinates>>()(
          &rendition, &center_, &radii_, curve_.start(), curve_.end(), curve_.rotation(), color_);
    } else if (line_width(renderer_, &rendition) > 1) {
      // The width has to be clipped as well, which cutting the middle line would not do.
      use_arc_line_settings(rendition);
      draw_polyline<KT_Coordinates::In_DC>(rendition, count, points.data());
    } else if (pieces) {
      rendition.set_complex_clip(nullptr);
      use_arc_line_settings(rendition);
      for_each_contour(pieces, [&](int piece_count, const KT_Point* piece) {
        draw_polyline<KT_Coordinates::In_DC>(rendition, piece_count, piece);
      });
    }
  }

  template <KT_Coordinates coordinates, class Line_Point>
  void draw_polyline(const KT_Rendition& rendition, int count, const Line_Point* points) const {
    send_in_color<KT_Primitive::Polyline, coordinates>(renderer_, &rendition, count, points, color_);
  }

  /// The 2D action makes the same test, and so draws the figure from its points without coming back here.
  template <KT_Primitive figure>
  void hand_to_clipping_stage(const KT_Rendition* rendition) const {
    renderer_->action<action_for<figure, unclipped_coordinates>>()(rendition, &center_, &radii_, angles_.start,
                                                                   angles_.end, angles_.rotation, color_);
  }

  void draw_dot(const KT_Rendition* rendition) const {
    renderer_->action<action_for<KT_Primitive::Dot, own_coordinates>>()(rendition, &center_,
                                                                        color_or_front(rendition, color_));
  }

  const KT_Renderer_Data* renderer_;
  Point center_, radii_;
  Angles angles_;  ///< As the action received them.
  Elliptical_Curve<Point> curve_;
  const KT_RGB32* color_;
};

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_DC_Ellipse(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Point* center, const KT_Point* radii, double start, double end,
                                 double rotation, const KT_RGB32* color) {
  if (center && radii) korvo::Figure(renderer, *center, *radii, start, end, rotation, color).fill(rendition);
}

void KD_Standard_Draw_DCI_Ellipse(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_DCI_Point* center, const KT_DCI_Point* radii, double start, double end,
                                  double rotation, const KT_RGB32* color) {
  if (center && radii) korvo::Figure(renderer, *center, *radii, start, end, rotation, color).fill(rendition);
}

void KD_Standard_Draw_DC_Elliptical_Arc(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                        const KT_Point* center, const KT_Point* radii, double start, double end,
                                        double rotation, const KT_RGB32* color) {
  if (center && radii) korvo::Figure(renderer, *center, *radii, start, end, rotation, color).outline(*rendition);
}

void KD_Standard_Draw_DCI_Elliptical_Arc(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                         const KT_DCI_Point* center, const KT_DCI_Point* radii, double start,
                                         double end, double rotation, const KT_RGB32* color) {
  if (center && radii) korvo::Figure(renderer, *center, *radii, start, end, rotation, color).outline(*rendition);
}
