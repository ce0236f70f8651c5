// A geometry set made ready for the walk: completed, read as runs, planned and checked.
#pragma once

#include <array>

#include <korvo/renderer/rendition.h>
#include <korvo/scene/complex_segment_set.h>

#include "stage3d/plan.h"

namespace korvo::stage3d {

class Planned_Set {
public:
  /// The derived data that the draw needs is built in the set, through the caller's handle, and stays there.
  Planned_Set(const Primitive_Rules& primitive, const KT_Point_Set& set, const KT_Rendition& rendition);
  Planned_Set(const Primitive_Rules& primitive, const KT_Segment_Set& set, const KT_Rendition& rendition);
  Planned_Set(const Primitive_Rules& primitive, const KT_Complex_Segment_Set& set, const KT_Rendition& rendition);

  /// False when an index that the plans read lies beyond its array. Nothing else may be asked then.
  bool is_sound() const { return sound_; }

  const Set_Arrays& arrays() const { return arrays_; }
  const Topology& topology() const { return topology_; }

  const Plan& plan(const Run& run) const { return plans_[static_cast<int>(modes_[run.number])]; }

  /// The run's own material, which may be empty. Null when the set has no materials.
  const KT_Material* material(const Run& run) const {
    return arrays_.materials.empty() ? nullptr : &arrays_.materials[topology_.materials[run.number]];
  }

private:
  using Mode_Set = std::array<bool, mode_count>;

  template <class Set>
  bool prepare(const Primitive_Rules& primitive, const Set& set, const KT_Rendition& rendition);

  template <class Data>
  void read(const Data& data);

  bool material_indices_fit() const;
  Mode_Set choose_modes(const Primitive_Rules& primitive, const KT_Rendition& rendition);
  bool indices_fit(const Run& run, bool reads_facing) const;

  Set_Arrays arrays_;
  Topology topology_;
  Point_Scratch<Mode> modes_;  ///< By run number.
  std::array<Plan, mode_count> plans_;
  bool sound_ = true;
};

}  // namespace korvo::stage3d
