// Every choice that is made once for a run: where its attributes come from, and how its elements are grouped.
#pragma once

#include <korvo/renderer/rendition.h>

#include "stage3d/primitive_rules.h"
#include "stage3d/set_arrays.h"
#include "stage3d/topology.h"

namespace korvo::stage3d {

enum class Mode : unsigned char { Unlit, Faceted, Gouraud, Phong, Textured };
inline constexpr int mode_count = 5;

/// The two modes that shade here take RGBA base colours. The others hand RGB32 colours down.
constexpr bool shades(Mode mode) {
  return mode == Mode::Faceted || mode == Mode::Gouraud;
}

enum class Source { None, Vertex, Segment };

/// The default plan draws bare points.
struct Plan {
  Source colors = Source::None;
  Source normals = Source::None;  ///< To shade with, or to hand down.
  Shading shading = Shading::None;
  Layout layout;
  bool one_by_one = false;  ///< Neighbouring elements differ at a shared vertex, so each goes down alone.
  bool culls = false;
  bool allows_whole_run = true;  ///< The set's own arrays can go down as they are, if no point is clipped or cut.

  bool caches_colors() const { return shading == Shading::Sliding_Cache || shading == Shading::Point_Cache; }
  bool shades_ahead() const { return shading == Shading::First_Use_Ahead || shading == Shading::Last_Use_Ahead; }
  bool reads_facing() const { return culls || caches_colors(); }
};

bool requests_culling(const KT_Misc_Data& misc);

/// The culling that a record requests, read once.
struct Culling {
  bool back_faces = false;
  bool front_faces = false;

  static Culling of(const KT_Misc_Data& misc) {
    return {misc.backface_culling != 0, misc.advanced_options.has(KT_Advanced_Options::frontface_culling)};
  }

  /// Whether it drops an element of this facing value.
  bool drops(float facing) const {
    constexpr float edge_on = 1e-6f;
    return (back_faces && !(facing < -edge_on)) || (front_faces && !(facing > edge_on));
  }
};

/// Whether culling, as the record requests it, drops an element of this facing value.
inline bool is_culled(const KT_Misc_Data& misc, float facing) {
  return Culling::of(misc).drops(facing);
}

/// The mode of a run that has this material. Without one it is unlit.
Mode choose_mode(const Primitive_Rules& primitive, const Set_Arrays& set, const KT_Rendition& rendition,
                 const KT_Material& material);

/// The set must hold its colours in the form that the mode takes.
Plan make_plan(const Primitive_Rules& primitive, Mode mode, const Set_Arrays& set, const Topology& topology,
               const KT_Misc_Data& misc);

}  // namespace korvo::stage3d
