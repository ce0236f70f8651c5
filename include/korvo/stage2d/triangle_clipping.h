/// @file
/// Cutting single triangles to a rectangle.
///
/// The part inside is a convex polygon and leaves as a triangle strip. Depth, colours (truncated), normals (of unit
/// length), texture parameters and w are carried to its vertices; the last two are corrected for perspective when the
/// rendition's rendering flags ask for it. A triangle with an x or y that is not finite has no part inside.
#pragma once

#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

namespace korvo {

/// The most vertices that the clipped part of a triangle is given.
inline constexpr int clipped_triangle_capacity = 8;

}  // namespace korvo

/// Draws the part of a triangle inside the rendition's hard clip through one DC polytriangle action of `renderer`. The
/// cut runs along x_max + 1 and y_max + 1, since a fill leaves out its right and top edges.
///
/// Each attribute is given for all three vertices or for none, except that `c0` alone is one colour for the whole
/// triangle. A parameter pointer addresses `width` parameters, and the w values count only with parameters. The action
/// is textured with parameters, else Phong with normals, else Gouraud, colorized or plain by the colours.
KORVO_API void KD_Draw_Clipped_2D_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                           const KT_Point* p0, const KT_Point* p1, const KT_Point* p2,
                                           const KT_RGB32* c0, const KT_RGB32* c1, const KT_RGB32* c2,
                                           const KT_Parameter* par0, const KT_Parameter* par1, const KT_Parameter* par2,
                                           int width, float w0, float w1, float w2, const KT_Vector* n0,
                                           const KT_Vector* n1, const KT_Vector* n2);

/// \name Preclipping
/// Cuts the triangle of three `points` to `rectangle` and writes the part inside, rounded, as a strip of `count`
/// points.
///
/// Each attribute array holds the values of the three vertices (`width` parameters for each) or is null, and its output
/// array is written only when it is given. `out_w` may be null and is written with the parameters; a null `w` counts as
/// zeros. The output arrays have room for `korvo::clipped_triangle_capacity` vertices.
/// \return False, with nothing written, when no part lies inside. When `count` comes out below 3, it alone is written.
/// \{
KORVO_API bool KD_Preclip_2D_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_Int_Rectangle& rectangle, const KT_Point* points, int& count,
                                      KT_DCI_Point* out_points, const KT_RGB32* colors, KT_RGB32* out_colors,
                                      const KT_Parameter* parameters, int width, KT_Parameter* out_parameters,
                                      const float* w, float* out_w, const KT_Vector* normals, KT_Vector* out_normals);
KORVO_API bool KD_Preclip_2D_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_Int_Rectangle& rectangle, const KT_Point_D* points, int& count,
                                      KT_DCI_Point* out_points, const KT_RGB32* colors, KT_RGB32* out_colors,
                                      const KT_Parameter* parameters, int width, KT_Parameter* out_parameters,
                                      const float* w, float* out_w, const KT_Vector* normals, KT_Vector* out_normals);
/// \}
