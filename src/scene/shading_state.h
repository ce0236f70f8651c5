#pragma once

/// @file
/// All that materials read from a rendition. Only the source of this header knows what a rendition holds.

#include <korvo/math/color.h>
#include <korvo/math/vector.h>

class KT_Light_Set_Data;
class KT_Rendition;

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

}  // namespace korvo
