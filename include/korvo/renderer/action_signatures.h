#pragma once

/// @file
/// The function types of the action slots. Every action borrows its arguments for the duration of the call.

#include <cstdint>
#include <type_traits>

#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/scene/image_format.h>

class KT_Lattice;
class KT_Linestrip;
class KT_Markerstrip;
class KT_Polygon;
class KT_Polyline;
class KT_Polymarker;
class KT_Polytriangle;
class KT_Renderer_Data;
class KT_Rendition;
class KT_Shared_Image;
class KT_Shell;
class KT_Text;
class KT_Tristrip;

namespace korvo::signature {

/// An action that draws: the layer that supplied it, the drawing state, then its own arguments.
template <class... Arguments>
using Action = void(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, Arguments...);

/// A whole 3D primitive in object coordinates.
template <class Handle>
using Object = Action<const Handle*>;

/// (count, points): a triangle strip, a polyline or markers in the rendition's colour.
template <class Point>
using Plain = Action<int, const Point*>;

/// (count, points, colors, single): a colour for each triangle, segment or marker; with `single`, the first for all.
template <class Point>
using Colorized = Action<int, const Point*, const KT_RGB32*, bool>;

/// (count, points, colors): a colour for each vertex.
template <class Point>
using Gouraud = Action<int, const Point*, const KT_RGB32*>;

/// The type of the world positions that travel with device points of type `Point`.
template <class Point>
using Position = std::conditional_t<std::is_same_v<Point, KT_Point_D>, KT_Point_D, KT_Point>;

/// (count, points, normals, colors, positions, w): one of each for each vertex; the last three may be null.
template <class Point>
using Phong = Action<int, const Point*, const KT_Vector*, const KT_RGB32*, const Position<Point>*, const float*>;

/// (count, points, colors, parameters, width, w, normals): `width` parameters and one of each of the others for each
/// vertex; colors, w and normals may be null.
template <class Point>
using Textured = Action<int, const Point*, const KT_RGB32*, const KT_Parameter*, int, const float*, const KT_Vector*>;

/// (count, points, colors, parameters, width, normals): as Textured, without w.
template <class Point>
using Textured_Markers = Action<int, const Point*, const KT_RGB32*, const KT_Parameter*, int, const KT_Vector*>;

/// (count, points, color): a null colour stands for the rendition's, here and for ellipses and dots.
template <class Point>
using Polygon = Action<int, const Point*, const KT_RGB32*>;

/// (center, radii, start angle, end angle, rotation, color): angles in radians. The curve is (radii.x cos t,
/// radii.y sin t) for t from start to end, turned by `rotation` about the centre; a range within a hundredth of a
/// radian of a full turn, or wider, is the whole ellipse. An ellipse action fills the figure, which closes through the
/// centre unless it is whole; an arc action draws the curve as a line, with the line attributes.
template <class Point>
using Ellipse = Action<const Point*, const Point*, double, double, double, const KT_RGB32*>;

/// (point, color)
template <class Point>
using Dot = Action<const Point*, const KT_RGB32*>;

/// (corner, image): the image's first row lies at the corner's y and each further row one lower.
template <class Point>
using Image = Action<const Point*, const KT_Shared_Image*>;

/// (anchor, text, length): `length` characters, drawn by the engine of the rendition's font, and nothing without one.
/// The anchor is a device point, which the 2D forms round to a pixel; where the text lies about it is the engine's
/// choice (the stroke engine of wglyph12.kdi starts its baseline there).
template <class Point>
using Text = Action<const Point*, const char*, int>;
template <class Point>
using Wide_Text = Action<const Point*, const wchar_t*, int>;

/// (start, end, row bytes, pixels, ...): a block of pixels. `start` is the first pixel of the top row and `end` the
/// last of the bottom row, so y falls from row to row. A single row may pass 0 as its row bytes.
template <class Point, class Pixel, class... Form>
using Rows = Action<const Point*, const Point*, int, const Pixel*, Form...>;

/// Rows, then the colour resolution (levels for each channel) and the packing.
template <class Point>
using RGB32_Rows = Rows<Point, KT_RGB32, int, const KT_Packing*>;
/// Rows, then the colour resolution.
template <class Point>
using CMYK32_Rows = Rows<Point, KT_CMYK32, int>;
/// Rows of palette indices.
template <class Point>
using Index8_Rows = Rows<Point, unsigned char>;
/// Rows, then the colour resolution.
template <class Point>
using Gray8_Rows = Rows<Point, unsigned char, int>;
/// Rows of one bit for each pixel, then their format.
template <class Point>
using Bitonal_Rows = Rows<Point, unsigned char, const KT_Bitonal_Format*>;
/// Rows of depth values.
template <class Point>
using Depth16_Rows = Rows<Point, std::uint16_t>;
template <class Point>
using Depth32_Rows = Rows<Point, std::uint32_t>;

/// (start, end, format, result): stores the block's pixels in `*result`.
template <class Point>
using Read_Back = Action<const Point*, const Point*, const KT_Image_Format*, KT_Shared_Image*>;

/// Clears the rendition's hard-clip rectangle.
using Clear = Action<>;

/// Stores a new buffer in `*buffer`. Takes no rendition.
using Create_Frame_Buffer = void(const KT_Renderer_Data* renderer, int width, int height, const KT_Image_Format* format,
                                 KT_Shared_Image* buffer);

/// Shows the part of `buffer` that starts at (dx, dy) in the rectangle between two corners. Takes no rendition.
using Display_Frame_Buffer = void(const KT_Renderer_Data* renderer, const KT_DCI_Point* corner1,
                                  const KT_DCI_Point* corner2, const KT_Shared_Image* buffer, int dx, int dy);

}  // namespace korvo::signature
