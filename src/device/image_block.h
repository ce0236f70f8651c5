#pragma once

#include <cstdint>

#include <korvo/renderer/renderer.h>
#include <korvo/scene/image.h>

namespace korvo {

/// The image of a handle, or null when there is no handle, no image or no pixel.
inline const KT_Image_Data* drawable_image(const KT_Shared_Image* image) {
  if (!image || !*image) return nullptr;
  const KT_Image_Data* data = image->data();
  return data->is_empty() || data->width < 1 || data->height < 1 ? nullptr : data;
}

/// Hands the block of `image` whose first pixel is at `pixels` to the DCI raster action of the image's format.
void send_image_block(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point& start,
                      const KT_DCI_Point& end, const KT_Image_Data& image, const std::uint8_t* pixels);

}  // namespace korvo
