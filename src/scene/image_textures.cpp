#include <algorithm>
#include <cstring>
#include <optional>

#include <korvo/scene/image_textures.h>

#include "scene/texels.h"
#include "scene/visit_adjoint.h"

using korvo::transparent_black;

namespace {

constexpr KT_RGBA opaque_white{1.0f, 1.0f, 1.0f, 1.0f};

/// False for NaN.
inline bool in_unit_range(float coordinate) {
  return coordinate >= 0 && coordinate <= 1;
}

inline bool can_sample(const KT_Image_Data& image, const KT_Parameter& place) {
  return in_unit_range(place.u) && in_unit_range(place.v) && in_unit_range(place.w) && korvo::has_texels(&image);
}

inline int nearest_index(float coordinate, int size) {
  // In a huge image the last index is not exact as a float, and may round up.
  const int last = size - 1;
  return std::min(korvo::to_int(static_cast<float>(last) * coordinate + 0.5f), last);
}

/// The texel at a place that `can_sample` accepts, with v counting down from the top.
inline KT_RGBA nearest_texel(const KT_Image_Data& image, const KT_Parameter& place) {
  return KT_RGBA(korvo::read_texel(image, nearest_index(place.u, image.width), nearest_index(place.v, image.height)));
}

/// Nothing when the source is a point or a normal that was not given.
std::optional<KT_Parameter> select_coordinates(KT_Coordinate_Source source, const KT_Parameter* parameters,
                                               const KT_Point* point, const KT_Vector* normal) {
  const auto from_xyz = [](const auto* xyz) {
    return xyz ? std::optional(KT_Parameter{xyz->x, xyz->y, xyz->z}) : std::nullopt;
  };
  const KT_Parameter given = parameters ? *parameters : KT_Parameter{};
  switch (source) {
    case KT_Coordinate_Source::U: return KT_Parameter{given.u, 0.0f, 0.0f};
    case KT_Coordinate_Source::UV: return KT_Parameter{given.u, given.v, 0.0f};
    case KT_Coordinate_Source::Point: return from_xyz(point);
    case KT_Coordinate_Source::Normal: return from_xyz(normal);
    default: return given;
  }
}

KT_Parameter undo_placement(const KT_Matrix& placement, const KT_Parameter& place) {
  const KT_Point given(place.u, place.v, place.w);
  KT_Point moved;
  korvo::visit_adjoint(placement, [&](const auto& adjoint) { adjoint.transform(given, moved, nullptr, 0.0f); });
  return {moved.x, moved.y, moved.z};
}

}  // namespace

KT_RGBA KT_Simple_Image_Texture_Data::value(const KT_Parameter* parameters, int, const KT_Point*, const KT_Vector*,
                                            const KT_Rendition*) const {
  const KT_Image_Data* texels = source_image.data();
  if (!texels) return opaque_white;
  const KT_Parameter place = korvo::flipped(korvo::tile(parameters ? *parameters : KT_Parameter{}, *this));
  return can_sample(*texels, place) ? nearest_texel(*texels, place) : transparent_black;
}

bool KT_Simple_Image_Texture_Data::copy_at_own_size(KT_Image_Data& target) const {
  const KT_Image_Data* source = source_image.data();
  if (!korvo::has_texels(source) || source->width != target.width || source->height != target.height) return false;
  // At its own size every pixel centre falls on its own texel. Copying is faster, and stays exact where float
  // coordinates are too coarse to tell neighbouring rows apart.
  for (int row = 0; row < target.height; ++row) {
    std::memcpy(target.rows[row], source->rows[row], sizeof(KT_RGB32) * static_cast<std::size_t>(target.width));
  }
  return true;
}

KT_RGBA KT_Complex_Image_Texture_Data::value(const KT_Parameter* parameters, int, const KT_Point* point,
                                             const KT_Vector* normal, const KT_Rendition*) const {
  const KT_Image_Data* texels = source_image.data();
  const std::optional<KT_Parameter> coordinates = select_coordinates(coordinate_source, parameters, point, normal);
  if (!texels || !coordinates) return opaque_white;

  KT_Parameter place = korvo::tile(*coordinates, *this);
  if (texture_matrix) place = undo_placement(texture_matrix, place);
  if (!can_sample(*texels, place)) return transparent_black;

  const KT_RGBA texel = nearest_texel(*texels, place);
  return {map_value(texel, channel_mapping[0]), map_value(texel, channel_mapping[1]),
          map_value(texel, channel_mapping[2]), map_value(texel, channel_mapping[3])};
}
