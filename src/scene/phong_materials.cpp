/*
 * Computes the colour of a surface point for four materials. Each shade packs its arguments into a
 * Sample, settles the colour beneath the light, with textures where the material has them, and
 * asks for the lights that apply. Without lights that colour is the answer; otherwise a Surface
 * goes through the Phong sum and the result is saturated. The materials differ in where the
 * colours and the final alpha come from.
 */
#include <korvo/scene/phong_materials.h>

#include "scene/phong.h"

namespace korvo {
namespace {

/// The point being shaded, as `shade` received it.
struct Sample {
  // Must not be null when there is a normal, since lights() then dereferences it.
  const KT_Rendition* rendition;
  // Null leaves the point unlit.
  const KT_Vector* normal;
  const KT_Point* point;
  const KT_Parameter* parameters;
  const KT_Vector* view_vector;

  /// The lights that apply; null for a point that is left unlit.
  const KT_Light_Set_Data* lights() const { return normal ? lights_of(*rendition) : nullptr; }
};

/// The Phong sum at the sample, with the normal of the side that is seen, so that back faces are lit like front faces.
template <class Highlight>
KT_RGB phong(const Sample& sample, const KT_Light_Set_Data& set, const Surface& surface, Highlight highlight) {
  const KT_Vector to_eye = toward_eye(*sample.rendition);
  // Lights receive this turned normal, whereas textures are given the normal as it came.
  const KT_Vector normal = turns_normal(*sample.normal, sample.view_vector, to_eye) ? -*sample.normal : *sample.normal;
  return phong(set, normal, to_eye, surface, highlight, [&](std::size_t, const KT_Filter_Data& light) {
    return light.illuminate(sample.rendition, &normal, sample.point, sample.parameters);
  });
}

/// A texture's colour at `parameters`, combined with the colour beneath it as the texture asks.
KT_RGBA textured(const KT_RGBA& base, const KT_Texture_Data& texture, const Sample& sample,
                 const KT_Parameter* parameters, int parameter_count) {
  KT_RGBA color = texture.value(parameters, parameter_count, sample.point, sample.normal, sample.rendition);
  // Modulation comes first, so the blend below covers by the product of both alphas.
  if (texture.modulate) color = KT_RGBA(color.rgb() * base.rgb(), color.alpha * base.alpha);
  if (texture.blend) {
    const float cover = color.alpha;
    // With a cover of 0.5 over a base alpha of 1, the alpha becomes 0.25 + 0.5 = 0.75.
    color = KT_RGBA(mix(base.rgb(), color.rgb(), cover), cover * cover + base.alpha * (1 - cover));
  }
  return color;
}

}  // namespace
}  // namespace korvo

using korvo::Sample;
using korvo::saturated;
using korvo::Surface;

KT_RGBA KT_Basic_Material_Data::shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                                      const KT_RGBA* base_color, const KT_Parameter* parameters, int,
                                      const KT_Vector* view_vector) const {
  const Sample sample{rendition, normal, point, parameters, view_vector};
  const KT_RGBA base = base_color ? *base_color : korvo::front_color(*rendition);
  const KT_Light_Set_Data* lights = sample.lights();
  // Unlit, the base colour goes back as it is, without the saturation that the other materials
  // apply.
  if (!lights) return base;

  const Surface surface{.emission = {}, .ambient = base.rgb(), .diffuse = base.rgb(), .specular = specular};
  // An exponent of exactly 5 is worked out by multiplication; any other value takes std::pow.
  const KT_RGB lit = exponent == korvo::Fifth_Power::exponent ? phong(sample, *lights, surface, korvo::Fifth_Power{})
                                                              : phong(sample, *lights, surface, korvo::Power{exponent});
  return saturated(lit, base.alpha);
}

KT_RGBA KT_Basic_Textured_Material_Data::shade(const KT_Rendition* rendition, const KT_Vector* normal,
                                               const KT_Point* point, const KT_RGBA* base_color,
                                               const KT_Parameter* parameters, int parameter_count,
                                               const KT_Vector* view_vector) const {
  const Sample sample{rendition, normal, point, parameters, view_vector};
  KT_RGBA color = base_color ? *base_color : KT_RGBA(diffuse);
  // Has to come before the lights are chosen, because the texture can bring alpha to 0, and then
  // lighting is skipped.
  if (texture && parameters) color = textured(color, *texture.data(), sample, parameters, parameter_count);
  const KT_Light_Set_Data* lights = color.alpha > 0 ? sample.lights() : nullptr;
  if (!lights) return saturated(color.rgb(), color.alpha);

  const Surface surface{.emission = {}, .ambient = color.rgb(), .diffuse = color.rgb(), .specular = specular};
  return saturated(phong(sample, *lights, surface, korvo::Power{exponent}), color.alpha);
}

KT_RGBA KT_Complex_Material_Data::shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                                        const KT_RGBA* base_color, const KT_Parameter* parameters, int,
                                        const KT_Vector* view_vector) const {
  const Sample sample{rendition, normal, point, parameters, view_vector};
  // Only the colour of base_color is used; its alpha is dropped and opacity decides. The ambient
  // colour stays the material's own.
  const KT_RGB base = base_color ? base_color->rgb() : diffuse;
  const KT_Light_Set_Data* lights = opacity > 0 ? sample.lights() : nullptr;
  // Emission is part of the Phong sum, so an unlit point shows the base colour without it.
  if (!lights) return saturated(base, opacity);

  const Surface surface{.emission = emission, .ambient = ambient, .diffuse = base, .specular = specular};
  return saturated(phong(sample, *lights, surface, korvo::Power{shininess}), opacity);
}

KT_RGBA KT_Complex_Textured_Material_Data::shade(const KT_Rendition* rendition, const KT_Vector* normal,
                                                 const KT_Point* point, const KT_RGBA* base_color,
                                                 const KT_Parameter* parameters, int parameter_count,
                                                 const KT_Vector* view_vector) const {
  const Sample sample{rendition, normal, point, parameters, view_vector};
  const auto through_slot = [&](int slot, const KT_RGBA& base) {
    const int index = parameter_indices[slot];
    // Each slot picks its own coordinates out of the parameters. With one parameter given, an
    // index of 1 is out of range and the slot's base colour passes through untextured.
    const bool applies = textures[slot] && parameters && index >= 0 && index < parameter_count;
    return applies ? textured(base, *textures[slot].data(), sample, parameters + index, 1) : base;
  };

  const KT_RGBA color = through_slot(diffuse_slot, base_color ? *base_color : KT_RGBA(diffuse, opacity));
  // The alpha after texturing decides whether the point is lit, but the alpha returned is opacity
  // in both cases.
  const KT_Light_Set_Data* lights = color.alpha > 0 ? sample.lights() : nullptr;
  if (!lights) return saturated(color.rgb(), opacity);

  // Looked up only now, so unlit points do not pay for these two textures.
  const KT_RGB highlight = through_slot(specular_slot, KT_RGBA(specular)).rgb();
  const KT_RGB glow = through_slot(emission_slot, KT_RGBA(emission)).rgb();
  const Surface surface{.emission = glow, .ambient = ambient, .diffuse = color.rgb(), .specular = highlight};
  return saturated(phong(sample, *lights, surface, korvo::Power{shininess}), opacity);
}
