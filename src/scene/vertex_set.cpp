/*
 * Stores the colors, normals, parameters and connectivity of a vertex set, and generates
 * connectivity for points taken in their natural order. The last index of a run is marked by its
 * complement, so a negative entry is both an index and an end. Given and generated lists alike go
 * through replace_connectivity(), and every setter here ends by invalidating the cached data.
 */
#include <limits>
#include <numeric>
#include <utility>

#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/vertex_set.h>

#include "scene/color_forms.h"

using korvo::element_count;
using Index_List = korvo::Geometry_Array<int>;

namespace {

/// The length of `list` up to and including its end mark.
int measure(const int* list, bool multiple_runs) {
  // Several runs end at two negative entries in a row, so the search starts at 1, where an entry
  // before it exists. For {0, ~1, 2, ~3, ~0} it stops at entry 4 and the length is 5. A single run
  // ends at its first negative entry.
  int last = multiple_runs ? 1 : 0;
  while (list[last] >= 0 || (multiple_runs && list[last - 1] >= 0)) {
    ++last;
  }
  return last + 1;
}

// A count of 4 gives 0, 1, 2, ~3. The count must be at least 1, which natural_list() sees to.
Index_List natural_run(int count) {
  Index_List list(nullptr, element_count(count), true);
  int* const entries = list.writable_data();
  std::iota(entries, entries + count, 0);
  entries[count - 1] = ~(count - 1);
  return list;
}

/// Too few points for one segment: the last one is repeated to make a degenerate segment.
Index_List degenerate_strip(int count, int width) {
  const int last = count - 1;
  const int line[] = {0, ~0, ~0};
  // With one point this is {0, 0, ~0, ~0}, with two {0, 1, ~1, ~0}.
  const int triangle[] = {0, last, ~last, ~0};
  return width == 1 ? Index_List(line, std::size(line), true) : Index_List(triangle, std::size(triangle), true);
}

// Needs count > width >= 1, or the last index written would be negative before its complement.
// Five points at width 2 give 0, 1, 2, 0, 3, 1, ~4, ~2: eight entries, which is 2 * 5 - 2.
Index_List natural_strip(int count, int width) {
  const std::size_t length = 2 * element_count(count) - element_count(width);
  // The set keeps its index count as an int, so a longer list is given up for an empty one.
  if (length > element_count(std::numeric_limits<int>::max())) {
    return {};
  }
  Index_List list(nullptr, length, true);
  int* entry = list.writable_data();
  std::iota(entry, entry + width, 0);
  entry += width;
  for (int point = width; point < count - 1; ++point) {
    *entry++ = point;
    *entry++ = point - width;
  }
  *entry++ = ~(count - 1);
  *entry = ~(count - 1 - width);
  return list;
}

Index_List natural_list(int count, int width) {
  if (count < 1) {
    return {};
  }
  if (width < 1) {
    return natural_run(count);
  }
  if (count > width) {
    return natural_strip(count, width);
  }
  return width <= 2 ? degenerate_strip(count, width) : Index_List();
}

}  // namespace

// Connectivity that was generated is not carried over: the copy gets the flag with an empty list
// and a count of 0.
KT_Vertex_Set_Data::KT_Vertex_Set_Data(const KT_Vertex_Set_Data& other)
    : Cloneable(other),
      vertex_colors(korvo::copy_of_sole_form(other.vertex_colors, other.vertex_colors_32)),
      vertex_colors_32(other.vertex_colors_32),
      vertex_normals(other.vertex_normals),
      vertex_parameters(other.vertex_parameters),
      parameter_width(other.parameter_width),
      indices(other.natural ? Index_List() : other.indices),
      index_count(other.natural ? 0 : other.index_count),
      natural(other.natural),
      vertex_color_count(other.vertex_color_count),
      vertex_normal_count(other.vertex_normal_count),
      vertex_parameter_count(other.vertex_parameter_count) {}

void KT_Vertex_Set_Data::set_vertex_colors(const KT_RGBA* colors, bool copy) {
  vertex_colors.assign_uncounted(colors, element_count(count), copy);
  // The other color form still describes the earlier colors, so it is retired together with the
  // change.
  korvo::retire_color_form(vertex_colors_32, count);
  vertex_color_count = count;
  invalidate_cached_data();
}

void KT_Vertex_Set_Data::set_vertex_colors(const KT_RGB32* colors, bool copy) {
  vertex_colors_32.assign_uncounted(colors, element_count(count), copy);
  korvo::retire_color_form(vertex_colors, count);
  vertex_color_count = count;
  invalidate_cached_data();
}

void KT_Vertex_Set_Data::set_vertex_normals(const KT_Vector* normals, bool copy) {
  vertex_normals.assign_uncounted(normals, element_count(count), copy);
  vertex_normal_count = count;
  drop_generated_normals();
  invalidate_cached_data();
}

void KT_Vertex_Set_Data::set_vertex_parameters(const KT_Parameter* parameters, int width, bool copy) {
  vertex_parameters.assign_uncounted(parameters, element_count(count) * element_count(width), copy);
  vertex_parameter_count = count;
  parameter_width = width;
  invalidate_cached_data();
}

void KT_Vertex_Set_Data::validate_vertex_rgb32(int color_count) {
  korvo::validate_color_form(vertex_colors_32, vertex_colors, color_count);
}

void KT_Vertex_Set_Data::validate_vertex_rgba(int color_count) {
  korvo::validate_color_form(vertex_colors, vertex_colors_32, color_count);
}

void KT_Vertex_Set_Data::set_connectivity(int length, const int* list, bool multiple_runs, bool copy) {
  if (length == 0 && list) {
    length = measure(list, multiple_runs);
  }
  // A list that lies in the present indices is copied even when the caller asks for no copy, since
  // replacing the indices may release its memory.
  const bool own = (copy && length > 0) || indices.holds(list);
  replace_connectivity(Index_List(list, element_count(length), own), length, false);
}

void KT_Vertex_Set_Data::set_natural_connectivity(int strip_width) {
  Index_List list = natural_list(count, strip_width);
  // Read before the call, because the parameter that takes over the list may be initialized before
  // the length is evaluated.
  const auto length = static_cast<int>(list.size());
  replace_connectivity(std::move(list), length, true);
}

void KT_Vertex_Set_Data::replace_connectivity(Index_List list, int length, bool is_natural) {
  drop_generated_normals();
  // Called while the old indices and count are still in place, with the length of the list to
  // come.
  if (auto* complex = dynamic_cast<KT_Complex_Segment_Set_Data*>(this)) complex->prepare_for_connectivity(length);
  indices = std::move(list);
  index_count = length;
  natural = is_natural;
  invalidate_cached_data();
}
