#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <korvo/core/allocator.h>
#include <korvo/scene/cube_map_texture.h>

#include "scene/texels.h"

namespace {

using Face = KT_Cube_Map_Face;

constexpr int face_count = KT_Cube_Map_Texture_Data::face_count;
constexpr int atlas_columns = 2;
constexpr int atlas_rows = 3;
constexpr int row_alignment = 4;

constexpr int default_face_size = 64;
constexpr KT_RGB32 default_colors[face_count] = {{255, 0, 0},   {0, 255, 255}, {0, 255, 0},
                                                 {255, 0, 255}, {0, 0, 255},   {255, 255, 0}};

bool is_known(Face face) {
  return face >= Face::Positive_X && face <= Face::Negative_Z;
}

KT_Int_XY offset_in_atlas(Face face, int size) {
  const int index = static_cast<int>(face);
  return {index % atlas_columns * size, index / atlas_columns * size};
}

/// Whether an atlas, which may be the host's own, has room for six faces of the size that its width implies.
bool holds_faces(const KT_Image_Data* atlas) {
  return korvo::has_texels(atlas) && atlas->width >= atlas_columns &&
         atlas->height / atlas_rows >= atlas->width / atlas_columns;
}

/// Where a ray from the centre leaves the cube: the face, and the place on it from -1 to 1.
struct Hit {
  Face face;
  float right;
  float down;
};

/// A tie between axes goes to the later one. The place is NaN for a direction that is zero or not finite.
Hit find_hit(const KT_Vector& ray) {
  const float x = std::abs(ray.x);
  const float y = std::abs(ray.y);
  const float z = std::abs(ray.z);
  if (x > y && x > z) {
    return ray.x > 0 ? Hit{Face::Positive_X, -ray.z / x, -ray.y / x} : Hit{Face::Negative_X, ray.z / x, -ray.y / x};
  }
  if (y > z) {
    return ray.y > 0 ? Hit{Face::Positive_Y, ray.x / y, ray.z / y} : Hit{Face::Negative_Y, ray.x / y, -ray.z / y};
  }
  return ray.z > 0 ? Hit{Face::Positive_Z, ray.x / z, -ray.y / z} : Hit{Face::Negative_Z, -ray.x / z, -ray.y / z};
}

int index_in_face(float place, int size) {
  return korvo::to_int(static_cast<float>(size - 1) * ((1 + place) / 2));
}

/// The mean of a texel and its eight neighbours, with the border repeated outward.
KT_RGB32 box_filtered(const KT_Image_Data& image, int column, int row) {
  int red = 0, green = 0, blue = 0, alpha = 0;
  for (int y = row - 1; y <= row + 1; ++y) {
    for (int x = column - 1; x <= column + 1; ++x) {
      const KT_RGB32 texel =
          korvo::read_texel(image, std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
      red += texel.red;
      green += texel.green;
      blue += texel.blue;
      alpha += texel.alpha;
    }
  }
  const auto mean = [](int sum) { return static_cast<std::uint8_t>(sum / 9); };
  return {mean(red), mean(green), mean(blue), mean(alpha)};
}

/// Images answer a lack of memory by being empty, which a setter must not pass over in silence.
KT_Shared_Image required(KT_Shared_Image atlas) {
  if (!holds_faces(atlas.data())) throw std::bad_alloc();
  return atlas;
}

KT_Shared_Image blank_atlas(int face_size) {
  KT_Shared_Image atlas = required({atlas_columns * face_size, atlas_rows * face_size, KT_Image_Format::RGB32,
                                    row_alignment, nullptr, /*share=*/false});
  std::memset(atlas.make_writable()->pixels, 0,
              static_cast<std::size_t>(atlas->row_bytes) * static_cast<std::size_t>(atlas->height));
  return atlas;
}

/// The pixels of a cube map's atlas, made its own to write.
KT_Image_Data& writable_atlas(KT_Cube_Map_Texture_Data& cube) {
  // The cache holds the atlas too, but is no reason to copy it.
  const KT_Image_Data& atlas = *cube.atlas.data();
  const unsigned own_references = cube.cached_image.data() == &atlas ? 2 : 1;
  // Copied by hand, since a clone would go on sharing pixels that the atlas borrows from the host.
  if (atlas.reference_count() > own_references || atlas.borrowed) {
    cube.atlas = required({atlas.width, atlas.height, atlas.format, atlas.row_bytes, atlas.pixels,
                           atlas.color_resolution, atlas.packing, /*share=*/false});
  }
  cube.cached_image = cube.atlas;
  return *cube.atlas.make_writable(/*modify_in_place=*/true);
}

}  // namespace

KT_RGBA KT_Cube_Map_Texture_Data::value(const KT_Parameter* parameters, int, const KT_Point*, const KT_Vector*,
                                        const KT_Rendition*) const {
  if (!parameters || !holds_faces(atlas.data())) return korvo::transparent_black;
  const Hit hit = find_hit(normalized(KT_Vector(parameters->u, parameters->v, parameters->w)));
  if (std::isnan(hit.right) || std::isnan(hit.down)) return korvo::transparent_black;

  const int size = atlas->width / atlas_columns;
  const KT_Int_XY offset = offset_in_atlas(hit.face, size);
  return KT_RGBA(korvo::read_texel(*atlas.data(), offset.x + index_in_face(hit.right, size),
                                   offset.y + index_in_face(hit.down, size)));
}

int KT_Cube_Map_Texture::face_size() const {
  return *this && data()->atlas ? data()->atlas->width / atlas_columns : 0;
}

void KT_Cube_Map_Texture::face_offset(KT_Cube_Map_Face face, KT_Int_XY& offset) const {
  offset = is_known(face) ? offset_in_atlas(face, face_size()) : KT_Int_XY{0, 0};
}

void KT_Cube_Map_Texture::set_atlas_image(const KT_Shared_Image& image) {
  KT_Cube_Map_Texture_Data& cube = *make_writable();
  cube.atlas = image;
  cube.cached_image = cube.atlas;
  cube.set_valid(true);
}

void KT_Cube_Map_Texture::set_faces_valid(bool valid) {
  make_writable()->set_valid(valid);
}

int KT_Cube_Map_Texture::face_setup(KT_Cube_Map_Face face, const KT_Shared_Image& image, KT_Int_XY& offset) {
  if (!is_known(face) || !korvo::has_texels(image.data()) || image->width != image->height) return 0;

  const int size = image->width;
  if (size != face_size() || !holds_faces(data()->atlas.data())) {
    set_atlas_image(blank_atlas(size));
    set_faces_valid(false);
  }
  face_offset(face, offset);
  return size;
}

template <class Pixel_Source>
void KT_Cube_Map_Texture::write_face(KT_Cube_Map_Face face, const KT_Shared_Image& image, Pixel_Source pixel_at) {
  // The caller's handle may be this texture's own atlas, which is about to be replaced: the copy keeps it alive.
  const KT_Shared_Image source = image;  // NOLINT(performance-unnecessary-copy-initialization)
  KT_Int_XY offset;
  const int size = face_setup(face, source, offset);
  if (size == 0) return;

  KT_Cube_Map_Texture_Data& cube = *make_writable();
  KT_Image_Data& atlas = writable_atlas(cube);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      korvo::write_texel(atlas, offset.x + column, offset.y + row, pixel_at(*source.data(), column, row));
    }
  }
  cube.face_valid[static_cast<int>(face)] = true;
}

void KT_Cube_Map_Texture::set_face_image(KT_Cube_Map_Face face, const KT_Shared_Image& image) {
  write_face(face, image, korvo::read_texel);
}

void KT_Cube_Map_Texture::filter_face_image(KT_Cube_Map_Face face, const KT_Shared_Image& image) {
  write_face(face, image, box_filtered);
}

void KT_Cube_Map_Texture::set_default_image() {
  korvo::Vector<KT_RGB32> pixels(std::size_t{default_face_size} * default_face_size);
  const KT_Shared_Image image(default_face_size, default_face_size, KT_Image_Format::RGB32, row_alignment,
                              pixels.data(), /*share=*/true);
  for (int face = 0; face < face_count; ++face) {
    std::ranges::fill(pixels, default_colors[face]);
    set_face_image(static_cast<Face>(face), image);
  }
}
