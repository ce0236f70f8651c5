// The standard image actions: they round, and find each block its way to the device's colour system.

#include <algorithm>
#include <array>
#include <cstdint>

#include <korvo/device/read_back.h>
#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>
#include <korvo/scene/image.h>

#include "device/clipped_image.h"
#include "device/image_block.h"
#include "device/image_conversion.h"
#include "device/point_checks.h"

namespace {

/// The converter that takes the blocks of `slot` to the device's colour system; null when they belong to it.
template <KT_Action slot>
KT_Action_Function<slot>* converter_for(const KT_Renderer_Options& options);

/// Picks from the values for the mapped, direct, bitonal, gray and CMYK32 systems. Unknown codes count as the last.
template <class Function>
Function* by_color_system(const KT_Renderer_Options& options, const std::array<Function*, 5>& choices) {
  // The cast makes a negative code a huge number, so it also ends at index 4 instead of reading
  // before the array. Code 3 picks the gray entry, code 9 the CMYK32 one.
  return choices[std::min(static_cast<std::size_t>(options.color_system()), choices.size() - 1)];
}

// Null comes back for the direct system only, with or without alpha blending: there the block
// keeps its format and its alpha values.
template <>
korvo::RGB32_Converter* converter_for<KT_Action::Draw_DCI_RGB32_Image>(const KT_Renderer_Options& options) {
  // The bitonal entry is the same in both lists. The blended converters send the runs between
  // transparent pixels and shift a row by one unit per pixel to do so, which bits packed eight to
  // a byte do not allow.
  if (options.alpha_blending()) {
    return by_color_system<korvo::RGB32_Converter>(
        options, {KD_Convert_Blended_RGB32_To_Index8, nullptr, KD_Convert_RGB32_To_Bitonal,
                  KD_Convert_Blended_RGB32_To_Gray8, KD_Convert_Blended_RGB32_To_CMYK32});
  }
  // Without blending the alpha of a pixel plays no part in the delivery, and the block goes out
  // whole.
  return by_color_system<korvo::RGB32_Converter>(
      options, {KD_Convert_RGB32_To_Index8, nullptr, KD_Convert_RGB32_To_Bitonal, KD_Convert_RGB32_To_Gray8,
                KD_Convert_RGB32_To_CMYK32});
}

// The null stands at the mapped system, whose pixels are palette indices already. The other
// entries look each index up in the palette of the renderer options.
template <>
korvo::Index8_Converter* converter_for<KT_Action::Draw_DCI_Index8_Image>(const KT_Renderer_Options& options) {
  return by_color_system<korvo::Index8_Converter>(
      options, {nullptr, KD_Convert_Index8_To_RGB32, KD_Convert_Index8_To_Bitonal, KD_Convert_Index8_To_Gray8,
                KD_Convert_Index8_To_CMYK32});
}

// The null stands at the gray system. The position of each converter must follow the order that
// by_color_system expects, as the types would not reveal two swapped entries.
template <>
korvo::Gray8_Converter* converter_for<KT_Action::Draw_DCI_Gray8_Image>(const KT_Renderer_Options& options) {
  return by_color_system<korvo::Gray8_Converter>(
      options, {KD_Convert_Gray8_To_Index8, KD_Convert_Gray8_To_RGB32, KD_Convert_Gray8_To_Bitonal, nullptr,
                KD_Convert_Gray8_To_CMYK32});
}

// The null stands at the bitonal system, so such a block reaches its own action with the caller's
// bit format.
template <>
korvo::Bitonal_Converter* converter_for<KT_Action::Draw_DCI_Bitonal_Image>(const KT_Renderer_Options& options) {
  return by_color_system<korvo::Bitonal_Converter>(
      options, {KD_Convert_Bitonal_To_Index8, KD_Convert_Bitonal_To_RGB32, nullptr, KD_Convert_Bitonal_To_Gray8,
                KD_Convert_Bitonal_To_CMYK32});
}

template <>
KT_Action_Function<KT_Action::Draw_DCI_CMYK32_Image>* converter_for<KT_Action::Draw_DCI_CMYK32_Image>(
    const KT_Renderer_Options& options) {
  // Ink is never converted: the other systems drop it.
  using Function = KT_Action_Function<KT_Action::Draw_DCI_CMYK32_Image>;
  // A no-op is not the same as null here. Null tells the callers to send the block on in its own
  // format, while the no-op is called like a converter and ends the block's way.
  return by_color_system<Function>(options, {korvo::no_op, korvo::no_op, korvo::no_op, korvo::no_op, nullptr});
}

/// Rounds the corners of a block and calls the DCI action `slot`.
template <KT_Action slot, class... Rest>
void send_rounded(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* start,
                  const KT_Point* end, Rest... rest) {
  // With a corner missing there is no block to place, so the action is not called at all.
  if (!start || !end) return;
  // The rounded corners live on this stack frame, so an action may use the pointers only until it
  // returns.
  const KT_DCI_Point first = rounded(*start), last = rounded(*end);
  renderer->action<slot>()(rendition, &first, &last, rest...);
}

// Rounds the corners and converts in one step where the device needs another format. A Gray8 block
// on a direct device goes straight to KD_Convert_Gray8_To_RGB32, which calls the RGB32 action, and
// the Gray8 DCI action is never entered.
template <KT_Action slot, class... Rest>
void draw_dc_block(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* start,
                   const KT_Point* end, Rest... rest) {
  // The options are read for each block, so a change of colour system or blending takes effect
  // with the next one.
  const auto convert = converter_for<slot>(renderer->current_renderer_options());
  // This has to come before the corners are dereferenced below. A null corner takes this way too,
  // and send_rounded drops the block.
  if (!convert || !start || !end) return send_rounded<slot>(renderer, rendition, start, end, rest...);
  const KT_DCI_Point first = rounded(*start), last = rounded(*end);
  convert(renderer, rendition, &first, &last, rest...);
}

// The DCI counterpart of draw_dc_block. A native block goes to `in_own_system` and not back to the
// renderer's action for `slot`, since that may be the very action that is running and would call
// itself without end.
template <KT_Action slot, class... Arguments>
void draw_dci_block(KT_Action_Function<slot>* in_own_system, const KT_Renderer_Data* renderer, Arguments... arguments) {
  // One conversion is enough: an Index8 block on a gray device is sent on as Gray8, for which this
  // lookup then gives null.
  const auto convert = converter_for<slot>(renderer->current_renderer_options());
  (convert ? convert : in_own_system)(renderer, arguments...);
}

}  // namespace

void KD_Standard_Draw_DC_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* corner,
                               const KT_Shared_Image* image) {
  // Only the corner is checked, because it is read here. The image handle is passed on, and the
  // DCI action checks it.
  if (!corner) return;
  // Rounded, a corner that is not a number would lie at the origin. The 2D action leaves it out.
  if (!korvo::is_finite(*corner)) return renderer->action<KT_Action::Draw_2D_Image>()(rendition, corner, image);
  const KT_DCI_Point start = rounded(*corner);
  renderer->action<KT_Action::Draw_DCI_Image>()(rendition, &start, image);
}

// Works out the corner opposite to `corner`, makes sure that the block lies within the hard clip,
// and hands it to the raster action of its format.
void KD_Standard_Draw_DCI_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_DCI_Point* corner, const KT_Shared_Image* image) {
  // Past this check width and height are at least 1, which the corner arithmetic below relies on.
  const KT_Image_Data* data = korvo::drawable_image(image);
  if (!corner || !data) return;
  // Corners are inclusive and rows run towards smaller y: a 4 by 3 image at (10, 50) ends at (13,
  // 48). The sums are made in 64 bits and then saturated, so a corner close to the limits of int
  // cannot wrap round to the other side.
  const KT_DCI_Point end(korvo::saturate_to_int(std::int64_t{corner->x} + data->width - 1),
                         korvo::saturate_to_int(std::int64_t{corner->y} - data->height + 1), corner->z);
  // An image that leaves the hard clip is out of contract, and its rows would be written outside the window. The 2DI
  // action draws its visible part, and hands back only images that lie inside.
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  // Both areas are upright rectangles, so two opposite corners decide for the whole image.
  if (!clip.contains(corner->x, corner->y) || !clip.contains(end.x, end.y)) {
    // The two actions call each other, and the loop ends only because an image that is handed back
    // passes the test above.
    return renderer->action<KT_Action::Draw_2DI_Image>()(rendition, corner, image);
  }
  korvo::send_image_block(renderer, rendition, *corner, end, *data, data->pixels);
}

void KD_Standard_Draw_DC_RGB32_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* start, const KT_Point* end, int row_bytes, const KT_RGB32* pixels,
                                     int resolution, const KT_Packing* packing) {
  // The arguments after the corners are forwarded untouched, so their order must match the
  // signature of the DCI action.
  draw_dc_block<KT_Action::Draw_DCI_RGB32_Image>(renderer, rendition, start, end, row_bytes, pixels, resolution,
                                                 packing);
}

void KD_Standard_Draw_DCI_RGB32_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                      const KT_RGB32* pixels, int resolution, const KT_Packing* packing) {
  // The clipped action serves the direct system alone. On every other system a converter takes the
  // block, resolution and packing included.
  draw_dci_block<KT_Action::Draw_DCI_RGB32_Image>(KD_Draw_Clipped_DCI_RGB32_Image, renderer, rendition, start, end,
                                                  row_bytes, pixels, resolution, packing);
}

void KD_Standard_Draw_DC_Index8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_Point* start, const KT_Point* end, int row_bytes,
                                      const unsigned char* pixels) {
  // The indices stay as they are on a mapped device. Elsewhere they are resolved here, with the
  // palette that is current at this call.
  draw_dc_block<KT_Action::Draw_DCI_Index8_Image>(renderer, rendition, start, end, row_bytes, pixels);
}

void KD_Standard_Draw_DCI_Index8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                       const unsigned char* pixels) {
  draw_dci_block<KT_Action::Draw_DCI_Index8_Image>(KD_Draw_Clipped_DCI_Index8_Image, renderer, rendition, start, end,
                                                   row_bytes, pixels);
}

void KD_Standard_Draw_DC_Gray8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* start, const KT_Point* end, int row_bytes,
                                     const unsigned char* pixels, int resolution) {
  draw_dc_block<KT_Action::Draw_DCI_Gray8_Image>(renderer, rendition, start, end, row_bytes, pixels, resolution);
}

void KD_Standard_Draw_DCI_Gray8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                      const unsigned char* pixels, int resolution) {
  // `resolution` goes to the converter as well, which needs it to interpret the gray values.
  draw_dci_block<KT_Action::Draw_DCI_Gray8_Image>(KD_Draw_Clipped_DCI_Gray8_Image, renderer, rendition, start, end,
                                                  row_bytes, pixels, resolution);
}

void KD_Standard_Draw_DC_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Point* start, const KT_Point* end, int row_bytes,
                                       const unsigned char* pixels, const KT_Bitonal_Format* format) {
  // `format` is passed as the caller's pointer, so it has to stay valid until the call returns.
  draw_dc_block<KT_Action::Draw_DCI_Bitonal_Image>(renderer, rendition, start, end, row_bytes, pixels, format);
}

void KD_Standard_Draw_DCI_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                        const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                        const unsigned char* pixels, const KT_Bitonal_Format* format) {
  draw_dci_block<KT_Action::Draw_DCI_Bitonal_Image>(KD_Draw_Clipped_DCI_Bitonal_Image, renderer, rendition, start, end,
                                                    row_bytes, pixels, format);
}

void KD_Standard_Draw_DC_CMYK32_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_Point* start, const KT_Point* end, int row_bytes,
                                      const KT_CMYK32* pixels, int resolution) {
  // On a CMYK32 device the block goes on to the renderer's DCI action, on any other the no-op
  // takes it.
  draw_dc_block<KT_Action::Draw_DCI_CMYK32_Image>(renderer, rendition, start, end, row_bytes, pixels, resolution);
}

// Every block is native to a CMYK32 device, and no other device takes one.
void KD_Standard_Draw_DCI_CMYK32_Image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                       const KT_DCI_Point*, int, const KT_CMYK32*, int) {}

void KD_Standard_Draw_DC_Depth16_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Point* start, const KT_Point* end, int row_bytes,
                                       const std::uint16_t* depths) {
  // Depths are not colours, so there is no converter to look up and only the corners change.
  send_rounded<KT_Action::Draw_DCI_Depth16_Image>(renderer, rendition, start, end, row_bytes, depths);
}

void KD_Standard_Draw_DC_Depth32_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Point* start, const KT_Point* end, int row_bytes,
                                       const std::uint32_t* depths) {
  send_rounded<KT_Action::Draw_DCI_Depth32_Image>(renderer, rendition, start, end, row_bytes, depths);
}

void KD_Standard_Read_DC_Color_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* start, const KT_Point* end, const KT_Image_Format* format,
                                     KT_Shared_Image* image) {
  // If a corner is null the action is not called, and the caller's handle keeps its value.
  send_rounded<KT_Action::Read_DCI_Color_Image>(renderer, rendition, start, end, format, image);
}

void KD_Standard_Read_DC_Depth_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_Point* start, const KT_Point* end, const KT_Image_Format* format,
                                     KT_Shared_Image* image) {
  send_rounded<KT_Action::Read_DCI_Depth_Image>(renderer, rendition, start, end, format, image);
}

void KD_Standard_Read_DCI_Color_Image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                      const KT_DCI_Point*, const KT_Image_Format*, KT_Shared_Image* image) {
  // Nothing is read back here. The handle is emptied so that the caller does not take an earlier
  // image for the result.
  if (image) *image = {};
}

void KD_Standard_Read_DCI_Depth_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_DCI_Point* start, const KT_DCI_Point* end, const KT_Image_Format* format,
                                      KT_Shared_Image* image) {
  // The result is the same empty handle, so both reads share one body.
  KD_Standard_Read_DCI_Color_Image(renderer, rendition, start, end, format, image);
}
