/*
 * Keeps a bitmap with one bit for each pixel of an area, which tells the pixels inside a clip
 * region from those outside. `establish_configuration` makes the bitmap and the rectangle of its
 * area; the drawing methods return early while there are no pixels. A region is first cut to that
 * rectangle, then split into triangles, and each triangle is written row by row as runs of bits,
 * relative to the mask's origin.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <korvo/device/frame_buffer_mask.h>

#include "device/complex_clip.h"
#include "device/edge_walker.h"

namespace {

// Both values repeat one bit through the byte, so they can fill whole bytes as well as parts of
// one.
constexpr unsigned char outside = 0xFF;
constexpr unsigned char inside = 0;

/// Writes the pixels from `first` up to, but not including, `end`. A byte's first pixel is its highest bit.
void write_run(std::uint8_t* row, int first, int end, std::uint8_t value) {
  if (end <= first) return;
  const auto write = [&](int byte, int bits) {
    row[byte] = static_cast<std::uint8_t>((row[byte] & ~bits) | (value & bits));
  };
  const int last = end - 1;
  const int first_byte = first / 8, last_byte = last / 8;
  // For pixels 3 to 12 the first mask is 0x1F in byte 0, and the second, cut to a byte, is 0xF8 in
  // byte 1.
  const int from_first = 0xFF >> first % 8, up_to_last = 0xFF << (7 - last % 8);
  // When both ends share a byte, two separate writes would also change its pixels outside the run.
  if (first_byte == last_byte) return write(first_byte, from_first & up_to_last);
  write(first_byte, from_first);
  std::fill(row + first_byte + 1, row + last_byte, value);
  write(last_byte, up_to_last);
}

void KD_Rasterize_Mask_Triangle(const Frame_Buffer_Mask& mask, std::uint8_t value, const KT_Point* points) {
  // Rounding the same way on both sides of zero keeps a region's pixels wherever the mask lies.
  const auto in_mask = [](float coordinate, int origin) {
    return korvo::saturate_to_int(std::int64_t{korvo::to_int(std::floor(coordinate + 0.5f))} - origin);
  };
  KT_DCI_Point corners[3];
  std::transform(points, points + 3, corners, [&](const KT_Point& point) {
    return KT_DCI_Point(in_mask(point.x, mask.origin_x), in_mask(point.y, mask.origin_y), 0);
  });

  const KT_Image_Data& image = *mask.mask_image.data();
  korvo::walk_triangle(corners, [&](int v, KT_Fixed_Stepper left, KT_Fixed_Stepper right) {
    // The triangle may reach beyond the bitmap, so rows are skipped and runs are cut here, before
    // a byte is touched.
    if (v < 0 || v >= image.height) return;
    write_run(image.rows_reversed[v], std::max(left.integer(), 0), std::min(right.integer(), image.width), value);
  });
}

}  // namespace

int Frame_Buffer_Mask::establish_configuration(int width, int height, int x, int y) {
  if (mask_image && mask_image->width == width && mask_image->height == height) return 0;

  mask_image = KT_Shared_Image(width, height, KT_Image_Format::Bitonal, /*alignment=*/0, nullptr, /*share=*/false);
  mask_contour = {};
  mask_stamp = 0;
  origin_x = x;
  origin_y = y;

  // Triangles leave out their top and right edges, so the area ends one past the last column and row.
  const auto left = static_cast<float>(x), right = static_cast<float>(std::int64_t{x} + width);
  const auto bottom = static_cast<float>(y), top = static_cast<float>(std::int64_t{y} + height);
  const KT_Point corners[] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
  // The corners are a local array, so the contour set needs its own copy to outlive this call.
  rectangle = KT_Contour_Set(4, corners, /*copy=*/true);
  return 0;
}

void Frame_Buffer_Mask::clear_and_rasterize_mask(const KT_Contour_Set& region) {
  if (!has_pixels()) return;
  // A null region or one without points covers nothing: the contour becomes an empty handle, and
  // the whole mask ends up `outside`.
  const bool can_cover = region && region->points() && rectangle;
  mask_contour = can_cover ? korvo::Clip_Region(region).intersect(*rectangle.data()) : KT_Contour_Set();
  // The stamp belongs to the region as passed in, not to the part cut from it.
  mask_stamp = region ? region->change_id() : 0;
  // Clearing has to come first, since rasterizing writes only the pixels within the contour.
  clear_mask(outside);
  rasterize_mask(inside);
}

// Writes `value` over the stored contour and leaves the other pixels as they are.
void Frame_Buffer_Mask::rasterize_mask(unsigned char value) {
  if (!has_pixels() || !mask_contour) return;
  korvo::for_each_triangle(*mask_contour.data(),
                           [&](const KT_Point* corners) { KD_Rasterize_Mask_Triangle(*this, value, corners); });
}

void Frame_Buffer_Mask::clear_mask(unsigned char value) {
  if (!has_pixels()) return;
  for (std::uint8_t* row : std::span(mask_image->rows, mask_image->height)) {
    std::memset(row, value, mask_image->row_bytes);
  }
}
