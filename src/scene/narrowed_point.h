#pragma once

#include <cmath>

#include <korvo/math/point.h>

namespace korvo {

/// Calls `use` with a pointer to `point` narrowed to float, or with null when there is no point or it is too far out.
template <class Use>
auto with_narrowed_point(const KT_Point_D* point, Use use) {
  constexpr double limit = 1e30;
  if (!point || std::abs(point->x) > limit || std::abs(point->y) > limit || std::abs(point->z) > limit) {
    return use(nullptr);
  }
  const KT_Point narrowed(*point);
  return use(&narrowed);
}

}  // namespace korvo
