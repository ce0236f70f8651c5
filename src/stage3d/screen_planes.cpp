/*
 * Gathers the screen planes of a cutting plane set into one array and tests points against them.
 * For a rendition, the planes are first validated against its world-to-device transform, which
 * must precede the copy.
 */
#include "stage3d/screen_planes.h"

#include <algorithm>

namespace korvo::stage3d {
namespace {

const KT_Cutting_Plane_Set* validated_planes(const KT_Rendition& rendition) {
  const KT_Cutting_Plane_Set& set = rendition.misc().cutting_planes;
  if (set) {
    set.validate_screen_planes(rendition.transform().world_to_device);
  }
  return &set;
}

}  // namespace

Screen_Planes::Screen_Planes(const KT_Cutting_Plane_Set* set) {
  // A null pointer and an empty handle both leave the span empty.
  if (!set || !*set) {
    return;
  }
  planes_.reset((*set)->count());
  KT_Plane* next = planes_.data();
  for (const KT_Cutting_Plane& plane : (*set)->planes()) {
    *next++ = plane->screen_plane;
  }
}

Screen_Planes::Screen_Planes(const KT_Rendition& rendition) : Screen_Planes(validated_planes(rendition)) {}

bool KD_Point_Is_Cut(const KT_Point& point, std::span<const KT_Plane> planes) {
  // A distance of exactly 0 counts as cut; without planes no point is cut.
  return std::any_of(planes.begin(), planes.end(),
                     [&](const KT_Plane& plane) { return signed_distance(plane, point) >= 0; });
}

}  // namespace korvo::stage3d
