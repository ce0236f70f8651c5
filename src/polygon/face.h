#pragma once

#include <cstddef>
#include <span>

#include <korvo/polygon/face_triangulation.h>

#include "polygon/contours.h"

namespace korvo {

/// A face of an indexed face list, and where its triangles go.
struct Face {
  const KT_Point* points;
  std::span<const int> outline;  ///< At least three indices.
  std::span<const int> holes;    ///< The rest of the list: counts, each followed by its indices.
  KT_Face_Triangle_Callback callback;
  void* data;
};

/// The plane in which a face is swept.
struct Face_Plane {
  Projection<KT_Point> projection;
  double outline_area;  ///< Positive when the outline runs counter-clockwise there.
};

/// Triangulates a face of any shape, with its holes, by a sweep that makes no new vertices.
void KD_Triangulate_General_Face(const Face& face, const Face_Plane& plane);

}  // namespace korvo
