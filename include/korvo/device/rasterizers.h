/// @file
/// The span rasterizers, which turn spans into rows of pixels and hand those to the renderer's raster image action.
///
/// With a fill pattern, set bits take the contrast colour if the pattern is opaque. If it is transparent they stay
/// undrawn and the clear bits go out one by one in the span data's colour, without shading. For the flat rasterizers a
/// pattern is transparent unless `KT_Pattern_Flags::opaque` is set; for the others, only when no flag at all is set.
#pragma once

#include <korvo/device/span.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;
class KT_Rendition;

/// Draws `count` spans, span i in row `first_y` + i, through the table of `renderer`. Every rasterizer reads `x` and
/// `z` of both edges. A row of more than 4096 pixels is built in the renderer's raster buffer. Null
/// `spans` draw nothing.
using KT_Span_Rasterizer = void(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_Span_Data* data, const KT_Span* spans, int count, int first_y);

/// The bitmap of the rendition's face pattern. Empty for a solid face, an unknown code, or a user pattern of no size.
KORVO_API KT_Fill_Pattern KD_Select_Span_Fill_Pattern(const KT_Rendition* rendition);

/// \name Flat rasterizers
/// \{
/// Rows of the colour's palette index. Under a transparent pattern, one-pixel images at depth 0.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C08_U;
/// Rows of the colour's RGB value.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_C;
/// A dot for each clear bit of the pattern.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_Transparent;
/// \}

/// \name Shaded rasterizers
/// \{
/// Interpolates the colour channels.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_G;
/// Has the front material light each pixel from the channels, `point`, `normal` and, in perspective, `w`.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_R;
/// \}

/// \name Textured rasterizers
/// They have the front material colour each pixel from the channels, `parameters`, `point` and, in perspective, `w`.
/// The material receives `parameter_width` copies of the one parameter.
/// \{
/// Unlit. A repeating RGB32 image texture whose sides are powers of two is read directly, without the material. On a
/// plotter each pixel goes out as a dot.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_T;
/// Lit by the left edge's `diffuse` and `additive`.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_TF;
/// Lit by `diffuse` and `additive`, interpolated.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_TG;
/// Lit by the material, from `normal`.
KORVO_API KT_Span_Rasterizer KD_Rasterize_DC_Spans_C24_TR;
/// \}
