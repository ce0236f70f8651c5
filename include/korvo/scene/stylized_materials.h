#pragma once

/// @file
/// The materials that ignore the rendition's lights.

#include <array>
#include <cstdint>

#include <korvo/scene/material.h>

/// Technical-illustration shading: from a cool to a warm tone, under a light that moves with the camera.
/// Without a normal it returns the base colour, or else `diffuse` and `alpha`, clamped.
class KORVO_API KT_Gooch_Material_Data : public korvo::Cloneable<KT_Gooch_Material_Data, KT_Shader_Data> {
public:
  KT_Shader_Type type() const override { return KT_Shader_Type::Gooch; }
  KT_Texture diffuse_texture() const override { return texture; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const override;

  /// The tones that stand in for `cool_tone` and `warm_tone` under a base colour. Channels outside 0..1 extrapolate.
  static KT_RGB cool_color(const KT_RGB& color);
  static KT_RGB warm_color(const KT_RGB& color);

  KT_Texture texture;  ///< Reported as the diffuse texture; `shade` does not sample it.
  KT_Vector light_direction{-0.57346237f, 0.49153915f, 0.65538555f};  ///< Unit length; z points toward the eye.
  KT_RGB warm_tone{0.6f, 0.6f, 0.0f};
  KT_RGB cool_tone{0.0f, 0.0f, 0.6f};
  KT_RGB diffuse{1.0f, 1.0f, 1.0f};
  KT_RGB specular{1.0f, 1.0f, 1.0f};
  float warm_factor = 0.65f;  ///< The share of the diffuse colour that is added to the warm tone.
  float cool_factor = 0.1f;   ///< The share that is added to the cool tone.
  float shininess = 8.0f;     ///< A quarter of the highlight's exponent, which is at most 128.
  float alpha = 1.0f;
};

/// The base of the materials that only drivers can evaluate. The library shades them opaque mid-grey.
class KORVO_API KT_Driver_Shader_Data : public KT_Shader_Data {
public:
  KT_Texture diffuse_texture() const override { return {}; }
  KT_RGBA shade(const KT_Rendition*, const KT_Vector*, const KT_Point*, const KT_RGBA*, const KT_Parameter*, int,
                const KT_Vector*) const override;
};

class KORVO_API KT_Zebra_Material_Data : public korvo::Cloneable<KT_Zebra_Material_Data, KT_Driver_Shader_Data> {
public:
  KT_Shader_Type type() const override { return KT_Shader_Type::Zebra; }

  std::array<KT_RGB, 2> colors{};
  std::array<float, 2> widths{};
  std::int32_t mapping = -1;
};

class KORVO_API KT_Glow_Material_Data : public korvo::Cloneable<KT_Glow_Material_Data, KT_Driver_Shader_Data> {
public:
  /// The `mode` in which points do not glow.
  static constexpr std::int32_t no_point_glow = 4;

  KT_Shader_Type type() const override { return KT_Shader_Type::Glow; }

  std::int32_t width = 0;
  std::array<std::uint8_t, 8> color_bytes{255, 255, 255, 255, 255, 255, 255, 255};
  std::int32_t mode = 0;
};

class KT_Gooch_Material : public korvo::Handle_Kind<KT_Gooch_Material_Data, KT_Material> {
public:
  KT_Gooch_Material() : Handle_Kind(build()) {}
};

class KT_Zebra_Material : public korvo::Handle_Kind<KT_Zebra_Material_Data, KT_Material> {
public:
  KT_Zebra_Material() : Handle_Kind(build()) {}
};

class KT_Glow_Material : public korvo::Handle_Kind<KT_Glow_Material_Data, KT_Material> {
public:
  KT_Glow_Material() : Handle_Kind(build()) {}
};

class KT_NoPointGlow_Glow_Material : public KT_Glow_Material {
public:
  KT_NoPointGlow_Glow_Material() {
    if (*this) make_writable()->mode = KT_Glow_Material_Data::no_point_glow;
  }
};
