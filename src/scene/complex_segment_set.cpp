/*
 * Keeps a segment set whose vertices are joined in runs through an index list, with further lists
 * that pick colours, normals and parameters by position in that list. Both ways to set
 * connectivity end in `replace_runs`, which replaces the index list and the run lengths together.
 * The attribute setters store their array and invalidate the cached data. `compute_run_normals`
 * fills in natural connectivity and segment normal indices where they are absent, then walks the
 * runs to collect normals.
 */
#include <limits>
#include <numeric>
#include <span>
#include <utility>

#include <korvo/scene/complex_segment_set.h>

#include "scene/color_forms.h"
#include "scene/segment_normals.h"

using korvo::element_count;
using Index_List = korvo::Geometry_Array<int>;

namespace {

/// 0, 1, 2 and so on.
Index_List identity_list(std::size_t length) {
  Index_List list(nullptr, length, true);
  std::iota(list.writable_data(), list.writable_data() + length, 0);
  return list;
}

/// Visits the segments of the runs, as far as the index list reaches.
template <class Visit>
void for_each_run_segment(const KT_Complex_Segment_Set_Data& set, int strip_width, Visit visit) {
  const int* const normal_indices = set.vertex_normal_indices ? set.vertex_normal_indices : set.indices;
  korvo::Segment segment;
  int position = 0;
  for (const int length : std::span(set.run_lengths.data(), set.run_lengths.size())) {
    for (int in_run = 0; in_run < length && position < set.index_count; ++in_run, ++position) {
      segment.advance({set.indices[position], normal_indices[position]});
      // The first `strip_width` positions of a run only load vertices, which keeps segments from
      // joining two runs: a run of 4 gives 3 visits at width 1 and 2 at width 2.
      if (in_run >= strip_width) {
        segment.slot = set.segment_normal_indices[position];
        visit(segment);
      }
    }
  }
}

}  // namespace

KT_Complex_Segment_Set_Data::KT_Complex_Segment_Set_Data(const KT_Complex_Segment_Set_Data& other)
    : Cloneable(other),
      run_count(other.run_count),
      longest_run(other.longest_run),
      material_count(other.material_count),
      run_lengths(other.run_lengths),
      vertex_color_indices(other.vertex_color_indices),
      vertex_normal_indices(other.vertex_normal_indices),
      vertex_parameter_indices(other.vertex_parameter_indices),
      segment_color_indices(other.segment_color_indices),
      segment_normal_indices(other.segment_normal_indices),
      materials(other.materials),
      material_indices(other.material_indices),
      normal_indices_generated_(other.normal_indices_generated_) {
  if (natural) {
    indices = other.indices;
    index_count = other.index_count;
  }
}

void KT_Complex_Segment_Set_Data::set_vertex_colors(int color_count, const KT_RGBA* colors, bool copy) {
  vertex_colors.assign_counted(colors, element_count(color_count), copy);
  // Eight borrowed RGB32 colours outlast the setting of eight RGBA ones, so both forms can be
  // present; setting nine drops them.
  korvo::retire_color_form(vertex_colors_32, color_count);
  vertex_color_count = color_count;
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_vertex_colors(int color_count, const KT_RGB32* colors, bool copy) {
  vertex_colors_32.assign_counted(colors, element_count(color_count), copy);
  korvo::retire_color_form(vertex_colors, color_count);
  vertex_color_count = color_count;
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_vertex_normals(int normal_count, const KT_Vector* normals, bool copy) {
  vertex_normals.assign_counted(normals, element_count(normal_count), copy);
  vertex_normal_count = normal_count;
  drop_generated_normals();
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_vertex_parameters(int tuple_count, const KT_Parameter* parameters, int width,
                                                        bool copy) {
  vertex_parameters.assign_counted(parameters, element_count(tuple_count) * element_count(width), copy);
  vertex_parameter_count = tuple_count;
  parameter_width = width;
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_materials(int handle_count, const KT_Material* handles, bool copy) {
  materials.assign_materials(handles, element_count(handle_count), copy);
  material_count = handle_count;
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_indices(int runs, const int* lengths, const int* list, bool copy) {
  const std::span given_lengths(lengths, lengths ? element_count(runs) : 0);
  // Summed in 64 bits, so that a total too large for an int is noticed. Such a total leaves the
  // set without runs, as null lengths do.
  const std::int64_t sum = std::accumulate(given_lengths.begin(), given_lengths.end(), std::int64_t{0});
  if (given_lengths.empty() || !std::in_range<int>(sum)) {
    replace_runs({}, {}, 0, false);
    return;
  }
  const auto positions = static_cast<int>(sum);
  // A null list with positions asks for storage of the set's own. Arrays that the set already
  // holds are copied even when `copy` is false, since `replace_runs` gives up the old ones.
  const bool own = (positions > 0 && (copy || !list)) || indices.holds(list) || run_lengths.holds(lengths);
  // Runs without positions need no list, but their lengths are still read: `copy` must be honoured for those.
  replace_runs(Index_List(lengths, given_lengths.size(), own || copy), Index_List(list, element_count(positions), own),
               positions, false);
}

void KT_Complex_Segment_Set_Data::set_natural_connectivity() {
  // The length is copied, because a borrowed pointer to `count` would alter the run whenever
  // `count` changes.
  replace_runs(Index_List(&count, 1, true), identity_list(element_count(count)), count, true);
}

void KT_Complex_Segment_Set_Data::replace_runs(Index_List lengths, Index_List list, int positions, bool is_natural) {
  if (lengths) {
    // Materials are chosen per run, so their list follows the number of runs, not of positions.
    material_indices.fit(lengths.size());
  }
  replace_connectivity(std::move(list), positions, is_natural);
  run_lengths = std::move(lengths);
  run_count = static_cast<int>(run_lengths.size());
  // Reads `run_count`, which must be set first. Starting at 0 gives a set without runs a longest
  // run of 0.
  longest_run = std::accumulate(run_lengths.data(), run_lengths.data() + run_count, 0,
                                [](int longest, int length) { return std::max(longest, length); });
}

void KT_Complex_Segment_Set_Data::prepare_for_connectivity(int length) {
  // A generated list matches only the old positions, so it goes before the loop below could fit
  // it. Lists that were set by a caller are fitted to the new length, and a length of 0 leaves
  // them as they are.
  if (std::exchange(normal_indices_generated_, false)) {
    segment_normal_indices.reset();
  }
  if (length > 0) {
    for (Index_List* list : {&vertex_color_indices, &vertex_normal_indices, &vertex_parameter_indices,
                             &segment_color_indices, &segment_normal_indices}) {
      list->fit(element_count(length));
    }
  }
}

// Callers pass no length: a list given here must have `position_count()` entries as the
// connectivity stands at the call.
void KT_Complex_Segment_Set_Data::set_position_list(Index_List& target, const int* list, bool copy) {
  target.assign_uncounted(list, position_count(), copy);
  invalidate_cached_data();
}

void KT_Complex_Segment_Set_Data::set_vertex_color_indices(const int* list, bool copy) {
  set_position_list(vertex_color_indices, list, copy);
}

void KT_Complex_Segment_Set_Data::set_vertex_normal_indices(const int* list, bool copy) {
  set_position_list(vertex_normal_indices, list, copy);
  drop_generated_normals();
}

void KT_Complex_Segment_Set_Data::set_vertex_parameter_indices(const int* list, bool copy) {
  set_position_list(vertex_parameter_indices, list, copy);
}

void KT_Complex_Segment_Set_Data::set_segment_color_indices(const int* list, bool copy) {
  set_position_list(segment_color_indices, list, copy);
}

void KT_Complex_Segment_Set_Data::set_segment_normal_indices(const int* list, bool copy) {
  set_position_list(segment_normal_indices, list, copy);
  // The list is now the caller's, so `prepare_for_connectivity` has to fit it and not discard it.
  normal_indices_generated_ = false;
  drop_generated_normals();
}

void KT_Complex_Segment_Set_Data::set_material_indices(const int* list, bool copy) {
  // One entry per run; without an index list the set counts as a single run.
  material_indices.assign_uncounted(list, element_count(indices ? run_count : 1), copy);
  invalidate_cached_data();
}

// Gives position n the slot n. Normals are dropped only if the list was not already a generated
// one, so a repeated call leaves them alone.
const int* KT_Complex_Segment_Set_Data::generate_segment_normal_indices() {
  segment_normal_indices = identity_list(position_count());
  if (!std::exchange(normal_indices_generated_, true)) {
    drop_generated_normals();
  }
  return segment_normal_indices;
}

korvo::Geometry_Array<KT_Vector> KT_Complex_Segment_Set_Data::compute_run_normals(int strip_width) {
  // Connectivity comes first, because the generated list takes its length from the positions. The
  // walk over the runs reads both lists without checking that they exist.
  if (!indices) {
    set_natural_connectivity();
  }
  if (!segment_normal_indices) {
    generate_segment_normal_indices();
  }
  return korvo::collect_segment_normals(*this, strip_width, index_count,
                                        [&](auto visit) { for_each_run_segment(*this, strip_width, visit); });
}
