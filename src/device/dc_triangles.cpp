// Triangle strips in float device coordinates: rounded for the DCI actions, or hatched as polygons. A strip with a
// point that is not finite or rounds to outside the hard clip goes to the 2D action of its kind, which clips it.

#include "device/attribute_views.h"
#include "device/point_checks.h"
#include "device/surface_geometry.h"
#include "math/point_arrays.h"

namespace korvo {
namespace {

// Each is handed the strip's points both as they are and rounded, as the DCI action of its kind takes them.
template <class View>
void fill_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* /*points*/,
                const KT_DCI_Point* rounded, const View& view) {
  send_polytriangle<KT_Coordinates::In_DCI>(renderer, rendition, count, rounded, view);
}

// What is missing is derived before rounding, which would cost it its precision.
void fill_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* points,
                const KT_DCI_Point* rounded, const Phong& view) {
  const Surface_Geometry geometry(rendition, count, points, view.positions, view.w);
  send_polytriangle<KT_Coordinates::In_DCI>(renderer, rendition, count, rounded,
                                            Phong{view.normals, view.colors, geometry.positions(), geometry.w()});
}

void fill_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* points,
                const KT_DCI_Point* rounded, const Textured& view) {
  if (view.w || rendition->misc().rendering_flags == 0) {
    return send_polytriangle<KT_Coordinates::In_DCI>(renderer, rendition, count, rounded, view);
  }
  const Surface_Geometry geometry(rendition, count, points, nullptr, nullptr);
  send_polytriangle<KT_Coordinates::In_DCI>(
      renderer, rendition, count, rounded,
      Textured{view.colors, view.parameters, view.width, geometry.w(), view.normals});
}

template <class View>
void hatch_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* points,
                 const View& view) {
  constexpr bool flat = View::shading == KT_Shading::Plain || View::shading == KT_Shading::Colorized;
  const int flags = rendition->misc().pattern_flags;
  const int inversion = flags & KT_Pattern_Flags::inverted;

  // Unless the hatch is inverted its background, if it has one, is drawn by now.
  KT_Rendition hatching = *rendition;
  const int hatch_flags = !flat && inversion != 0 ? flags : inversion;
  if (hatch_flags != flags) hatching.writable_misc().pattern_flags = hatch_flags;

  for (int i = 0; i + 2 < count; ++i) {
    const KT_RGB32* color = flat || inversion != 0 ? view.advanced(i).shape_arguments().colors : nullptr;
    renderer->action<KT_Action::Draw_DC_Polygon>()(&hatching, 3, points + i, color);
  }
}

template <class View>
void draw_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_Point* points,
                const View& view) {
  if (!points || !view.is_complete()) return;
  const int pattern = rendition->face().pattern;
  if (pattern == KT_Face_Pattern::shape) {
    return send_to_fill_shape(renderer, rendition, count, points, view.shape_arguments());
  }
  if (count < 3) return;
  // Filled or hatched here, a triangle would be walked over every row and column it spans. The points are rounded
  // once, by the test that decides it.
  Scratch<KT_DCI_Point> rounded(static_cast<std::size_t>(count));
  if (!round_where_device_stage_draws(fill_reach(rendition->hard_clip()), count, points, rounded.data())) {
    return send_polytriangle<KT_Coordinates::In_2D>(renderer, rendition, count, points, view);
  }
  if (pattern != KT_Face_Pattern::hatch) return fill_strip(renderer, rendition, count, points, rounded.data(), view);

  if (rendition->misc().pattern_flags == KT_Pattern_Flags::opaque) {
    KT_Rendition background = *rendition;
    background.set_face_pattern(KT_Face_Pattern::solid);
    fill_strip(renderer, &background, count, points, rounded.data(), view);
  }
  hatch_strip(renderer, rendition, count, points, view);
}

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_DC_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                      const KT_Point* points) {
  korvo::draw_strip(renderer, rendition, count, points, korvo::Plain{});
}

void KD_Standard_Draw_DC_Colorized_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_Point* points, const KT_RGB32* colors,
                                                bool single) {
  korvo::draw_strip(renderer, rendition, count, points, korvo::Colorized{colors, single});
}

void KD_Standard_Draw_DC_Gouraud_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_Point* points, const KT_RGB32* colors) {
  korvo::draw_strip(renderer, rendition, count, points, korvo::Gouraud{colors});
}

void KD_Standard_Draw_DC_Phong_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                            const KT_Point* positions, const float* w) {
  korvo::draw_strip(renderer, rendition, count, points, korvo::Phong{normals, colors, positions, w});
}

void KD_Standard_Draw_DC_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_Point* points, const KT_RGB32* colors,
                                               const KT_Parameter* parameters, int width, const float* w,
                                               const KT_Vector* normals) {
  korvo::draw_strip(renderer, rendition, count, points, korvo::Textured{colors, parameters, width, w, normals});
}
