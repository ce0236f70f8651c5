#pragma once

/// @file
/// The one list of action slots. korvo/renderer/action.h derives from it the `KT_Action` enum, each slot's function
/// type and description, and the `KD_Standard_*` declarations.

/// Expands to one call for each slot, in table order: of `STANDARD` for a slot that has a standard function, of
/// `EMPTY` for one that does nothing until a driver sets it. Both receive the action's name, its `KT_Primitive`,
/// `KT_Coordinates` and `KT_Shading`, and its function type in `korvo::signature`.
// clang-format off
#define KORVO_ACTIONS(STANDARD, EMPTY) \
  STANDARD(Draw_3D_Shell, Shell, In_3D, Plain, Object<KT_Shell>) \
  STANDARD(Draw_3D_Lattice, Lattice, In_3D, Plain, Object<KT_Lattice>) \
  STANDARD(Draw_3D_Tristrip, Tristrip, In_3D, Plain, Object<KT_Tristrip>) \
  STANDARD(Draw_3D_Linestrip, Linestrip, In_3D, Plain, Object<KT_Linestrip>) \
  STANDARD(Draw_3D_Markerstrip, Markerstrip, In_3D, Plain, Object<KT_Markerstrip>) \
  STANDARD(Draw_3D_Polytriangle, Polytriangle, In_3D, Plain, Object<KT_Polytriangle>) \
  STANDARD(Draw_3D_Polyline, Polyline, In_3D, Plain, Object<KT_Polyline>) \
  STANDARD(Draw_3D_Polymarker, Polymarker, In_3D, Plain, Object<KT_Polymarker>) \
  STANDARD(Draw_3D_Polygon, Polygon, In_3D, Plain, Object<KT_Polygon>) \
  STANDARD(Draw_3D_Text, Text, In_3D, Plain, Object<KT_Text>) \
  STANDARD(Draw_2D_Polytriangle, Polytriangle, In_2D, Plain, Plain<KT_Point>) \
  STANDARD(Draw_DC_Polytriangle, Polytriangle, In_DC, Plain, Plain<KT_Point>) \
  STANDARD(Draw_2DI_Polytriangle, Polytriangle, In_2DI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Polytriangle, Polytriangle, In_DCI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Polytriangle, Polytriangle, In_2DD, Plain, Plain<KT_Point_D>) \
  STANDARD(Draw_2D_Colorized_Polytriangle, Polytriangle, In_2D, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_DC_Colorized_Polytriangle, Polytriangle, In_DC, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_2DI_Colorized_Polytriangle, Polytriangle, In_2DI, Colorized, Colorized<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Colorized_Polytriangle, Polytriangle, In_DCI, Colorized, Colorized<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Colorized_Polytriangle, Polytriangle, In_2DD, Colorized, Colorized<KT_Point_D>) \
  STANDARD(Draw_2D_Gouraud_Polytriangle, Polytriangle, In_2D, Gouraud, Gouraud<KT_Point>) \
  STANDARD(Draw_DC_Gouraud_Polytriangle, Polytriangle, In_DC, Gouraud, Gouraud<KT_Point>) \
  STANDARD(Draw_2DI_Gouraud_Polytriangle, Polytriangle, In_2DI, Gouraud, Gouraud<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Gouraud_Polytriangle, Polytriangle, In_DCI, Gouraud, Gouraud<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Gouraud_Polytriangle, Polytriangle, In_2DD, Gouraud, Gouraud<KT_Point_D>) \
  STANDARD(Draw_2D_Phong_Polytriangle, Polytriangle, In_2D, Phong, Phong<KT_Point>) \
  STANDARD(Draw_DC_Phong_Polytriangle, Polytriangle, In_DC, Phong, Phong<KT_Point>) \
  STANDARD(Draw_2DI_Phong_Polytriangle, Polytriangle, In_2DI, Phong, Phong<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Phong_Polytriangle, Polytriangle, In_DCI, Phong, Phong<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Phong_Polytriangle, Polytriangle, In_2DD, Phong, Phong<KT_Point_D>) \
  STANDARD(Draw_2D_Textured_Polytriangle, Polytriangle, In_2D, Textured, Textured<KT_Point>) \
  STANDARD(Draw_DC_Textured_Polytriangle, Polytriangle, In_DC, Textured, Textured<KT_Point>) \
  STANDARD(Draw_2DI_Textured_Polytriangle, Polytriangle, In_2DI, Textured, Textured<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Textured_Polytriangle, Polytriangle, In_DCI, Textured, Textured<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Textured_Polytriangle, Polytriangle, In_2DD, Textured, Textured<KT_Point_D>) \
  STANDARD(Draw_2D_Polyline, Polyline, In_2D, Plain, Plain<KT_Point>) \
  STANDARD(Draw_DC_Polyline, Polyline, In_DC, Plain, Plain<KT_Point>) \
  STANDARD(Draw_2DI_Polyline, Polyline, In_2DI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Polyline, Polyline, In_DCI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Polyline, Polyline, In_2DD, Plain, Plain<KT_Point_D>) \
  STANDARD(Draw_2D_Colorized_Polyline, Polyline, In_2D, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_DC_Colorized_Polyline, Polyline, In_DC, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_2DI_Colorized_Polyline, Polyline, In_2DI, Colorized, Colorized<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Colorized_Polyline, Polyline, In_DCI, Colorized, Colorized<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Colorized_Polyline, Polyline, In_2DD, Colorized, Colorized<KT_Point_D>) \
  STANDARD(Draw_2D_Gouraud_Polyline, Polyline, In_2D, Gouraud, Gouraud<KT_Point>) \
  STANDARD(Draw_DC_Gouraud_Polyline, Polyline, In_DC, Gouraud, Gouraud<KT_Point>) \
  STANDARD(Draw_2DI_Gouraud_Polyline, Polyline, In_2DI, Gouraud, Gouraud<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Gouraud_Polyline, Polyline, In_DCI, Gouraud, Gouraud<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Gouraud_Polyline, Polyline, In_2DD, Gouraud, Gouraud<KT_Point_D>) \
  STANDARD(Draw_2D_Phong_Polyline, Polyline, In_2D, Phong, Phong<KT_Point>) \
  STANDARD(Draw_DC_Phong_Polyline, Polyline, In_DC, Phong, Phong<KT_Point>) \
  STANDARD(Draw_2DI_Phong_Polyline, Polyline, In_2DI, Phong, Phong<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Phong_Polyline, Polyline, In_DCI, Phong, Phong<KT_DCI_Point>) \
  STANDARD(Draw_2DD_Phong_Polyline, Polyline, In_2DD, Phong, Phong<KT_Point_D>) \
  EMPTY(Draw_2D_Textured_Polyline, Polyline, In_2D, Textured, Textured<KT_Point>) \
  EMPTY(Draw_DC_Textured_Polyline, Polyline, In_DC, Textured, Textured<KT_Point>) \
  EMPTY(Draw_2DI_Textured_Polyline, Polyline, In_2DI, Textured, Textured<KT_DCI_Point>) \
  EMPTY(Draw_DCI_Textured_Polyline, Polyline, In_DCI, Textured, Textured<KT_DCI_Point>) \
  EMPTY(Draw_2DD_Textured_Polyline, Polyline, In_2DD, Textured, Textured<KT_Point_D>) \
  STANDARD(Draw_2D_Polymarker, Polymarker, In_2D, Plain, Plain<KT_Point>) \
  STANDARD(Draw_DC_Polymarker, Polymarker, In_DC, Plain, Plain<KT_Point>) \
  STANDARD(Draw_2DI_Polymarker, Polymarker, In_2DI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Polymarker, Polymarker, In_DCI, Plain, Plain<KT_DCI_Point>) \
  STANDARD(Draw_2D_Colorized_Polymarker, Polymarker, In_2D, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_DC_Colorized_Polymarker, Polymarker, In_DC, Colorized, Colorized<KT_Point>) \
  STANDARD(Draw_2DI_Colorized_Polymarker, Polymarker, In_2DI, Colorized, Colorized<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Colorized_Polymarker, Polymarker, In_DCI, Colorized, Colorized<KT_DCI_Point>) \
  EMPTY(Draw_2D_Textured_Polymarker, Polymarker, In_2D, Textured, Textured_Markers<KT_Point>) \
  EMPTY(Draw_DC_Textured_Polymarker, Polymarker, In_DC, Textured, Textured_Markers<KT_Point>) \
  EMPTY(Draw_2DI_Textured_Polymarker, Polymarker, In_2DI, Textured, Textured_Markers<KT_DCI_Point>) \
  EMPTY(Draw_DCI_Textured_Polymarker, Polymarker, In_DCI, Textured, Textured_Markers<KT_DCI_Point>) \
  STANDARD(Draw_2D_Polygon, Polygon, In_2D, Plain, Polygon<KT_Point>) \
  STANDARD(Draw_DC_Polygon, Polygon, In_DC, Plain, Polygon<KT_Point>) \
  STANDARD(Draw_2DI_Polygon, Polygon, In_2DI, Plain, Polygon<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Polygon, Polygon, In_DCI, Plain, Polygon<KT_DCI_Point>) \
  STANDARD(Draw_2D_Ellipse, Ellipse, In_2D, Plain, Ellipse<KT_Point>) \
  STANDARD(Draw_DC_Ellipse, Ellipse, In_DC, Plain, Ellipse<KT_Point>) \
  STANDARD(Draw_2DI_Ellipse, Ellipse, In_2DI, Plain, Ellipse<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Ellipse, Ellipse, In_DCI, Plain, Ellipse<KT_DCI_Point>) \
  STANDARD(Draw_2D_Elliptical_Arc, Elliptical_Arc, In_2D, Plain, Ellipse<KT_Point>) \
  STANDARD(Draw_DC_Elliptical_Arc, Elliptical_Arc, In_DC, Plain, Ellipse<KT_Point>) \
  STANDARD(Draw_2DI_Elliptical_Arc, Elliptical_Arc, In_2DI, Plain, Ellipse<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Elliptical_Arc, Elliptical_Arc, In_DCI, Plain, Ellipse<KT_DCI_Point>) \
  STANDARD(Draw_2D_Dot, Dot, In_2D, Plain, Dot<KT_Point>) \
  STANDARD(Draw_DC_Dot, Dot, In_DC, Plain, Dot<KT_Point>) \
  STANDARD(Draw_2DI_Dot, Dot, In_2DI, Plain, Dot<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Dot, Dot, In_DCI, Plain, Dot<KT_DCI_Point>) \
  STANDARD(Draw_2D_Image, Image, In_2D, Plain, Image<KT_Point>) \
  STANDARD(Draw_DC_Image, Image, In_DC, Plain, Image<KT_Point>) \
  STANDARD(Draw_2DI_Image, Image, In_2DI, Plain, Image<KT_DCI_Point>) \
  STANDARD(Draw_DCI_Image, Image, In_DCI, Plain, Image<KT_DCI_Point>) \
  STANDARD(Draw_2D_Text, Text, In_2D, Plain, Text<KT_Point>) \
  STANDARD(Draw_2D_Text_Wide, Text_Wide, In_2D, Plain, Wide_Text<KT_Point>) \
  STANDARD(Draw_2DI_Text, Text, In_2DI, Plain, Text<KT_DCI_Point>) \
  STANDARD(Draw_2DI_Text_Wide, Text_Wide, In_2DI, Plain, Wide_Text<KT_DCI_Point>) \
  STANDARD(Draw_DC_RGB32_Image, RGB32_Image, In_DC, Plain, RGB32_Rows<KT_Point>) \
  STANDARD(Draw_DCI_RGB32_Image, RGB32_Image, In_DCI, Plain, RGB32_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_CMYK32_Image, CMYK32_Image, In_DC, Plain, CMYK32_Rows<KT_Point>) \
  STANDARD(Draw_DCI_CMYK32_Image, CMYK32_Image, In_DCI, Plain, CMYK32_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_Index8_Image, Index8_Image, In_DC, Plain, Index8_Rows<KT_Point>) \
  STANDARD(Draw_DCI_Index8_Image, Index8_Image, In_DCI, Plain, Index8_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_Gray8_Image, Gray8_Image, In_DC, Plain, Gray8_Rows<KT_Point>) \
  STANDARD(Draw_DCI_Gray8_Image, Gray8_Image, In_DCI, Plain, Gray8_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_Bitonal_Image, Bitonal_Image, In_DC, Plain, Bitonal_Rows<KT_Point>) \
  STANDARD(Draw_DCI_Bitonal_Image, Bitonal_Image, In_DCI, Plain, Bitonal_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_Depth16_Image, Depth16_Image, In_DC, Plain, Depth16_Rows<KT_Point>) \
  EMPTY(Draw_DCI_Depth16_Image, Depth16_Image, In_DCI, Plain, Depth16_Rows<KT_DCI_Point>) \
  STANDARD(Draw_DC_Depth32_Image, Depth32_Image, In_DC, Plain, Depth32_Rows<KT_Point>) \
  EMPTY(Draw_DCI_Depth32_Image, Depth32_Image, In_DCI, Plain, Depth32_Rows<KT_DCI_Point>) \
  STANDARD(Read_DC_Color_Image, Read_Color_Image, In_DC, Plain, Read_Back<KT_Point>) \
  EMPTY(Read_DCI_Color_Image, Read_Color_Image, In_DCI, Plain, Read_Back<KT_DCI_Point>) \
  STANDARD(Read_DC_Depth_Image, Read_Depth_Image, In_DC, Plain, Read_Back<KT_Point>) \
  EMPTY(Read_DCI_Depth_Image, Read_Depth_Image, In_DCI, Plain, Read_Back<KT_DCI_Point>) \
  STANDARD(Clear_Drawing_Buffer, Clear_Drawing_Buffer, None, Plain, Clear) \
  STANDARD(Clear_Z_Buffer, Clear_Z_Buffer, None, Plain, Clear) \
  STANDARD(Create_Frame_Buffer, Create_Frame_Buffer, None, Plain, Create_Frame_Buffer) \
  STANDARD(Display_Frame_Buffer, Display_Frame_Buffer, None, Plain, Display_Frame_Buffer)
// clang-format on
