/*
 * Picks the renderer's raster action by pixel format and calls it with the pixels cast to that
 * format's type. The row stride remains that of the whole image, so a part can be sent by pointing
 * `pixels` at its first pixel.
 */
#include "device/image_block.h"

void korvo::send_image_block(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point& start,
                             const KT_DCI_Point& end, const KT_Image_Data& image, const std::uint8_t* pixels) {
  // The actions take these two by pointer, and the copies end with this call.
  const KT_Packing packing = image.packing;
  const KT_Bitonal_Format bitonal_format = image.bitonal_format;
  const auto send = [&](auto action, const auto* typed_pixels, auto... form) {
    action(rendition, &start, &end, image.row_bytes, typed_pixels, form...);
  };
  // Going through void allows a static_cast to each word type; the pixels must be aligned for it.
  const void* words = pixels;
  switch (image.format) {
    case KT_Image_Format::Bitonal:
      return send(renderer->action<KT_Action::Draw_DCI_Bitonal_Image>(), pixels, &bitonal_format);
    case KT_Image_Format::Index8: return send(renderer->action<KT_Action::Draw_DCI_Index8_Image>(), pixels);
    case KT_Image_Format::RGB32:
      return send(renderer->action<KT_Action::Draw_DCI_RGB32_Image>(), static_cast<const KT_RGB32*>(words),
                  image.color_resolution, &packing);
    case KT_Image_Format::Depth16:
      return send(renderer->action<KT_Action::Draw_DCI_Depth16_Image>(), static_cast<const std::uint16_t*>(words));
    case KT_Image_Format::Depth32:
      return send(renderer->action<KT_Action::Draw_DCI_Depth32_Image>(), static_cast<const std::uint32_t*>(words));
    case KT_Image_Format::Gray8:
      return send(renderer->action<KT_Action::Draw_DCI_Gray8_Image>(), pixels, image.color_resolution);
    case KT_Image_Format::CMYK32:
      return send(renderer->action<KT_Action::Draw_DCI_CMYK32_Image>(), static_cast<const KT_CMYK32*>(words),
                  image.color_resolution);
    // A format without a raster action draws nothing.
    default: return;
  }
}
