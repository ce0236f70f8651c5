/// \file
/// Clipping at the w limit and cutting by planes, for primitives in 2DW coordinates.
///
/// A 2DW point is a device point with a separate w. In front of the rendition's w limit its x, y and z have been
/// divided by w; at or behind the limit they are still homogeneous.
///
/// What survives goes to the 2D actions of `renderer` (the 2DD actions for double points), with `rendition` as it is.
/// The kind of action is the first that applies: textured with parameters, Phong with normals, Gouraud with a colour
/// for each vertex, colorized with one colour, else plain.
///
/// Only the `planes` argument cuts, never the rendition's own set. Its screen planes must be current
/// (`KT_Cutting_Plane_Set::validate_screen_planes`); their positive sides are removed. A null or empty set cuts
/// nothing.
#pragma once

#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

class KT_Cutting_Plane_Set;
class KT_Renderer_Data;
class KT_Rendition;

/// \name Triangles
/// Each attribute is given for all three corners or for none, except that `c0` alone colours the whole triangle.
/// `t0`, `t1` and `t2` point at `width` parameters each; parameters with a width below 1 draw nothing.
/// \{

/// Draws the part of a triangle that lies in front of the w limit and on the kept side of every plane. A w
/// that is NaN draws nothing.
KORVO_API void KD_Draw_Clipped_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                            const KT_Cutting_Plane_Set* planes, const KT_Point* p0, const KT_Point* p1,
                                            const KT_Point* p2, float w0, float w1, float w2, const KT_RGB32* c0,
                                            const KT_RGB32* c1, const KT_RGB32* c2, const KT_Parameter* t0,
                                            const KT_Parameter* t1, const KT_Parameter* t2, int width,
                                            const KT_Vector* n0, const KT_Vector* n1, const KT_Vector* n2);
KORVO_API void KD_Draw_Clipped_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                            const KT_Cutting_Plane_Set* planes, const KT_Point_D* p0,
                                            const KT_Point_D* p1, const KT_Point_D* p2, float w0, float w1, float w2,
                                            const KT_RGB32* c0, const KT_RGB32* c1, const KT_RGB32* c2,
                                            const KT_Parameter* t0, const KT_Parameter* t1, const KT_Parameter* t2,
                                            int width, const KT_Vector* n0, const KT_Vector* n1, const KT_Vector* n2);

/// Cuts a triangle that lies wholly in front of the w limit, and draws what is left as one strip. A triangle that
/// lies in a plane is removed.
KORVO_API void KD_Cut_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Cutting_Plane_Set* planes, const KT_Point* p0, const KT_Point* p1,
                                   const KT_Point* p2, float w0, float w1, float w2, const KT_RGB32* c0,
                                   const KT_RGB32* c1, const KT_RGB32* c2, const KT_Parameter* t0,
                                   const KT_Parameter* t1, const KT_Parameter* t2, int width, const KT_Vector* n0,
                                   const KT_Vector* n1, const KT_Vector* n2);
KORVO_API void KD_Cut_2DW_Triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Cutting_Plane_Set* planes, const KT_Point_D* p0, const KT_Point_D* p1,
                                   const KT_Point_D* p2, float w0, float w1, float w2, const KT_RGB32* c0,
                                   const KT_RGB32* c1, const KT_RGB32* c2, const KT_Parameter* t0,
                                   const KT_Parameter* t1, const KT_Parameter* t2, int width, const KT_Vector* n0,
                                   const KT_Vector* n1, const KT_Vector* n2);
/// \}

/// \name Polylines
/// Cuts a polyline that lies wholly in front of the w limit, and draws what is left of each segment as a polyline of
/// two points.
///
/// Every attribute array may be null. `colors` has one entry for each vertex, or for each segment when `flat` is set;
/// `parameters` has `width` entries for each vertex. `w` only serves to correct the parameters for perspective.
///
/// The double form ignores `parameters` and `w`, and hands lines with normals straight to
/// `KD_Standard_Draw_2DD_Phong_Polyline`, past the action table.
/// \{
KORVO_API void KD_Cut_2DW_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Cutting_Plane_Set* planes, int count, const KT_Point* points,
                                   const KT_RGB32* colors, bool flat, const KT_Parameter* parameters, int width,
                                   const float* w, const KT_Vector* normals);
KORVO_API void KD_Cut_2DW_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Cutting_Plane_Set* planes, int count, const KT_Point_D* points,
                                   const KT_RGB32* colors, bool flat, const KT_Parameter* parameters, int width,
                                   const float* w, const KT_Vector* normals);
/// \}
