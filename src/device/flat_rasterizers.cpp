// Spans of one colour.

#include <algorithm>

#include <korvo/device/row_kernels.h>

#include "device/row_loop.h"

namespace korvo {
namespace {

void fill(KT_RGB32* row, int count, KT_RGB32 color) {
  kernels::fill_row(row, count, color);
}

void fill(unsigned char* row, int count, unsigned char index) {
  std::fill_n(row, count, index);
}

// Draws a batch in one colour, with `contrast` for the pattern if there is one. The two branches
// differ in how often the row buffer has to be filled.
template <class Pixel>
void draw_flat_rows(const Span_Batch& batch, const Span_Pattern& pattern, Pixel color, Pixel contrast) {
  const auto sink = raster_sink<Pixel>(batch);
  if (pattern) {
    // Each span starts from a complete refill, because the buffer cannot be relied on to hold one
    // colour once contrast pixels come into play.
    const auto refill = [color](const KT_Span&, Pixel* row, int width) { fill(row, width, color); };
    return draw_rows<Pixel>(batch, refill, with_pattern(pattern, contrast, sink));
  }

  // Nothing else writes to the stack buffer, so it is filled once, as far as the rows need it.
  constexpr int block = 32;
  // The top-up below writes whole blocks and may run past `width`. A buffer made of whole blocks
  // keeps the last of them within bounds.
  static_assert(stack_row_pixels % block == 0);
  // `filled` counts the leading pixels that already hold the colour, and lasts from span to span.
  // In a buffer of at least 64 pixels, widths of 10, 50 and 40 fill 32 pixels, then 32 more, then
  // none.
  const auto top_up = [color, filled = 0](const KT_Span&, Pixel* row, int width) mutable {
    if (width <= filled) return;
    // A row this wide cannot be in the stack buffer, so it is filled whole and `filled` stays true
    // of the stack buffer.
    if (width > stack_row_pixels) return fill(row, width, color);
    for (; filled < width; filled += block) fill(row + filled, block, color);
  };
  draw_rows<Pixel>(batch, top_up, sink);
}

}  // namespace
}  // namespace korvo

void KD_Rasterize_DC_Spans_C24_C(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  const korvo::Span_Batch batch{renderer, rendition, data, spans, count, first_y};
  const korvo::Span_Pattern pattern(rendition, data);
  // A pattern that lets the background show through cannot be drawn as full rows, so the whole
  // batch goes to the rasterizer that works dot by dot.
  if (pattern.is_transparent_when_flat()) return batch.pass_to(&KD_Rasterize_DC_Spans_Transparent);
  korvo::draw_flat_rows(batch, pattern, data->color.rgb, data->contrast_color.rgb);
}

void KD_Rasterize_DC_Spans_C08_U(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  const korvo::Span_Batch batch{renderer, rendition, data, spans, count, first_y};
  const korvo::Span_Pattern pattern(rendition, data);
  const auto index = static_cast<unsigned char>(data->color.index);
  if (!pattern.is_transparent_when_flat()) {
    return korvo::draw_flat_rows(batch, pattern, index, static_cast<unsigned char>(data->contrast_color.index));
  }

  // The dot action takes an RGB colour, not an index. Pixels with a clear bit therefore go out as
  // rasters one pixel wide, with the same point for both ends.
  const auto send = korvo::raster_sink<unsigned char>(batch);
  batch.for_each_span([&](const KT_Span& span, int y, int width) {
    pattern.for_each_bit(span.left.column(), y, width, [&](int i, bool is_set) {
      const KT_DCI_Point point(span.left.column() + i, y, 0);
      if (!is_set) send(point, point, &index);
    });
  });
}

// Draws one dot for each clear pattern bit and leaves the pixels of set bits untouched.
void KD_Rasterize_DC_Spans_Transparent(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  const korvo::Span_Batch batch{renderer, rendition, data, spans, count, first_y};
  const korvo::Span_Pattern pattern(rendition, data);
  batch.for_each_span([&](const KT_Span& span, int y, int width) {
    korvo::Z_Stepper z;
    KD_Init_Z_Stepper(&z, span.left.z.value, span.right.z.value, width);
    pattern.for_each_bit(span.left.column(), y, width, [&](int i, bool is_set) {
      const KT_DCI_Point point(span.left.column() + i, y, z.depth());
      if (!is_set) renderer->action<KT_Action::Draw_DCI_Dot>()(rendition, &point, &data->color.rgb);
      // The depth advances over set bits too, so that the dot after a gap gets the depth of its
      // own column.
      z.advance();
    });
  });
}
