// The one loop of the span rasterizers: find a buffer, have a pixel source fill it, lay the pattern over it, send it.
#pragma once

#include <korvo/device/rasterizers.h>
#include <korvo/renderer/renderer.h>

#include "device/span_pattern.h"
#include "device/steppers.h"

namespace korvo {

/// The arguments of a rasterizer.
struct Span_Batch {
  void pass_to(KT_Span_Rasterizer* rasterizer) const { rasterizer(renderer, rendition, data, spans, count, first_y); }

  /// Calls `visit(span, y, width)` for each span that has pixels.
  template <class Visit>
  void for_each_span(Visit visit) const {
    for (int i = 0; i < count; ++i) {
      if (const int width = spans[i].width(); width > 0) visit(spans[i], wrapping_sum(first_y, i), width);
    }
  }

  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
  const KT_Span_Data* data;
  const KT_Span* spans;
  int count;
  int first_y;
};

/// The longest row that is built on the stack.
inline constexpr int stack_row_pixels = 4096;

/// Hands one row to the raster image action for its pixels.
inline void send_row(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point& start,
                     const KT_DCI_Point& end, const KT_RGB32* pixels) {
  constexpr int full_resolution = 256;
  static constexpr KT_Packing native_packing;
  renderer->action<KT_Action::Draw_DCI_RGB32_Image>()(rendition, &start, &end, 0, pixels, full_resolution,
                                                      &native_packing);
}

inline void send_row(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point& start,
                     const KT_DCI_Point& end, const unsigned char* indices) {
  renderer->action<KT_Action::Draw_DCI_Index8_Image>()(rendition, &start, &end, 0, indices);
}

/// The usual end of a row.
inline auto raster_sink(const Span_Batch& batch) {
  return [renderer = batch.renderer, rendition = batch.rendition](const KT_DCI_Point& start, const KT_DCI_Point& end,
                                                                  const auto* row) {
    send_row(renderer, rendition, start, end, row);
  };
}

/// Draws a batch whose pattern, if any, is opaque. `source(span, row, width)` writes a row's pixels, and
/// `sink(start, end, row)` receives them. All rows up to `stack_row_pixels` share one buffer.
template <class Pixel, class Source, class Sink>
void draw_rows(const Span_Batch& batch, const Span_Pattern& pattern, Pixel contrast, Source source, Sink sink) {
  alignas(16) Pixel stack_row[stack_row_pixels];
  batch.for_each_span([&](const KT_Span& span, int y, int width) {
    Pixel* row = stack_row;
    if (width > stack_row_pixels) [[unlikely]] {
      row = static_cast<Pixel*>(batch.renderer->procure_raster_buffer(width * static_cast<long>(sizeof(Pixel))));
    }
    source(span, row, width);

    const int x = span.left.column();
    if (pattern) {
      pattern.for_each_bit(x, y, width, [&](int i, bool is_set) { row[i] = is_set ? contrast : row[i]; });
    }
    sink(KT_DCI_Point(x, y, span.left.z.value), KT_DCI_Point(x + width - 1, y, span.right.z.value), row);
  });
}

/// The frame of the shaded and textured rasterizers.
template <class Source, class Sink>
void draw_shaded_rows(const Span_Batch& batch, Source source, Sink sink) {
  const Span_Pattern pattern(batch.rendition, batch.data);
  if (pattern.is_transparent_when_shaded()) return batch.pass_to(&KD_Rasterize_DC_Spans_Transparent);
  draw_rows(batch, pattern, batch.data->contrast_color.rgb, source, sink);
}

template <class Source>
void draw_shaded_rows(const Span_Batch& batch, Source source) {
  draw_shaded_rows(batch, source, raster_sink(batch));
}

}  // namespace korvo
