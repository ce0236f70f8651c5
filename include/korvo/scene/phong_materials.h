#pragma once

/// @file
/// The materials that extend the basic material's Phong shading with colours and textures of their own.

#include <array>
#include <cstdint>

#include <korvo/scene/extended_material.h>
#include <korvo/scene/material.h>

/// Phong shading of a texture. The result's alpha is the textured colour's; where that is 0 the surface is not lit.
class KORVO_API KT_Basic_Textured_Material_Data
    : public korvo::Cloneable<KT_Basic_Textured_Material_Data, KT_Material_Data> {
public:
  KT_Shader_Type type() const override { return KT_Shader_Type::Basic_Textured; }
  KT_Texture diffuse_texture() const override { return texture; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const override;

  KT_Texture texture;
  KT_RGB diffuse{0.7f, 0.7f, 0.7f};
  KT_RGB specular{1.0f, 1.0f, 1.0f};
  float exponent = 5.0f;
};

/// The fields that the two complex materials share.
struct KT_Surface_Colors {
  KT_RGB diffuse{0.7f, 0.7f, 0.7f};
  KT_RGB ambient{0.7f, 0.7f, 0.7f};
  KT_RGB specular{1.0f, 1.0f, 1.0f};
  KT_RGB reflection{};    ///< For drivers.
  KT_RGB transmission{};  ///< For drivers.
  KT_RGB emission{};      ///< Added to a lit surface, whatever the lights.
  float shininess = 5.0f;
  float opacity = 1.0f;  ///< The alpha of every result, whatever the alpha of base colour or texture.
};

/// Phong shading with separate ambient, diffuse, specular and emitted colours. At opacity 0 it is not lit.
class KORVO_API KT_Complex_Material_Data : public korvo::Cloneable<KT_Complex_Material_Data, KT_Material_Data>,
                                           public KT_Surface_Colors {
public:
  KT_Shader_Type type() const override { return KT_Shader_Type::Complex; }
  KT_Texture diffuse_texture() const override { return {}; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const override;
};

/// A complex material whose diffuse, specular and emitted colours may each come from a texture.
class KORVO_API KT_Complex_Textured_Material_Data
    : public korvo::Cloneable<KT_Complex_Textured_Material_Data, KT_Material_Data>,
      public KT_Surface_Colors {
public:
  /// The slots that shading reads. The others are carried for drivers.
  static constexpr int diffuse_slot = 0;
  static constexpr int specular_slot = 1;
  static constexpr int emission_slot = 4;
  static constexpr int slot_count = 10;

  /// Values for drivers. The library only defaults and copies them.
  struct Driver_Fields {
    float refraction_index = 1.0f;
    std::array<float, 2> offsets{};
    std::array<float, 5> scales{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float strength = 1.0f;
    std::array<std::int32_t, 7> words{};
    std::int32_t mode = 0;
    bool flag = false;
    std::int64_t key = 0;
    std::array<std::int32_t, 2> participation{3, 3};
  };

  KT_Shader_Type type() const override { return KT_Shader_Type::Complex_Textured; }
  KT_Texture diffuse_texture() const override { return textures[diffuse_slot]; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const override;

  std::array<KT_Texture, slot_count> textures;
  /// Which of a point's parameters each slot reads. A slot whose parameter is not among those given is skipped.
  std::array<std::int32_t, slot_count> parameter_indices{};
  Driver_Fields driver;
  KT_Extended_Material extended;
};

class KT_Basic_Textured_Material : public korvo::Handle_Kind<KT_Basic_Textured_Material_Data, KT_Material> {
public:
  KT_Basic_Textured_Material() : Handle_Kind(build()) {}
};

class KT_Complex_Material : public korvo::Handle_Kind<KT_Complex_Material_Data, KT_Material> {
public:
  KT_Complex_Material() : Handle_Kind(build()) {}
};

class KT_Complex_Textured_Material : public korvo::Handle_Kind<KT_Complex_Textured_Material_Data, KT_Material> {
public:
  KT_Complex_Textured_Material() : Handle_Kind(build()) {}
};
