#pragma once

/// @file
/// Textures that read the nearest texel of an RGB32 image. Without an image they are opaque white. Outside 0..1 after
/// tiling, at NaN, and over an image that is empty or not RGB32, they are transparent black.

#include <array>
#include <cstdint>

#include <korvo/math/matrix.h>
#include <korvo/scene/texture.h>

/// An image spread over the unit square, with v = 0 at its bottom row.
class KORVO_API KT_Simple_Image_Texture_Data final
    : public korvo::Cloneable<KT_Simple_Image_Texture_Data, KT_Texture_Data> {
public:
  KT_Texture_Type type() const override { return KT_Texture_Type::Simple_Image; }
  KT_RGBA value(const KT_Parameter* parameters, int, const KT_Point*, const KT_Vector*,
                const KT_Rendition*) const override;
  KT_Shared_Image base_image() const override { return source_image; }
  bool is_simple_image() const override { return true; }
  bool is_dynamic() const override { return dynamic; }

  KT_Shared_Image source_image;
  bool dynamic = false;

private:
  friend class KT_Texture_Data;

  /// Copies the image into `target` when both have the same size, and says whether it did.
  bool copy_at_own_size(KT_Image_Data& target) const;
};

/// What a complex image texture takes as its coordinates. Any other value acts as `UVW`.
enum class KT_Coordinate_Source : std::int32_t {
  U = 0,
  UV = 1,
  UVW = 2,
  Point = 4,   ///< Without a point the texture is opaque white.
  Normal = 8,  ///< Without a normal the texture is opaque white.
};

/// An image with a choice of coordinates, a placement and a channel mapping. Here v = 0 is the image's top row.
class KORVO_API KT_Complex_Image_Texture_Data
    : public korvo::Cloneable<KT_Complex_Image_Texture_Data, KT_Texture_Data> {
public:
  KT_Texture_Type type() const override { return KT_Texture_Type::Complex_Image; }
  KT_RGBA value(const KT_Parameter* parameters, int, const KT_Point* point, const KT_Vector* normal,
                const KT_Rendition*) const override;
  KT_Shared_Image base_image() const override { return source_image; }

  KT_Shared_Image source_image;
  /// Places the image: the tiled coordinates go through its adjoint. Empty means the identity.
  KT_Matrix texture_matrix;
  KT_Coordinate_Source coordinate_source = KT_Coordinate_Source::UVW;
  std::int32_t driver_word = 0;
  /// The sources of the result's red, green, blue and alpha.
  std::array<KT_Channel_Mapping, 4> channel_mapping{KT_Channel_Mapping::Red, KT_Channel_Mapping::Green,
                                                    KT_Channel_Mapping::Blue, KT_Channel_Mapping::Alpha};
};

class KT_Simple_Image_Texture : public korvo::Handle_Kind<KT_Simple_Image_Texture_Data, KT_Texture> {
public:
  KT_Simple_Image_Texture() : Handle_Kind(build()) {}
};

class KT_Complex_Image_Texture : public korvo::Handle_Kind<KT_Complex_Image_Texture_Data, KT_Texture> {
public:
  KT_Complex_Image_Texture() : Handle_Kind(build()) {}
};
