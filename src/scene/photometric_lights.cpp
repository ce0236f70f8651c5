/*
 * Sets up the photometric lights and answers what the distant, sun and near kinds send to a point.
 * Those three ignore every argument, so the answer is the same wherever the point lies.
 */
#include <korvo/scene/photometric_lights.h>

namespace {

constexpr KT_RGB white{1.0f, 1.0f, 1.0f};
constexpr std::int32_t spot_shadow_shape = 3;

}  // namespace

KT_Photometric_Distant_Light_Data::KT_Photometric_Distant_Light_Data(const KT_Vector& direction)
    : direction_a(direction), unit_direction(normalized(direction)) {}

KT_Lighting_Info KT_Photometric_Distant_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                                               const KT_Parameter*) const {
  return {photometric_color, unit_direction, nullptr};
}

KT_Photometric_Sun_Data::KT_Photometric_Sun_Data(const KT_Vector& direction)
    : direction_a(direction), unit_direction(normalized(direction)) {}

KT_Lighting_Info KT_Photometric_Sun_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                                     const KT_Parameter*) const {
  // White whatever the light's settings, unlike the distant light, which sends its
  // photometric_color.
  return {white, unit_direction, nullptr};
}

KT_Lighting_Info KT_Photometric_Near_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                                            const KT_Parameter*) const {
  // The result points into this object, so it must not be used after the light's data is gone.
  return {white, {0.0f, 0.0f, 1.0f}, &position};
}

KT_Photometric_Point_Light_Data::KT_Photometric_Point_Light_Data(const KT_Point& where) : Cloneable(where) {}

KT_Photometric_Spot_Light_Data::KT_Photometric_Spot_Light_Data(const KT_Point& where, const KT_Vector& direction,
                                                               float inner, float outer)
    : Cloneable(where), inner_angle(inner), outer_angle(outer) {
  // Both fields must change together, since nothing here derives one from the other later.
  direction_a = direction;
  unit_direction = normalized(direction);
}

KT_Photometric_Web_Light_Data::KT_Photometric_Web_Light_Data(const KT_Point& where, const KT_String& file,
                                                             const std::array<float, 4>& values)
    : Cloneable(where), web_file(file), web_values(values) {}

KT_Photometric_Spot_Light::KT_Photometric_Spot_Light(const KT_Point& position, const KT_Vector& direction,
                                                     float inner_angle, float outer_angle)
    : Handle_Kind(build(position, direction, inner_angle, outer_angle)) {
  // The test covers a build that gave no data. Spot data constructed directly does not get this
  // shape from its constructor.
  if (*this) make_writable()->shadow.shape = spot_shadow_shape;
}
