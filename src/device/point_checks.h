// Where a device point lies, and whether it can be drawn at all.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

#include <korvo/device/row_kernels.h>
#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>

namespace korvo {

/// Beyond this magnitude single precision cannot place a cut to a fraction of a pixel.
inline constexpr int single_precision_limit = 1 << 20;

/// Whether x and y are finite. A primitive with any other point is dropped: NaN would pass every clip test.
template <class T>
bool is_finite(const Basic_Point<T>& point) {
  if constexpr (std::floating_point<T>) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  } else {
    return true;
  }
}

template <class T>
bool all_finite(int count, const Basic_Point<T>* points) {
  return count <= 0 || std::all_of(points, points + count, is_finite<T>);
}

/// Whether x and y lie in the rectangle, compared in the point's own type. False for NaN, unlike a clip code of 0.
template <class T>
constexpr bool lies_in(const KT_Int_Rectangle& rectangle, const Basic_Point<T>& point) {
  return point.x >= static_cast<T>(rectangle.x_min) && point.x <= static_cast<T>(rectangle.x_max) &&
         point.y >= static_cast<T>(rectangle.y_min) && point.y <= static_cast<T>(rectangle.y_max);
}

/// Whether every point lies in the rectangle; true without points. This is the common case, and needs no clip codes.
template <class T>
bool all_lie_in(const KT_Int_Rectangle& rectangle, int count, const Basic_Point<T>* points) {
  for (int i = 0; i < count; ++i) {
    if (!lies_in(rectangle, points[i])) return false;
  }
  return true;
}

/// The same for integer points, two at a time.
inline bool all_lie_in(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points) {
  return kernels::points_lie_in(rectangle, count, points);
}

/// Whether every point lies where the corners of a fill inside `clip` may lie (see fill_reach).
inline bool all_lie_in_fill_reach(const KT_Int_Rectangle& clip, int count, const KT_DCI_Point* points) {
  return kernels::points_lie_in_fill_reach(clip, count, points);
}

/// Whether the device stage draws a primitive of these points itself: each is finite and, as the integer actions take
/// it, lies in the hard clip. A primitive with any other point is out of contract there and goes back to the 2D action
/// of its kind, which clips it and hands down only points that pass this test, so it never comes back.
template <class T>
bool device_stage_draws(const KT_Int_Rectangle& hard_clip, int count, const Basic_Point<T>* points) {
  if constexpr (std::is_same_v<T, float>) {
    // Two points at a time; for an odd count the last pair takes the point before it again.
    KT_DCI_Point rounded_pair[2];
    for (int i = 0; count >= 2 && i < count; i += 2) {
      if (!kernels::round_segment_into(points + std::min(i, count - 2), hard_clip, rounded_pair)) return false;
    }
    if (count >= 2) return true;
  }
  if constexpr (std::floating_point<T>) {
    for (int i = 0; i < count; ++i) {
      if (!is_finite(points[i]) || !lies_in(hard_clip, rounded(points[i]))) return false;
    }
    return true;
  } else {
    return all_lie_in(hard_clip, count, points);
  }
}

/// Rounds `count` points, at least two, into `out` as the integer actions take them, two at a time as
/// device_stage_draws tests them. True when device_stage_draws is; when false, `out` holds nothing of use.
inline bool round_where_device_stage_draws(const KT_Int_Rectangle& hard_clip, int count, const KT_Point* points,
                                           KT_DCI_Point* out) {
  for (int i = 0; i < count; i += 2) {
    const int first = std::min(i, count - 2);
    if (!kernels::round_segment_into(points + first, hard_clip, out + first)) return false;
  }
  return true;
}

/// Where the corners of a fill inside `clip` may lie. A fill leaves out its right and top edges, so the 2D stage cuts
/// triangles one pixel beyond those of the clip.
constexpr KT_Int_Rectangle fill_reach(const KT_Int_Rectangle& clip) {
  constexpr int top = std::numeric_limits<int>::max();
  return {clip.x_min, clip.x_max < top ? clip.x_max + 1 : top, clip.y_min, clip.y_max < top ? clip.y_max + 1 : top};
}

/// Whether x or y is beyond `single_precision_limit`.
template <class T>
constexpr bool needs_double_precision(const Basic_Point<T>& point) {
  constexpr int limit = single_precision_limit;
  return !lies_in({-limit, limit, -limit, limit}, point);
}

}  // namespace korvo
