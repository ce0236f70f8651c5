/*
 * Draws shapes, strokes and images with cairo on a surface laid over `frame()`, and writes pixels
 * to PNG files. Filling and stroking share `time_shapes`, which differs only in the function that
 * paints the finished path.
 */
#include <cairo.h>

#include "contestants.h"

namespace bench::with_cairo {
namespace {

// The surface borrows the pixels, so they must outlive it.
cairo_surface_t* surface_over(std::span<const std::uint32_t> pixels) {
  return cairo_image_surface_create_for_data(bytes_of(pixels), CAIRO_FORMAT_RGB24, frame_width, frame_height,
                                             frame_row_bytes);
}

cairo_t* open_context() {
  cairo_t* context = cairo_create(surface_over(frame()));
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  // Source replaces the pixels instead of blending with them.
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  return context;
}

Result time_shapes(cairo_t* context, const Shapes& shapes, void (*paint)(cairo_t*)) {
  return time_drawing(frame(), [&] {
    for (int i = 0; i < shapes.count(); ++i) {
      const Channels color(shapes.colors[i]);
      cairo_set_source_rgb(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
      const float* xy = shapes.points(i);
      // With no current point, `cairo_line_to` starts a path. This relies on `paint` clearing the
      // path, as `cairo_fill` and `cairo_stroke` do; otherwise the next shape would be joined to
      // this one.
      for (int j = 0; j < shapes.points_each; ++j) cairo_line_to(context, xy[2 * j], xy[2 * j + 1]);
      paint(context);
    }
    cairo_surface_flush(cairo_get_target(context));
  });
}

}  // namespace

Result run(const Shapes& shapes) {
  return time_shapes(open_context(), shapes, cairo_fill);
}

Result run(const Strokes& strokes) {
  cairo_t* context = open_context();
  const double dashes[] = {static_cast<double>(strokes.dash), static_cast<double>(strokes.gap)};
  cairo_translate(context, 0.5, 0.5);
  cairo_set_line_width(context, strokes.width);
  cairo_set_line_cap(context, strokes.is_wide() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(context, strokes.is_wide() ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_BEVEL);
  // A count of 0 turns dashing off. Passing two zero lengths instead would put the context into an
  // error state.
  cairo_set_dash(context, dashes, strokes.dash > 0 ? 2 : 0, 0);
  return time_shapes(context, strokes, cairo_stroke);
}

Result run(const Image& image) {
  cairo_t* context = open_context();
  cairo_set_source_surface(context, surface_over(image), 0, 0);
  return time_drawing(frame(), [&] {
    cairo_paint(context);
    cairo_surface_flush(cairo_get_target(context));
  });
}

void write_png(Pixels pixels, const char* path) {
  cairo_surface_write_to_png(surface_over(pixels), path);
}

}  // namespace bench::with_cairo
