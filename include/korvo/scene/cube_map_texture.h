#pragma once

#include <algorithm>
#include <array>

#include <korvo/math/rectangle.h>
#include <korvo/scene/texture.h>

/// The faces of a cube map, by the axis that points at each.
enum class KT_Cube_Map_Face : int { Positive_X, Negative_X, Positive_Y, Negative_Y, Positive_Z, Negative_Z };

/// An environment texture: six square faces around the origin, looked up by the direction (u, v, w). It is transparent
/// black without an RGB32 atlas, without parameters, and for a direction that is zero or not finite.
class KORVO_API KT_Cube_Map_Texture_Data : public korvo::Cloneable<KT_Cube_Map_Texture_Data, KT_Texture_Data> {
public:
  static constexpr int face_count = 6;

  KT_Texture_Type type() const override { return KT_Texture_Type::Cube_Map; }
  KT_RGBA value(const KT_Parameter* parameters, int, const KT_Point*, const KT_Vector*,
                const KT_Rendition*) const override;
  KT_Shared_Image base_image() const override { return atlas; }

  /// The faces in one RGB32 image: a row each for x, y and z from the top, the positive face on the left.
  KT_Shared_Image atlas;
  /// Which faces have been written since the atlas was built.
  std::array<bool, face_count> face_valid{};

protected:
  friend class KT_Cube_Map_Texture;

  bool is_valid() const { return std::ranges::count(face_valid, true) == face_count; }
  void set_valid(bool valid) { face_valid.fill(valid); }
};

/// A new cube map has no faces. Every change copies on write, the atlas included, and throws std::bad_alloc when
/// there is no memory for that.
class KORVO_API KT_Cube_Map_Texture : public korvo::Handle_Kind<KT_Cube_Map_Texture_Data, KT_Texture> {
public:
  KT_Cube_Map_Texture() : Handle_Kind(build()) {}

  /// The side of a face in pixels; 0 without an atlas.
  int face_size() const;

  /// The face's top-left pixel in the atlas; (0, 0) for an unknown face.
  void face_offset(KT_Cube_Map_Face face, KT_Int_XY& offset) const;

  /// Whether all six faces have been written.
  bool is_valid() const { return *this && data()->is_valid(); }

  /// Copies an image into a face. One of a new size starts a new, transparent black atlas and so drops the other
  /// faces. An unknown face, or an image that is not square RGB32, changes nothing.
  void set_face_image(KT_Cube_Map_Face face, const KT_Shared_Image& image);

  /// As `set_face_image`, blurring the image with a 3 x 3 box filter.
  void filter_face_image(KT_Cube_Map_Face face, const KT_Shared_Image& image);

  /// Six faces of 64 x 64 pixels: red, cyan, green, magenta, blue and yellow, in face order.
  void set_default_image();

  /// Shares a finished atlas, and marks every face valid.
  void set_atlas_image(const KT_Shared_Image& image);

  void set_faces_valid(bool valid);

private:
  /// Provides an atlas that fits `image` and finds the face in it. Returns the face size, or 0 for a bad request.
  int face_setup(KT_Cube_Map_Face face, const KT_Shared_Image& image, KT_Int_XY& offset);

  template <class Pixel_Source>
  void write_face(KT_Cube_Map_Face face, const KT_Shared_Image& image, Pixel_Source pixel_at);
};
