/*
 * Draws shapes, strokes and images with AGG straight into the memory of `frame()`. `Path` presents
 * one shape at a time as an AGG vertex source, and `Canvas` either fills what a source yields or
 * traces it as thin lines. For strokes, AGG's converters sit between the two and pull their
 * vertices from the same `Path`, so moving on to the next shape only takes a new `path.shape`.
 */
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_gamma_functions.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_primitives.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_bin.h>

#include "contestants.h"

namespace bench::with_agg {
namespace {

class Canvas {
public:
  // Without the threshold, the binary renderer paints every pixel that a shape touches.
  Canvas() { filler_.gamma(agg::gamma_threshold(0.5)); }

  void fill(auto& path, Channels color) {
    // The rasterizer gathers outlines until it is reset, so without this each fill would paint the
    // earlier shapes again.
    filler_.reset();
    filler_.add_path(path);
    agg::render_scanlines_bin_solid(filler_, scanline_, base_, agg::rgba8(color.red, color.green, color.blue));
  }

  void trace(auto& path, Channels color) {
    primitives_.line_color(agg::rgba8(color.red, color.green, color.blue));
    tracer_.add_path(path);
  }

  void copy(const agg::rendering_buffer& source) { base_.copy_from(source); }

private:
  using Base = agg::renderer_base<agg::pixfmt_bgra32>;
  using Primitives = agg::renderer_primitives<Base>;

  // Each of these wraps one declared above it, so the order of declaration is also the order in
  // which they must be built.
  agg::rendering_buffer buffer_{bytes_of(frame()), frame_width, frame_height, frame_row_bytes};
  agg::pixfmt_bgra32 format_{buffer_};
  Base base_{format_};
  Primitives primitives_{base_};
  agg::rasterizer_outline<Primitives> tracer_{primitives_};
  agg::rasterizer_scanline_aa<> filler_;
  agg::scanline_bin scanline_;
};

/// A vertex source over one shape.
struct Path {
  void rewind(unsigned) { next = 0; }
  // A triangle comes out as move_to, line_to, line_to and then stop. `next` stays at the end until
  // `rewind`, which AGG calls whenever a path is added.
  unsigned vertex(double* x, double* y) {
    if (next == shapes.points_each) return agg::path_cmd_stop;
    const float* xy = shapes.points(shape) + 2 * next;
    *x = xy[0] + offset;
    *y = xy[1] + offset;
    return next++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
  }

  const Shapes& shapes;
  double offset = 0;
  int shape = 0;
  int next = 0;
};

}  // namespace

Result run(const Shapes& shapes) {
  Canvas canvas;
  Path path{shapes};
  return time_drawing(frame(), [&] {
    for (path.shape = 0; path.shape < shapes.count(); ++path.shape) {
      canvas.fill(path, Channels(shapes.colors[path.shape]));
    }
  });
}

Result run(const Strokes& strokes) {
  Canvas canvas;
  // The offset of half a pixel puts whole coordinates on pixel centres: 3 becomes 3.5.
  Path path{strokes, 0.5};
  agg::conv_dash<Path> dashes(path);
  dashes.add_dash(strokes.dash, strokes.gap);
  agg::conv_stroke<Path> outline(path);
  outline.width(strokes.width);
  outline.line_cap(agg::round_cap);
  outline.line_join(agg::round_join);
  return time_drawing(frame(), [&] {
    for (path.shape = 0; path.shape < strokes.count(); ++path.shape) {
      const Channels color(strokes.colors[path.shape]);
      // Width is tested first, so a wide stroke is outlined without dashes even if `dash` is set.
      if (strokes.is_wide()) {
        canvas.fill(outline, color);
      } else if (strokes.dash > 0) {
        canvas.trace(dashes, color);
      } else {
        canvas.trace(path, color);
      }
    }
  });
}

Result run(const Image& image) {
  Canvas canvas;
  const agg::rendering_buffer source(bytes_of(image), frame_width, frame_height, frame_row_bytes);
  return time_drawing(frame(), [&] { canvas.copy(source); });
}

}  // namespace bench::with_agg
