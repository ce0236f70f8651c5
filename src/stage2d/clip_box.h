// A clip rectangle in the precision of the cuts that are made against it.
#pragma once

#include <algorithm>
#include <concepts>

#include <korvo/math/clip.h>

#include "math/interpolation.h"

namespace korvo {

/// Where a segment passes a side of a box: `t` of the way along it. With `KT_Clip::inside` as the side, this is the
/// segment's own end.
template <std::floating_point Real>
struct Crossing {
  Real t;
  KT_Clip_Code side = KT_Clip::inside;
};

template <std::floating_point Real>
struct Clip_Box {
  using Point = Basic_Point<Real>;

  explicit Clip_Box(const KT_Int_Rectangle& rectangle)
      : x_min(static_cast<Real>(rectangle.x_min)),
        x_max(static_cast<Real>(rectangle.x_max)),
        y_min(static_cast<Real>(rectangle.y_min)),
        y_max(static_cast<Real>(rectangle.y_max)) {}

  bool is_empty() const { return x_min > x_max || y_min > y_max; }

  KT_Clip_Code code(const Point& p) const {
    return static_cast<KT_Clip_Code>((p.x < x_min ? KT_Clip::left : 0) | (p.x > x_max ? KT_Clip::right : 0) |
                                     (p.y < y_min ? KT_Clip::below : 0) | (p.y > y_max ? KT_Clip::above : 0));
  }

  /// The nearest point of the box; z is kept. The NaN of an overflow ends up inside too.
  Point clamped(const Point& p) const {
    return {p.x > x_min ? std::min(p.x, x_max) : x_min, p.y > y_min ? std::min(p.y, y_max) : y_min, p.z};
  }

  /// Where the line from `a` to `b`, which is not parallel to `side`, meets it.
  Crossing<Real> crossing(KT_Clip_Code side, const Point& a, const Point& b) const {
    if (side == KT_Clip::left || side == KT_Clip::right) {
      return {((side == KT_Clip::left ? x_min : x_max) - a.x) / (b.x - a.x), side};
    }
    return {((side == KT_Clip::below ? y_min : y_max) - a.y) / (b.y - a.y), side};
  }

  /// The point of a crossing of the segment from `a` to `b`: exactly on its side and, whatever the rounding, in the
  /// box.
  Point cut(const Crossing<Real>& crossing, const Point& a, const Point& b) const {
    Point p = between(a, b, crossing.t);
    if (crossing.side == KT_Clip::left) p.x = x_min;
    if (crossing.side == KT_Clip::right) p.x = x_max;
    if (crossing.side == KT_Clip::below) p.y = y_min;
    if (crossing.side == KT_Clip::above) p.y = y_max;
    return clamped(p);
  }

  Real x_min, x_max, y_min, y_max;
};

/// The side, of left and right, that a clip code names; `KT_Clip::inside` for neither.
constexpr KT_Clip_Code x_side(KT_Clip_Code code) {
  return code & KT_Clip::left ? KT_Clip::left : static_cast<KT_Clip_Code>(code & KT_Clip::right);
}

/// The same for below and above.
constexpr KT_Clip_Code y_side(KT_Clip_Code code) {
  return code & KT_Clip::below ? KT_Clip::below : static_cast<KT_Clip_Code>(code & KT_Clip::above);
}

}  // namespace korvo
