/// \file
/// Filled areas for devices that draw with a pen.
#pragma once

#include <korvo/math/point.h>
#include <korvo/platform/api.h>
#include <korvo/scene/face_pattern.h>

class KT_Renderer_Data;
class KT_Rendition;

/// The face pattern codes that a pen can draw. All but `solid` lie on a grid through the device's origin, whose spacing
/// is the pen's weight times the scale.
struct KT_Pen_Pattern {
  enum : int {
    solid = KT_Face_Pattern::solid,  ///< Strokes at most one pen apart, then the outline.
    large_squares,                   ///< At each grid point, about a third of the spacing wide.
    rows_and_columns,
    both_diagonals,
    rows,
    diagonals,      ///< The lines x + y = c, with c a multiple of twice the spacing.
    antidiagonals,  ///< The lines y - x = c, likewise.
    small_squares,  ///< At each grid point, one pen wide.
    columns,
  };
};

/// \name Pen fill
/// Covers a closed polygon or a triangle strip of unclipped device points with the strokes of the rendition's face
/// pattern, a KT_Pen_Pattern. They go to the 2DI polyline action of `renderer` as thin solid lines.
///
/// Nothing is drawn for any other pattern, for a weight or a needed scale below 1, or when a point is not finite.
/// Coordinates count as at most 2^30 in magnitude. Of an area that reaches very far, strokes that cannot meet the hard
/// clip are left out.
/// \param weight The width of the pen in device units.
/// \param scale The spacing of a pattern, in pens.
/// \param horizontal Whether a solid fill is made of rows or of columns. A triangle and a polygon of four points are
///   always stroked along their longest edge.
/// \param shrink Whether the polygon is first inset by half the pen, so that the ink stays inside it.
/// \{
KORVO_API void KD_Fill_2D_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_Point* points, int weight, int scale, bool horizontal, bool shrink);
KORVO_API void KD_Fill_2DI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                   const KT_DCI_Point* points, int weight, int scale, bool horizontal, bool shrink);
KORVO_API void KD_Fill_2D_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_Point* points, int weight, int scale, bool horizontal);
KORVO_API void KD_Fill_2DI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                        const KT_DCI_Point* points, int weight, int scale, bool horizontal);
/// \}

/// Moves every edge of a closed polygon of either orientation `distance` units inwards, in place, keeping the depths.
///
/// Corners are mitred, but slide at most the length of their outgoing edge. Repeated points move together, and a
/// closing repeat of the first point goes to the last corner. A polygon with fewer than three corners, or without a
/// turn at its highest point, stays as it is.
KORVO_API void KD_Shrink_DC_Polygon(int count, KT_Point* points, int distance);
