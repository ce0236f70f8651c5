#pragma once

/// @file
/// The Phong sum that the lit materials share, and the basic material's colours with what stays fixed for a draw read
/// once.

#include <array>
#include <cmath>
#include <cstddef>

#include <korvo/scene/light.h>
#include <korvo/scene/phong_materials.h>

#include "math/transform_kernels.h"
#include "scene/color_arithmetic.h"
#include "scene/shading_state.h"

namespace korvo {

/// A reflection that meets the eye at a smaller cosine gives no highlight.
inline constexpr float faintest_highlight = 1e-6f;

/// How a surface answers light.
struct Surface {
  KT_RGB emission;
  KT_RGB ambient;
  KT_RGB diffuse;
  KT_RGB specular;
};

/// Highlight curves: each takes the cosine between the reflected ray and the direction to the eye.
struct Power {
  float exponent;
  float operator()(float cosine) const { return std::pow(cosine, exponent); }
};

struct Fifth_Power {
  static constexpr float exponent = 5.0f;
  float operator()(float cosine) const { return (cosine * cosine) * (cosine * cosine) * cosine; }
};

/// The sum of the light that a surface emits and reflects, unclamped. `normal` is that of the side seen, and
/// `illuminate(index, light)` what light `index` of the set sends to the point.
template <class Highlight, class Illuminate>
KT_RGB phong(const KT_Light_Set_Data& set, const KT_Vector& normal, const KT_Vector& to_eye, const Surface& surface,
             Highlight highlight, Illuminate illuminate) {
  KT_RGB sum = surface.emission;
  std::size_t index = 0;
  for (const KT_Filter& filter : set.lights) {
    if (!filter) break;
    const KT_Lighting_Info light = illuminate(index++, *filter.data());
    if (const float incidence = dot(light.direction, normal); incidence > 0) {
      sum = sum + light.color * surface.diffuse * incidence;
      const KT_Vector reflected = normal * (2 * incidence) - light.direction;
      if (const float alignment = dot(to_eye, reflected); alignment > faintest_highlight) {
        sum = sum + light.color * surface.specular * highlight(alignment);
      }
    } else if (light.direction == KT_Vector{}) {
      sum = sum + light.color * surface.ambient;
    }
  }
  return sum;
}

/// The basic material's colours, the same as its `shade` gives, for a material and rendition of which
/// `shades_repeatably` holds. What its standard lights send does not depend on the point for the ambient and distant
/// kinds, so that is asked once; the rendition's colour and camera are read once too.
class Basic_Shading {
public:
  Basic_Shading(const KT_Basic_Material_Data& material, const KT_Rendition& rendition);

  /// Whether `shade` reads the point it is given: only lights other than the ambient and distant ones do.
  bool reads_points() const { return reads_points_; }

  /// As `KT_Basic_Material_Data::shade`, without parameters, turned to bytes as `KT_RGB32` turns it. `point` may be
  /// null where `reads_points` does not hold.
  KT_RGB32 shade(const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base_color,
                 const KT_Vector* view_vector) const {
    if (normal && !base_color && front_terms_count_ > 0) {
      // Every term starts from a product with the front colour that is known already; the sum then takes the same
      // operations in the same order as `phong`.
      const KT_Vector seen = turns_normal(*normal, view_vector, to_eye_) ? -*normal : *normal;
      return fifth_power_ ? kernels::lit_bytes(front_terms_.data(), front_terms_count_, seen, to_eye_,
                                               faintest_highlight, front_color_.alpha, Fifth_Power{})
                          : kernels::lit_bytes(front_terms_.data(), front_terms_count_, seen, to_eye_,
                                               faintest_highlight, front_color_.alpha, Power{exponent_});
    }
    return shade_by_lights(normal, point, base_color, view_vector);
  }

private:
  /// Lights after these are asked at every point.
  static constexpr std::size_t most_fixed = 8;

  /// As `shade`, asking each light that is not fixed.
  KT_RGB32 shade_by_lights(const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base_color,
                           const KT_Vector* view_vector) const;

  const KT_Rendition* rendition_;
  const KT_Light_Set_Data* lights_;
  KT_RGBA front_color_;
  KT_Vector to_eye_;
  KT_RGB specular_;
  float exponent_;
  bool fifth_power_;
  std::array<KT_Lighting_Info, most_fixed> fixed_{};
  std::array<bool, most_fixed> is_fixed_{};
  std::array<kernels::Fixed_Light, most_fixed> front_terms_{};  ///< Each fixed light's products with the front colour.
  std::size_t front_terms_count_ = 0;  ///< 0 unless every light is fixed and there is one at least.
  bool reads_points_ = false;
};

}  // namespace korvo
