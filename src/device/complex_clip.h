// Cutting primitives to a clip region with the polygon engine, always in the device's x and y.
#pragma once

#include <span>

#include <korvo/math/plane.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/renderer/rendition.h>

/// The pieces of the open polylines of `lines` that lie inside `region`; an empty handle when there are none.
KT_Contour_Set KD_Clip_Open_Contours(const KT_Contour_Set& region, const KT_Contour_Set_Data& lines);

/// Puts `points` on the plane of the triangle `corners`, or at its mean depth when it has no area.
void KD_Depth_From_Triangle_Plane(const KT_Point* corners, int count, KT_Point* points);

namespace korvo {

/// Makes the polygon engine work on `set` in x and y; left to itself it takes the axes in which the set is largest,
/// and depths are large. It changes the data in place, shared or not, because a copy would lose the fill rule.
void project_on_device(const KT_Contour_Set_Data& set);

/// A clip region for the length of a call. What misses its bounding box never reaches the polygon engine.
class Clip_Region {
public:
  /// `region` is a single-precision set, and not an empty handle.
  explicit Clip_Region(const KT_Contour_Set& region);

  /// What lies inside of a single-precision `shape`, ready to be cut up; an empty handle when nothing does. Corners
  /// that come from the region still have the region's depth.
  KT_Contour_Set intersect(const KT_Contour_Set_Data& shape) const;

  /// The open pieces of a polyline that lie inside; an empty handle when there are none.
  KT_Contour_Set clip_polyline(int count, const KT_Point* points) const;

private:
  struct Box {
    float x_min, x_max, y_min, y_max;
  };

  static Box box_of(const KT_Contour_Set_Data& set);
  bool misses(const KT_Contour_Set_Data& set) const;

  KT_Contour_Set region_;
  Box box_;
};

/// Gives the points of `pieces`, which nobody else holds, the depth of the triangle `corners`.
void take_depths(KT_Contour_Set& pieces, const KT_Point* corners);

/// The same from a plane. One that is seen edge-on leaves the depths as they are.
void take_depths(KT_Contour_Set& pieces, const KT_Plane& plane);

/// The copy of a rendition with which pieces that are already cut are drawn.
KT_Rendition without_complex_clip(const KT_Rendition& rendition);

/// Triangulates a single-precision set in x and y, and calls `piece(const KT_Point* corners)` for each triangle.
template <class Piece>
void for_each_triangle(const KT_Contour_Set_Data& set, Piece piece) {
  const KT_Triangle_Callback<KT_Point> callback = [](const KT_Point* a, const KT_Point* b, const KT_Point* c,
                                                     void* context) {
    const KT_Point corners[] = {*a, *b, *c};
    (*static_cast<Piece*>(context))(corners);
  };
  project_on_device(set);
  set.triangulate(callback, &piece);
}

/// Calls `piece(int count, const KT_Point* points)` for each contour of a single-precision set or an empty handle.
template <class Piece>
void for_each_contour(const KT_Contour_Set& set, Piece piece) {
  if (!set) return;
  const KT_Point* points = set->points();
  for (const int count : std::span(set->counts(), set->contour_count())) {
    if (count <= 0) continue;
    piece(count, points);
    points += count;
  }
}

}  // namespace korvo
