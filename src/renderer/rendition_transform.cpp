// The operations of a rendition that place geometry on the device.

#include <korvo/renderer/rendition.h>

#include "math/transform_and_clip.h"

namespace {

template <class In, class Out>
int transform_and_clip_by(const KT_Transform_Data& record, int count, const In* in, Out* out, float* w,
                          KT_Clip_Code* codes, KT_Clip_Code* code_union) {
  return korvo::transform_and_clip(record.object_to_device, static_cast<float>(record.scaled_wlimit), record.hard_clip,
                                   count, in, out, w, codes, code_union);
}

}  // namespace

void KT_Rendition::set_camera(const KT_Camera& camera, bool in_place) {
  if (!camera || camera->change_id() == transform().camera_change_id_) return;
  writable_transform(in_place).replace_camera(camera);
}

void KT_Rendition::set_modelling_matrix(const KT_Matrix& matrix, bool in_place) {
  KT_Transform_Data& record = writable_transform(in_place);
  record.modelling_matrix = matrix;
  record.object_to_projected = {};
  record.validate_object_to_device();
}

void KT_Rendition::set_viewport(const KT_Int_Rectangle& viewport, bool in_place) {
  KT_Transform_Data& record = writable_transform(in_place);
  record.viewport = viewport;
  record.viewport_set = true;
  record.validate_world_to_device();
}

void KT_Rendition::set_handedness(const KT_Handedness& handedness, bool in_place) {
  KT_Transform_Data& record = writable_transform(in_place);
  record.handedness = handedness;
  record.validate_world_to_device();
}

void KT_Rendition::renew_renderer(const KT_Renderer_Data* renderer, bool in_place) {
  if (renderer) writable_transform(in_place).bind_renderer(*renderer);
}

const KT_Matrix& KT_Rendition::object_to_projected() const {
  if (!transform().object_to_projected) transform_for_caching().validate_object_to_projected();
  return transform().object_to_projected;
}

KT_Transform_Data& KT_Rendition::transform_for_caching() const {
  return *net_.make_writable(/*modify_in_place=*/true)->transform.make_writable(/*modify_in_place=*/true);
}

int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point* in, KT_Point* out, float* w,
                          KT_Clip_Code* codes, KT_Clip_Code* code_union) {
  return transform_and_clip_by(rendition->transform(), count, in, out, w, codes, code_union);
}

int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point_D* in, KT_Point_D* out, float* w,
                          KT_Clip_Code* codes, KT_Clip_Code* code_union) {
  return transform_and_clip_by(rendition->transform(), count, in, out, w, codes, code_union);
}

int KD_Transform_And_Clip(const KT_Rendition* rendition, int count, const KT_Point_D* in, KT_Point* out, float* w,
                          KT_Clip_Code* codes, KT_Clip_Code* code_union) {
  return transform_and_clip_by(rendition->transform(), count, in, out, w, codes, code_union);
}
