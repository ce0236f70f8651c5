/// @file
/// Cutting single segments to a rectangle.
#pragma once

#include <korvo/math/clip.h>
#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

/// \name Preclipping
/// These cut the segment from `points[0]` to `points[1]`, whose clip codes against `rectangle` are known, and round the
/// cut ends to integer points inside it. `colors` holds the colours of the two points, or is null; the colours of the
/// cut ends are rounded too, and written only when it is given.
/// \{

/// Writes both ends of the part inside. Returns false, and writes nothing, when there is none or an x or y is not
/// finite.
KORVO_API bool KD_Preclip_Ends(const KT_Clip_Code* codes, const KT_Int_Rectangle& rectangle, const KT_Point* points,
                               KT_DCI_Point* ends, const KT_RGB32* colors, KT_RGB32* end_colors);
KORVO_API bool KD_Preclip_Ends(const KT_Clip_Code* codes, const KT_Int_Rectangle& rectangle, const KT_Point_D* points,
                               KT_DCI_Point* ends, const KT_RGB32* colors, KT_RGB32* end_colors);

/// Writes where a segment that ends inside enters. `code` is that of `points[0]`.
KORVO_API void KD_Preclip_Head(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point* points,
                               KT_DCI_Point* entry, const KT_RGB32* colors, KT_RGB32* entry_color);
KORVO_API void KD_Preclip_Head(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point_D* points,
                               KT_DCI_Point* entry, const KT_RGB32* colors, KT_RGB32* entry_color);

/// Writes where a segment that starts inside leaves. `code` is that of `points[1]`.
KORVO_API void KD_Preclip_Tail(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point* points,
                               KT_DCI_Point* exit, const KT_RGB32* colors, KT_RGB32* exit_color);
KORVO_API void KD_Preclip_Tail(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point_D* points,
                               KT_DCI_Point* exit, const KT_RGB32* colors, KT_RGB32* exit_color);
/// \}

/// \name Drawing a clipped segment
/// Draws the part of a segment inside the rendition's hard clip through the DC polyline action of `renderer`, or
/// through the DC Gouraud polyline action with colours, which are both given or both null. The colour of a cut end is
/// truncated, and its depth is 0 without a z buffer. A part that lies in the last hundredth of the segment is drawn in
/// reverse, which is more precise, unless `keep_direction` is set. Nothing is drawn when an x or y is not finite.
/// \{
KORVO_API void KD_Draw_Clipped_2D_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Point* start, const KT_Point* end, const KT_RGB32* start_color,
                                       const KT_RGB32* end_color, bool keep_direction);
KORVO_API void KD_Draw_Clipped_2D_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_DCI_Point* start, const KT_DCI_Point* end, const KT_RGB32* start_color,
                                       const KT_RGB32* end_color, bool keep_direction);
/// \}
