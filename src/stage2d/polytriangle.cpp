// The 2D, 2DD and 2DI triangle strips. Float and double points are cut to the integer-safe rectangle and rounded;
// integer points are cut to the hard clip.

#include <type_traits>

#include "device/attribute_views.h"
#include "math/point_arrays.h"
#include "stage2d/clipped_triangle.h"
#include "stage2d/finite_runs.h"

namespace korvo {
namespace {

using enum KT_Coordinates;

constexpr int triangle_points = 3;

// The roads that most strips do not take are kept out of line, so that the common one, a strip that goes down whole,
// saves and restores no more registers than it needs itself.

// They take their views by value, so that a call to one of them can be the last thing that its caller does.

template <class Point, class View>
[[gnu::noinline]] void send_shaped_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                         const Point* points, View view) {
  for_each_finite_run(count, points, view, triangle_points, [&](int length, const Point* run, const View& run_view) {
    send_to_fill_shape(renderer, rendition, length, run, run_view.shape_arguments());
  });
}

/// Hands the strip to its fill shape's engine if the face pattern says so. Returns whether it does.
template <class Point, class View>
bool divert_shaped_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                         const Point* points, const View& view) {
  if (rendition->face().pattern != KT_Face_Pattern::shape) return false;
  send_shaped_strip(renderer, rendition, count, points, view);
  return true;
}

/// The w that each device point had before its division, found by taking it to the world and back.
template <class Point>
void reconstruct_w(const KT_Matrix& world_to_device, int count, const Point* points, float* w) {
  if (!world_to_device) {
    std::fill_n(w, count, 1.0f);
    return;
  }
  using Real_Point = std::conditional_t<std::is_same_v<Point, KT_Point_D>, KT_Point_D, KT_Point>;
  const KT_Matrix device_to_world = world_to_device.adjoint();
  for (int i = 0; i < count; ++i) {
    Real_Point world, device;
    device_to_world.transform(Real_Point(points[i]), world);
    world_to_device.transform(world, device, &w[i]);
  }
}

/// Calls `send_run(count, points, view)` for each run of triangles inside the rectangle and `cut(points, view)` for
/// each triangle that may cross its border, in the order of the strip.
template <class Point, class View, class Send_Run, class Cut>
void walk_strip(const KT_Rendition& rendition, const KT_Int_Rectangle& rectangle, int count, const Point* points,
                View view, Send_Run send_run, Cut cut) {
  Scratch<KT_Clip_Code> codes(count);
  if (count < triangle_points || KD_Clip(rectangle, count, points, codes.data()) == clip_rejected) return;

  // The device can find w by itself, but a cut in perspective needs it now.
  Scratch<float> w;
  if constexpr (View::shading == KT_Shading::Textured) {
    if (!view.w && rendition.misc().rendering_flags != 0) {
      reconstruct_w(rendition.transform().world_to_device, count, points, w.reset(count));
      view.w = w.data();
    }
  }

  for (int i = 0; i + 2 < count;) {
    int end = i;
    while (end < count && codes[end] == KT_Clip::inside) ++end;
    if (end - i >= triangle_points) {
      send_run(end - i, points + i, view.advanced(i));
      i = end - 2;
      continue;
    }
    if (!(codes[i] & codes[i + 1] & codes[i + 2])) cut(points + i, view.advanced(i));
    ++i;
  }
}

// What the first triangle of a view takes through the clipper. Phong positions and w are lost there.
Triangle_Attributes carried_by(const Plain&) {
  return {};
}
Triangle_Attributes carried_by(const Colorized& view) {
  return {.colors = {view.colors, nullptr, nullptr}};
}
Triangle_Attributes carried_by(const Gouraud& view) {
  return {.colors = three_of(view.colors)};
}
Triangle_Attributes carried_by(const Phong& view) {
  return {.colors = three_of(view.colors), .normals = three_of(view.normals)};
}
Triangle_Attributes carried_by(const Textured& view) {
  return first_triangle_of(view.colors, view.parameters, view.width, view.w, view.normals);
}

// The view of a preclipped piece: the clipped form of each array that the strip has.
Plain view_of(const Clipped_Attributes&, const Plain&) {
  return {};
}
Colorized view_of(const Clipped_Attributes&, const Colorized& strip) {
  return {strip.colors, true};
}
Gouraud view_of(const Clipped_Attributes& piece, const Gouraud&) {
  return {piece.colors};
}
Phong view_of(const Clipped_Attributes& piece, const Phong& strip) {
  return {piece.normals, strip.colors ? piece.colors : nullptr, nullptr, nullptr};
}
Textured view_of(const Clipped_Attributes& piece, const Textured& strip) {
  return {strip.colors ? piece.colors : nullptr, piece.parameters.data(), strip.width, strip.w ? piece.w : nullptr,
          strip.normals ? piece.normals : nullptr};
}

template <class Point, class View>
void send_preclipped_triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* points,
                              const View& view) {
  const Triangle_Attributes source = carried_by(view);
  const KT_RGB32* const vertex_colors = source.colors[2] ? source.colors[0] : nullptr;
  Clipped_Attributes piece(source);
  KT_DCI_Point piece_points[clipped_triangle_capacity];
  int count = 0;
  KD_Preclip_2D_Triangle(renderer, rendition, integer_safe_rectangle, points, count, piece_points, vertex_colors,
                         piece.colors, source.parameters[0], source.width, piece.parameters.data(), source.w.data(),
                         piece.w, source.normals[0], piece.normals);
  if (count < triangle_points) return;
  send_polytriangle<In_2DI>(renderer, rendition, count, piece_points, view_of(piece, view));
}

/// Sends on the runs of a strip that lie in the integer-safe rectangle, rounded, and preclips the other triangles.
template <class Point, class View>
[[gnu::noinline]] void draw_integer_unsafe_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                        int count, const Point* points, const View& view) {
  const auto send_run = [&](int length, const Point* run, const View& run_view) {
    send_polytriangle<In_2DI>(renderer, rendition, length, Rounded_Points(length, run).data(), run_view);
  };

  const auto cut = [&](const Point* triangle, const View& triangle_view) {
    send_preclipped_triangle(renderer, rendition, triangle, triangle_view);
  };
  for_each_finite_run(count, points, view, triangle_points, [&](int length, const Point* run, const View& run_view) {
    walk_strip(*rendition, integer_safe_rectangle, length, run, run_view, send_run, cut);
  });
}

template <class Point, class View>
void draw_integer_safe_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const Point* points, const View& view) {
  if (count > 0 && !points) return;
  // A double strip meets its fill shape once it is rounded.
  if constexpr (std::is_same_v<Point, KT_Point>) {
    if (divert_shaped_strip(renderer, rendition, count, points, view)) return;
  }
  if (count < 0 || !view.is_complete()) return;

  // Most strips lie inside, and go on whole. Most strips of a mesh are one triangle, which needs no scratch array.
  if constexpr (std::is_same_v<Point, KT_Point>) {
    if (count == triangle_points) {
      KT_DCI_Point rounded[triangle_points];
      if (kernels::round_triangle_within(points, integer_safe_limit, rounded)) {
        return send_polytriangle<In_2DI>(renderer, rendition, count, rounded, view);
      }
      return draw_integer_unsafe_polytriangle(renderer, rendition, count, points, view);
    }
  }
  if (Scratch<KT_DCI_Point> rounded(count); round_if_integer_safe(count, points, rounded.data())) {
    return send_polytriangle<In_2DI>(renderer, rendition, count, rounded.data(), view);
  }
  draw_integer_unsafe_polytriangle(renderer, rendition, count, points, view);
}

/// Sends on the runs of a strip that lie in the hard clip, and clips the other triangles.
template <class View>
[[gnu::noinline]] void clip_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                         const KT_DCI_Point* points, View view) {
  const auto send_run = [&](int length, const KT_DCI_Point* run, const View& run_view) {
    send_polytriangle<In_DCI>(renderer, rendition, length, run, run_view);
  };
  const auto cut = [&](const KT_DCI_Point* triangle, const View& triangle_view) {
    draw_clipped_triangle(renderer, rendition, triangle, carried_by(triangle_view));
  };
  walk_strip(*rendition, rendition->hard_clip(), count, points, view, send_run, cut);
}

template <class View>
void draw_hard_clipped_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const KT_DCI_Point* points, View view) {
  if (count > 0 && !points) return;
  if (rendition->face().pattern == KT_Face_Pattern::shape) {
    return send_shaped_strip(renderer, rendition, count, points, view);
  }
  if (count < 2 || !view.is_complete()) return;

  // Most strips lie inside, and go on whole.
  if (all_lie_in(rendition->hard_clip(), count, points)) {
    return send_polytriangle<In_DCI>(renderer, rendition, count, points, view);
  }
  clip_polytriangle(renderer, rendition, count, points, view);
}

}  // namespace
}  // namespace korvo

using namespace korvo;

void KD_Standard_Draw_2D_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                      const KT_Point* points) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2D_Colorized_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_Point* points, const KT_RGB32* colors,
                                                bool single) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2D_Gouraud_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_Point* points, const KT_RGB32* colors) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Gouraud{colors});
}

void KD_Standard_Draw_2D_Phong_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                            const KT_Point* positions, const float* w) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Phong{normals, colors, positions, w});
}

void KD_Standard_Draw_2D_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_Point* points, const KT_RGB32* colors,
                                               const KT_Parameter* parameters, int width, const float* w,
                                               const KT_Vector* normals) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Textured{colors, parameters, width, w, normals});
}

void KD_Standard_Draw_2DD_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_Point_D* points) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2DD_Colorized_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                 int count, const KT_Point_D* points, const KT_RGB32* colors,
                                                 bool single) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2DD_Gouraud_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_Point_D* points, const KT_RGB32* colors) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Gouraud{colors});
}

// Double positions have no place in the integer action, which then does without.
void KD_Standard_Draw_2DD_Phong_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_Point_D* points, const KT_Vector* normals, const KT_RGB32* colors,
                                             const KT_Point_D*, const float* w) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Phong{normals, colors, nullptr, w});
}

void KD_Standard_Draw_2DD_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_Point_D* points, const KT_RGB32* colors,
                                                const KT_Parameter* parameters, int width, const float* w,
                                                const KT_Vector* normals) {
  draw_integer_safe_polytriangle(renderer, rendition, count, points, Textured{colors, parameters, width, w, normals});
}

void KD_Standard_Draw_2DI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_DCI_Point* points) {
  draw_hard_clipped_polytriangle(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2DI_Colorized_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                 int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                 bool single) {
  draw_hard_clipped_polytriangle(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2DI_Gouraud_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_DCI_Point* points, const KT_RGB32* colors) {
  draw_hard_clipped_polytriangle(renderer, rendition, count, points, Gouraud{colors});
}

void KD_Standard_Draw_2DI_Phong_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_DCI_Point* points, const KT_Vector* normals,
                                             const KT_RGB32* colors, const KT_Point* positions, const float* w) {
  draw_hard_clipped_polytriangle(renderer, rendition, count, points, Phong{normals, colors, positions, w});
}

void KD_Standard_Draw_2DI_Textured_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                const KT_Parameter* parameters, int width, const float* w,
                                                const KT_Vector* normals) {
  draw_hard_clipped_polytriangle(renderer, rendition, count, points, Textured{colors, parameters, width, w, normals});
}
