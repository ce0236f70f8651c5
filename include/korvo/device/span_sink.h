/// @file
/// The standard walks with a destination of the driver's choosing. A span rasterizer is one destination of these walks;
/// a driver that stores pixels into its own buffers is another, and gets exactly the spans that the standard actions
/// would hand to the rasterizer, batch by batch.
#pragma once

#include <korvo/device/span.h>
#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/platform/api.h>

/// Receives the spans of a walk: `store(context, spans, count, first_y)` once per batch of at most 64, span i in row
/// `first_y` + i, as a KT_Span_Rasterizer receives them. The spans live only for the call.
struct KT_Span_Sink {
  using Store = void(void* context, const KT_Span* spans, int count, int first_y);

  Store* store;
  void* context;  ///< Passed on as it is.
};

/// The spans of a thin solid segment as the plain and colorized span lines make them: every row from one end to the
/// other, both ends included, with `x` and `z` set on both edges. Depth is the low 16 bits of each end's z. A segment
/// of more rows than a column difference can hold draws nothing.
KORVO_API void KD_Walk_DCI_Line(const KT_DCI_Point* ends, const KT_Span_Sink* sink);

/// The same rows as the Gouraud span line, whose edges also carry the colour channels from `colors[0]` to `colors[1]`.
KORVO_API void KD_Walk_DCI_Gouraud_Line(const KT_DCI_Point* ends, const KT_RGB32* colors, const KT_Span_Sink* sink);
