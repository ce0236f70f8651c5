#include <typeinfo>

#include <korvo/scene/light.h>
#include <korvo/scene/phong_materials.h>
#include <korvo/scene/standard_lights.h>

#include "scene/shading_state.h"

namespace korvo {
namespace {

// These lights read nothing but their own data and the point, and change nothing.
bool is_standard_light(const KT_Filter_Data& light) {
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

}  // namespace korvo
