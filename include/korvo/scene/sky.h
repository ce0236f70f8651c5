/*
 * The handles pass their floats through build() into the data, which stores them as given, without
 * range checks or normalisation. Each default constructor delegates to the full one, so both ways
 * of creating a handle share one path.
 */
#pragma once

/// @file
/// Sky lighting parameters for drivers. They are not lights of a light set, and the library never reads them.

#include <array>

#include <korvo/core/object.h>
#include <korvo/math/color.h>
#include <korvo/platform/api.h>
#include <korvo/scene/handle_kind.h>

class KORVO_API KT_Sky_Data : public korvo::Cloneable<KT_Sky_Data> {
public:
  KT_Sky_Data(float a, float b, float c) : values{a, b, c} {}

  std::array<float, 3> values;
};

class KORVO_API KT_Skylight_Data : public korvo::Cloneable<KT_Skylight_Data> {
public:
  KT_Skylight_Data(float a, float b, float c, float strength) : values{a, b, c}, intensity(strength) {}

  std::array<float, 3> values;
  float intensity;
  // No constructor takes the colour, so a newly built skylight has this grey until the field is
  // written.
  KT_RGB color{0.49803925f, 0.49803925f, 0.49803925f};
};

class KT_Sky : public korvo::Handle_Kind<KT_Sky_Data> {
public:
  KT_Sky() : KT_Sky(1.0f, 0.0f, 0.0f) {}
  KT_Sky(float a, float b, float c) : Handle_Kind(build(a, b, c)) {}
};

class KT_Skylight : public korvo::Handle_Kind<KT_Skylight_Data> {
public:
  KT_Skylight() : KT_Skylight(1.0f, 0.0f, 0.0f, 0.1f) {}
  KT_Skylight(float a, float b, float c, float intensity) : Handle_Kind(build(a, b, c, intensity)) {}
};
