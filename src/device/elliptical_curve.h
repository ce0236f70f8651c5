// The rules by which both drawing stages turn an ellipse, a sector or an arc into points.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

#include <korvo/device/elliptical_points.h>
#include <korvo/renderer/rendition.h>

#include "core/scratch.h"
#include "device/figure_box.h"
#include "device/point_checks.h"

namespace korvo {

inline constexpr float full_turn = 6.2831855f;
/// A hundredth of a radian short of a full turn; any wider range is closed.
inline constexpr float widest_open_turn = 6.2731853f;

constexpr KT_DCI_Point truncated(const KT_Point& point) {
  return {to_int(point.x), to_int(point.y), to_int(point.z)};
}

constexpr KT_DCI_Point truncated(const KT_DCI_Point& point) {
  return point;
}

/// The arguments of an ellipse or arc action, with the angles put in order. `Point` is KT_Point or KT_DCI_Point.
template <class Point>
class Elliptical_Curve {
public:
  Elliptical_Curve(const Point& center, const Point& radii, double start, double end, double rotation)
      : center_(center), radii_(radii), start_(start), end_(end), rotation_(rotation) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    if (std::abs(end - start) > widest_open_turn) {
      start_ = 0;
      end_ = full_turn;
    } else if (end < start) {
      start_ -= full_turn;
    }
  }

  /// False when an angle or a radius is no finite float. Such a curve is not drawn, and must not be asked for more.
  bool is_finite() const {
    const auto fits = [](double value) { return std::abs(value) <= std::numeric_limits<float>::max(); };
    return fits(start_) && fits(end_) && fits(rotation_) && fits(radii_.x) && fits(radii_.y);
  }

  /// Whether the curve is so small that it is drawn as a dot at its centre.
  bool is_dot() const { return radius() < 1; }

  /// Whether it is a full turn.
  bool is_closed() const { return start_ == 0 && end_ == full_turn; }

  const Point& center() const { return center_; }
  const Point& radii() const { return radii_; }
  float start() const { return static_cast<float>(start_); }
  float end() const { return static_cast<float>(end_); }
  float rotation() const { return static_cast<float>(rotation_); }

  /// Replaces `points` by those of the arc. Float points take float centres and radii, converted if need be.
  template <class Out>
  void trace_arc(Scratch<Out>& points) const {
    using In = std::conditional_t<std::same_as<Out, KT_Point>, KT_Point, Point>;
    const int count = point_count();
    KD_Generate_Elliptical_Points(In(center_), In(radii_), start(), end(), rotation(), count, points.reset(count));
  }

  /// Replaces `points` by the polygon of the filled figure, which closes through the centre unless it is a full turn.
  void trace_polygon(Scratch<KT_DCI_Point>& points) const {
    trace_arc(points);
    if (!is_closed()) points.push_back(truncated(center_));
  }

private:
  float radius() const { return static_cast<float>(std::max(radii_.x, radii_.y)); }

  int point_count() const {
    // Offsets saturate at the range of an int, so a larger radius would only repeat points.
    const float points_per_turn = 4 * std::sqrt(std::min(radius(), 0x1p31f));
    return std::max(2, 1 + to_int(points_per_turn * (end_ - start_) / full_turn));
  }

  Point center_, radii_;
  double start_, end_, rotation_;
};

/// The furthest pixel that the generator may reach for a radius. Its angle additions drift by up to one rounding for
/// each point, which from radii of about 10000 on adds whole pixels.
inline double generated_reach(double radius, double larger_radius) {
  const double drift = 4 * (std::sqrt(larger_radius) + 1) * std::numeric_limits<float>::epsilon();
  return std::floor(radius * (1 + drift) + 0.5);
}

/// Whether every point that the generator makes for the figure of an ellipse or arc action lies inside `clip`.
template <class Point>
bool points_lie_inside(const KT_Int_Rectangle& clip, const Point& center, const Point& radii, double rotation) {
  if (!is_finite(radii)) return false;
  const double half_width = std::abs(static_cast<double>(radii.x)),
               half_height = std::abs(static_cast<double>(radii.y));
  const double larger = std::max(half_width, half_height);
  const double x_reach = generated_reach(rotation != 0 ? larger : half_width, larger);
  const double y_reach = generated_reach(rotation != 0 ? larger : half_height, larger);
  return Figure_Box<KT_DCI_Point>::around(truncated(center), x_reach, y_reach).lies_in(clip);
}

/// Whether the 2D stage hands the figure of an ellipse or arc action to the device-coordinate action of its kind. Its
/// box must lie inside `clip`, and so must the points made from it. The device-coordinate actions ask only the second,
/// and hand back what fails it: so what the 2D stage hands down stays there, and what comes back is not sent again.
template <class Point>
bool lies_inside(const KT_Int_Rectangle& clip, const Point& center, const Point& radii, double rotation) {
  using Real = typename Figure_Box<Point>::Real;
  Real half_width = std::abs(static_cast<Real>(radii.x)), half_height = std::abs(static_cast<Real>(radii.y));
  if (rotation != 0) half_width = half_height = std::max(half_width, half_height);
  // The device stage truncates a float centre and rounds the radii, which may take a point half a pixel further out.
  const Real inset = std::same_as<Point, KT_Point> ? 0.5f : 0;
  if (!is_finite(radii)) return false;
  if (!Figure_Box<Point>::around(center, half_width, half_height).lies_in(clip, inset)) return false;
  return points_lie_inside(clip, center, radii, rotation);
}

/// Prepares a private rendition for the many short segments of an arc: bevel joins, and one run of the line pattern
/// along all of them. A line record that already agrees is not copied.
inline void use_arc_line_settings(KT_Rendition& rendition) {
  const KT_Line_Data& line = rendition.line();
  if (!line.fit_pattern && line.join == KT_Line_Join::bevel && !line.join_in_gaps) return;
  KT_Line_Data& changed = rendition.writable_line();
  changed.fit_pattern = false;
  changed.join = KT_Line_Join::bevel;
  changed.join_in_gaps = false;
}

}  // namespace korvo
