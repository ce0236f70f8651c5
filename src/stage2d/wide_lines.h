/// @file
/// Lines that are patterned or wider than a pixel, with their points anywhere.
#pragma once

#include "device/wide_lines.h"

// Each worker takes the arguments of its polyline action. A line well inside the hard clip goes to the DC or DCI
// action of its kind; any other is cut into pieces for the 2D actions, at a cost bounded by what is near the clip.
korvo::signature::Plain<KT_Point> KD_Draw_Wide_2D_Polyline;
korvo::signature::Plain<KT_DCI_Point> KD_Draw_Wide_2DI_Polyline;
korvo::signature::Colorized<KT_Point> KD_Draw_Wide_2D_Colorized_Polyline;
korvo::signature::Colorized<KT_DCI_Point> KD_Draw_Wide_2DI_Colorized_Polyline;
korvo::signature::Gouraud<KT_Point> KD_Draw_Wide_2D_Gouraud_Polyline;
korvo::signature::Gouraud<KT_DCI_Point> KD_Draw_Wide_2DI_Gouraud_Polyline;
korvo::signature::Phong<KT_Point> KD_Draw_Wide_2D_Phong_Polyline;
korvo::signature::Phong<KT_DCI_Point> KD_Draw_Wide_2DI_Phong_Polyline;

namespace korvo {

template <>
inline constexpr auto wide_worker<KT_Action::Draw_2D_Polyline> = &KD_Draw_Wide_2D_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2DI_Polyline> = &KD_Draw_Wide_2DI_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2D_Colorized_Polyline> = &KD_Draw_Wide_2D_Colorized_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2DI_Colorized_Polyline> = &KD_Draw_Wide_2DI_Colorized_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2D_Gouraud_Polyline> = &KD_Draw_Wide_2D_Gouraud_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2DI_Gouraud_Polyline> = &KD_Draw_Wide_2DI_Gouraud_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2D_Phong_Polyline> = &KD_Draw_Wide_2D_Phong_Polyline;
template <>
inline constexpr auto wide_worker<KT_Action::Draw_2DI_Phong_Polyline> = &KD_Draw_Wide_2DI_Phong_Polyline;

}  // namespace korvo
