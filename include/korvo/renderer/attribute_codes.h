#pragma once

#include <cstdint>

/// Codes of `KT_Line_Data::pattern`. Those from 1 to below `built_in_count` select an entry of the global
/// line-pattern table.
struct KT_Line_Pattern {
  static constexpr int solid = 0;
  static constexpr int dashed = 1;
  static constexpr int dotted = 2;
  static constexpr int dash_dot = 3;
  static constexpr int built_in_count = 21;
  static constexpr int user = 34;   ///< The line record's own dash pattern.
  static constexpr int shape = 35;  ///< The line record's line shape.
};

/// How a wide line or a dash ends. Any other value is drawn as `triangle`.
struct KT_Line_Cap {
  static constexpr int none = 0;
  static constexpr int square = 1;    ///< Extends the line by half its width.
  static constexpr int round = 2;     ///< A half disc.
  static constexpr int triangle = 3;  ///< A point half a width beyond the end.
};

/// How two segments of a wide line meet. Any other value is drawn as `bevel`.
struct KT_Line_Join {
  static constexpr int miter = 0;  ///< Limited by the line record's miter angle and miter limit.
  static constexpr int bevel = 1;
  static constexpr int round = 2;
  static constexpr int triangle = 3;  ///< A bevel with one more point, half a width out from the vertex.
  static constexpr int none = 4;
};

/// Codes of `KT_Marker_Data::symbol`.
///
/// A triangle is named after the direction of its apex, "up" being +y. The `_tip` forms put the apex on the marked
/// point, where every other symbol has its centre.
struct KT_Marker_Symbol {
  enum : int {
    dot,
    plus,
    cross,
    asterisk,
    circle,
    circle_dot,
    circle_plus,
    circle_cross,
    double_circle,
    filled_circle,
    square,
    square_dot,
    square_cross,
    filled_square,
    diamond,
    diamond_dot,
    diamond_plus,
    filled_diamond,
    triangle_up,
    triangle_up_dot,
    filled_triangle_up,
    triangle_up_tip,
    filled_triangle_up_tip,
    triangle_down,
    triangle_down_dot,
    filled_triangle_down,
    triangle_down_tip,
    filled_triangle_down_tip,
    triangle_left,
    triangle_left_dot,
    filled_triangle_left,
    triangle_left_tip,
    filled_triangle_left_tip,
    triangle_right,
    triangle_right_dot,
    filled_triangle_right,
    triangle_right_tip,
    filled_triangle_right_tip,
    built_in_count,
    shape = 40,  ///< The marker record's marker shape.
  };
};

/// Bits of `KT_Misc_Data::pattern_flags`.
struct KT_Pattern_Flags {
  /// The set bits of a fill pattern and the gaps of a line pattern take the contrast colour, instead of staying
  /// undrawn.
  static constexpr int opaque = 1;
  static constexpr int inverted = 2;  ///< Every bit of a fill pattern is read inverted.
};

/// Bits of `KT_Misc_Data::rendering_flags`.
struct KT_Rendering_Flags {
  static constexpr int perspective_parameters = 1;  ///< Texture parameters are corrected for perspective.
  static constexpr int perspective_positions = 4;   ///< Shading positions are corrected for perspective.
};

/// Codes of `KT_Misc_Data::lighting_interpolation`. Any other value counts as `gouraud`.
struct KT_Lighting_Interpolation {
  static constexpr int gouraud = 0;  ///< One colour for each vertex.
  static constexpr int faceted = 1;  ///< One colour for each face or segment.
  static constexpr int phong = 3;    ///< Normals are passed on, to be lit at each pixel.
};

/// The option word of the miscellaneous record. Bits without a name here are left to drivers.
struct KT_Advanced_Options {
  static constexpr std::uint32_t frame_buffer_display = 0x04;  ///< Marks the rendition that displays a frame buffer.
  /// Only what has a positive facing value, turning away from the eye, is drawn.
  static constexpr std::uint32_t frontface_culling = 0x10;
  static constexpr std::uint32_t ignore_vertex_colors = 0x40;   ///< 3D geometry is drawn without its vertex colours.
  static constexpr std::uint32_t ignore_segment_colors = 0x80;  ///< 3D geometry is drawn without its segment colours.

  constexpr KT_Advanced_Options(std::uint32_t bits = 0) : word(bits) {}

  /// Whether any of `bits` is set.
  constexpr bool has(std::uint32_t bits) const { return (word & bits) != 0; }

  friend constexpr bool operator==(const KT_Advanced_Options&, const KT_Advanced_Options&) = default;

  std::uint32_t word;
};

/// The handedness of world coordinates.
enum class KT_Handedness : int {
  Left = 0,   ///< With x to the right and y up, z points away from the viewer.
  Right = 1,  ///< The picture is mirrored in x.
};
