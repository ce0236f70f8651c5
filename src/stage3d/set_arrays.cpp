/*
 * Fills the views through which a geometry set's attributes are read, without copying the arrays.
 * A complex set is read as a segment set first and then adds its materials.
 */
#include "stage3d/set_arrays.h"

#include <algorithm>

namespace korvo::stage3d {
namespace {

template <class T>
std::span<const T> view(const Geometry_Array<T>& array, int count) {
  // The smaller size wins: 10 elements with a count of 8 give 8, and with a count of 12 give 10. A
  // missing array gives an empty view.
  return {array.data(), array ? std::min(array.size(), element_count(count)) : 0};
}

}  // namespace

Set_Arrays::Set_Arrays(const KT_Segment_Set_Data& set)
    : point_set(&set),
      vertex_rgba(view(set.vertex_colors, set.vertex_color_count)),
      vertex_rgb32(view(set.vertex_colors_32, set.vertex_color_count)),
      vertex_normals(view(set.vertex_normals, set.vertex_normal_count)),
      parameters(set.vertex_parameters),
      parameter_tuples(element_count(set.vertex_parameter_count)),
      parameter_width(set.parameter_width),
      segment_rgba(view(set.segment_colors, set.segment_color_count)),
      segment_rgb32(view(set.segment_colors_32, set.segment_color_count)),
      segment_normals(view(set.segment_normals, set.segment_normal_count)) {}

Set_Arrays::Set_Arrays(const KT_Complex_Segment_Set_Data& set)
    : Set_Arrays(static_cast<const KT_Segment_Set_Data&>(set)) {
  materials = view(set.materials, set.material_count);
}

}  // namespace korvo::stage3d
