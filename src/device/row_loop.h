// The one loop of the span rasterizers: find a buffer, have a pixel source fill it, lay the pattern over it, send it.
#pragma once

#include <type_traits>

#include <korvo/device/rasterizers.h>
#include <korvo/device/steppers.h>
#include <korvo/renderer/renderer.h>

#include "device/span_pattern.h"

namespace korvo {

/// The arguments of a rasterizer.
struct Span_Batch {
  void pass_to(KT_Span_Rasterizer* rasterizer) const { rasterizer(renderer, rendition, data, spans, count, first_y); }

  /// Calls `visit(span, y, width)` for each span that has pixels.
  template <class Visit>
  void for_each_span(Visit visit) const {
    if (!spans || count < 1) return;
    const KT_Span* const end = spans + count;
    int y = first_y;
    for (const KT_Span* span = spans; span != end; ++span, y = wrapping_sum(y, 1)) {
      if (const int width = span->width(); width > 0) visit(*span, y, width);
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

/// The usual end of a row: `sink(start, end, row)` hands it to the raster image action for its kind of pixel.
template <class Pixel>
auto raster_sink(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  if constexpr (std::is_same_v<Pixel, KT_RGB32>) {
    static constexpr int full_resolution = 256;
    static constexpr KT_Packing native_packing;
    const auto action = renderer->action<KT_Action::Draw_DCI_RGB32_Image>();
    return [=](const KT_DCI_Point& start, const KT_DCI_Point& end, const KT_RGB32* pixels) {
      action(rendition, &start, &end, 0, pixels, full_resolution, &native_packing);
    };
  } else {
    const auto action = renderer->action<KT_Action::Draw_DCI_Index8_Image>();
    return [=](const KT_DCI_Point& start, const KT_DCI_Point& end, const unsigned char* indices) {
      action(rendition, &start, &end, 0, indices);
    };
  }
}

template <class Pixel = KT_RGB32>
auto raster_sink(const Span_Batch& batch) {
  return raster_sink<Pixel>(batch.renderer, batch.rendition);
}

/// No row is hidden.
struct Nothing_Hidden {
  bool operator()(const KT_DCI_Point&, const KT_DCI_Point&) const { return false; }
};

/// `source(span, row, width)` writes each row's pixels, and `sink(start, end, row)` receives them, except for rows for
/// which `hidden(start, end)` holds, which are skipped. All rows up to `stack_row_pixels` share one buffer.
template <class Pixel, class Source, class Sink, class Hidden = Nothing_Hidden>
void draw_rows(const Span_Batch& batch, Source source, Sink sink, Hidden hidden = {}) {
  alignas(16) Pixel stack_row[stack_row_pixels];
  batch.for_each_span([&](const KT_Span& span, int y, int width) {
    const KT_DCI_Point start(span.left.column(), y, span.left.z.value);
    const KT_DCI_Point end(span.right.column() - 1, y, span.right.z.value);
    if (hidden(start, end)) return;
    Pixel* row = stack_row;
    if (width > stack_row_pixels) [[unlikely]] {
      row = static_cast<Pixel*>(batch.renderer->procure_raster_buffer(width * static_cast<long>(sizeof(Pixel))));
    }
    source(span, row, width);
    sink(start, end, row);
  });
}

/// A sink that lays an opaque pattern, if there is one, over each row and passes it on.
template <class Pixel, class Sink>
auto with_pattern(const Span_Pattern& pattern, Pixel contrast, Sink sink) {
  return [&pattern, contrast, sink](const KT_DCI_Point& start, const KT_DCI_Point& end, Pixel* row) {
    if (pattern) {
      pattern.for_each_bit(start.x, start.y, end.x - start.x + 1,
                           [&](int i, bool is_set) { row[i] = is_set ? contrast : row[i]; });
    }
    sink(start, end, row);
  };
}

/// The frame of the shaded and textured rasterizers.
template <class Source, class Sink, class Hidden = Nothing_Hidden>
void draw_shaded_rows(const Span_Batch& batch, Source source, Sink sink, Hidden hidden = {}) {
  const Span_Pattern pattern(batch.rendition, batch.data);
  if (pattern.is_transparent_when_shaded()) return batch.pass_to(&KD_Rasterize_DC_Spans_Transparent);
  draw_rows<KT_RGB32>(batch, source, with_pattern(pattern, batch.data->contrast_color.rgb, sink), hidden);
}

template <class Source>
void draw_shaded_rows(const Span_Batch& batch, Source source) {
  draw_shaded_rows(batch, source, raster_sink(batch));
}

}  // namespace korvo
