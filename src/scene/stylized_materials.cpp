#include <algorithm>
#include <cmath>

#include <korvo/scene/stylized_materials.h>

#include "scene/color_arithmetic.h"
#include "scene/shading_state.h"

using korvo::at_most_one;
using korvo::mix;
// The colour operators are used in expressions, which misc-unused-using-decls does not see.
using korvo::operator*;  // NOLINT(misc-unused-using-decls)
using korvo::operator+;  // NOLINT(misc-unused-using-decls)

namespace {

constexpr float exponent_per_shininess = 4.0f;
constexpr float largest_exponent = 128.0f;

/// A tone for each corner of the colour cube, indexed by red, green and blue.
using Corner_Tones = KT_RGB[2][2][2];

constexpr Corner_Tones cool_tones = {
    {{{0.2f, 0.2f, 0.3f}, {0.1f, 0.5f, 0.15f}}, {{0.1f, 0.1f, 0.7f}, {0.1f, 0.1f, 0.75f}}},
    {{{0.0f, 0.0f, 0.7f}, {0.1f, 0.15f, 0.7f}}, {{0.1f, 0.1f, 0.75f}, {0.0f, 0.0f, 0.6f}}},
};

constexpr Corner_Tones warm_tones = {
    {{{0.55f, 0.55f, 0.55f}, {0.35f, 0.4f, 0.1f}}, {{0.45f, 0.45f, 0.2f}, {0.5f, 0.5f, 0.0f}}},
    {{{0.45f, 0.45f, 0.25f}, {0.35f, 0.3f, 0.1f}}, {{0.5f, 0.5f, 0.2f}, {0.6f, 0.6f, 0.2f}}},
};

KT_RGB interpolate(const Corner_Tones& tones, const KT_RGB& color) {
  const auto along_red = [&](int green, int blue) {
    return mix(tones[0][green][blue], tones[1][green][blue], color.red);
  };
  const auto along_blue = [&](int green) { return mix(along_red(green, 0), along_red(green, 1), color.blue); };
  return mix(along_blue(0), along_blue(1), color.green);
}

/// The normal of the side that is seen, in view space but with z toward the eye.
KT_Vector normal_toward_eye(const KT_Rendition& rendition, const KT_Vector& normal) {
  KT_Vector seen = korvo::normal_in_view(rendition, normal);
  if (seen.z > 0) seen = -seen;
  seen.z = -seen.z;
  return seen;
}

/// The cosine between the reflection of the light and the direction to the eye; 0 when it is negative.
float reflection_toward_eye(const KT_Vector& unit_normal, const KT_Vector& to_light, bool mirrored) {
  const KT_Vector reflected = normalized(-to_light - unit_normal * (2 * dot(-to_light, unit_normal)));
  return std::max(mirrored ? -reflected.z : reflected.z, 0.0f);
}

}  // namespace

KT_RGB KT_Gooch_Material_Data::cool_color(const KT_RGB& color) {
  return interpolate(cool_tones, color);
}

KT_RGB KT_Gooch_Material_Data::warm_color(const KT_RGB& color) {
  return interpolate(warm_tones, color);
}

KT_RGBA KT_Gooch_Material_Data::shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point*,
                                      const KT_RGBA* base_color, const KT_Parameter*, int, const KT_Vector*) const {
  const KT_RGBA base = base_color ? *base_color : KT_RGBA(diffuse, alpha);
  if (!normal) return korvo::saturated(base.rgb(), base.alpha);

  const KT_Vector seen = normal_toward_eye(*rendition, *normal);
  const float warmth = (dot(seen, light_direction) + 1) * 0.5f;
  const KT_RGB cool = (base_color ? cool_color(base.rgb()) : cool_tone) + base.rgb() * cool_factor;
  const KT_RGB warm = (base_color ? warm_color(base.rgb()) : warm_tone) + base.rgb() * warm_factor;
  const KT_RGB tone = mix(at_most_one(cool), at_most_one(warm), warmth);

  const float alignment = reflection_toward_eye(normalized(seen), light_direction, korvo::is_mirrored(*rendition));
  const float highlight = std::pow(alignment, std::min(exponent_per_shininess * shininess, largest_exponent));
  return KT_RGBA(at_most_one(tone + specular * highlight), korvo::saturated(base.alpha));
}

KT_RGBA KT_Driver_Shader_Data::shade(const KT_Rendition*, const KT_Vector*, const KT_Point*, const KT_RGBA*,
                                     const KT_Parameter*, int, const KT_Vector*) const {
  return {0.5f, 0.5f, 0.5f, 1.0f};
}
