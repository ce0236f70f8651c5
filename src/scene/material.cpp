/*
 * Lets shaders that work in float take double points, and supplies a default shader built once on
 * first use.
 */
#include <korvo/scene/material.h>

#include "scene/narrowed_point.h"

KT_RGBA KT_Shader_Data::shade_d(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point_D* point,
                                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                                const KT_Vector* view_vector) const {
  return korvo::with_narrowed_point(point, [&](const KT_Point* narrowed) {
    return shade(rendition, normal, narrowed, base_color, parameters, parameter_count, view_vector);
  });
}

const KT_Shader_Data& KT_Material::default_shader() {
  static const KT_Basic_Material_Data basic;
  return basic;
}

void KT_Basic_Material::set_specular(const KT_RGB& color) {
  // The null test must come first, as data() is read next. An equal colour never asks for writable
  // data.
  if (!*this || data()->specular != color) make_writable()->specular = color;
}
