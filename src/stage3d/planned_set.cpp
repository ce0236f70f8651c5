#include "stage3d/planned_set.h"

#include <algorithm>

namespace korvo::stage3d {
namespace {

void complete_connectivity(const KT_Segment_Set& set, int head) {
  if (!set->indices) {
    set.set_natural_connectivity(head);
  }
}

void complete_connectivity(const KT_Complex_Segment_Set& set, int /*head*/) {
  if (!set->indices) {
    set.set_natural_connectivity();
  }
  if (!set->segment_normal_indices) {
    set.generate_segment_normal_indices();
  }
}

/// False when the set should yield segment normals and does not: it has no segment, or a wild segment index.
template <class Set>
bool complete_segment_normals(const Set& set, int head, const KT_Rendition& rendition) {
  const bool wanted = requests_culling(rendition.misc()) || rendition.light_set();
  const bool to_generate = wanted && !set->segment_normals && set->vertex_normals;
  return !to_generate || set.generate_segment_normals(head) != nullptr;
}

/// Segment colours are converted only for a set without vertex colours, even where those are to be ignored.
template <class Set>
void complete_colors(const Set& set, Mode mode) {
  if (shades(mode)) {
    set.validate_vertex_rgba();
    if (!set->vertex_colors) {
      set.validate_segment_rgba();
    }
  } else {
    set.validate_vertex_rgb32();
    if (!set->vertex_colors_32) {
      set.validate_segment_rgb32();
    }
  }
}

}  // namespace

Planned_Set::Planned_Set(const Primitive_Rules& primitive, const KT_Point_Set& set, const KT_Rendition& /*rendition*/)
    : arrays_(*set.data()), topology_(primitive.head, set->count) {
  modes_.push_back(Mode::Unlit);
}

Planned_Set::Planned_Set(const Primitive_Rules& primitive, const KT_Segment_Set& set, const KT_Rendition& rendition)
    : arrays_(*set.data()), topology_(primitive.head, 0) {
  sound_ = prepare(primitive, set, rendition);
}

Planned_Set::Planned_Set(const Primitive_Rules& primitive, const KT_Complex_Segment_Set& set,
                         const KT_Rendition& rendition)
    : arrays_(*set.data()), topology_(primitive.head, 0) {
  sound_ = prepare(primitive, set, rendition);
}

template <class Set>
bool Planned_Set::prepare(const Primitive_Rules& primitive, const Set& set, const KT_Rendition& rendition) {
  complete_connectivity(set, primitive.head);
  if (!complete_segment_normals(set, primitive.head, rendition)) {
    return false;
  }
  read(*set.data());
  if (!material_indices_fit()) {
    return false;
  }

  const Mode_Set in_use = choose_modes(primitive, rendition);
  if (in_use[static_cast<int>(Mode::Textured)] && arrays_.parameter_width < 1) {
    return false;
  }
  for (int mode = 0; mode < mode_count; ++mode) {
    if (in_use[mode]) {
      complete_colors(set, static_cast<Mode>(mode));
    }
  }
  read(*set.data());

  bool reads_facing = false;
  for (int mode = 0; mode < mode_count; ++mode) {
    if (in_use[mode]) {
      plans_[mode] = make_plan(primitive, static_cast<Mode>(mode), arrays_, topology_, rendition.misc());
      reads_facing = reads_facing || plans_[mode].reads_facing();
    }
  }
  const std::span<const Run> runs = topology_.runs();
  // Where all runs have one plan, a check of every position from the first run to the last covers theirs at once.
  if (!runs.empty() && std::count(in_use.begin(), in_use.end(), true) == 1 &&
      indices_fit({runs.front().begin, runs.back().end, runs.front().number}, reads_facing)) {
    return true;
  }
  return std::all_of(runs.begin(), runs.end(), [&](const Run& run) { return indices_fit(run, reads_facing); });
}

/// Completing a shared set moves its handle to a clone, so nothing that was read before may be kept.
template <class Data>
void Planned_Set::read(const Data& data) {
  if (topology_.runs().empty() || arrays_.point_set != &data) {
    topology_.read(data);
  }
  arrays_ = Set_Arrays(data);
}

bool Planned_Set::material_indices_fit() const {
  const std::span<const Run> runs = topology_.runs();
  return arrays_.materials.empty() || std::all_of(runs.begin(), runs.end(), [this](const Run& run) {
           return topology_.materials.fits(run.number, run.number + 1, arrays_.materials.size());
         });
}

Planned_Set::Mode_Set Planned_Set::choose_modes(const Primitive_Rules& primitive, const KT_Rendition& rendition) {
  Mode_Set in_use{};
  const std::span<const Run> runs = topology_.runs();
  if (arrays_.materials.empty() && !runs.empty()) {
    // Every run takes the rendition's material.
    const Mode mode = choose_mode(primitive, arrays_, rendition, rendition.front_material());
    std::fill_n(modes_.reset(static_cast<std::size_t>(runs.back().number) + 1), runs.back().number + 1, mode);
    in_use[static_cast<int>(mode)] = true;
    return in_use;
  }
  const KT_Material* previous = nullptr;
  Mode mode = Mode::Unlit;
  for (const Run& run : runs) {
    const KT_Material* own = material(run);
    if (const KT_Material* current = own ? own : &rendition.front_material(); current != previous) {
      mode = choose_mode(primitive, arrays_, rendition, *current);
      previous = current;
    }
    modes_.resize(run.number + 1)[run.number] = mode;
    in_use[static_cast<int>(mode)] = true;
  }
  return in_use;
}

/// Facing values are computed for all runs at once, so one run that reads them makes all read their segment normals.
bool Planned_Set::indices_fit(const Run& run, bool reads_facing) const {
  const Plan& chosen = plan(run);
  const bool shaded = chosen.shading != Shading::None;
  const auto vertices_fit = [&](const Index_List& list, std::size_t size) {
    return list.fits(run.begin, run.end, size);
  };
  const auto segments_fit = [&](const Index_List& list, std::size_t size) {
    return list.fits(run.begin + topology_.head(), run.end, size);
  };

  if (!vertices_fit(topology_.points, arrays_.point_set->count)) {
    return false;
  }
  if (chosen.colors == Source::Vertex &&
      !vertices_fit(topology_.vertex_colors, shaded ? arrays_.vertex_rgba.size() : arrays_.vertex_rgb32.size())) {
    return false;
  }
  if (chosen.colors == Source::Segment &&
      !segments_fit(topology_.segment_colors, shaded ? arrays_.segment_rgba.size() : arrays_.segment_rgb32.size())) {
    return false;
  }
  // Vertex normals are mostly read through the connectivity, by point, and then cover all points.
  const bool normals_by_point = topology_.vertex_normals == topology_.points &&
                                arrays_.vertex_normals.size() >= static_cast<std::size_t>(arrays_.point_set->count);
  if (chosen.normals == Source::Vertex && !normals_by_point &&
      !vertices_fit(topology_.vertex_normals, arrays_.vertex_normals.size())) {
    return false;
  }
  if ((chosen.normals == Source::Segment || shaded || reads_facing) &&
      !segments_fit(topology_.segment_normals, arrays_.segment_normals.size())) {
    return false;
  }
  return chosen.layout.parameter_width == 0 || vertices_fit(topology_.parameters, arrays_.parameter_tuples);
}

}  // namespace korvo::stage3d
