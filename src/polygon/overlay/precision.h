#pragma once

#include "polygon/overlay/geometry.h"

namespace korvo::overlay {

/// The sine below which two edges lie along one another, in either precision.
inline constexpr double usual_parallel_sine = 2e-6f;
/// The same where nothing but the rounding of doubles is to be forgiven.
inline constexpr double strict_parallel_sine = 1e-13;

/// Whether the angle between two edges is shallower than `slope`.
inline bool are_parallel(Edge a, Edge b, double slope) {
  return std::abs(cross(a.direction(), b.direction())) < slope * std::abs(dot(a.direction(), b.direction()));
}

/// A very short edge can have both ends on a long one's line and still run across it. That is a crossing.
inline bool can_overlap(Edge a, Edge b) {
  return are_parallel(a, b, 0.01);
}

/// All that differs between an operation on floats and one on doubles. Bounds are parameters along an edge.
struct Precision {
  double tolerance;      ///< Up to here a parameter counts as 0; also the least determinant of a crossing.
  double least_overlap;  ///< An edge that starts at another's start, or before it, overlaps it by reaching past this.
  double just_below_one;
  double just_above_one;
  double snap;  ///< A crossing this close to a vertex is at that vertex.
  double snap_to_end;

  /// The site that lies `fraction` of the way from one site to another.
  Site (*interpolate)(const Site& from, const Site& to, double fraction);
  Line_Crossing (*intersect)(Edge first, Edge second);
};

template <class Real>
Site interpolate_in(const Site& from, const Site& to, double fraction) {
  const auto between = [fraction](double a, double b) {
    return static_cast<Real>(a) + static_cast<Real>(fraction) * (static_cast<Real>(b) - static_cast<Real>(a));
  };
  return {{between(from.u, to.u), between(from.v, to.v)}, between(from.depth, to.depth)};
}

inline constexpr Precision single_precision{.tolerance = 1e-6f,
                                            .least_overlap = 1.5e-6f,
                                            .just_below_one = 0.999999f,
                                            .just_above_one = 1.000001f,
                                            .snap = 1e-5f,
                                            .snap_to_end = 0.99999f,
                                            .interpolate = interpolate_in<float>,
                                            .intersect = intersect_segments<float>};

/// For double points that were floats once, where a trace at the usual tolerances fails.
inline constexpr Precision double_precision_at_float_tolerances{.tolerance = single_precision.tolerance,
                                                                .least_overlap = single_precision.least_overlap,
                                                                .just_below_one = single_precision.just_below_one,
                                                                .just_above_one = single_precision.just_above_one,
                                                                .snap = single_precision.snap,
                                                                .snap_to_end = single_precision.snap_to_end,
                                                                .interpolate = interpolate_in<double>,
                                                                .intersect = intersect_segments<double>};

// The small values are deliberately widened floats.
inline constexpr Precision double_precision{.tolerance = 1e-12f,
                                            .least_overlap = 1e-12f,
                                            .just_below_one = 0.999999999999,
                                            .just_above_one = 1.000000000001,
                                            .snap = 1e-11f,
                                            .snap_to_end = 0.99999999999,
                                            .interpolate = interpolate_in<double>,
                                            .intersect = intersect_segments<double>};

}  // namespace korvo::overlay
