// The two uses of the triangle clipper, as the strips call them.
#pragma once

#include "core/scratch.h"
#include "stage2d/triangle_attributes.h"

namespace korvo {

/// Room for the attributes of a clipped triangle's vertices; on the stack up to eight parameter sets for each.
struct Clipped_Attributes {
  static constexpr std::size_t capacity = clipped_triangle_capacity;

  explicit Clipped_Attributes(const Triangle_Attributes& source)
      : parameters(source.parameters[0] ? saturating_size(capacity, std::max(source.width, 0)) : 0) {}

  KT_RGB32 colors[capacity];
  KT_Vector normals[capacity];
  float w[capacity];
  Scratch<KT_Parameter, capacity * 8> parameters;
};

/// `KD_Draw_Clipped_2D_Triangle` for three integer points, which far from the origin would not survive being floats.
void draw_clipped_triangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* points,
                           const Triangle_Attributes& attributes);

}  // namespace korvo
