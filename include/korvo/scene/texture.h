#pragma once

#include <cstdint>

#include <korvo/core/cached_data.h>
#include <korvo/core/object.h>
#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>
#include <korvo/scene/handle_kind.h>
#include <korvo/scene/image.h>

class KT_Rendition;

/// The class of a texture's data.
enum class KT_Texture_Type : int { Base = 0, Simple_Image = 1, Complex_Image = 2, Procedural = 3, Cube_Map = 4 };

/// How a texture coordinate is brought into 0..1. Any other value acts as `Untiled`.
enum class KT_Tiling_Mode : int {
  Untiled = 0,  ///< It is not: outside 0..1 the texture is transparent black.
  Clamp = 1,
  Repeat = 2,  ///< Whole numbers other than 0 map to 1.
  Mirror = 3,
};

/// Where one channel of a result comes from. Any other value acts as `Zero`.
enum class KT_Channel_Mapping : int { Zero = 0, One = 1, Red = 2, Green = 3, Blue = 4, Alpha = 5, Luminance = 6 };

/// The interface of every texture: the colour at given texture parameters.
class KORVO_API KT_Texture_Data : public KT_Counted, public korvo::Cache_Owner {
public:
  virtual KT_Texture_Type type() const { return KT_Texture_Type::Base; }

  /// The colour at the first of the `parameters`. Every pointer may be null. It only reads, and allocates nothing.
  virtual KT_RGBA value(const KT_Parameter* parameters, int parameter_count, const KT_Point* point,
                        const KT_Vector* normal, const KT_Rendition* rendition) const = 0;

  /// The image that the texture samples; empty when it has none.
  virtual KT_Shared_Image base_image() const = 0;

  /// The texture rendered into an RGB32 image, with v = 1 at the top. A size of 0 means that of the cached image, or
  /// else that of the base image. The result is kept in `cached_image` until the size, the texture or its base image
  /// changes, so calls on one texture must not overlap. Without a base image nothing is rendered.
  virtual KT_Shared_Image image(int width, int height) const;

  /// Whether a rasterizer may fetch texels straight from `image(0, 0)`.
  virtual bool is_simple_image() const { return false; }

  /// Tells drivers that the picture changes often.
  virtual bool is_dynamic() const { return false; }

  /// One coordinate under a tiling mode. NaN stays NaN, and an infinity neither repeats nor mirrors: it gives NaN.
  float tile_value(float value, KT_Tiling_Mode mode) const;

  /// A parameter under this texture's tiling modes, with v flipped to count from the top.
  KT_Parameter tile_parameter(const KT_Parameter& parameter) const;

  /// The channel of `color`, or the constant, that `mapping` names. Luminance is 0.3 red, 0.5 green and 0.2 blue.
  float map_value(const KT_RGBA& color, KT_Channel_Mapping mapping) const;

  KT_Tiling_Mode tiling_u = KT_Tiling_Mode::Repeat;
  KT_Tiling_Mode tiling_v = KT_Tiling_Mode::Repeat;
  KT_Tiling_Mode tiling_w = KT_Tiling_Mode::Repeat;
  bool blend = false;     ///< Materials lay the texture over their colour by its alpha.
  bool modulate = false;  ///< Materials multiply the texture by their colour, before any blending.
  mutable KT_Shared_Image cached_image;

private:
  /// Fills every pixel of a non-empty RGB32 image for `image`, by asking `value` at each pixel's centre. A simple image
  /// texture at its own image's size copies the image instead.
  void render(KT_Image_Data& target) const;

  /// The change ids of the texture and of its base image at the time when `cached_image` was rendered.
  struct Source_Ids {
    std::uint32_t texture = 0;
    std::uint32_t base = 0;
    bool operator==(const Source_Ids&) const = default;
  };
  mutable Source_Ids rendered_from_;
};

/// A handle to a texture of any kind; empty by default, and then without images.
class KT_Texture : public korvo::Handle_Kind<KT_Texture_Data> {
public:
  using Handle_Kind::Handle_Kind;

  KT_Shared_Image base_image() const { return *this ? data()->base_image() : KT_Shared_Image(); }

  /// See KT_Texture_Data::image.
  KT_Shared_Image image(int width, int height) const {
    return *this ? data()->image(width, height) : KT_Shared_Image();
  }
};
