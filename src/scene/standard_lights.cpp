/*
 * Computes the colour a light sends to a point and the direction from the point to the light.
 * Ambient light has a zero direction, and distant light the same one everywhere. Point and spot
 * lights measure from position_b and weaken with distance, and a spot also weakens away from its
 * axis. unit_direction and penumbra_scale are set in the constructors, and illuminate does not
 * recompute them from the fields they came from.
 */
#include <cmath>

#include <korvo/math/arc_cosine.h>
#include <korvo/scene/standard_lights.h>

#include "scene/color_arithmetic.h"

// The colour operator is used in expressions, which misc-unused-using-decls does not see.
using korvo::operator*;  // NOLINT(misc-unused-using-decls)

namespace {

/// Cone angles closer than this, in radians, make a hard edge.
constexpr float narrowest_penumbra = 0.0001f;

// Without a point, the light is measured from the origin.
KT_Vector toward(const KT_Point& light, const KT_Point* point) {
  return light - (point ? *point : KT_Point{});
}

// At distance 2 the factor is 0.5 for linear and 0.25 for quadratic attenuation. Other modes and a
// distance of zero leave the divisor at 0 and give 1. Below distance 1 the factor exceeds 1.
float distance_factor(KT_Lighting_Attenuation attenuation, const KT_Vector& to_light) {
  float divisor = 0;
  if (attenuation == KT_Lighting_Attenuation::Linear) {
    divisor = to_light.length();
  } else if (attenuation == KT_Lighting_Attenuation::Quadratic) {
    divisor = dot(to_light, to_light);
  }
  return divisor > 0 ? 1 / divisor : 1.0f;
}

/// The share of a spot's light on a ray that makes an angle of the given cosine with its axis.
float cone_factor(const KT_Spot_Light_Data& spot, float cosine) {
  const float angle = KD_ACos(cosine);
  if (angle >= spot.outer_angle) return 0;

  float factor = 1;
  if (angle > spot.inner_angle) {
    // Falls from 1 at the inner angle to 0 at the outer. With angles 0.5 and 1.0 the scale is -2,
    // so an angle of 0.75 gives -0.25 * -2 = 0.5. A hard edge has scale 0 and gives 0 here.
    factor = (angle - spot.outer_angle) * spot.penumbra_scale;
    if (spot.falloff > 0 && spot.falloff != 1) factor = std::pow(factor, spot.falloff);
  }
  if (spot.concentration > 0) {
    // Past a right angle the cosine is negative, and its power would be NaN or take light away.
    factor = cosine > 0 ? factor * std::pow(cosine, spot.concentration) : 0.0f;
  }
  return factor;
}

}  // namespace

KT_Lighting_Info KT_Ambient_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                                   const KT_Parameter*) const {
  return {color, KT_Vector{}, nullptr};
}

KT_Distant_Light_Data::KT_Distant_Light_Data(const KT_Vector& direction)
    : direction_a(direction), direction_b(direction), unit_direction(normalized(direction)) {}

KT_Lighting_Info KT_Distant_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                                   const KT_Parameter*) const {
  return {color, unit_direction, nullptr};
}

KT_Point_Light_Data::KT_Point_Light_Data(const KT_Point& position)
    : position_a(position), position_b(position), position_c(position), position_d(position) {}

KT_Lighting_Info KT_Point_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point* point,
                                                 const KT_Parameter*) const {
  const KT_Vector to_light = toward(position_b, point);
  // The returned address points into this light, so the result must not be used after the light is
  // gone.
  return {color * distance_factor(attenuation_mode, to_light), normalized(to_light), &position_b};
}

KT_Spot_Light_Data::KT_Spot_Light_Data(const KT_Point& position, const KT_Vector& direction, float inner, float outer,
                                       float penumbra_falloff, float axis_concentration)
    : position_a(position),
      position_b(position),
      direction_a(direction),
      direction_b(direction),
      inner_angle(inner),
      outer_angle(outer),
      falloff(penumbra_falloff),
      concentration(axis_concentration),
      unit_direction(normalized(direction)),
      penumbra_scale(std::abs(inner - outer) < narrowest_penumbra ? 0.0f : 1 / (inner - outer)) {}

KT_Lighting_Info KT_Spot_Light_Data::illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point* point,
                                                const KT_Parameter*) const {
  const KT_Vector to_light = toward(position_b, point);
  const KT_Vector direction = normalized(to_light);
  // The spot's direction leads away from the light while this one leads to it; the minus sign
  // makes the cosine 1 on the axis.
  const float by_cone = cone_factor(*this, -dot(direction, unit_direction));
  const float by_distance = distance_factor(attenuation_mode, to_light);
  // The smaller factor counts, not the product: 0.5 by cone and 0.25 by distance give 0.25. Close
  // to the light, the cone factor of at most 1 also caps the distance factor.
  return {color * (by_distance > by_cone ? by_cone : by_distance), direction, &position_b};
}
