#pragma once

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>
#include <korvo/scene/handle_kind.h>
#include <korvo/scene/texture.h>

class KT_Rendition;

/// The class of a material's data.
enum class KT_Shader_Type : int {
  Base = 0,
  Basic = 1,
  Complex = 2,
  Basic_Textured = 3,
  Complex_Textured = 4,
  Gooch = 5,
  Zebra = 6,
  Glow = 7,
};

/// The interface of every material: it turns a surface point into a colour. Shading allocates nothing.
class KORVO_API KT_Shader_Data : public KT_Counted {
public:
  virtual KT_Shader_Type type() const { return KT_Shader_Type::Base; }

  /// The texture that a rasterizer may sample directly; empty when the material has none.
  virtual KT_Texture diffuse_texture() const = 0;

  /// The colour of one surface point. Points and vectors are in world space.
  /// @param rendition        supplies the lights, the camera and the front colour; never null.
  /// @param normal           of unit length, facing either way; null leaves the surface unlit.
  /// @param point            null means the origin.
  /// @param base_color       null means the material's own diffuse colour, or else the rendition's front colour.
  /// @param parameters       `parameter_count` texture parameters; null skips the textures.
  /// @param parameter_count  the number of values in `parameters`.
  /// @param view_vector      chooses the side of the surface that is lit; null means the camera's.
  virtual KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                        const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                        const KT_Vector* view_vector) const = 0;

  /// `shade` at the point narrowed to float, or at a null point when a coordinate exceeds 1e30 in magnitude.
  virtual KT_RGBA shade_d(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point_D* point,
                          const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                          const KT_Vector* view_vector) const;

  /// Kept alive for derived shaders; the library does not read it.
  KT_Pointer<KT_Shader_Data> linked_shader;

protected:
  KT_Shader_Data() = default;
  explicit KT_Shader_Data(const KT_Pointer<KT_Shader_Data>& linked) : linked_shader(linked) {}
};

/// The base of the materials that respond to the rendition's lights.
class KORVO_API KT_Material_Data : public KT_Shader_Data {};

/// The default material: Phong shading of the rendition's front colour. Unlit, it returns the base colour unclamped.
class KORVO_API KT_Basic_Material_Data : public korvo::Cloneable<KT_Basic_Material_Data, KT_Material_Data> {
public:
  KT_Shader_Type type() const override { return KT_Shader_Type::Basic; }
  KT_Texture diffuse_texture() const override { return {}; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const override;

  KT_RGB specular{1.0f, 1.0f, 1.0f};
  float exponent = 5.0f;  ///< The default is also the fastest: it needs no power function.
};

/// A handle to a shader of any kind; empty by default.
class KT_Shader : public korvo::Handle_Kind<KT_Shader_Data> {
public:
  using Handle_Kind::Handle_Kind;
};

/// The handle through which renditions and geometry hold a material. It is empty by default, and then acts as a
/// default basic material.
class KORVO_API KT_Material : public KT_Shader {
public:
  using KT_Shader::KT_Shader;

  KT_Texture diffuse_texture() const { return shader().diffuse_texture(); }

  /// See KT_Shader_Data::shade.
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                const KT_Vector* view_vector) const {
    return shader().shade(rendition, normal, point, base_color, parameters, parameter_count, view_vector);
  }

  /// See KT_Shader_Data::shade_d.
  KT_RGBA shade_d(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point_D* point,
                  const KT_RGBA* base_color, const KT_Parameter* parameters, int parameter_count,
                  const KT_Vector* view_vector) const {
    return shader().shade_d(rendition, normal, point, base_color, parameters, parameter_count, view_vector);
  }

private:
  const KT_Shader_Data& shader() const { return *this ? *data() : default_shader(); }
  static const KT_Shader_Data& default_shader();
};

class KORVO_API KT_Basic_Material : public korvo::Handle_Kind<KT_Basic_Material_Data, KT_Material> {
public:
  KT_Basic_Material() : Handle_Kind(build()) {}

  /// Copies on write. Setting the colour that it already has changes nothing, not even the change id.
  void set_specular(const KT_RGB& color);
};
