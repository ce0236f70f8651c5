#pragma once

#include <cstdint>
#include <optional>

#include <korvo/core/object.h>
#include <korvo/math/camera.h>
#include <korvo/math/matrix.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/renderer/attribute_codes.h>

class KT_Renderer_Data;

/// The record of a rendition that says where geometry lands on the device.
///
/// Most fields follow from others, and the setters of `KT_Rendition` keep them in step. An empty matrix is the
/// identity. Without a renderer the rectangles start as zero and there is no mapping to the screen.
class KORVO_API KT_Transform_Data : public korvo::Cloneable<KT_Transform_Data> {
public:
  /// The default camera, looking through the whole window of `layer`, which may be null.
  explicit KT_Transform_Data(const KT_Renderer_Data* layer);

  const KT_Renderer_Data* renderer = nullptr;  ///< Not counted: the layer must outlive the record.
  KT_Camera camera;
  KT_Int_Rectangle viewport{};       ///< Where the camera's field is shown.
  KT_Matrix modelling_matrix;        ///< Object to world.
  KT_Matrix viewing_matrix;          ///< World to view.
  KT_Matrix projection_matrix;       ///< View to projected.
  KT_Matrix projected_to_device;     ///< The screen matrix.
  KT_Matrix world_to_device;         ///< Viewing, projection, the mirror of a right-handed world, and screen.
  KT_Matrix object_to_device;        ///< Modelling, then world to device.
  KT_Matrix object_to_projected;     ///< Empty until `KT_Rendition::object_to_projected` is called.
  KT_Int_Rectangle hard_clip{};      ///< Nothing is drawn outside it.
  KT_Contour_Set complex_clip;       ///< A further limit, in single-precision device coordinates; may be empty.
  KT_Contour_Set hard_complex_clip;  ///< Both clips as one region, while `hard_complex_clip_valid`.
  KT_Handedness handedness = KT_Handedness::Left;
  bool has_z_buffer = false;
  bool viewport_set = false;  ///< The viewport was chosen, and so no longer follows the window.
  bool hard_complex_clip_valid = false;
  double scaled_wlimit = 0;  ///< A point whose w is at or below this lies behind the near limit.

protected:
  /// \name Rebuilding derived fields
  /// The first three form a chain: each goes on to the next.
  /// \{
  void validate_world_to_device();
  void validate_object_to_device();
  void validate_scaled_wlimit();
  void validate_object_to_projected();
  /// \}

  /// Rebuilds `projected_to_device` and returns it; empty when there is no renderer.
  KT_Matrix screen_matrix();

private:
  friend class KT_Rendition;

  void replace_camera(const KT_Camera& new_camera);
  void take_camera_matrices();
  void bind_renderer(const KT_Renderer_Data& layer);
  /// The renderer's window, in the coordinates that it draws in. Needs a renderer.
  KT_Int_Rectangle extent() const;
  void replace_hard_clip(const KT_Int_Rectangle& rectangle);
  void replace_complex_clip(const KT_Contour_Set& region);

  // The state of the camera that the matrices agree with. Asking `camera` would miss a change made in place.
  std::optional<std::uint32_t> camera_change_id_;
  mutable KT_Contour_Set shifted_complex_clip_;  // Empty when stale.
  mutable KT_Int_XY shifted_origin_{};
};
