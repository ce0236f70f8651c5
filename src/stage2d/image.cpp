// Images before clipping. The visible part of one that crosses the border is drawn straight from the image's own rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <korvo/renderer/rendition.h>

#include "core/scratch.h"
#include "device/figure_box.h"
#include "device/image_block.h"

namespace korvo {
namespace {

// The corner is the upper left pixel and the bounds are inclusive: an image of 10 by 5 at (3, 20)
// covers x from 3 to 12 and y from 16 to 20.
template <class Point>
Figure_Box<Point> box_of(const Point& corner, const KT_Image_Data& image) {
  using Real = typename Figure_Box<Point>::Real;
  const Real x = static_cast<Real>(corner.x), y = static_cast<Real>(corner.y);
  return {x, x + static_cast<Real>(image.width - 1), y - static_cast<Real>(image.height - 1), y};
}

/// A block of an image on the device.
struct Visible_Part {
  // The upper left and lower right pixels, both included, so start.y is not less than end.y.
  KT_DCI_Point start, end;
  const std::uint8_t* top_row;
  std::ptrdiff_t first_column;
};

/// The block starts on a byte, or else its first pixels are shifted into bytes of their own.
void KD_Draw_Clipped_2DI_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_Image_Data& image, const Visible_Part& part) {
  constexpr int pixels_per_byte = 8;
  const auto& [start, end, top_row, first_column] = part;
  const std::uint8_t* first_byte = top_row + first_column / pixels_per_byte;
  // For a first column of 13 the block begins in byte 1 with 5 pixels hidden.
  const int hidden = static_cast<int>(first_column % pixels_per_byte);
  if (hidden == 0) return send_image_block(renderer, rendition, start, end, image, first_byte);

  // The last column that the first byte supplies. With 5 hidden pixels it is start.x + 2, or end.x
  // if the block is narrower.
  const int column_end = start.x + std::min(end.x - start.x, pixels_per_byte - hidden - 1);
  if (column_end < end.x) {
    // The rest begins on a whole byte and needs no shifting.
    send_image_block(renderer, rendition, {column_end + 1, start.y, start.z}, end, image, first_byte + 1);
  }

  const KT_Bitonal_Format format = image.bitonal_format;
  constexpr std::size_t inline_rows = 1280;
  Scratch<std::uint8_t, inline_rows> column(start.y - end.y + 1);
  for (std::size_t row = 0; row < column.size(); ++row) {
    const std::uint8_t byte = first_byte[row * static_cast<std::size_t>(image.row_bytes)];
    // The hidden pixels are pushed out at the end where the format puts the first pixel. With 5
    // hidden, 10110110 becomes 11000000 when the highest bit comes first.
    column[row] = static_cast<std::uint8_t>(format.msb_first() ? byte << hidden : byte >> hidden);
  }
  const KT_DCI_Point last(column_end, end.y, end.z);
  renderer->action<KT_Action::Draw_DCI_Bitonal_Image>()(rendition, &start, &last, 1, column.data(), &format);
}

void draw_visible_part(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point& corner,
                       const KT_Image_Data& image) {
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  const auto box = box_of(corner, image);
  // Intersects image and clip. For a clip from 0 to 99 in x and y, a corner at (-20, 105) and a
  // width of 50, x runs from 0 to 29 and y starts at 99.
  const KT_DCI_Point start(std::max(corner.x, clip.x_min), std::min(corner.y, clip.y_max), corner.z);
  const KT_DCI_Point end(std::min(to_int(box.x_max), clip.x_max), std::max(to_int(box.y_min), clip.y_min), corner.z);
  if (start.x > end.x || start.y < end.y || !image.rows) return;

  // In that example the block starts at row 6 and column 20 of the image.
  const Visible_Part part{start, end, image.rows[corner.y - start.y], start.x - corner.x};
  if (image.format == KT_Image_Format::Bitonal) {
    KD_Draw_Clipped_2DI_Bitonal_Image(renderer, rendition, image, part);
  } else {
    send_image_block(renderer, rendition, start, end, image,
                     part.top_row + part.first_column * to_int(image.bytes_per_pixel));
  }
}

}  // namespace
}  // namespace korvo

void KD_Standard_Draw_2D_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* corner,
                               const KT_Shared_Image* image) {
  const KT_Image_Data* data = korvo::drawable_image(image);
  // Tested before rounding, so that a corner far from the clip is never converted to integers.
  if (!data || !corner || !korvo::box_of(*corner, *data).meets(rendition->hard_clip())) return;
  const KT_DCI_Point pixel = korvo::rounded(*corner);
  renderer->action<KT_Action::Draw_2DI_Image>()(rendition, &pixel, image);
}

void KD_Standard_Draw_2DI_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_DCI_Point* corner, const KT_Shared_Image* image) {
  const KT_Image_Data* data = korvo::drawable_image(image);
  if (!data || !corner) return;
  // An image wholly inside goes to the device as the shared image itself; otherwise its visible
  // block is sent by address.
  if (korvo::box_of(*corner, *data).lies_in(rendition->hard_clip())) {
    renderer->action<KT_Action::Draw_DCI_Image>()(rendition, corner, image);
  } else {
    korvo::draw_visible_part(renderer, rendition, *corner, *data);
  }
}
