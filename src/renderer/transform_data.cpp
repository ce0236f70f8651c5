#include <algorithm>
#include <cmath>
#include <cstdint>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/transform_data.h>

namespace {

/// Maps a projected coordinate to the device.
struct Axis_Mapping {
  float scale;
  float offset;
};

/// Spreads -1..1 over low..high.
Axis_Mapping spread_over(std::int64_t low, std::int64_t high) {
  return {static_cast<float>(high - low) * 0.5f, static_cast<float>(low + high) * 0.5f};
}

/// Shrinks one axis, so that the camera's field keeps its shape and fits inside the viewport.
void keep_aspect(Axis_Mapping& x, Axis_Mapping& y, float camera_aspect, float pixel_aspect) {
  const float window_aspect = x.scale == 0 ? 1 : y.scale / (pixel_aspect * x.scale);
  if (camera_aspect >= window_aspect) {
    x.scale = x.scale * window_aspect / camera_aspect;
  } else {
    y.scale = y.scale * camera_aspect / window_aspect;
  }
}

Axis_Mapping depth_mapping(const KT_Camera& camera, int buffer_depth, const Axis_Mapping& y) {
  // Without a buffer any scale would do that keeps the matrix invertible and its rows of like size.
  if (buffer_depth <= 0) return {y.scale * 10, 0};

  // For 32 bits the conversion to float rounds this up to 2^32.
  const float z_max = static_cast<float>(std::ldexp(1.0, std::min(buffer_depth, 32)) - 1);
  if (camera.projection() == KT_Camera_Projection::Orthographic) return {z_max * 0.5f, z_max * 0.5f};

  // Depth 0 lies at the w limit and z_max at infinity.
  const float scale = camera.wlimit() * z_max;
  return {scale, z_max - scale};
}

KT_Matrix mirror_in_x() {
  KT_Matrix mirror;
  mirror.allocate(KT_Precision::Double, /*identity=*/true);
  mirror.scale(-1, 1, 1);
  return mirror;
}

}  // namespace

KT_Transform_Data::KT_Transform_Data(const KT_Renderer_Data* layer) {
  take_camera_matrices();
  if (layer) bind_renderer(*layer);
}

void KT_Transform_Data::take_camera_matrices() {
  viewing_matrix = camera.viewing_matrix();
  projection_matrix = camera.projection_matrix();
  camera_change_id_ = camera->change_id();
  object_to_projected = {};
}

void KT_Transform_Data::bind_renderer(const KT_Renderer_Data& layer) {
  renderer = &layer;
  replace_hard_clip(extent());
  if (!viewport_set) viewport = hard_clip;
  has_z_buffer = layer.current_renderer_options().buffer_depth() > 0;
  validate_world_to_device();
}

KT_Int_Rectangle KT_Transform_Data::extent() const {
  const KT_Renderer_Options& options = renderer->current_renderer_options();
  return options.local_coordinates() ? options.local_extent() : options.window_extent();
}

void KT_Transform_Data::replace_hard_clip(const KT_Int_Rectangle& rectangle) {
  hard_clip = rectangle;
  hard_complex_clip = {};
  hard_complex_clip_valid = false;
}

void KT_Transform_Data::replace_complex_clip(const KT_Contour_Set& region) {
  complex_clip = region;
  shifted_complex_clip_ = {};
  hard_complex_clip_valid = false;
}

KT_Matrix KT_Transform_Data::screen_matrix() {
  if (!renderer) return {};
  const KT_Renderer_Options& options = renderer->current_renderer_options();

  Axis_Mapping x = spread_over(viewport.x_min, viewport.x_max);
  Axis_Mapping y = spread_over(viewport.y_min, viewport.y_max);
  if (!camera.stretched()) keep_aspect(x, y, camera.field_aspect(), options.pixel_aspect());
  const Axis_Mapping z = depth_mapping(camera, options.buffer_depth(), y);

  KT_Matrix screen;
  screen.scale(x.scale, y.scale, z.scale);
  screen.translate(x.offset, y.offset, z.offset);
  projected_to_device = screen;
  return screen;
}

void KT_Transform_Data::validate_world_to_device() {
  KT_Matrix world_to_projected = viewing_matrix * projection_matrix;
  if (handedness == KT_Handedness::Right) world_to_projected = world_to_projected * mirror_in_x();
  world_to_device = world_to_projected * screen_matrix();
  validate_object_to_device();
}

void KT_Transform_Data::validate_object_to_device() {
  object_to_device = modelling_matrix * world_to_device;
  validate_scaled_wlimit();
}

// Products are renormalised, which scales every w by some factor. The camera's target, whose true w is 1, reveals it.
void KT_Transform_Data::validate_scaled_wlimit() {
  KT_Point_D target = camera.target_d();
  if (modelling_matrix) modelling_matrix.adjoint().transform(camera.target_d(), target);

  const KT_Matrix& matrix = object_to_device;
  const double target_w = target.x * matrix.element(0, 3) + target.y * matrix.element(1, 3) +
                          target.z * matrix.element(2, 3) + matrix.element(3, 3);
  scaled_wlimit = double{camera.wlimit()} * target_w;
}

void KT_Transform_Data::validate_object_to_projected() const {
  object_to_projected = modelling_matrix * viewing_matrix * projection_matrix;
}
