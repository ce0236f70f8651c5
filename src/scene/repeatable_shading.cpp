/*
 * Decides whether the colours of a material can be reused, and computes colours of the basic
 * material with as much as possible worked out beforehand. The constructor of Basic_Shading asks
 * ambient and distant lights once and keeps their answers. If no other light takes part, it also
 * prepares the terms for the front colour; otherwise it sets reads_points_. shade_by_lights then
 * uses the kept answers and asks the remaining lights for each point.
 */
#include <typeinfo>

#include <korvo/scene/light.h>
#include <korvo/scene/phong_materials.h>
#include <korvo/scene/standard_lights.h>

#include "scene/phong.h"
#include "scene/shading_state.h"

namespace korvo {
namespace {

// These lights read nothing but their own data and the point, and change nothing.
bool is_standard_light(const KT_Filter_Data& light) {
  // The match is on the exact dynamic type, so a class derived from a standard light, which may
  // override illuminate, does not pass.
  const std::type_info& type = typeid(light);
  return type == typeid(KT_Ambient_Light_Data) || type == typeid(KT_Distant_Light_Data) ||
         type == typeid(KT_Point_Light_Data) || type == typeid(KT_Spot_Light_Data);
}

}  // namespace

bool shades_repeatably(const KT_Shader_Data& material, const KT_Rendition& rendition) {
  // A class derived from the basic material may shade in its own way.
  if (typeid(material) != typeid(KT_Basic_Material_Data)) return false;
  const KT_Light_Set_Data* lights = lights_of(rendition);
  if (!lights) return true;
  for (const KT_Filter& light : lights->lights) {
    if (!light) break;  // Shading stops at the first empty entry.
    if (!is_standard_light(*light.data())) return false;
  }
  return true;
}

// Keeps pointers to the rendition and its light set beside copied colours and directions, so it
// must not outlive them and does not follow later changes.
Basic_Shading::Basic_Shading(const KT_Basic_Material_Data& material, const KT_Rendition& rendition)
    : rendition_(&rendition),
      lights_(lights_of(rendition)),
      front_color_(front_color(rendition)),
      to_eye_(toward_eye(rendition)),
      specular_(material.specular),
      exponent_(material.exponent),
      fifth_power_(material.exponent == Fifth_Power::exponent) {
  if (!lights_) return;
  std::size_t index = 0;
  bool all_fixed = true;
  for (const KT_Filter& light : lights_->lights) {
    if (!light) break;
    // The empty entry is tested first, so exactly most_fixed lights still fit; one more ends the
    // caching before fixed_ is overrun.
    if (index == most_fixed) {
      all_fixed = false;
      break;
    }
    // These two read none of their arguments.
    const KT_Filter_Data& data = *light.data();
    const std::type_info& type = typeid(data);
    if (type == typeid(KT_Ambient_Light_Data) || type == typeid(KT_Distant_Light_Data)) {
      fixed_[index] = light->illuminate(rendition_, nullptr, nullptr, nullptr);
      is_fixed_[index] = true;
    } else {
      all_fixed = false;
    }
    // Lights that are not fixed count too, so that a place in fixed_ is also the light's place in
    // the set.
    ++index;
  }
  if (!all_fixed) {
    reads_points_ = true;
    return;
  }

  // Every term of the sum for the front colour then starts from a product that is known now.
  const KT_RGB base = front_color_.rgb();
  for (std::size_t i = 0; i < index; ++i) {
    const KT_Lighting_Info& light = fixed_[i];
    const KT_RGB by_base = light.color * base, by_specular = light.color * specular_;
    // A zero direction is what the ambient light returns, and it is the only sign of one here.
    front_terms_[i] = {.direction = light.direction,
                       .by_base = {by_base.red, by_base.green, by_base.blue, 0},
                       .by_specular = {by_specular.red, by_specular.green, by_specular.blue, 0},
                       .is_ambient = light.direction == KT_Vector{}};
  }
  front_terms_count_ = index;
}

KT_RGB32 Basic_Shading::shade_by_lights(const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base_color,
                                        const KT_Vector* view_vector) const {
  const KT_RGBA base = base_color ? *base_color : front_color_;
  if (!normal || !lights_) return kernels::color_bytes(base);

  // The side that is seen gets lit. A normal at a right angle to the view is turned as well,
  // because its dot product is not above 0.
  const KT_Vector seen = turns_normal(*normal, view_vector, to_eye_) ? -*normal : *normal;
  const auto illuminate = [&](std::size_t index, const KT_Filter_Data& light) {
    return index < fixed_.size() && is_fixed_[index] ? fixed_[index]
                                                     : light.illuminate(rendition_, &seen, point, nullptr);
  };
  const Surface surface{.emission = {}, .ambient = base.rgb(), .diffuse = base.rgb(), .specular = specular_};
  // The exponent is chosen once, outside the sum over the lights, by passing a different type to
  // phong.
  const KT_RGB lit = fifth_power_ ? phong(*lights_, seen, to_eye_, surface, Fifth_Power{}, illuminate)
                                  : phong(*lights_, seen, to_eye_, surface, Power{exponent_}, illuminate);
  return kernels::color_bytes(saturated(lit, base.alpha));
}

}  // namespace korvo
