#pragma once

/// @file
/// All that materials read from a rendition. Only the source of this header knows what a rendition holds.

#include <korvo/math/color.h>
#include <korvo/math/vector.h>

class KT_Light_Set_Data;
class KT_Rendition;
class KT_Shader_Data;

namespace korvo {

/// The colour that was asked for, before any palette mapped it.
KT_RGBA front_color(const KT_Rendition& rendition);

/// Null when the rendition holds no light set.
const KT_Light_Set_Data* lights_of(const KT_Rendition& rendition);

/// The camera's unit vector toward the eye.
KT_Vector toward_eye(const KT_Rendition& rendition);

/// A world-space normal as a unit vector in view space.
KT_Vector normal_in_view(const KT_Rendition& rendition, const KT_Vector& normal);

/// Whether the rendition's handedness mirrors the picture.
bool is_mirrored(const KT_Rendition& rendition);

/// The view vector turned toward the eye, which shows the side that is seen. Without a view vector, the eye's
/// direction.
inline KT_Vector seen_side(const KT_Vector* view_vector, const KT_Vector& to_eye) {
  if (!view_vector) return to_eye;
  return dot(*view_vector, to_eye) < 0 ? -*view_vector : *view_vector;
}

/// Whether a material that lights the side seen turns `normal` round, given `seen_side` of its view vector.
inline bool turns_normal(const KT_Vector& normal, const KT_Vector& seen) {
  return !(dot(normal, seen) > 0);
}

/// Whether a material that lights the side seen turns `normal` round: when it points away from the side that the
/// view vector, turned toward the eye, shows. Without a view vector the eye's direction decides.
inline bool turns_normal(const KT_Vector& normal, const KT_Vector* view_vector, const KT_Vector& to_eye) {
  return turns_normal(normal, seen_side(view_vector, to_eye));
}

/// Whether `material` is the library's basic material and every light of the rendition one of the library's standard
/// lights. Its colours then have no side effects and depend on the view vector only through `turns_normal`, so a
/// colour found once serves every later call with the same normal, point, base colour and turn.
bool shades_repeatably(const KT_Shader_Data& material, const KT_Rendition& rendition);

}  // namespace korvo
