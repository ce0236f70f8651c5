#pragma once

// The actions that the software renderer supplies. Each is declared by the function type of its slot. Whatever the
// coordinates, none of them touches memory outside the buffers.

#include <korvo/renderer/action.h>

namespace rvx {

inline constexpr int native_resolution = 256;

/// Whether pixels of this form can go into the colour buffer as they are.
inline bool is_native(int color_resolution, KT_Packing packing) {
  return color_resolution == native_resolution && packing == KT_Packing();
}

/// Stores a block of pixels. When the rendition has a z buffer, depth runs along each row from the start's to the
/// end's, and a pixel is stored, with its depth, if that is at most the depth already there.
KT_Action_Function<KT_Action::Draw_DCI_RGB32_Image> draw_color_rows;

/// Thin solid polylines and dots, stored directly; the others, and those under a complex clip, go to the standard
/// action.
KT_Action_Function<KT_Action::Draw_DCI_Polyline> draw_polyline;
KT_Action_Function<KT_Action::Draw_DCI_Colorized_Polyline> draw_colorized_polyline;
KT_Action_Function<KT_Action::Draw_DCI_Gouraud_Polyline> draw_gouraud_polyline;
KT_Action_Function<KT_Action::Draw_DCI_Dot> draw_dot;
/// The same in float coordinates, rounded first.
KT_Action_Function<KT_Action::Draw_DC_Polyline> draw_dc_polyline;
KT_Action_Function<KT_Action::Draw_DC_Colorized_Polyline> draw_dc_colorized_polyline;
KT_Action_Function<KT_Action::Draw_DC_Gouraud_Polyline> draw_dc_gouraud_polyline;

/// Triangle strips of one colour, a colour per triangle, or Gouraud shading, stored directly; those with a pattern, a
/// hatch, a fill shape or under a complex clip go to the standard action.
KT_Action_Function<KT_Action::Draw_DCI_Polytriangle> draw_polytriangle;
KT_Action_Function<KT_Action::Draw_DCI_Colorized_Polytriangle> draw_colorized_polytriangle;
KT_Action_Function<KT_Action::Draw_DCI_Gouraud_Polytriangle> draw_gouraud_polytriangle;
/// Unlit textured strips, stored directly, under the same conditions; lit ones go to the standard action.
KT_Action_Function<KT_Action::Draw_DCI_Textured_Polytriangle> draw_textured_polytriangle;

/// Replace depths, without a test and without touching the colours.
KT_Action_Function<KT_Action::Draw_DCI_Depth16_Image> draw_depth16_rows;
KT_Action_Function<KT_Action::Draw_DCI_Depth32_Image> draw_depth32_rows;

/// Copy a block into a new image of format RGB32, or Depth16 or Depth32. What lies outside the buffer reads as
/// transparent black, or as the farthest depth. Another format, an empty block or a missing buffer gives no image.
KT_Action_Function<KT_Action::Read_DCI_Color_Image> read_colors;
KT_Action_Function<KT_Action::Read_DCI_Depth_Image> read_depths;

/// Sets what lies within the rendition's clips to the background colour, alpha included, and leaves the depths. The
/// standard clear draws a rectangle at depth 0, which would hide everything drawn after it.
KT_Action_Function<KT_Action::Clear_Drawing_Buffer> clear_colors;

/// Sets what lies within the rendition's clips to the farthest depth.
KT_Action_Function<KT_Action::Clear_Z_Buffer> clear_depths;

}  // namespace rvx
