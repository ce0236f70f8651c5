// Triangle strips of one colour, of a colour per triangle, with Gouraud shading or with an unlit texture, stored
// straight into the surface. The standard triangle walk makes the spans, and span_stores.h stores them; for textured
// strips it fills the rows as well, and the module stores them as its image action would. Strips with a fill pattern, a
// hatch, a fill shape or under a complex clip go to the standard action, as do lit textured strips and every other kind
// of shading.

#include <algorithm>
#include <optional>

#include <korvo/renderer/rendition.h>
#include <korvo/scene/face_pattern.h>

#include "actions.h"
#include "gathered_rows.h"
#include "software_renderer.h"
#include "span_stores.h"

namespace rvx {
namespace {

/// The surface, if the standard action would fill this strip in solid colours straight into it.
const Surface* surface_for_solid_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  if (rendition->face().pattern != KT_Face_Pattern::solid || rendition->transform().complex_clip) return nullptr;
  return Software_Renderer::surface_of(renderer);
}

/// A strip's rows, with the colours that its triangles take.
struct Strip_Rows : Solid_Rows {
  Strip_Rows(const Surface& on, const KT_Renderer_Data* renderer, KT_RGB32 first_color, const KT_RGB32* strip_colors,
             bool is_single, const KT_DCI_Point* strip_points, int strip_count)
      : Solid_Rows(on, renderer, first_color),
        colors(strip_colors),
        single(is_single),
        points(strip_points),
        count(strip_count) {}

  /// Asks for the pixels and depths about the corner that the triangle `points_ahead` on from the one at `first` adds
  /// to the strip, in its row and the one below: a strip of small triangles moves on a pixel or two with each, and
  /// reaches rows of the buffers that the processor would otherwise wait for. Inlined, since GCC finds a function that
  /// only prefetches to be without effect, and drops its calls.
  [[gnu::always_inline]] void fetch_ahead(int first) const {
    if (count - first <= 2 + points_ahead) return;
    const KT_DCI_Point& point = points[first + 2 + points_ahead];
    const KT_Int_Rectangle& extent = surface.extent;
    if (point.x < extent.x_min || point.x > extent.x_max || point.y <= extent.y_min || point.y > extent.y_max) return;
    // The buffers start with their top row, so the row below lies a pitch further on.
    const KT_RGB32* pixel = surface.color_at(point.x, point.y);
    kernels::prefetch_row(pixel, 1);
    kernels::prefetch_row(pixel + surface.color_pitch, 1);
    if (!surface.depths) return;
    const std::int32_t* depth = surface.depth_at(point.x, point.y);
    kernels::prefetch_row(depth, 1);
    kernels::prefetch_row(depth + surface.depth_pitch, 1);
  }

  /// Whether a strip of `count` points is long enough to have corners to ask for.
  static constexpr bool reaches_ahead(int count) { return count > 3 + points_ahead; }

  static constexpr int points_ahead = 8;

  const KT_RGB32* colors;
  bool single;
  const KT_DCI_Point* points;
  int count;
};

/// Colorized strips: each triangle in the colour of its first point, or all in the first colour. Those of a strip that
/// `fetches` ask for what lies ahead.
template <bool fetches>
void start_colorized(void* context, int first, bool /*shaded*/) {
  auto& rows = *static_cast<Strip_Rows*>(context);
  if constexpr (fetches) rows.fetch_ahead(first);
  rows.set_color(rows.colors[rows.single ? 0 : first]);
}

/// Gouraud strips: a triangle that is not shaded is in the colour of its first point.
template <bool fetches>
void start_gouraud(void* context, int first, bool shaded) {
  auto& rows = *static_cast<Strip_Rows*>(context);
  if constexpr (fetches) rows.fetch_ahead(first);
  rows.shaded = shaded;
  if (!shaded) rows.set_color(rows.colors[first]);
}

/// False when the strip is not walked, and is left to the standard action. Inlined into each entry, so that a strip
/// passes through one call less on its way to the walk.
[[gnu::always_inline]] inline bool store_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               const Surface& surface, int count, const KT_DCI_Point* points,
                                               const KT_RGB32* colors, bool single, KT_Span_Sink::Start_Triangle* start,
                                               const KT_RGB32* walked_colors) {
  const KT_RGB32 front = rendition->color().front_color.rgb;
  Strip_Rows rows(surface, renderer, front, colors, single, points, count);
  const KT_Span_Sink sink{solid_store(surface, tests_depth(surface, rendition)), &rows, start};
  return KD_Walk_DCI_Polytriangle(rendition, count, points, walked_colors, &sink);
}

/// A textured row, stored as the image action stores a row that the standard rasterizer sends it.
template <bool tests_depth>
void store_textured_row(void* context, const KT_DCI_Point* start, const KT_DCI_Point* end, const KT_RGB32* pixels) {
  const auto row = [pixels](std::ptrdiff_t, std::ptrdiff_t skipped, int) { return pixels + skipped; };
  store_pixels(*static_cast<const Surface*>(context), *start, *end, row, tests_depth);
}

/// Whether every pixel of a textured row on the surface fails the depth test, so that the row need not be filled.
bool hides_textured_row(void* context, const KT_DCI_Point* start, const KT_DCI_Point* end) {
  const Surface& surface = *static_cast<const Surface*>(context);
  if (!is_row_on(surface, *start, *end)) return false;
  const int count = end->x - start->x + 1;
  const kernels::Depth_Row depths{surface.depth_at(start->x, start->y), surface.farthest};
  return !kernels::any_nearer(depths, count, kernels::Depth_Ramp(start->z, end->z, count - 1));
}

/// Whether a strip's rows are gathered (see gathered_rows.h): one of more than one triangle, copied without a depth
/// test.
bool gathers(const Surface& surface, const KT_Rendition* rendition, int count) {
  return count > 3 && !surface.blends && !tests_depth(surface, rendition);
}

/// Nothing when the strip spans more rows than are gathered; else whether it was walked, as store_strip returns it. Out
/// of line, so that its buffers do not add to the stack of every other strip.
[[gnu::noinline]] std::optional<bool> gather_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                   const Surface& surface, int count, const KT_DCI_Point* points) {
  const auto [low, high] = std::minmax_element(points, points + count,
                                               [](const KT_DCI_Point& a, const KT_DCI_Point& b) { return a.y < b.y; });
  Solid_Rows rows(surface, renderer, rendition->color().front_color.rgb);
  Gathered_Rows gathered(rows, low->y, high->y);
  if (!gathered.has_room()) return std::nullopt;
  const KT_Line_Sink sink{&Gathered_Rows::gather, &gathered, /*depths=*/false};
  if (!KD_Walk_DCI_Polytriangle_Rows(rendition, count, points, &sink)) return false;
  gathered.store_all();
  return true;
}

}  // namespace

void draw_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                       const KT_DCI_Point* points) {
  if (const Surface* surface = points && count >= 3 ? surface_for_solid_strip(renderer, rendition) : nullptr) {
    const std::optional<bool> gathered =
        gathers(*surface, rendition, count) ? gather_strip(renderer, rendition, *surface, count, points) : std::nullopt;
    if (gathered ? *gathered
                 : store_strip(renderer, rendition, *surface, count, points, nullptr, false, nullptr, nullptr))
      return;
  }
  KD_Standard_Draw_DCI_Polytriangle(renderer, rendition, count, points);
}

void draw_colorized_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                 const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  const Surface* surface = points && colors && count >= 3 ? surface_for_solid_strip(renderer, rendition) : nullptr;
  if (!surface ||
      !store_strip(renderer, rendition, *surface, count, points, colors, single,
                   Strip_Rows::reaches_ahead(count) ? &start_colorized<true> : &start_colorized<false>, nullptr)) {
    KD_Standard_Draw_DCI_Colorized_Polytriangle(renderer, rendition, count, points, colors, single);
  }
}

void draw_gouraud_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                               const KT_DCI_Point* points, const KT_RGB32* colors) {
  const Surface* surface = points && colors && count >= 3 ? surface_for_solid_strip(renderer, rendition) : nullptr;
  const auto start = Strip_Rows::reaches_ahead(count) ? &start_gouraud<true> : &start_gouraud<false>;
  if (!surface || !store_strip(renderer, rendition, *surface, count, points, colors, false, start, colors)) {
    KD_Standard_Draw_DCI_Gouraud_Polytriangle(renderer, rendition, count, points, colors);
  }
}

void draw_textured_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_DCI_Point* points, const KT_RGB32* colors, const KT_Parameter* parameters,
                                int width, const float* w, const KT_Vector* normals) {
  const bool unlit = !normals && parameters && width >= 1;
  const Surface* surface = points && unlit && count >= 3 ? surface_for_solid_strip(renderer, rendition) : nullptr;
  if (!surface) {
    return KD_Standard_Draw_DCI_Textured_Polytriangle(renderer, rendition, count, points, colors, parameters, width, w,
                                                      normals);
  }
  const bool tested = tests_depth(*surface, rendition);
  const KT_Row_Sink sink{tested ? &store_textured_row<true> : &store_textured_row<false>, const_cast<Surface*>(surface),
                         tested ? &hides_textured_row : nullptr};
  if (!KD_Walk_DCI_Textured_Polytriangle(renderer, rendition, count, points, colors, parameters, width, w, &sink)) {
    KD_Standard_Draw_DCI_Textured_Polytriangle(renderer, rendition, count, points, colors, parameters, width, w,
                                               normals);
  }
}

}  // namespace rvx
