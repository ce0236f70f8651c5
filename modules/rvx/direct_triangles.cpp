// Triangle strips of one colour, of a colour per triangle or with Gouraud shading, stored straight into the surface.
// The standard triangle walk makes the spans, and span_stores.h stores them. Strips with a fill pattern, a hatch, a
// fill shape, under a complex clip or leaving the hard clip go to the standard action, as does every other kind of
// shading.

#include <korvo/renderer/rendition.h>
#include <korvo/scene/face_pattern.h>

#include "actions.h"
#include "software_renderer.h"
#include "span_stores.h"

namespace rvx {
namespace {

/// The surface, if the standard action would fill this strip in solid colours straight into it.
const Surface* surface_for_solid_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_DCI_Point* points) {
  if (rendition->face().pattern != KT_Face_Pattern::solid || rendition->transform().complex_clip) return nullptr;
  if (!lies_in_hard_clip(rendition, count, points, /*is_fill=*/true)) return nullptr;
  return Software_Renderer::surface_of(renderer);
}

/// A strip's rows, with the colours that its triangles take.
struct Strip_Rows : Solid_Rows {
  Strip_Rows(const Surface& on, const KT_Renderer_Data* renderer, KT_RGB32 first_color, const KT_RGB32* strip_colors,
             bool is_single)
      : Solid_Rows(on, renderer, first_color), colors(strip_colors), single(is_single) {}

  const KT_RGB32* colors;
  bool single;
};

/// Colorized strips: each triangle in the colour of its first point, or all in the first colour.
void start_colorized(void* context, int first, bool /*shaded*/) {
  auto& rows = *static_cast<Strip_Rows*>(context);
  rows.set_color(rows.colors[rows.single ? 0 : first]);
}

/// Gouraud strips: a triangle that is not shaded is in the colour of its first point.
void start_gouraud(void* context, int first, bool shaded) {
  auto& rows = *static_cast<Strip_Rows*>(context);
  rows.shaded = shaded;
  if (!shaded) rows.set_color(rows.colors[first]);
}

void store_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Surface& surface, int count,
                 const KT_DCI_Point* points, const KT_RGB32* colors, bool single, KT_Span_Sink::Start_Triangle* start,
                 const KT_RGB32* walked_colors) {
  const KT_RGB32 front = rendition->color().front_color.rgb;
  Strip_Rows rows(surface, renderer, front, colors, single);
  const KT_Span_Sink sink{solid_store(surface, tests_depth(surface, rendition)), &rows, start};
  KD_Walk_DCI_Polytriangle(rendition, count, points, walked_colors, &sink);
}

}  // namespace

void draw_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                       const KT_DCI_Point* points) {
  const Surface* surface = points && count >= 3 ? surface_for_solid_strip(renderer, rendition, count, points) : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Polytriangle(renderer, rendition, count, points);
  store_strip(renderer, rendition, *surface, count, points, nullptr, false, nullptr, nullptr);
}

void draw_colorized_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                 const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface =
      points && colors && count >= 3 ? surface_for_solid_strip(renderer, rendition, count, points) : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Colorized_Polytriangle(renderer, rendition, count, points, colors, single);
  store_strip(renderer, rendition, *surface, count, points, colors, single, &start_colorized, nullptr);
}

void draw_gouraud_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                               const KT_DCI_Point* points, const KT_RGB32* colors) {
  const Surface* surface =
      points && colors && count >= 3 ? surface_for_solid_strip(renderer, rendition, count, points) : nullptr;
  if (!surface) return KD_Standard_Draw_DCI_Gouraud_Polytriangle(renderer, rendition, count, points, colors);
  store_strip(renderer, rendition, *surface, count, points, colors, false, &start_gouraud, colors);
}

}  // namespace rvx
