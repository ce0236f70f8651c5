#pragma once

/// @file
/// Triangulation of one face of an indexed face list.

#include <cstdint>

#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

/// The flags that come with a triangle of a face.
struct KT_Face_Triangle {
  enum Flags : std::int32_t {
    Separate = 0,
    In_Strip = 1,  ///< It shares an edge with the triangle before it, if there is one.
  };
};

/// Receives KT_Face_Triangle flags and the point indices of one triangle.
using KT_Face_Triangle_Callback = void (*)(void* data, std::int32_t flags, std::int32_t a, std::int32_t b,
                                           std::int32_t c);

/// Cuts a face into triangles that turn the way its outline does. It makes no new points, so whatever the caller keeps
/// for each vertex stays valid.
///
/// From `face` up to `face_end` lie contours, each a count followed by that many indices into `points`: first the
/// outline, then the holes, whose counts may be negated. Holes of fewer than three indices and a contour that would
/// reach past `face_end` are ignored.
///
/// A triangle is passed on as it stands, and a convex outline without holes is cut into a strip. Every other face is
/// projected on a plane first: the one that drops the axis of `normal`'s largest component or, when `normal` is null or
/// zero, the axis in which the outline's bounding box is thinnest. Where the outline has almost no area in that plane
/// (less than a thousandth of its area in the plane where it has the most), as when `normal` sees it edge-on, it is
/// projected on the plane where it has the most instead: the one that drops the largest component of the outline's own
/// normal.
///
/// The triangles cover the face exactly once provided that no edges cross and the holes touch nothing. Some may have no
/// area. Degenerate faces give fewer triangles or none.
KORVO_API void KD_Triangulate_Face(const KT_Point* points, const KT_Vector* normal, const int* face,
                                   const int* face_end, KT_Face_Triangle_Callback callback, void* data);
