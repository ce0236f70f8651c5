/// @file
/// Single thin segments and rectangles, drawn as spans past the action table. None looks at the complex clip.
///
/// A segment has two points, inside the hard clip and with x in 0..32767, and two of each per-vertex attribute. One
/// that the rendition makes patterned or wide goes to the standard polyline of its kind instead. The DC forms round.
#pragma once

#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

/// \name In the front colour, including both ends
/// \{
KORVO_API void KD_Span_DCI_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_DCI_Point* points);
KORVO_API void KD_Span_DC_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* points);
/// \}

/// \name In one given colour
/// \{
KORVO_API void KD_Span_DCI_Colorized_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                          const KT_DCI_Point* points, const KT_RGB32* color);
KORVO_API void KD_Span_DC_Colorized_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                         const KT_Point* points, const KT_RGB32* color);
/// \}

/// \name From one colour to another
/// \{
KORVO_API void KD_Span_DCI_Gouraud_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                        const KT_DCI_Point* points, const KT_RGB32* colors);
KORVO_API void KD_Span_DC_Gouraud_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Point* points, const KT_RGB32* colors);
/// \}

/// \name Lit at each pixel
/// A segment of several rows leaves out the row of its larger y. Null `colors` mean the front colour and null
/// `positions` the origin. Positions are not corrected for perspective, so `w` matters only to a wide line.
/// \{
KORVO_API void KD_Span_DCI_Phong_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_DCI_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                      const KT_Point* positions, const float* w);
KORVO_API void KD_Span_DC_Phong_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                     const KT_Point* positions, const float* w);
/// \}

/// Fills what the hard clip leaves of a rectangle, bounds included, with the front colour and the face pattern's
/// bitmap, at the largest depth of the renderer's buffer.
KORVO_API void KD_Span_DC_Rectangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int x_min,
                                    int x_max, int y_min, int y_max);
