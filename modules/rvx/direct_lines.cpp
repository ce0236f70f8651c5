// Thin solid lines and dots, stored straight into the surface. The standard walk makes the spans, and span_stores.h
// stores what the standard would build as rows and send to the image action. Every other kind of line, and every
// rendition that the image action would not store as it is, goes to the standard action, as does a line that leaves the
// hard clip.

#include <cstdint>
#include <span>

#include <korvo/device/span_sink.h>
#include <korvo/device/thin_line_walk.h>
#include <korvo/renderer/rendition.h>

#include "actions.h"
#include "software_renderer.h"
#include "span_stores.h"

namespace rvx {
namespace {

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
  const bool depths = tests_depth(surface, rendition);
  Solid_Rows rows(surface, renderer, color(0));
  const KT_Line_Sink sink = line_sink(rows, depths);
  const auto walk_to_sink = [&](int i) {
    rows.set_color(color(i));
    KD_Walk_DCI_Line_Rows(points + i, &sink);
  };
  if (depths) {
    for (int i = 0; i + 1 < count; ++i) walk_to_sink(i);
    return;
  }
  // A segment that lies on the surface is walked straight into it, the rest through the sink.
  Surface_Line_Target target = surface_line_target(surface, color(0));
  for (int i = 0; i + 1 < count; ++i) {
    if (!target.holds(points + i)) {
      walk_to_sink(i);
      continue;
    }
    target.color = color(i);
    korvo::walk_closed_line(target, points + i, [](int, int, int) { return korvo::No_Depth{}; });
  }
}

/// Walks each segment of a polyline into the surface, its colour running from one point's to the next.
void store_gouraud_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Surface& surface,
                            int count, const KT_DCI_Point* points, const KT_RGB32* colors) {
  Solid_Rows rows(surface, renderer, colors[0]);
  rows.shaded = true;
  const KT_Span_Sink sink{solid_store(surface, tests_depth(surface, rendition)), &rows};
  for (int i = 0; i + 1 < count; ++i) KD_Walk_DCI_Gouraud_Line(points + i, colors + i, &sink);
}

/// The rows of one segment, through the sink. Out of line, so that a dash walked straight into the surface does not set
/// up the sink's row of pixels.
[[gnu::noinline]] void store_segment_through_sink(const KT_Renderer_Data* renderer, const Surface& surface,
                                                  const KT_DCI_Point* ends, KT_RGB32 color, bool depths) {
  Solid_Rows rows(surface, renderer, color);
  const KT_Line_Sink sink = line_sink(rows, depths);
  KD_Walk_DCI_Line_Rows(ends, &sink);
}

/// Each dash of a patterned thin line comes as two points, which are rounded in place, without the general array.
/// False, with nothing drawn, for a segment that the standard action hands to the 2D stage: an end that is not a finite
/// number, or that rounds to outside the hard clip.
/// A dash whose ends lie on a surface that is copied to without a depth test is walked straight into it; the others
/// through the sink.
[[gnu::always_inline]] inline bool store_dc_segment(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                    const Surface& surface, const KT_Point* points, KT_RGB32 color) {
  KT_DCI_Point ends[2];
  if (!kernels::round_segment_into(points, rendition->hard_clip(), ends)) return false;
  const bool depths = tests_depth(surface, rendition);
  if (!depths) {
    const Surface_Line_Target target = surface_line_target(surface, color);
    if (target.holds(ends)) [[likely]] {
      korvo::walk_closed_line(target, ends, [](int, int, int) { return korvo::No_Depth{}; });
      return true;
    }
  }
  store_segment_through_sink(renderer, surface, ends, color, depths);
  return true;
}

// The general forms of the DC entries stay out of line: inlined, they would make every two-point call, which is what a
// dash is, save the registers that they need.
[[gnu::noinline]] void round_and_draw_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               const Surface* surface, int count, const KT_Point* points) {
  // A line that the module does not store, such as a patterned one, goes to the standard action unrounded.
  if (!surface) return KD_Standard_Draw_DC_Polyline(renderer, rendition, count, points);
  round_and_draw(count, points, [&](const KT_DCI_Point* pixels) {
    if (!surface || !pixels || !lies_in_hard_clip(rendition, count, pixels))
      return KD_Standard_Draw_DC_Polyline(renderer, rendition, count, points);
    const KT_RGB32 front = rendition->color().front_color.rgb;
    store_polyline(renderer, rendition, *surface, count, pixels, [front](int) { return front; });
  });
}

[[gnu::noinline]] void round_and_draw_colorized_polyline(const KT_Renderer_Data* renderer,
                                                         const KT_Rendition* rendition, const Surface* surface,
                                                         int count, const KT_Point* points, const KT_RGB32* colors,
                                                         bool single) {
  if (!surface) return KD_Standard_Draw_DC_Colorized_Polyline(renderer, rendition, count, points, colors, single);
  round_and_draw(count, points, [&](const KT_DCI_Point* pixels) {
    if (!surface || !pixels || !lies_in_hard_clip(rendition, count, pixels)) {
      return KD_Standard_Draw_DC_Colorized_Polyline(renderer, rendition, count, points, colors, single);
    }
    store_polyline(renderer, rendition, *surface, count, pixels, [=](int i) { return colors[single ? 0 : i]; });
  });
}

}  // namespace

void draw_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                   const KT_DCI_Point* points) {
  const Surface* surface = points && count >= 2 && lies_in_hard_clip(rendition, count, points)
                               ? surface_for_thin_line(renderer, rendition)
                               : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Polyline(renderer, rendition, count, points);
  const KT_RGB32 front = rendition->color().front_color.rgb;
  store_polyline(renderer, rendition, *surface, count, points, [front](int) { return front; });
}

void draw_colorized_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                             const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface = points && colors && count >= 2 && lies_in_hard_clip(rendition, count, points)
                               ? surface_for_thin_line(renderer, rendition)
                               : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Colorized_Polyline(renderer, rendition, count, points, colors, single);
  store_polyline(renderer, rendition, *surface, count, points, [=](int i) { return colors[single ? 0 : i]; });
}

void draw_dc_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                      const KT_Point* points) {
  const Surface* surface = surface_for_thin_line(renderer, rendition);
  if (count == 2 && surface && points &&
      store_dc_segment(renderer, rendition, *surface, points, rendition->color().front_color.rgb)) {
    return;
  }
  round_and_draw_polyline(renderer, rendition, surface, count, points);
}

void draw_dc_colorized_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface = colors ? surface_for_thin_line(renderer, rendition) : nullptr;
  if (count == 2 && surface && points && store_dc_segment(renderer, rendition, *surface, points, colors[0])) return;
  round_and_draw_colorized_polyline(renderer, rendition, surface, count, points, colors, single);
}

void draw_gouraud_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                           const KT_DCI_Point* points, const KT_RGB32* colors) {
  const Surface* surface = points && colors && count >= 2 && lies_in_hard_clip(rendition, count, points)
                               ? surface_for_thin_line(renderer, rendition)
                               : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Gouraud_Polyline(renderer, rendition, count, points, colors);
  store_gouraud_polyline(renderer, rendition, *surface, count, points, colors);
}

void draw_dc_gouraud_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                              const KT_Point* points, const KT_RGB32* colors) {
  const Surface* surface = colors ? surface_for_thin_line(renderer, rendition) : nullptr;
  round_and_draw(count, points, [&](const KT_DCI_Point* pixels) {
    if (!surface || !pixels || !lies_in_hard_clip(rendition, count, pixels))
      return KD_Standard_Draw_DC_Gouraud_Polyline(renderer, rendition, count, points, colors);
    store_gouraud_polyline(renderer, rendition, *surface, count, pixels, colors);
  });
}

void draw_dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* point,
              const KT_RGB32* color) {
  const Surface* surface = Software_Renderer::surface_of(renderer);
  // The standard leaves out a dot outside the hard clip, and tests one under a complex clip against the region.
  if (!surface || !point || !rendition->hard_clip().contains(point->x, point->y) ||
      rendition->transform().complex_clip) {
    return KD_Standard_Draw_DCI_Dot(renderer, rendition, point, color);
  }
  const KT_RGB32* pixel = color ? color : &rendition->color().front_color.rgb;
  store_pixels(
      *surface, *point, *point, [=](std::ptrdiff_t, std::ptrdiff_t, int) { return pixel; },
      tests_depth(*surface, rendition));
}

}  // namespace rvx
