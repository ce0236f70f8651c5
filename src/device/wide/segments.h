// A polyline read as the segments that have a length and a direction in the device plane.
#pragma once

#include <cmath>
#include <optional>
#include <type_traits>

#include "device/point_checks.h"

namespace korvo {

/// A place on a segment, for interpolating what its two vertices carry.
struct Line_Place {
  int segment;
  double distance;  ///< From the segment's first vertex.
  double length;    ///< Of the whole segment.
};

/// A segment, or the part of one that is left to draw. Distances are measured in the device plane.
struct Line_Segment {
  KT_Point point_at(float distance) const { return start + distance * direction; }
  Line_Place place_at(float distance) const { return {index, lead + distance, whole_length}; }
  Line_Place end_place() const { return {index, whole_length - tail, whole_length}; }

  int index;  ///< Of its first vertex.
  KT_Point start, end;
  KT_Vector direction;  ///< Of unit length in x and y; z is the change of depth over that length.
  float length;
  double whole_length;  ///< From vertex to vertex.
  bool is_far;          ///< A vertex lies beyond `single_precision_limit`, so the segment is measured in double.
  double lead = 0;      ///< What has been cut off before `start`.
  double tail = 0;      ///< What has been cut off after `end`.
};

/// Yields the segments of a polyline in turn. It passes over those of no length, and drops those with an x or y that is
/// not finite.
class Segment_Reader {
public:
  Segment_Reader(int count, const KT_Point* points) : count_(count), floats_(points) {}
  Segment_Reader(int count, const KT_DCI_Point* points) : count_(count), integers_(points) {}

  int count() const { return count_; }
  KT_Point point(int i) const { return floats_ ? floats_[i] : KT_Point(integers_[i]); }
  KT_Point last_point() const { return point(count_ - 1); }

  std::optional<Line_Segment> next() {
    dropped_ = false;
    while (next_ < count_ - 1) {
      const int index = next_++;
      const KT_Point start = point(index);
      const KT_Point end = point(index + 1);
      if (!needs_double_precision(start) && !needs_double_precision(end)) [[likely]] {
        const Line_Segment segment = measure<float>(index, start, end);
        if (segment.length > 0) return segment;
      } else if (is_finite(start) && is_finite(end)) {
        const Line_Segment segment = measure<double>(index, start, end);
        if (segment.length > 0) return segment;
      } else {
        dropped_ = true;
      }
    }
    return std::nullopt;
  }

  /// Whether the last call of `next` dropped a segment, which leaves a break in the line before what it returned.
  bool dropped() const { return dropped_; }

private:
  template <class Real>
  static Line_Segment measure(int index, const KT_Point& start, const KT_Point& end) {
    const Basic_Vector<Real> run = Basic_Point<Real>(end) - Basic_Point<Real>(start);
    const Real length = std::sqrt(run.x * run.x + run.y * run.y);
    const KT_Vector direction(Basic_Vector<Real>(run.x / length, run.y / length, run.z / length));
    return {index, start, end, direction, static_cast<float>(length), length, std::is_same_v<Real, double>};
  }

  int count_;
  const KT_Point* floats_ = nullptr;
  const KT_DCI_Point* integers_ = nullptr;
  int next_ = 0;
  bool dropped_ = false;
};

}  // namespace korvo
