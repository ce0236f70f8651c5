// A polyline read as the segments that have a length and a direction in the device plane.
#pragma once

#include <cmath>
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

  /// Measures the next segment into `segment`, every field of it; false when none is left. The caller's own record is
  /// written field by field: measured elsewhere and copied whole, it would be read in wider pieces than its fields were
  /// just written in, and each such load waits for those stores to reach the cache.
  bool next(Line_Segment& segment) {
    dropped_ = false;
    while (next_ < count_ - 1) {
      segment.index = next_++;
      read_ends(segment);
      segment.lead = segment.tail = 0;
      if (!needs_double_precision(segment.start) && !needs_double_precision(segment.end)) [[likely]] {
        if (measure<float>(segment)) return true;
      } else if (is_finite(segment.start) && is_finite(segment.end)) {
        if (measure<double>(segment)) return true;
      } else {
        dropped_ = true;
      }
    }
    return false;
  }

  /// Whether the last call of `next` dropped a segment, which leaves a break in the line before what it returned.
  bool dropped() const { return dropped_; }

private:
  /// Float ends are copied whole, as the walk's pieces copy them from the segment, so that no load of them is wider
  /// than the stores that wrote them.
  void read_ends(Line_Segment& segment) const {
    if (floats_) {
      segment.start = floats_[segment.index];
      segment.end = floats_[segment.index + 1];
    } else {
      segment.start = KT_Point(integers_[segment.index]);
      segment.end = KT_Point(integers_[segment.index + 1]);
    }
  }

  /// Measures the segment between the ends that it holds, and returns whether it has a length.
  template <class Real>
  static bool measure(Line_Segment& segment) {
    const Basic_Vector<Real> run = Basic_Point<Real>(segment.end) - Basic_Point<Real>(segment.start);
    const Real length = std::sqrt(run.x * run.x + run.y * run.y);
    segment.direction = KT_Vector(Basic_Vector<Real>(run.x / length, run.y / length, run.z / length));
    segment.length = static_cast<float>(length);
    segment.whole_length = length;
    segment.is_far = std::is_same_v<Real, double>;
    return segment.length > 0;
  }

  int count_;
  const KT_Point* floats_ = nullptr;
  const KT_DCI_Point* integers_ = nullptr;
  int next_ = 0;
  bool dropped_ = false;
};

}  // namespace korvo
