#pragma once

#include <cstdint>

#include <korvo/core/allocator.h>
#include <korvo/renderer/renderer.h>
#include <korvo/scene/image.h>

#include "surface.h"

namespace rvx {

/// A layer that draws into an image of the host's. The standard actions do the geometry and the shading; what is left
/// to this layer is to store rows of pixels, and to clear and read its buffers.
///
/// Its options:
/// - "Color Buffer", its own: a pointer to a KT_Image_Data of format RGB32, in the native packing and of colour
///   resolution 256. The bottom-left pixel is the window's origin. The host keeps the image alive, and may withdraw it
///   at any time by setting the current option to null. Without an image nothing is drawn.
/// - "Buffer Depth": above 0 there is a depth buffer of that many bits, reset by every establish. A request for more
///   than 31 gets 31, and points in single precision carry only 24.
/// - "Alpha Blending": pixels are laid over what is there, and those of alpha 0 are skipped.
class Software_Renderer final : public KT_Renderer_Data {
public:
  explicit Software_Renderer(const KT_Renderer_Data* device);

  /// Fails for a colour buffer of another kind, and when there is no memory for the depth buffer.
  int establish_configuration() override;

  // The image is always up to date, and there is nowhere to show it.
  void begin_picture(const KT_Document_Info* /*document*/) override {}
  void end_picture() override {}
  void update(const KT_Int_Rectangle& /*area*/) override {}

  /// The buffers of the layer that an action has received, which is always the layer that set the action. Null when it
  /// has no colour buffer.
  static const Surface* surface_of(const KT_Renderer_Data* renderer) {
    const auto& self = *static_cast<const Software_Renderer*>(renderer);
    return self.image_ && self.image_ == self.color_buffer() ? &self.surface_ : nullptr;
  }

private:
  const KT_Image_Data* color_buffer() const { return color_buffer_option_->leading<const KT_Image_Data*>(); }
  void impose_pixel_format();
  bool reset_depths(const KT_Image_Data& image);
  Surface make_surface(const KT_Image_Data& image);

  const KT_Option* color_buffer_option_;  // In the current table.
  const KT_Image_Data* image_ = nullptr;  // The one that surface_ shows.
  korvo::Vector<std::int32_t> depths_;
  Surface surface_;
};

}  // namespace rvx
