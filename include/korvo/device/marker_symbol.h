/// @file
/// Marker glyphs: the small programs that draw marker symbols.
#pragma once

#include <cstdint>

#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

/// A byte of a glyph, which is passed as the address of its first.
///
/// A glyph starts with a kind byte, the x and y that land on the marked point, and the x and y lengths that become the
/// marker size. Commands (`KT_Glyph_Command`) follow, each with its operands. Coordinates and lengths are signed.
using KT_Marker_Glyph = std::uint8_t;

/// The commands of a glyph. A code from 2 to `most_points` is followed by that many pairs x y, which are drawn as a
/// polyline at once or, while fill is on, kept for a polygon. Codes without a name are ignored.
struct KT_Glyph_Command {
  enum : std::uint8_t {
    end = 0,  ///< Draws the points that were kept as a polygon, and stops.
    dot = 1,  ///< x y
    most_points = 127,
    own_color = 249,       ///< Goes back to the colour that the marker was given.
    contrast_color = 250,  ///< Goes over to the rendition's contrast colour.
    arc = 251,             ///< x0 y0 x1 y1 x2 y2: the points of the circular arc through these three.
    ellipse = 252,         ///< x1 y1 x2 y2: the ellipse in the box of these corners, filled while fill is on.
    fill_off = 253,        ///< Also flushes.
    flush = 254,           ///< Draws the points that were kept as a polygon.
    fill_on = 255,
  };
};

/// Draws one marker in thin solid lines, at the rendition's marker size and the depth of `center`.
///
/// A null `glyph` stands for the rendition's built-in symbol, and a null `color` for its colour. With `clip` the pieces
/// go to the 2D actions; without it they go to the DC actions, and must lie inside the hard clip.
KORVO_API void KD_Draw_Marker_Symbol(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* center, const KT_Marker_Glyph* glyph, const KT_RGB32* color,
                                     bool clip);

/// Finds the circular arc that runs, in x and y, from `p0` through `p1` to `p2`: the points center + u cos(t) +
/// v sin(t) for t from 0 to `sweep`. Returns false, changing nothing, when the three lie on one line.
KORVO_API bool KD_Arc_Through_Three_Points(const KT_Point& p0, const KT_Point& p1, const KT_Point& p2, KT_Point& center,
                                           KT_Vector& u, KT_Vector& v, float& sweep);
