// Thin solid lines and dots, stored straight into the surface. The standard walk makes the spans; what the standard
// would then build as rows and send to the image action is stored here, with the same bytes. Every other kind of line
// and every rendition that the image action would not store as it is goes to the standard action.

#include <cstdint>
#include <span>

#include <korvo/device/span_sink.h>
#include <korvo/renderer/rendition.h>

#include "actions.h"
#include "rows.h"
#include "software_renderer.h"

namespace rvx {
namespace {

/// Rows of one colour, filled as far as the longest row so far needs.
class Solid_Pixels {
public:
  Solid_Pixels(const KT_Renderer_Data* renderer, KT_RGB32 color) : renderer_(renderer), color_(color) {}

  void set_color(KT_RGB32 color) {
    if (color == color_) return;
    color_ = color;
    filled_ = 0;
  }

  const KT_RGB32* at_least(int count) {
    if (count > stack_pixels) [[unlikely]] {
      auto* row = static_cast<KT_RGB32*>(renderer_->procure_raster_buffer(count * long{sizeof(KT_RGB32)}));
      kernels::fill_row(row, count, color_);
      return row;
    }
    if (count > filled_) {
      kernels::fill_row(row_ + filled_, count - filled_, color_);
      filled_ = count;
    }
    return row_;
  }

private:
  static constexpr int stack_pixels = 4096;

  const KT_Renderer_Data* renderer_;
  KT_RGB32 color_;
  int filled_ = 0;
  KT_RGB32 row_[stack_pixels];
};

/// What the spans of a solid line need.
struct Solid_Rows {
  const Surface& surface;
  Solid_Pixels pixels;
  KT_RGB32 color;
};

/// Stores a row that lies on the surface, `count` pixels from `pixel` on, whose depths, if it has them, start at
/// `depth` and run from `first` to `last`.
template <bool tests_depth, kernels::Alpha alpha>
void store_solid_row(Solid_Rows& rows, KT_RGB32* pixel, std::int32_t* depth, int count, std::int32_t first,
                     std::int32_t last) {
  if constexpr (tests_depth) {
    const kernels::Depth_Row depths{depth, rows.surface.farthest};
    const kernels::Depth_Ramp ramp(first, last, count - 1);
    if (count == 1) {
      kernels::portable::store_nearer<alpha>(pixel, depths, &rows.color, 1, ramp);
    } else {
      kernels::store_nearer<alpha>(pixel, depths, rows.pixels.at_least(count), count, ramp);
    }
  } else if constexpr (alpha == kernels::Alpha::Copied) {
    if (count == 1) {
      *pixel = rows.color;
    } else {
      kernels::fill_row(pixel, count, rows.color);
    }
  } else {
    kernels::store_row<alpha>(pixel, rows.pixels.at_least(count), count);
  }
}

// The span's row goes from its left column to the one before its right, with the edges' depths at its two ends. A row
// that lies wholly on the surface is stored as the image action stores a single row, the rest as it stores a block.
template <bool tests_depth, kernels::Alpha alpha>
void store_solid_spans(void* context, const KT_Span* spans, int count, int first_y) {
  auto& rows = *static_cast<Solid_Rows*>(context);
  const Surface& surface = rows.surface;
  const auto store_block_of = [&](const KT_Span& span, int y) {
    const KT_DCI_Point start(span.left.column(), y, span.left.z.value);
    const KT_DCI_Point end(span.right.column() - 1, y, span.right.z.value);
    const auto pixels = [&rows](std::ptrdiff_t, std::ptrdiff_t, int n) { return rows.pixels.at_least(n); };
    store_block(surface, start, end, pixels, tests_depth);
  };

  const std::int64_t last_y = std::int64_t{first_y} + count - 1;
  if (first_y < surface.extent.y_min || last_y > surface.extent.y_max) [[unlikely]] {
    auto y = static_cast<unsigned>(first_y);
    for (const KT_Span& span : std::span(spans, count)) {
      if (span.width() > 0) store_block_of(span, static_cast<int>(y));
      ++y;
    }
    return;
  }

  // Every row of the batch is on the surface. Columns are counted from its left, so that one comparison finds those
  // outside.
  const auto x_min = static_cast<unsigned>(surface.extent.x_min);
  const auto last_column = static_cast<unsigned>(surface.extent.x_max) - x_min;
  KT_RGB32* colors = surface.color_at(surface.extent.x_min, first_y);
  std::int32_t* depths = tests_depth ? surface.depth_at(surface.extent.x_min, first_y) : nullptr;
  for (int i = 0; i < count; ++i, colors -= surface.color_pitch) {
    const KT_Span& span = spans[i];
    const int left = span.left.column(), right = span.right.column() - 1;
    if (right >= left) {
      const unsigned from = static_cast<unsigned>(left) - x_min, to = static_cast<unsigned>(right) - x_min;
      if (from <= last_column && to <= last_column) [[likely]] {
        store_solid_row<tests_depth, alpha>(rows, colors + from, tests_depth ? depths + from : nullptr,
                                            right - left + 1, span.left.z.value, span.right.z.value);
      } else {
        store_block_of(span, first_y + i);
      }
    }
    if constexpr (tests_depth) depths -= surface.depth_pitch;
  }
}

/// The store for the surface and the rendition.
KT_Span_Sink::Store* solid_store(const Surface& surface, bool tests_depth) {
  using kernels::Alpha;
  if (tests_depth) {
    return surface.blends ? &store_solid_spans<true, Alpha::Blended> : &store_solid_spans<true, Alpha::Copied>;
  }
  return surface.blends ? &store_solid_spans<false, Alpha::Blended> : &store_solid_spans<false, Alpha::Copied>;
}

bool tests_depth(const Surface& surface, const KT_Rendition* rendition) {
  return rendition->transform().has_z_buffer && surface.depths;
}

/// The surface, if the standard action would draw this line as thin solid segments straight into it.
const Surface* surface_for_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  const KT_Line_Data& line = rendition->line();
  const float width = renderer->current_renderer_options().line_thickness() * static_cast<float>(line.weight);
  if (line.pattern != KT_Line_Pattern::solid || width > 1 || rendition->transform().complex_clip) return nullptr;
  return Software_Renderer::surface_of(renderer);
}

/// Walks each segment of a polyline into the surface; `color(i)` is segment i's.
template <class Color>
void store_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Surface& surface, int count,
                    const KT_DCI_Point* points, Color color) {
  Solid_Rows rows{surface, Solid_Pixels(renderer, color(0)), color(0)};
  const KT_Span_Sink sink{solid_store(surface, tests_depth(surface, rendition)), &rows};
  for (int i = 0; i + 1 < count; ++i) {
    rows.color = color(i);
    rows.pixels.set_color(rows.color);
    KD_Walk_DCI_Line(points + i, &sink);
  }
}

/// A polyline in float device coordinates, rounded as the standard action rounds it before it calls the integer one.
/// Longer ones go to the standard, which rounds them on the heap.
template <class Draw>
void round_and_draw(int count, const KT_Point* points, Draw draw) {
  constexpr int most_points = 64;
  if (!points || count < 2 || count > most_points) return draw(nullptr);
  KT_DCI_Point pixels[most_points];
  kernels::round_points(points, count, pixels);
  draw(pixels);
}

}  // namespace

void draw_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                   const KT_DCI_Point* points) {
  const Surface* surface = points && count >= 2 ? surface_for_thin_line(renderer, rendition) : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Polyline(renderer, rendition, count, points);
  const KT_RGB32 front = rendition->color().front_color.rgb;
  store_polyline(renderer, rendition, *surface, count, points, [front](int) { return front; });
}

void draw_colorized_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                             const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface = points && colors && count >= 2 ? surface_for_thin_line(renderer, rendition) : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Colorized_Polyline(renderer, rendition, count, points, colors, single);
  store_polyline(renderer, rendition, *surface, count, points, [=](int i) { return colors[single ? 0 : i]; });
}

void draw_dc_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                      const KT_Point* points) {
  const Surface* surface = surface_for_thin_line(renderer, rendition);
  round_and_draw(count, points, [&](const KT_DCI_Point* pixels) {
    if (!surface || !pixels) return KD_Standard_Draw_DC_Polyline(renderer, rendition, count, points);
    const KT_RGB32 front = rendition->color().front_color.rgb;
    store_polyline(renderer, rendition, *surface, count, pixels, [front](int) { return front; });
  });
}

void draw_dc_colorized_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface = colors ? surface_for_thin_line(renderer, rendition) : nullptr;
  round_and_draw(count, points, [&](const KT_DCI_Point* pixels) {
    if (!surface || !pixels) {
      return KD_Standard_Draw_DC_Colorized_Polyline(renderer, rendition, count, points, colors, single);
    }
    store_polyline(renderer, rendition, *surface, count, pixels, [=](int i) { return colors[single ? 0 : i]; });
  });
}

void draw_dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* point,
              const KT_RGB32* color) {
  const Surface* surface = Software_Renderer::surface_of(renderer);
  if (!surface || !point || rendition->transform().complex_clip) {
    return KD_Standard_Draw_DCI_Dot(renderer, rendition, point, color);
  }
  const KT_RGB32* pixel = color ? color : &rendition->color().front_color.rgb;
  store_pixels(
      *surface, *point, *point, [=](std::ptrdiff_t, std::ptrdiff_t, int) { return pixel; },
      tests_depth(*surface, rendition));
}

}  // namespace rvx
