/// @file
/// The standard walks with a destination of the driver's choosing. A span rasterizer is one destination of these walks;
/// a driver that stores pixels into its own buffers is another, and gets exactly the spans that the standard actions
/// would hand to the rasterizer, batch by batch.
#pragma once

#include <cstdint>

#include <korvo/device/span.h>
#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/platform/api.h>

class KT_Rendition;
class KT_Renderer_Data;
struct KT_Parameter;

/// Receives the spans of a walk: `store(context, spans, count, first_y)` once per batch of at most 64, span i in row
/// `first_y` + i, as a KT_Span_Rasterizer receives them. The spans live only for the call.
struct KT_Span_Sink {
  using Store = void(void* context, const KT_Span* spans, int count, int first_y);
  /// Before the spans of each triangle of a strip: the index of its first point, and whether its edges carry colour
  /// channels.
  using Start_Triangle = void(void* context, int first, bool shaded);

  Store* store;
  void* context;                             ///< Passed on as it is.
  Start_Triangle* start_triangle = nullptr;  ///< May be null.
};

/// Receives the rows of a walk that also fills them: `store(context, start, end, pixels)` once per row, as the raster
/// image action would receive it: one row from `start` to `end`, both included, whose depth runs from the start's z to
/// the end's. The pixels live only for the call.
struct KT_Row_Sink {
  using Store = void(void* context, const KT_DCI_Point* start, const KT_DCI_Point* end, const KT_RGB32* pixels);
  /// Whether `store` would keep none of the row's pixels, whatever their colours. Where it says so, and filling the row
  /// calls no material, the walk neither fills the row nor hands it on.
  using Hides = bool(void* context, const KT_DCI_Point* start, const KT_DCI_Point* end);

  Store* store;
  void* context;           ///< Passed on as it is.
  Hides* hides = nullptr;  ///< May be null.
};

/// One row of a thin segment or of a strip's triangle, as the span that the standard walk builds for it: the pixels
/// from column `left` up to, but not including, column `right`, each as KT_Span_Edge::column reads it (0 to 65535),
/// with depths `left_z` and `right_z` at the first and the last pixel. A row whose `right` is not above its `left` has
/// no pixels.
struct KT_Line_Row {
  std::int32_t left, right;
  std::int32_t left_z, right_z;
};

/// Receives the rows of a thin segment or a strip: `store(context, rows, count, first_y)` once per batch, batched as a
/// KT_Span_Sink receives their spans, row i in row `first_y` + i. The rows live only for the call.
struct KT_Line_Sink {
  using Store = void(void* context, const KT_Line_Row* rows, int count, int first_y);

  Store* store;
  void* context;       ///< Passed on as it is.
  bool depths = true;  ///< False leaves `left_z` and `right_z` unset, for a sink that stores no depths.
};

/// The spans of a thin solid segment as the plain and colorized span lines make them: every row from one end to the
/// other, both ends included, with `x` and `z` set on both edges. Depth runs from one end's z to the other's. A segment
/// of more rows than a column difference can hold draws nothing.
KORVO_API void KD_Walk_DCI_Line(const KT_DCI_Point* ends, const KT_Span_Sink* sink);

/// The same rows, handed on as columns and depths alone.
KORVO_API void KD_Walk_DCI_Line_Rows(const KT_DCI_Point* ends, const KT_Line_Sink* sink);

/// The same rows as the Gouraud span line, whose edges also carry the colour channels from `colors[0]` to `colors[1]`.
KORVO_API void KD_Walk_DCI_Gouraud_Line(const KT_DCI_Point* ends, const KT_RGB32* colors, const KT_Span_Sink* sink);

/// The spans of each triangle of a strip that covers a row, as the standard DCI polytriangles scan-convert them: `x`
/// and `z` on both edges, depth with the face's z offset. With `colors`, one per point, a triangle whose corners differ
/// in colour also has its colour channels walked, as the Gouraud polytriangle does; the others are shaded flat, in the
/// colour of their first point. The strip is taken as it is: a fill shape, a hatch or a complex clip, which the
/// standard actions draw another way, are for the caller to rule out. Fewer than three points draw nothing.
///
/// False, with nothing walked, when a corner lies outside the rendition's hard clip (a row or column beyond its right
/// and top edges still counts as inside, as a fill leaves those out): the standard action clips such a strip through
/// the 2DI action of its kind, so the caller hands it to the standard action.
KORVO_API bool KD_Walk_DCI_Polytriangle(const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                                        const KT_RGB32* colors, const KT_Span_Sink* sink);

/// The same rows as KD_Walk_DCI_Polytriangle's spans without `colors`, handed on as columns and, if the sink asks for
/// them, depths alone, batched as the spans would be. Like it, false, with nothing walked, for a strip that leaves the
/// hard clip.
KORVO_API bool KD_Walk_DCI_Polytriangle_Rows(const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                                             const KT_Line_Sink* sink);

/// The rows of an unlit textured strip, filled as the standard DCI textured polytriangle fills them, texels, material
/// calls and all, and handed to `sink` in place of the raster image action. `colors` may be null; `parameters` and `w`
/// are as for that action. As for KD_Walk_DCI_Polytriangle, a fill shape, a hatch, a fill pattern or a complex clip are
/// for the caller to rule out. Fewer than three points, or no parameters, draw nothing. Like KD_Walk_DCI_Polytriangle
/// it returns false, with nothing walked, for a strip that leaves the hard clip, which the standard action clips.
KORVO_API bool KD_Walk_DCI_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                 int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                 const KT_Parameter* parameters, int width, const float* w,
                                                 const KT_Row_Sink* sink);
