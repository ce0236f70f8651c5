/*
 * Reads each value from the rendition at the time of the call and keeps nothing between calls.
 */
#include "scene/shading_state.h"

#include <korvo/renderer/rendition.h>

#include "scene/visit_adjoint.h"

namespace korvo {

KT_RGBA front_color(const KT_Rendition& rendition) {
  return KT_RGBA(rendition.color().front_color.rgb);
}

const KT_Light_Set_Data* lights_of(const KT_Rendition& rendition) {
  return rendition.light_set().data();
}

KT_Vector toward_eye(const KT_Rendition& rendition) {
  return rendition.camera().view_vector();
}

KT_Vector normal_in_view(const KT_Rendition& rendition, const KT_Vector& normal) {
  KT_Vector seen;
  // The adjoint keeps a normal perpendicular to its surface under unequal scaling, where the
  // matrix itself would tilt it.
  visit_adjoint(rendition.viewing_matrix(), [&](const auto& adjoint) { adjoint.transform(normal, seen); });
  return seen;
}

bool is_mirrored(const KT_Rendition& rendition) {
  return rendition.handedness() == KT_Handedness::Right;
}

}  // namespace korvo
