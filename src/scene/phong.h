#pragma once

/// @file
/// The Phong sum that the lit materials share, and the basic material's colours with what stays fixed for a draw read
/// once.

#include <array>
#include <cmath>
#include <cstddef>

#include <korvo/scene/light.h>
#include <korvo/scene/phong_materials.h>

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

  /// As `KT_Basic_Material_Data::shade`, without parameters. `point` may be null where `reads_points` does not hold.
  KT_RGBA shade(const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base_color,
                const KT_Vector* view_vector) const {
    const KT_RGBA base = base_color ? *base_color : front_color_;
    if (!normal || !lights_) return base;

    const KT_Vector seen = turns_normal(*normal, view_vector, to_eye_) ? -*normal : *normal;
    if (!base_color && front_terms_count_ > 0) {
      const KT_RGB lit = fifth_power_ ? front_sum(seen, Fifth_Power{}) : front_sum(seen, Power{exponent_});
      return saturated(lit, base.alpha);
    }
    const auto illuminate = [&](std::size_t index, const KT_Filter_Data& light) {
      return index < fixed_.size() && is_fixed_[index] ? fixed_[index]
                                                       : light.illuminate(rendition_, &seen, point, nullptr);
    };
    const Surface surface{.emission = {}, .ambient = base.rgb(), .diffuse = base.rgb(), .specular = specular_};
    const KT_RGB lit = fifth_power_ ? phong(*lights_, seen, to_eye_, surface, Fifth_Power{}, illuminate)
                                    : phong(*lights_, seen, to_eye_, surface, Power{exponent_}, illuminate);
    return saturated(lit, base.alpha);
  }

private:
  /// Lights after these are asked at every point.
  static constexpr std::size_t most_fixed = 8;

  /// A fixed light's products with the front colour and the specular colour, which `phong` forms first in each term.
  struct Front_Term {
    KT_Vector direction;
    KT_RGB by_base;  ///< The surface's ambient and diffuse colours are both the base colour.
    KT_RGB by_specular;
    bool is_ambient;  ///< A zero direction meets no normal at a positive incidence.
  };

  /// The sum of `phong` for the front colour when every light is fixed: the same operations in the same order.
  template <class Highlight>
  KT_RGB front_sum(const KT_Vector& seen, Highlight highlight) const {
    KT_RGB sum{};
    for (std::size_t index = 0; index < front_terms_count_; ++index) {
      const Front_Term& term = front_terms_[index];
      if (term.is_ambient) {
        sum = sum + term.by_base;
      } else if (const float incidence = dot(term.direction, seen); incidence > 0) {
        sum = sum + term.by_base * incidence;
        const KT_Vector reflected = seen * (2 * incidence) - term.direction;
        if (const float alignment = dot(to_eye_, reflected); alignment > faintest_highlight) {
          sum = sum + term.by_specular * highlight(alignment);
        }
      }
    }
    return sum;
  }

  const KT_Rendition* rendition_;
  const KT_Light_Set_Data* lights_;
  KT_RGBA front_color_;
  KT_Vector to_eye_;
  KT_RGB specular_;
  float exponent_;
  bool fifth_power_;
  std::array<KT_Lighting_Info, most_fixed> fixed_{};
  std::array<bool, most_fixed> is_fixed_{};
  std::array<Front_Term, most_fixed> front_terms_{};
  std::size_t front_terms_count_ = 0;  ///< 0 unless every light is fixed and there is one at least.
  bool reads_points_ = false;
};

}  // namespace korvo
