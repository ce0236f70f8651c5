#include "stage2d/margin_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "stage2d/coordinate_limits.h"

namespace korvo {
namespace {

/// The default miter limit: no part of a line lies further from its centre.
constexpr float margin_in_widths = 6;

/// How far outside the margin a far segment is cut, so that the cut is never taken for a visible dot.
constexpr double cut_slack = 2;

/// The rectangle with each side moved out by `margin`, but not beyond what is safe to round.
KT_Int_Rectangle grown(const KT_Int_Rectangle& rectangle, std::int64_t margin) {
  constexpr std::int64_t limit = integer_safe_limit;
  const auto safe = [&](std::int64_t bound) { return static_cast<int>(std::clamp(bound, -limit, limit)); };
  return {safe(rectangle.x_min - margin), safe(rectangle.x_max + margin), safe(rectangle.y_min - margin),
          safe(rectangle.y_max + margin)};
}

/// The distance at which a coordinate that starts outside its bounds reaches them; otherwise negative.
float distance_to_bounds(float from, float step, int low, int high) {
  const float bound = std::min(std::max(from, static_cast<float>(low)), static_cast<float>(high));
  return bound != from && step != 0 ? (bound - from) / step : -1;
}

/// A range of distances along a line.
struct Interval {
  /// Keeps the distances at which `origin + distance x step` is within the bounds.
  void restrict_to(double origin, double step, double low, double high) {
    if (step == 0) {
      if (origin < low || origin > high) to = -std::numeric_limits<double>::infinity();
      return;
    }
    from = std::max(from, ((step > 0 ? low : high) - origin) / step);
    to = std::min(to, ((step > 0 ? high : low) - origin) / step);
  }

  double from, to;
};

}  // namespace

Margin_Clip::Margin_Clip(const KT_Int_Rectangle& hard_clip, float line_width) {
  const int margin = std::max(to_int(line_width * margin_in_widths), 0);
  inner_ = grown(hard_clip, -margin);
  outer_ = grown(hard_clip, margin);
}

float Margin_Clip::entry_distance(const Line_Segment& segment) const {
  return std::max(distance_to_bounds(segment.start.x, segment.direction.x, outer_.x_min, outer_.x_max),
                  distance_to_bounds(segment.start.y, segment.direction.y, outer_.y_min, outer_.y_max));
}

float Margin_Clip::diameter() const {
  const auto extent = [](double low, double high) { return std::abs(high - low) + 2 * cut_slack; };
  return static_cast<float>(extent(outer_.x_min, outer_.x_max) + extent(outer_.y_min, outer_.y_max));
}

// Distances are measured from the point of the line nearest to the origin. Measured from an end at 1e20, not even a
// double could tell one side of the window from the other; but the product of two floats is exact in double, so that
// point is right however far the ends are.
bool Margin_Clip::trim_far(Line_Segment& segment) const {
  const KT_Point_D start(segment.start);
  const KT_Point_D end(segment.end);
  const double length = segment.whole_length;
  const double dx = (end.x - start.x) / length;
  const double dy = (end.y - start.y) / length;
  const double offset = (start.x * end.y - end.x * start.y) / length;
  const double origin_x = offset * dy;
  const double origin_y = -offset * dx;

  const Interval whole{start.x * dx + start.y * dy, end.x * dx + end.y * dy};
  Interval kept = whole;
  kept.restrict_to(origin_x, dx, outer_.x_min - cut_slack, outer_.x_max + cut_slack);
  kept.restrict_to(origin_y, dy, outer_.y_min - cut_slack, outer_.y_max + cut_slack);
  if (!(kept.from < kept.to)) return false;

  const auto point_at = [&](double distance) {
    const double z = start.z + (end.z - start.z) * ((distance - whole.from) / length);
    return KT_Point(KT_Point_D(origin_x + distance * dx, origin_y + distance * dy, z));
  };
  segment.lead = kept.from - whole.from;
  segment.tail = whole.to - kept.to;
  segment.length = static_cast<float>(kept.to - kept.from);
  if (segment.lead > 0) segment.start = point_at(kept.from);
  if (segment.tail > 0) segment.end = point_at(kept.to);
  return true;
}

}  // namespace korvo
