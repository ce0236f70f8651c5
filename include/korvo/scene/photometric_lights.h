#pragma once

/// @file
/// Lights described in physical terms. Drivers evaluate them; the library shades with a plain stand-in for each and
/// only defaults and copies the photometric values.

#include <array>
#include <cstdint>

#include <korvo/core/string.h>
#include <korvo/scene/light.h>

/// A counted cache of a driver's. It belongs to one light, so a copy starts empty.
struct KT_Driver_Reference {
  KT_Driver_Reference() = default;
  KT_Driver_Reference(const KT_Driver_Reference& /*other*/) noexcept {}
  KT_Driver_Reference& operator=(const KT_Driver_Reference&) = delete;

  mutable KT_Pointer<KT_Counted> pointer;
};

/// Shades as a distant light of `photometric_color`.
class KORVO_API KT_Photometric_Distant_Light_Data
    : public korvo::Cloneable<KT_Photometric_Distant_Light_Data, KT_Light_Data> {
public:
  /// `direction` points toward the light.
  explicit KT_Photometric_Distant_Light_Data(const KT_Vector& direction);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Photometric_Distant; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                              const KT_Parameter*) const override;

  KT_Vector direction_a;     ///< The direction as given.
  KT_Vector unit_direction;  ///< The direction that shading uses.
  KT_RGB photometric_color{1.0f, 1.0f, 1.0f};
  float intensity = 1500.0f;
  std::int32_t intensity_unit = 0;
  float spread = 0.5f;
  KT_RGB filter_color{1.0f, 1.0f, 1.0f};
  std::array<bool, 4> driver_flags{false, true, true, false};
};

/// Shades as a white distant light.
class KORVO_API KT_Photometric_Sun_Data : public korvo::Cloneable<KT_Photometric_Sun_Data, KT_Light_Data> {
public:
  /// `direction` points toward the sun.
  explicit KT_Photometric_Sun_Data(const KT_Vector& direction);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Photometric_Sun; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                              const KT_Parameter*) const override;

  KT_Vector direction_a;     ///< The direction as given.
  KT_Vector unit_direction;  ///< The direction that shading uses.
  float intensity = 1.0f;
  KT_RGB unit_scale{0.00066667f, 0.00066667f, 0.00066667f};
  std::array<float, 2> atmosphere{};
  float spread = 0.5f;
  std::int32_t driver_word = 0;
  bool driver_flag = false;
};

/// The base of the photometric lights that have a position. They shade as white light from (0, 0, 1).
class KORVO_API KT_Photometric_Near_Light_Data : public KT_Shadow_Params_Holder_Data {
public:
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                              const KT_Parameter*) const override;

  KT_Point position{};
  KT_Vector direction_a{0.0f, 0.0f, -1.0f};
  KT_Vector unit_direction{0.0f, 0.0f, -1.0f};
  float multiplier = 1.0f;
  bool use_range = false;
  std::array<float, 2> range{};
  bool use_shape = false;
  std::int32_t shape = 0;
  std::array<float, 6> shape_dimensions{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1500.0f;
  KT_RGB filter_color{1.0f, 1.0f, 1.0f};
  float intensity_scale = 1.0f;
  bool first_cache_valid = false;
  KT_Driver_Reference first_cache;
  std::array<bool, 2> driver_flags{};
  std::array<std::int32_t, 4> driver_words{};
  std::array<std::uint8_t, 4> driver_bytes{};
  KT_Driver_Reference second_cache;

protected:
  KT_Photometric_Near_Light_Data() = default;
  explicit KT_Photometric_Near_Light_Data(const KT_Point& where) : position(where) {}
};

class KORVO_API KT_Photometric_Point_Light_Data
    : public korvo::Cloneable<KT_Photometric_Point_Light_Data, KT_Photometric_Near_Light_Data> {
public:
  explicit KT_Photometric_Point_Light_Data(const KT_Point& where);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Photometric_Point; }
};

class KORVO_API KT_Photometric_Spot_Light_Data
    : public korvo::Cloneable<KT_Photometric_Spot_Light_Data, KT_Photometric_Near_Light_Data> {
public:
  KT_Photometric_Spot_Light_Data(const KT_Point& where, const KT_Vector& direction, float inner, float outer);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Photometric_Spot; }

  float inner_angle;
  float outer_angle;
};

class KORVO_API KT_Photometric_Web_Light_Data
    : public korvo::Cloneable<KT_Photometric_Web_Light_Data, KT_Photometric_Near_Light_Data> {
public:
  KT_Photometric_Web_Light_Data(const KT_Point& where, const KT_String& file, const std::array<float, 4>& values);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Photometric_Web; }

  KT_String web_file;  ///< Names the light's distribution; the library never opens it.
  std::array<float, 4> web_values;
  std::array<std::int32_t, 3> web_words{};
};

class KT_Photometric_Distant_Light : public korvo::Handle_Kind<KT_Photometric_Distant_Light_Data, KT_Light> {
public:
  explicit KT_Photometric_Distant_Light(const KT_Vector& direction) : Handle_Kind(build(direction)) {}
};

class KT_Photometric_Sun : public korvo::Handle_Kind<KT_Photometric_Sun_Data, KT_Light> {
public:
  explicit KT_Photometric_Sun(const KT_Vector& direction) : Handle_Kind(build(direction)) {}
};

/// A handle to any photometric light that has a position; empty by default.
class KT_Photometric_Near_Light : public korvo::Handle_Kind<KT_Photometric_Near_Light_Data, KT_Shadow_Params_Holder> {
public:
  using Handle_Kind::Handle_Kind;

  /// The law that a driver applies. The data reports `Constant`, as the library's stand-in does not fade.
  KT_Lighting_Attenuation attenuation() const { return KT_Lighting_Attenuation::Quadratic; }
};

class KT_Photometric_Point_Light
    : public korvo::Handle_Kind<KT_Photometric_Point_Light_Data, KT_Photometric_Near_Light> {
public:
  explicit KT_Photometric_Point_Light(const KT_Point& position) : Handle_Kind(build(position)) {}
};

class KORVO_API KT_Photometric_Spot_Light
    : public korvo::Handle_Kind<KT_Photometric_Spot_Light_Data, KT_Photometric_Near_Light> {
public:
  /// The new light's `shadow.shape` is 3.
  KT_Photometric_Spot_Light(const KT_Point& position, const KT_Vector& direction, float inner_angle, float outer_angle);
};

class KT_Photometric_Web_Light : public korvo::Handle_Kind<KT_Photometric_Web_Light_Data, KT_Photometric_Near_Light> {
public:
  /// The four floats become `web_values`.
  KT_Photometric_Web_Light(const KT_Point& position, const KT_String& web_file, float a, float b, float c, float d)
      : Handle_Kind(build(position, web_file, std::array{a, b, c, d})) {}
};
