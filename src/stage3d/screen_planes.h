// The cutting planes of one call, in device coordinates.
#pragma once

#include <span>

#include <korvo/math/plane.h>
#include <korvo/math/point.h>
#include <korvo/renderer/cutting_plane.h>
#include <korvo/renderer/rendition.h>

#include "stage3d/strip.h"

namespace korvo::stage3d {

/// The screen planes of a set, side by side in memory since every element is tested against all of them.
class Screen_Planes {
public:
  /// Takes the screen planes as they stand. Null gives none.
  explicit Screen_Planes(const KT_Cutting_Plane_Set* set);

  /// Takes the rendition's planes, after bringing them to its device coordinates.
  explicit Screen_Planes(const KT_Rendition& rendition);

  std::span<const KT_Plane> span() const { return {planes_.data(), planes_.size()}; }

private:
  Point_Scratch<KT_Plane> planes_;
};

/// The distance of a point from a screen plane, positive on the side that is cut away.
template <class Real>
Real signed_distance(const KT_Plane& screen_plane, const Basic_Point<Real>& point) {
  const Basic_Plane<Real> plane(screen_plane);
  return dot(plane.normal(), as_vector(point)) + plane.d;
}

/// Whether a point lies on any of the planes or on the cut side of one.
bool KD_Point_Is_Cut(const KT_Point& point, std::span<const KT_Plane> planes);

}  // namespace korvo::stage3d
