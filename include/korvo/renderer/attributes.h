/// \file
/// The attribute records of a rendition. Each is copied on write by itself; a copy shares the handles in it.
#pragma once

#include <korvo/core/object.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/attribute_codes.h>
#include <korvo/renderer/cutting_plane.h>
#include <korvo/renderer/driver_color.h>
#include <korvo/renderer/font.h>
#include <korvo/renderer/patterns.h>
#include <korvo/renderer/shape.h>
#include <korvo/scene/face_pattern.h>
#include <korvo/scene/light.h>
#include <korvo/scene/material.h>

/// Colours, materials and lights.
struct KORVO_API KT_Color_Data : korvo::Cloneable<KT_Color_Data> {
  static constexpr KT_Driver_Color black{{0, 0, 0}, KT_Driver_Color::no_index, {0, 0, 0}};
  static constexpr KT_Driver_Color white{{255, 255, 255}, KT_Driver_Color::no_index, {255, 255, 255}};

  /// Gives both sides one new basic material.
  KT_Color_Data();

  KT_Driver_Color front_color = black;       ///< The colour that is drawn with.
  KT_Driver_Color back_color = black;        ///< Kept for `KT_Rendition::swap_backface_color`.
  KT_Driver_Color contrast_color = white;    ///< Of the set bits of fill patterns, of hatch lines and of drawn gaps.
  KT_Driver_Color background_color = white;  ///< What the drawing buffer is cleared to.
  KT_Material front_material;                ///< Shades lit and textured geometry.
  KT_Material back_material;                 ///< Kept for `KT_Rendition::swap_backface_color`.
  KT_Light_Set light_set;                    ///< Geometry is lit only when there is one.
};

/// How lines are drawn.
struct KORVO_API KT_Line_Data : korvo::Cloneable<KT_Line_Data> {
  int pattern = KT_Line_Pattern::solid;
  KT_Dash_Pattern dash_pattern;  ///< For `KT_Line_Pattern::user`.
  KT_Line_Shape shape;           ///< For `KT_Line_Pattern::shape`.
  int start_cap = KT_Line_Cap::none;
  int end_cap = KT_Line_Cap::none;
  int dash_start_cap = KT_Line_Cap::none;
  int dash_end_cap = KT_Line_Cap::none;
  int join = KT_Line_Join::miter;
  int weight = 1;                   ///< In pixels, before the renderer's "Line Thickness" multiplies it.
  float miter_angle = 0.17453293f;  ///< The sharpest corner that gets a miter, in radians (ten degrees).
  float miter_limit = 6;            ///< The longest miter from vertex to tip, in line widths.
  float pattern_unit = 1;           ///< Multiplies dash lengths, as does 0.01 times the renderer's "Pattern_Scale".
  bool fit_pattern = false;         ///< The pattern restarts on each segment and is stretched to fit it.
  bool join_in_gaps = false;        ///< A join is drawn even where the pattern has a gap.
  bool end_cap_in_gaps = false;     ///< The end cap is drawn even where the pattern has a gap.
  bool use_face_pattern = false;    ///< Wide lines and markers are filled with the face pattern instead of solid.
  bool no_outline = false;          ///< The pieces of a wide line are filled without a thin line around them.
};

/// How faces are filled.
struct KORVO_API KT_Face_Data : korvo::Cloneable<KT_Face_Data> {
  int pattern = KT_Face_Pattern::solid;
  KT_Fill_Pattern user_pattern;    ///< For `KT_Face_Pattern::user`.
  KT_Hatch_Pattern hatch_pattern;  ///< For `KT_Face_Pattern::hatch`.
  KT_Fill_Shape fill_shape;        ///< For `KT_Face_Pattern::shape`.
  int z_offset = 0;                ///< Added to the device depth of every triangle.
  float hatch_scale = 1;           ///< Multiplies the lengths of a hatch, as does the renderer's "Pattern_Scale" (50).
  float pattern_percentage = 0;    ///< The density of a screening pattern, 0 to 100.
};

/// How markers look.
struct KORVO_API KT_Marker_Data : korvo::Cloneable<KT_Marker_Data> {
  int size = 10;  ///< From the centre to the edge, in pixels.
  int symbol = KT_Marker_Symbol::circle;
  KT_Marker_Shape shape;  ///< For `KT_Marker_Symbol::shape`.
};

/// How text looks. The library reads only the font; each font engine says which of the other values it honours.
struct KORVO_API KT_Text_Attribute_Data : korvo::Cloneable<KT_Text_Attribute_Data> {
  int style = 0;  ///< A code of the engine's own.
  float width_scale = 1;
  float height_scale = 1;
  float rotation = 0;  ///< Of the baseline about the anchor, in radians from +x towards +y.
  float slant = 0;     ///< In radians; positive leans forward.
  float spacing = 0;   ///< Added between characters, in pixels.
  float size = 10;     ///< The height of a capital letter, in pixels.
  KT_Font font;        ///< Without a font that has an engine, no text is drawn.
};

/// The attributes that belong to no one kind of primitive.
struct KORVO_API KT_Misc_Data : korvo::Cloneable<KT_Misc_Data> {
  KT_Int_XY pattern_origin{};  ///< The device point at which fill patterns and hatches start.
  int pattern_flags = 0;       ///< Bits of `KT_Pattern_Flags`.
  int rendering_flags = 0;     ///< Bits of `KT_Rendering_Flags`.
  int lighting_interpolation = KT_Lighting_Interpolation::gouraud;
  /// When set, only 3D faces and segments with a negative facing value, those that turn toward the eye, are drawn.
  bool backface_culling = false;
  KT_Cutting_Plane_Set cutting_planes;
  KT_Advanced_Options advanced_options;
};
