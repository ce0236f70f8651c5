/*
 * Callers tell these textures apart in two steps: type() gives the same answer for the whole
 * family, and pm_type() then names the class that holds the parameters. The shared base answers
 * value() and base_image() once, so each concrete class adds only its kind and public fields for a
 * driver to read. A default-constructed wood, marble or generic handle builds its data at once,
 * whereas the general handle starts without any.
 */
#pragma once

/// @file
/// Textures that drivers compute from parameters. To the library they are transparent black and have no image.

#include <array>

#include <korvo/core/pointer.h>
#include <korvo/core/variant.h>
#include <korvo/scene/texture.h>

// The values have gaps (3 is unused) and Base is negative, so they cannot serve directly as array
// indices.
enum class KT_Procedural_Texture_Type : int { Base = -1, Wood = 1, Marble = 2, Generic = 4 };

class KORVO_API KT_Procedural_Texture_Data : public KT_Texture_Data {
public:
  KT_Texture_Type type() const override { return KT_Texture_Type::Procedural; }
  // No argument is read, so null pointers and any parameter count are acceptable here.
  KT_RGBA value(const KT_Parameter*, int, const KT_Point*, const KT_Vector*, const KT_Rendition*) const override {
    return {0.0f, 0.0f, 0.0f, 0.0f};
  }
  KT_Shared_Image base_image() const override { return {}; }
  // This is not pure: a derived class that leaves it out reports Base (-1) and cannot be told from
  // the base.
  virtual KT_Procedural_Texture_Type pm_type() const { return KT_Procedural_Texture_Type::Base; }
};

class KORVO_API KT_Procedural_Wood_Texture_Data
    : public korvo::Cloneable<KT_Procedural_Wood_Texture_Data, KT_Procedural_Texture_Data> {
public:
  KT_Procedural_Texture_Type pm_type() const override { return KT_Procedural_Texture_Type::Wood; }

  std::array<KT_RGB, 2> colors{};
  std::array<float, 4> grain{};
  // The counted reference keeps the driver's object alive for as long as this data holds it.
  KT_Pointer<KT_Counted> driver_data;
};

class KORVO_API KT_Procedural_Marble_Texture_Data
    : public korvo::Cloneable<KT_Procedural_Marble_Texture_Data, KT_Procedural_Texture_Data> {
public:
  KT_Procedural_Texture_Type pm_type() const override { return KT_Procedural_Texture_Type::Marble; }

  std::array<KT_RGB, 2> colors{};
  std::array<float, 2> veins{};
  KT_Pointer<KT_Counted> driver_data;
};

class KORVO_API KT_Procedural_Generic_Texture_Data
    : public korvo::Cloneable<KT_Procedural_Generic_Texture_Data, KT_Procedural_Texture_Data> {
public:
  KT_Procedural_Texture_Type pm_type() const override { return KT_Procedural_Texture_Type::Generic; }

  KT_Variant properties;
};

/// A handle to a procedural texture of any kind; empty by default.
class KT_Procedural_Texture : public korvo::Handle_Kind<KT_Procedural_Texture_Data, KT_Texture> {
public:
  using Handle_Kind::Handle_Kind;
};

class KT_Procedural_Wood_Texture : public korvo::Handle_Kind<KT_Procedural_Wood_Texture_Data, KT_Procedural_Texture> {
public:
  KT_Procedural_Wood_Texture() : Handle_Kind(build()) {}
};

class KT_Procedural_Marble_Texture
    : public korvo::Handle_Kind<KT_Procedural_Marble_Texture_Data, KT_Procedural_Texture> {
public:
  KT_Procedural_Marble_Texture() : Handle_Kind(build()) {}
};

class KT_Procedural_Generic_Texture
    : public korvo::Handle_Kind<KT_Procedural_Generic_Texture_Data, KT_Procedural_Texture> {
public:
  KT_Procedural_Generic_Texture() : Handle_Kind(build()) {}
};
