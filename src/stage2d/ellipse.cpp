// Ellipses, sectors and arcs before clipping. One that may cross the border becomes a 2DI polygon or polyline.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "device/elliptical_curve.h"
#include "device/optional_color.h"
#include "device/wide_line.h"
#include "stage2d/coordinate_limits.h"
#include "stage2d/levels.h"

namespace korvo {
namespace {

struct Angles {
  double start, end, rotation;
};

double in_single_precision(double angle) {
  // Converting a double beyond the range of float is undefined, hence the clamp: 1e300 becomes the
  // largest float. NaN would pass through, so draw_curve() tests for it first.
  constexpr double largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(angle, -largest, largest));
}

void saturate(Scratch<KT_DCI_Point>& points) {
  // Within the limits the points stay as they are, repeated ones included.
  if (all_lie_in(integer_safe_rectangle, static_cast<int>(points.size()), points.data())) return;
  std::transform(points.begin(), points.end(), points.begin(), made_integer_safe<int>);
  // A vast curve piles up most of its points in the corners. Two points remain, as a polyline needs them.
  points.resize(static_cast<std::size_t>(std::unique(points.begin() + 1, points.end()) - points.begin()));
}

/// Where the hard clip lies with respect to the whole ellipse.
enum class Clip_Position { Within, Beyond, Undecided };

/// A vast curve has up to 185000 points, and a very wide dotted line brings thousands of them. Nearly all pass far from
/// the clip, which the two circles that bound the ellipse can tell. `margin` is how far the ink may leave the curve.
template <class Point>
Clip_Position position_in_vast_curve(const KT_Int_Rectangle& clip, const Elliptical_Curve<Point>& curve,
                                     double margin) {
  constexpr double vast_radius = 65536;
  constexpr double drift = 0.05;  // Of the generated points at the largest radii, amply.
  const KT_Point_D center(curve.center()), radii(curve.radii());
  const double smaller = std::min(std::abs(radii.x), std::abs(radii.y));
  const double larger = std::max(std::abs(radii.x), std::abs(radii.y));
  // Smaller curves are cheap enough to trace, so they are never decided here.
  if (larger <= vast_radius) return Clip_Position::Undecided;

  // Each value is positive when the center lies outside the clip on that side. For a clip from 0
  // to 100 and a center at x = -50, left is 50 and right is -150.
  const double left = clip.x_min - center.x, right = center.x - clip.x_max;
  const double below = clip.y_min - center.y, above = center.y - clip.y_max;
  // The distance from the center to the nearest point of the clip, 0 when the center is in it. In
  // the example above the x part is 50.
  const double nearest = std::hypot(std::max({left, right, 0.0}), std::max({below, above, 0.0}));
  // The distance to the furthest corner. The smaller value of a pair is minus the way to the
  // further side, here -150, and hypot ignores the sign.
  const double furthest = std::hypot(std::min(left, right), std::min(below, above));
  const double slack = larger * drift + margin;
  // The clip must clear the inner or the outer circle by the slack. With radii of 100000 and
  // 200000 and no margin the slack is 10000, so the clip is within when its furthest corner is
  // nearer than 90000, and beyond when its nearest point is further than 210000.
  if (furthest < smaller - slack) return Clip_Position::Within;
  return nearest > larger + slack ? Clip_Position::Beyond : Clip_Position::Undecided;
}

/// Replaces `points` by the polygon that fills the clip; a fill leaves out its right and top edges.
void cover(const KT_Int_Rectangle& clip, int z, Scratch<KT_DCI_Point>& points) {
  // Added in 64 bits, as a clip may end at the largest int. A clip from 0 to 99 gives 100, and the
  // fill then reaches pixel 99.
  const int right = saturate_to_int(std::int64_t{clip.x_max} + 1), top = saturate_to_int(std::int64_t{clip.y_max} + 1);
  const KT_DCI_Point corners[] = {
      {clip.x_min, clip.y_min, z}, {right, clip.y_min, z}, {right, top, z}, {clip.x_min, top, z}};
  std::copy(std::begin(corners), std::end(corners), points.reset(std::size(corners)));
}

// Fills the figure through the 2DI polygon action, which receives the whole outline or, for a
// closed curve around the clip, just the clip's own rectangle.
template <class Point>
void fill_as_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                     const Elliptical_Curve<Point>& curve, const KT_RGB32* color) {
  const Clip_Position position = position_in_vast_curve(rendition->hard_clip(), curve, 0);
  if (position == Clip_Position::Beyond) return;

  Scratch<KT_DCI_Point> points;
  // The circles tell nothing about the straight edges of a sector, which can cross the clip, so an
  // open curve is traced even then.
  if (position == Clip_Position::Within && curve.is_closed()) {
    cover(rendition->hard_clip(), truncated(curve.center()).z, points);
  } else {
    curve.trace_polygon(points);
  }
  saturate(points);
  renderer->action<KT_Action::Draw_2DI_Polygon>()(rendition, static_cast<int>(points.size()), points.data(), color);
}

// Traces the curve as a 2DI polyline. Unlike a fill, a line leaves no ink in a clip that lies
// wholly within the curve, so both decided positions draw nothing.
template <class Point>
void draw_as_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                      const Elliptical_Curve<Point>& curve, const KT_RGB32* color) {
  const double margin = std::abs(line_width(renderer, rendition));
  if (position_in_vast_curve(rendition->hard_clip(), curve, margin) != Clip_Position::Undecided) return;

  Scratch<KT_DCI_Point> points;
  curve.trace_arc(points);
  saturate(points);
  // The caller's rendition is const, so the arc's line settings go into a copy that lives until
  // the call returns.
  KT_Rendition for_arc = *rendition;
  use_arc_line_settings(for_arc);
  send_in_color<KT_Primitive::Polyline, KT_Coordinates::In_2DI>(renderer, &for_arc, static_cast<int>(points.size()),
                                                                points.data(), color);
}

template <KT_Primitive figure, class Point>
void draw_from_points(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point& center,
                      const Point& radii, const Angles& angles, const KT_RGB32* color) {
  const Elliptical_Curve curve(center, radii, angles.start, angles.end, angles.rotation);
  // One infinite or NaN value in the center or the curve drops the whole figure.
  if (!is_finite(center) || !curve.is_finite()) return;
  if (curve.is_dot()) {
    // The dot goes to the level before clipping, since nothing has shown yet that the center lies
    // in the clip.
    plain_action<KT_Primitive::Dot, unclipped_level<Point>>(renderer)(rendition, &center, color);
  } else if constexpr (figure == KT_Primitive::Ellipse) {
    fill_as_polygon(renderer, rendition, curve, color);
  } else {
    draw_as_polyline(renderer, rendition, curve, color);
  }
}

// Chooses the path of a figure: one that lies inside the hard clip goes to the device's own
// action, the others to draw_from_points().
template <KT_Primitive figure, class Point>
void draw_curve(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* center,
                const Point* radii, const Angles& angles, const KT_RGB32* color) {
  if (!center || !radii) return;
  if constexpr (std::same_as<Point, KT_DCI_Point>) {
    // Without rotation one negative radius is enough, with rotation both must be negative. Radii
    // of (-5, 3) go on as floating-point values at rotation 0, but stay integers at another angle.
    const bool inside_out = (angles.rotation == 0 ? std::min(radii->x, radii->y) : std::max(radii->x, radii->y)) < 0;
    if (inside_out) {
      return draw_from_points<figure>(renderer, rendition, KT_Point(*center), KT_Point(*radii), angles, color);
    }
  }
  if (!lies_inside(rendition->hard_clip(), *center, *radii, angles.rotation)) {
    return draw_from_points<figure>(renderer, rendition, *center, *radii, angles, color);
  }
  // This path builds no curve whose is_finite() could reject such angles.
  if (!std::isfinite(angles.start) || !std::isfinite(angles.end) || !std::isfinite(angles.rotation)) return;
  plain_action<figure, clipped_level<Point>>(renderer)(rendition, center, radii, in_single_precision(angles.start),
                                                       in_single_precision(angles.end),
                                                       in_single_precision(angles.rotation), color);
}

}  // namespace
}  // namespace korvo

// The angles stay in double precision down to draw_curve(), which narrows them for the device
// action alone.
void KD_Standard_Draw_2D_Ellipse(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Point* center, const KT_Point* radii, double start, double end,
                                 double rotation, const KT_RGB32* color) {
  korvo::draw_curve<KT_Primitive::Ellipse>(renderer, rendition, center, radii, {start, end, rotation}, color);
}

void KD_Standard_Draw_2DI_Ellipse(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_DCI_Point* center, const KT_DCI_Point* radii, double start, double end,
                                  double rotation, const KT_RGB32* color) {
  korvo::draw_curve<KT_Primitive::Ellipse>(renderer, rendition, center, radii, {start, end, rotation}, color);
}

void KD_Standard_Draw_2D_Elliptical_Arc(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                        const KT_Point* center, const KT_Point* radii, double start, double end,
                                        double rotation, const KT_RGB32* color) {
  korvo::draw_curve<KT_Primitive::Elliptical_Arc>(renderer, rendition, center, radii, {start, end, rotation}, color);
}

// The figure given here selects the polyline path at compile time, so an arc is never filled.
void KD_Standard_Draw_2DI_Elliptical_Arc(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                         const KT_DCI_Point* center, const KT_DCI_Point* radii, double start,
                                         double end, double rotation, const KT_RGB32* color) {
  korvo::draw_curve<KT_Primitive::Elliptical_Arc>(renderer, rendition, center, radii, {start, end, rotation}, color);
}
