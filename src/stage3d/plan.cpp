/*
 * Decides how a run is shaded and which arrays feed it. choose_mode picks the mode from material,
 * lights and normals; make_plan then finds the colour source, lets the function of that mode fill
 * in the plan, and settles culling and whole runs last. Between the two calls the caller must
 * convert the colours to the form of the mode and read the arrays again, because color_source
 * looks only for that form.
 */
#include "stage3d/plan.h"

#include <korvo/scene/texture.h>

namespace korvo::stage3d {
namespace {

// Vertex normals win unless the interpolation is faceted. A faceted set without segment normals
// yields None, even if it has vertex normals.
Source normal_source(const Set_Arrays& set, const KT_Misc_Data& misc) {
  if (misc.lighting_interpolation != KT_Lighting_Interpolation::faceted && !set.vertex_normals.empty()) {
    return Source::Vertex;
  }
  return set.segment_normals.empty() ? Source::None : Source::Segment;
}

Source color_source(const Primitive_Rules& primitive, Mode mode, const Set_Arrays& set, const KT_Misc_Data& misc) {
  // The options to ignore colours count only for primitives with faces in a mode other than Unlit;
  // elsewhere they are read as 0.
  const KT_Advanced_Options options = primitive.has_faces() && mode != Mode::Unlit ? misc.advanced_options : 0;
  const bool at_vertices = shades(mode) ? !set.vertex_rgba.empty() : !set.vertex_rgb32.empty();
  const bool at_segments = shades(mode) ? !set.segment_rgba.empty() : !set.segment_rgb32.empty();
  // Vertex colours come first. If they are absent or ignored, segment colours are tried.
  if (at_vertices && !options.has(KT_Advanced_Options::ignore_vertex_colors)) {
    return Source::Vertex;
  }
  if (at_segments && !options.has(KT_Advanced_Options::ignore_segment_colors)) {
    return Source::Segment;
  }
  return Source::None;
}

// Segment colours also become Per_Vertex: the plans that use this for them send elements one by
// one, so a colour can be repeated at each vertex.
Coloring at_every_vertex(Source colors) {
  return colors == Source::None ? Coloring::None : Coloring::Per_Vertex;
}

Plan unlit_plan(Source colors) {
  return {.colors = colors,
          .layout = {.coloring = colors == Source::Segment ? Coloring::Per_Element : at_every_vertex(colors)}};
}

// With vertex colours and one normal per segment, a shared vertex looks different in each element,
// so each is shaded and sent alone.
Plan faceted_plan(const Primitive_Rules& primitive, Source colors) {
  Plan plan{.colors = colors, .normals = Source::Segment, .layout = {}};
  if (colors == Source::Vertex) {
    plan.shading = Shading::Every_Vertex;
    plan.layout.coloring = Coloring::Per_Vertex;
    plan.one_by_one = true;
  } else {
    plan.shading = primitive.faceted;
    plan.one_by_one = plan.shading == Shading::First_Vertex;
    plan.layout.coloring = plan.one_by_one ? Coloring::Single : Coloring::Per_Element;
  }
  // Replaces the default of true: only colours shaded ahead let the run go down whole.
  plan.allows_whole_run = plan.shades_ahead();
  return plan;
}

// Segment colours make a shared vertex differ between neighbours, which forces shading at every
// vertex, one element at a time.
Plan gouraud_plan(const Primitive_Rules& primitive, Source colors) {
  const Shading shading = colors == Source::Segment ? Shading::Every_Vertex : primitive.smooth;
  return {.colors = colors,
          .normals = Source::Vertex,
          .shading = shading,
          .layout = {.coloring = Coloring::Per_Vertex},
          .one_by_one = shading == Shading::Every_Vertex,
          .allows_whole_run = false};
}

// Shading stays None, as the normals are handed down instead. A primitive without faces gets no
// positions when its colours are per segment.
Plan phong_plan(const Primitive_Rules& primitive, Source colors) {
  const bool one_by_one = colors == Source::Segment;
  return {.colors = colors,
          .normals = Source::Vertex,
          .layout = {.coloring = at_every_vertex(colors),
                     .normals = true,
                     .positions = primitive.has_faces() || !one_by_one,
                     .w = true},
          .one_by_one = one_by_one,
          .allows_whole_run = !primitive.has_faces()};
}

// Either attribute coming from segments is enough to split the run.
Plan textured_plan(Source colors, Source normals, int parameter_width) {
  return {.colors = colors,
          .normals = normals,
          .layout = {.coloring = at_every_vertex(colors),
                     .normals = normals != Source::None,
                     .w = true,
                     .parameter_width = parameter_width},
          .one_by_one = colors == Source::Segment || normals == Source::Segment};
}

Plan plan_of_mode(const Primitive_Rules& primitive, Mode mode, const Set_Arrays& set, const KT_Misc_Data& misc) {
  const Source colors = color_source(primitive, mode, set, misc);
  switch (mode) {
    // Leaves the switch for the unlit plan at the end.
    case Mode::Unlit: break;
    case Mode::Faceted: return faceted_plan(primitive, colors);
    case Mode::Gouraud: return gouraud_plan(primitive, colors);
    case Mode::Phong: return phong_plan(primitive, colors);
    case Mode::Textured: return textured_plan(colors, normal_source(set, misc), set.parameter_width);
  }
  return unlit_plan(colors);
}

/// Whether all arrays that the plan reads stand in the order of the points.
bool reads_in_order(const Plan& plan, const Topology& topology) {
  // A list that the plan does not read may have any order. Segment normals need no test: a
  // textured plan with them is one by one, and a faceted plan shades with them.
  return topology.is_natural() && (plan.colors != Source::Vertex || topology.vertex_colors.is_implied()) &&
         (plan.colors != Source::Segment || topology.segment_colors.is_implied()) &&
         (plan.normals != Source::Vertex || topology.vertex_normals.is_implied()) &&
         (plan.layout.parameter_width == 0 || topology.parameters.is_implied());
}

}  // namespace

// Also makes Planned_Set generate segment normals, which culling needs.
bool requests_culling(const KT_Misc_Data& misc) {
  return misc.backface_culling || misc.advanced_options.has(KT_Advanced_Options::frontface_culling);
}

Mode choose_mode(const Primitive_Rules& primitive, const Set_Arrays& set, const KT_Rendition& rendition,
                 const KT_Material& material) {
  if (!material) {
    return Mode::Unlit;
  }
  // Texturing comes before the light test, so a textured set keeps this mode without lights.
  if (primitive.has_faces() && set.parameters && material.diffuse_texture()) {
    return Mode::Textured;
  }
  // Without lights normals do not count, and the run ends up Unlit.
  const Source normals = rendition.light_set() ? normal_source(set, rendition.misc()) : Source::None;
  if (normals == Source::Vertex) {
    return rendition.misc().lighting_interpolation == KT_Lighting_Interpolation::phong ? Mode::Phong : Mode::Gouraud;
  }
  return normals == Source::Segment ? Mode::Faceted : Mode::Unlit;
}

Plan make_plan(const Primitive_Rules& primitive, Mode mode, const Set_Arrays& set, const Topology& topology,
               const KT_Misc_Data& misc) {
  Plan plan = plan_of_mode(primitive, mode, set, misc);
  // Without segment normals nothing is culled. Primitives without faces cull only when their
  // elements go down alone.
  plan.culls = requests_culling(misc) && !set.segment_normals.empty() && (primitive.has_faces() || plan.one_by_one);
  // Must follow the line above, since a run that culls may not go down whole.
  plan.allows_whole_run = plan.allows_whole_run && !plan.one_by_one && !plan.culls && reads_in_order(plan, topology);
  return plan;
}

}  // namespace korvo::stage3d
