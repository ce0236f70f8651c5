#include <algorithm>
#include <cmath>
#include <cstdint>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/transform_data.h>

#include "renderer/extent.h"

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

/// The w that `matrix` gives the homogeneous point (`point`, `weight`).
double w_of(const KT_Matrix& matrix, const KT_Vector_D& point, double weight = 1) {
  return point.x * matrix.element(0, 3) + point.y * matrix.element(1, 3) + point.z * matrix.element(2, 3) +
         weight * matrix.element(3, 3);
}

KT_Vector_D row_of(const KT_Matrix& matrix, unsigned row) {
  return {matrix.element(row, 0), matrix.element(row, 1), matrix.element(row, 2)};
}

/// Whether `matrix` presses space into a plane or a line, give or take the rounding of single precision.
bool flattens(const KT_Matrix& matrix) {
  constexpr double least_volume = 1e-6;
  const KT_Vector_D x = row_of(matrix, 0), y = row_of(matrix, 1), z = row_of(matrix, 2);
  return std::abs(dot(x, cross(y, z))) <= least_volume * x.length() * y.length() * z.length();
}

/// The factor by which renormalising has scaled every w of `product`, which is `first` x `second`.
double w_scale_of(const KT_Matrix& product, const KT_Matrix& first, const KT_Matrix& second) {
  double scaled = 0, plain = 0;
  for (unsigned row = 0; row < 4; ++row) {
    scaled += std::abs(product.element(row, 3));
    plain += std::abs(w_of(second, row_of(first, row), first.element(row, 3)));
  }
  return plain == 0 ? 1 : scaled / plain;
}

}  // namespace

KT_Transform_Data::KT_Transform_Data(const KT_Renderer_Data* layer) {
  take_camera_matrices();
  if (layer) bind_renderer(*layer);
  camera_change_id_ = camera->change_id();
}

void KT_Transform_Data::replace_camera(const KT_Camera& new_camera) {
  // The id is recorded last, so that a call which runs out of memory half-way can be repeated.
  camera_change_id_.reset();
  camera = new_camera;
  take_camera_matrices();
  validate_world_to_device();
  camera_change_id_ = camera->change_id();
}

void KT_Transform_Data::take_camera_matrices() {
  object_to_projected = {};
  viewing_matrix = camera.viewing_matrix();
  projection_matrix = camera.projection_matrix();
}

void KT_Transform_Data::bind_renderer(const KT_Renderer_Data& layer) {
  renderer = &layer;
  replace_hard_clip(extent());
  if (!viewport_set) viewport = hard_clip;
  has_z_buffer = layer.current_renderer_options().buffer_depth() > 0;
  validate_world_to_device();
}

KT_Int_Rectangle KT_Transform_Data::extent() const {
  return korvo::drawing_extent(renderer->current_renderer_options());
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
  double target_w = 0;
  if (modelling_matrix && flattens(modelling_matrix)) {
    // There is no way back to object coordinates, so the target's w is taken in the world and scaled like the rest.
    target_w = w_of(world_to_device, as_vector(target)) * std::abs(modelling_matrix.element(3, 3)) *
               w_scale_of(object_to_device, modelling_matrix, world_to_device);
  } else {
    if (modelling_matrix) modelling_matrix.adjoint().transform(camera.target_d(), target);
    target_w = w_of(object_to_device, as_vector(target));
  }
  scaled_wlimit = double{camera.wlimit()} * target_w;
}

void KT_Transform_Data::validate_object_to_projected() {
  object_to_projected = modelling_matrix * viewing_matrix * projection_matrix;
}
