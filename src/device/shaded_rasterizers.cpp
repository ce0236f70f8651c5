// Spans whose colour changes from pixel to pixel, without a texture.

#include <korvo/device/row_kernels.h>

#include "device/ramps.h"
#include "device/row_loop.h"

using namespace korvo;

// Fills spans whose colour is computed for each pixel, as a row source for `draw_shaded_rows`,
// which supplies the buffer, the pattern and the output. The first rasterizer blends the two end
// colours; the second blends colour, normal and position and shades each pixel with the front
// material.
void KD_Rasterize_DC_Spans_C24_G(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  draw_shaded_rows({renderer, rendition, data, spans, count, first_y},
                   [](const KT_Span& span, KT_RGB32* row, int width) {
                     kernels::gouraud_row(row, width, read_color(span.left), read_color(span.right));
                   });
}

void KD_Rasterize_DC_Spans_C24_R(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  const KT_Material material = rendition->front_material();
  const bool corrected = (rendition->misc().rendering_flags & KT_Rendering_Flags::perspective_positions) != 0;

  const auto source = [&](const KT_Span& span, KT_RGB32* row, int width) {
    const float share = 1 / static_cast<float>(width);
    Color_Ramp color(span, share);
    Triple_Ramp normal(span, &KT_Span_Edge::normal, share);
    Triple_Ramp position(span, &KT_Span_Edge::point, share);
    Perspective_Ramp perspective(span, share, corrected);
    for (int i = 0; i < width; ++i) {
      // A blend of two unit vectors is shorter than one, so it is normalized again for each pixel.
      const KT_Vector unit_normal = normalized(normal.value());
      const KT_Point point = position.point();
      row[i] = KT_RGB32::clamped(
          material.shade(rendition, &unit_normal, &point, &color.value(), nullptr, 0, &data->shading_vector));
      color.advance();
      normal.advance();
      perspective.advance();
      // The divisor must advance first. With w 1 on the left, 3 on the right and two pixels, it
      // runs 3, 2, 1: the second pixel gets half the step divided by 2, a quarter of the way.
      position.advance(corrected, perspective);
    }
  };
  draw_shaded_rows({renderer, rendition, data, spans, count, first_y}, source);
}
