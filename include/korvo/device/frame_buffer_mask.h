/// @file
/// One-bit masks of clip regions, for drivers that clip pixel by pixel.
#pragma once

#include <cstdint>

#include <korvo/platform/api.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/scene/image.h>

/// Marks, over a rectangle of device pixels, those that lie inside a region.
///
/// Device pixel (origin_x + u, origin_y + v) is bit 7 - u % 8 of byte u / 8 in `mask_image->rows_reversed[v]`. A region
/// covers the pixels that its triangles would, so not those of its top and right edges. Until the mask has pixels its
/// operations do nothing. It belongs to one thread at a time.
class KORVO_API Frame_Buffer_Mask {
public:
  /// Makes an uninitialised mask whose lower left pixel is (x, y). A mask that has this size already stays as it is,
  /// with its old origin. Returns 0.
  int establish_configuration(int width, int height, int x, int y);

  /// Sets all bits, then clears those inside `region`. An empty handle or a double-precision set covers nothing.
  void clear_and_rasterize_mask(const KT_Contour_Set& region);

  /// Gives each pixel inside the last region the bit that `value` has at the pixel's place in its byte.
  void rasterize_mask(unsigned char value);

  /// Sets every byte to `value`.
  void clear_mask(unsigned char value);

  KT_Shared_Image mask_image;
  KT_Contour_Set mask_contour;   ///< What lies in the mask's area of the last region; empty when nothing does.
  std::uint32_t mask_stamp = 0;  ///< The change id of that region; 0 when there is none.
  KT_Contour_Set rectangle;      ///< The mask's area.
  int origin_x = 0;
  int origin_y = 0;

private:
  bool has_pixels() const { return mask_image && !mask_image->is_empty(); }
};
