/// @file
/// Lines that are patterned or wider than a pixel, with their points inside the hard clip.
#pragma once

#include <korvo/renderer/action.h>

// Each worker takes the arguments of its polyline action. It cuts a thin line into DC polylines and dots, and a wide
// one into 2D polygons, strips and discs, whose corners may lie outside the hard clip.
korvo::signature::Plain<KT_Point> KD_Draw_Wide_DC_Polyline;
korvo::signature::Plain<KT_DCI_Point> KD_Draw_Wide_DCI_Polyline;
korvo::signature::Colorized<KT_Point> KD_Draw_Wide_DC_Colorized_Polyline;
korvo::signature::Colorized<KT_DCI_Point> KD_Draw_Wide_DCI_Colorized_Polyline;
korvo::signature::Gouraud<KT_Point> KD_Draw_Wide_DC_Gouraud_Polyline;
korvo::signature::Gouraud<KT_DCI_Point> KD_Draw_Wide_DCI_Gouraud_Polyline;
korvo::signature::Phong<KT_Point> KD_Draw_Wide_DC_Phong_Polyline;
korvo::signature::Phong<KT_DCI_Point> KD_Draw_Wide_DCI_Phong_Polyline;

namespace korvo {

/// The worker to which a polyline action hands its wide and patterned lines.
template <KT_Action polyline>
inline constexpr auto wide_worker = nullptr;

template <>
inline constexpr auto wide_worker<KT_Action::Draw_DC_Polyline> = &KD_Draw_Wide_DC_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DCI_Polyline> = &KD_Draw_Wide_DCI_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DC_Colorized_Polyline> = &KD_Draw_Wide_DC_Colorized_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DCI_Colorized_Polyline> = &KD_Draw_Wide_DCI_Colorized_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DC_Gouraud_Polyline> = &KD_Draw_Wide_DC_Gouraud_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DCI_Gouraud_Polyline> = &KD_Draw_Wide_DCI_Gouraud_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DC_Phong_Polyline> = &KD_Draw_Wide_DC_Phong_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_DCI_Phong_Polyline> = &KD_Draw_Wide_DCI_Phong_Polyline;

}  // namespace korvo
