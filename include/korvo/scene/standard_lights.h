#pragma once

#include <array>
#include <cstdint>

#include <korvo/scene/light.h>

/// Settings of distant, point and spot lights for drivers. The library only defaults and copies them.
struct KT_Light_Parameters {
  bool use_map = false;
  std::int32_t map_size = 128;
  float softness = 4.0f;
  float intensity = 1.0f;
  std::int32_t map_id = -1;
  bool driver_flag = false;
  std::array<std::int32_t, 2> driver_words{};
};

/// Light that reaches every point from no direction.
class KORVO_API KT_Ambient_Light_Data : public korvo::Cloneable<KT_Ambient_Light_Data, KT_Light_Data> {
public:
  KT_Lighting_Type type() const override { return KT_Lighting_Type::Ambient; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                              const KT_Parameter*) const override;
};

/// Light that reaches every point from one direction.
class KORVO_API KT_Distant_Light_Data : public korvo::Cloneable<KT_Distant_Light_Data, KT_Light_Data> {
public:
  /// `direction` points toward the light.
  explicit KT_Distant_Light_Data(const KT_Vector& direction);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Distant; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point*,
                              const KT_Parameter*) const override;

  KT_Vector direction_a;     ///< The direction as given, for drivers.
  KT_Vector direction_b;     ///< Likewise.
  KT_Vector unit_direction;  ///< The direction that shading uses.
  KT_Light_Parameters settings;
};

/// Light that spreads from one position. At the position itself it acts as unattenuated ambient light.
class KORVO_API KT_Point_Light_Data : public korvo::Cloneable<KT_Point_Light_Data, KT_Light_Data> {
public:
  explicit KT_Point_Light_Data(const KT_Point& position);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Point; }
  KT_Lighting_Attenuation attenuation() const override { return attenuation_mode; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point* point,
                              const KT_Parameter*) const override;

  KT_Point position_a;  ///< The position as given, for drivers.
  KT_Point position_b;  ///< The position that shading uses.
  KT_Point position_c;  ///< The position as given, for drivers.
  KT_Point position_d;  ///< Likewise.
  KT_Light_Parameters settings;
  KT_Lighting_Attenuation attenuation_mode = KT_Lighting_Attenuation::Constant;
};

/// A cone of light: full within the inner angle of its axis, fading to nothing at the outer angle. Its strength is
/// the smaller of the cone's factor and the distance's, not their product.
class KORVO_API KT_Spot_Light_Data : public korvo::Cloneable<KT_Spot_Light_Data, KT_Light_Data> {
public:
  /// `direction` is the axis, pointing away from the light. The angles are in radians from the axis.
  KT_Spot_Light_Data(const KT_Point& position, const KT_Vector& direction, float inner, float outer,
                     float penumbra_falloff, float axis_concentration);

  KT_Lighting_Type type() const override { return KT_Lighting_Type::Spot; }
  KT_Lighting_Attenuation attenuation() const override { return attenuation_mode; }
  KT_Lighting_Info illuminate(const KT_Rendition*, const KT_Vector*, const KT_Point* point,
                              const KT_Parameter*) const override;

  KT_Point position_a;    ///< The position as given, for drivers.
  KT_Point position_b;    ///< The position that shading uses.
  KT_Vector direction_a;  ///< The axis as given, for drivers.
  KT_Vector direction_b;  ///< Likewise.
  float inner_angle;
  float outer_angle;
  float falloff;        ///< When positive, the power to which the fade between the two angles is raised.
  float concentration;  ///< When positive, the light is scaled by this power of the cosine of the angle to the axis.
  KT_Light_Parameters settings;
  KT_Lighting_Attenuation attenuation_mode = KT_Lighting_Attenuation::Constant;
  KT_Vector unit_direction;  ///< The axis that shading uses.
  float penumbra_scale;      ///< 1 / (inner_angle - outer_angle), or 0 for a hard edge. Set it with the angles.
};

class KT_Ambient_Light : public korvo::Handle_Kind<KT_Ambient_Light_Data, KT_Light> {
public:
  KT_Ambient_Light() : Handle_Kind(build()) {}
};

class KT_Distant_Light : public korvo::Handle_Kind<KT_Distant_Light_Data, KT_Light> {
public:
  explicit KT_Distant_Light(const KT_Vector& direction) : Handle_Kind(build(direction)) {}
};

class KT_Point_Light : public korvo::Handle_Kind<KT_Point_Light_Data, KT_Light> {
public:
  explicit KT_Point_Light(const KT_Point& position) : Handle_Kind(build(position)) {}
};

class KT_Spot_Light : public korvo::Handle_Kind<KT_Spot_Light_Data, KT_Light> {
public:
  KT_Spot_Light(const KT_Point& position, const KT_Vector& direction, float inner_angle, float outer_angle,
                float falloff, float concentration)
      : Handle_Kind(build(position, direction, inner_angle, outer_angle, falloff, concentration)) {}
};
