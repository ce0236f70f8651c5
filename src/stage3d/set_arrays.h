// The attribute arrays of any geometry set, with their sizes.
#pragma once

#include <cstddef>
#include <span>

#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/material.h>

namespace korvo::stage3d {

/// A view of a set's data, good until the set is next completed. What the set lacks is empty.
struct Set_Arrays {
  explicit Set_Arrays(const KT_Point_Set_Data& set) : point_set(&set) {}
  explicit Set_Arrays(const KT_Segment_Set_Data& set);
  explicit Set_Arrays(const KT_Complex_Segment_Set_Data& set);

  const KT_Point_Set_Data* point_set;

  std::span<const KT_RGBA> vertex_rgba;
  std::span<const KT_RGB32> vertex_rgb32;
  std::span<const KT_Vector> vertex_normals;

  const KT_Parameter* parameters = nullptr;
  std::size_t parameter_tuples = 0;
  int parameter_width = 0;

  std::span<const KT_RGBA> segment_rgba;
  std::span<const KT_RGB32> segment_rgb32;
  std::span<const KT_Vector> segment_normals;

  std::span<const KT_Material> materials;
};

}  // namespace korvo::stage3d
