// The 3D shell, tristrip, lattice, linestrip and polyline.
#include <korvo/renderer/action.h>
#include <korvo/scene/primitives.h>

#include "stage3d/attribute_source.h"
#include "stage3d/frame.h"
#include "stage3d/planned_set.h"
#include "stage3d/walkers.h"

using namespace korvo::stage3d;

namespace {

/// Whether every run is one triangle, all take the rendition's material, and they are walked, as meshes that are read
/// from files mostly come.
template <class Point>
bool walks_single_triangles(const Primitive_Rules& primitive, const Frame<Point>& frame, const Planned_Set& set) {
  // Decides whether `draw_runs` may hand all runs to one walk instead of looping over them.
  const std::span<const Run> runs = set.topology().runs();
  if (!primitive.has_faces() || runs.empty() || set.topology().longest_run() != triangle_head + 1 ||
      !set.arrays().materials.empty()) {
    return false;
  }
  // The first run's plan stands for all of them, since the source is then begun only once.
  const Plan& plan = set.plan(runs.front());
  // Where whole runs may be drawn unwalked, the loop in `draw_runs` does that instead.
  return carries_colors_only(plan.layout) && !(plan.allows_whole_run && frame.is_clear());
}

template <class Point>
void draw_runs(const Primitive_Rules& primitive, Frame<Point>& frame, const Planned_Set& set) {
  const auto draw_whole = primitive.has_faces() ? draw_triangles<Point> : draw_polyline<Point>;
  const auto walk = primitive.has_faces() ? walk_triangles<Point> : walk_segments<Point>;

  frame.hide_planes();
  Attribute_Source<Point> source(frame, set);
  const std::span<const Run> runs = set.topology().runs();
  if (walks_single_triangles(primitive, frame, set)) {
    source.begin_run(set.plan(runs.front()));
    walk_single_triangles(frame.sink(), runs, source);
    return;
  }

  Strip_Buffer<Point> strip;
  const Plan* strip_plan = nullptr;
  const Plan* source_plan = nullptr;
  for (const Run& run : runs) {
    // Non-null for every run once the set has materials, even where the run's own is empty, so
    // each such run begins the source afresh.
    const KT_Material* material = set.material(run);
    if (material) {
      // Must precede `begin_run`, since the shader takes its material from the frame's rendition
      // there.
      frame.set_material(*material);
    }
    // Without a material of its own, a run with the plan of the one before only breaks the sequence of elements.
    const Plan& plan = set.plan(run);
    // Comparing addresses is enough, as the set keeps one plan for each mode and runs of the same
    // mode share it.
    if (material || &plan != source_plan) {
      source.begin_run(plan);
      source_plan = &plan;
    } else {
      source.interrupt();
    }
    if (plan.allows_whole_run && frame.is_clear()) {
      draw_whole(frame.sink(), source.whole_run(), frame.extent());
    } else {
      // A walk leaves the buffer empty.
      if (&plan != strip_plan) {
        strip.reset(plan.layout, set.topology().longest_run());
        strip_plan = &plan;
      }
      walk(frame.sink(), run, source, strip, frame.is_clear());
    }
  }
}

template <class Set>
void draw_set(const Primitive_Rules& primitive, const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
              const Set& set) {
  with_points(set, primitive.minimum_points, [&](const auto* points) {
    Frame frame(renderer, rendition, set->count, points, primitive.double_phong);
    // Tested before planning, so a rejected set never has its derived data built.
    if (frame.is_rejected()) {
      return;
    }
    const Planned_Set planned(primitive, set, *rendition);
    // An index beyond its array leaves the whole set undrawn, since the plans may not be asked for
    // then.
    if (planned.is_sound()) {
      draw_runs(primitive, frame, planned);
    }
  });
}

}  // namespace

void KD_Standard_Draw_3D_Shell(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Shell* set) {
  // The handle type named here selects the `Planned_Set` constructor, and with it which attributes
  // are seen: this one brings materials for single runs.
  draw_set<KT_Complex_Segment_Set>(shell, renderer, rendition, *set);
}

void KD_Standard_Draw_3D_Lattice(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Lattice* set) {
  draw_set<KT_Complex_Segment_Set>(lattice, renderer, rendition, *set);
}

void KD_Standard_Draw_3D_Tristrip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Tristrip* set) {
  // As a plain segment set it has no materials, so `material` gives null and the rendition's own
  // material serves throughout.
  draw_set<KT_Segment_Set>(tristrip, renderer, rendition, *set);
}

void KD_Standard_Draw_3D_Linestrip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Linestrip* set) {
  draw_set<KT_Segment_Set>(linestrip, renderer, rendition, *set);
}

void KD_Standard_Draw_3D_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Polyline* set) {
  // A point set brings no colours, normals or materials, which agrees with the polyline's rules,
  // where both shadings are `None`.
  draw_set<KT_Point_Set>(polyline, renderer, rendition, *set);
}
