/*
 * Checks the frame buffer actions through recorded calls and drawn pixels, and the one-bit mask
 * through its bytes. The mask tests share a pattern: a configuration sets size and origin, a
 * contour is rasterized, and the rows are read back from the bottom up. Inside the contour the
 * default bits are 0 and outside they are 1, with the leftmost pixel in a byte's highest bit.
 */
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

KT_Contour_Set box(float left, float right, float bottom, float top) {
  // The corners live on this stack frame, so the returned set needs its own copy.
  const KT_Point corners[] = {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
  return {4, corners, /*copy=*/true};
}

/// The bytes that hold pixels, from the bottom row up.
Bytes bytes_of(const Frame_Buffer_Mask& mask) {
  Bytes bytes;
  for (int v = 0; v < mask.mask_image->height; ++v) {
    const std::uint8_t* row = mask.mask_image->rows_reversed[v];
    // Rounds the width up to whole bytes, so a row's padding beyond them is not compared.
    bytes.insert(bytes.end(), row, row + (mask.mask_image->width + 7) / 8);
  }
  return bytes;
}

TEST(FrameBuffer, ClearCoversExactlyTheHardClip) {
  Image_Device device(30, 30);
  KT_Rendition rendition(&device);
  rendition.set_hard_clip({3, 29, 5, 20});
  rendition.set_background_color({1, 2, 3});
  device.action<KT_Action::Clear_Drawing_Buffer>()(&rendition);
  // The clip's limits are inclusive: columns 3 to 29 are 27, rows 5 to 20 are 16.
  EXPECT_EQ(device.drawn().size(), 27 * 16);
  EXPECT_EQ(device.pixel(3, 5), KT_RGB32(1, 2, 3));
  EXPECT_EQ(device.pixel(29, 20), KT_RGB32(1, 2, 3));
}

TEST(FrameBuffer, DisplayDrawsTheBufferThroughAHardClipWithoutDepth) {
  Recording_Device device;
  device.requested_renderer_options().set_buffer_depth(16);
  device.establish();
  device.spy({KT_Action::Draw_2DI_Image});
  const auto format = KT_Image_Format::Gray8;
  KT_Shared_Image buffer;
  KD_Standard_Create_Frame_Buffer(&device, 70, 80, &format, &buffer);
  EXPECT_EQ(std::tuple(buffer->width, buffer->height, buffer->format), std::tuple(70, 80, format));

  const KT_DCI_Point corner1(10, 60, 0), corner2(40, 20, 0);
  KD_Standard_Display_Frame_Buffer(&device, &corner1, &corner2, &buffer, 5, 7);
  const Call& call = device.calls.at(0);
  // The image's corner moves so that buffer pixel (5, 7) falls on corner1: 10 - 5 = 5 and, as y
  // points up, 60 + 7 = 67.
  EXPECT_THAT(call.points, ElementsAre(KT_Point_D(5, 67, 0)));
  EXPECT_EQ(call.image.data(), buffer.data());
  EXPECT_EQ(call.rendition->hard_clip(), (KT_Int_Rectangle{10, 40, 20, 60}));
  EXPECT_FALSE(call.rendition->transform().has_z_buffer);
  EXPECT_EQ(call.rendition->misc().advanced_options.word, 4);
}

TEST(FrameBufferMask, MarksATriangleAlikeOnBothSidesOfZero) {
  for (const int origin : {0, 10, -20}) {
    Frame_Buffer_Mask mask;
    mask.establish_configuration(8, 5, origin, origin);
    const auto at = static_cast<float>(origin);
    const KT_Point corners[] = {{at, at, 0}, {at + 4, at, 0}, {at, at + 4, 0}};
    mask.clear_and_rasterize_mask(KT_Contour_Set(3, corners, /*copy=*/true));
    // Row v clears 4 - v pixels from the left, leaving out the slanted edge: 0x0F has four
    // cleared, 0xFF none.
    EXPECT_EQ(bytes_of(mask), (Bytes{0x0F, 0x1F, 0x3F, 0x7F, 0xFF}));
  }
}

TEST(FrameBufferMask, RunsTakeTheBitsOfTheValueAndTouchNoOthers) {
  Frame_Buffer_Mask mask;
  mask.establish_configuration(32, 1, 0, 0);
  mask.clear_and_rasterize_mask(box(5, 25, -3, 3));
  // Pixels 5 to 24 are cleared; the right edge at 25 is left out, so the last byte loses only its
  // top bit.
  EXPECT_EQ(bytes_of(mask), (Bytes{0xF8, 0x00, 0x00, 0x7F}));
  mask.clear_mask(0);
  mask.rasterize_mask(0xAA);
  // The contour kept from the call above is drawn again; the partial end bytes take just their own
  // bits of 0xAA, 0x02 and 0x80.
  EXPECT_EQ(bytes_of(mask), (Bytes{0x02, 0xAA, 0xAA, 0x80}));
  mask.clear_and_rasterize_mask(box(8, 16, -3, 3));
  EXPECT_EQ(bytes_of(mask), (Bytes{0xFF, 0x00, 0xFF, 0xFF}));
}

TEST(FrameBufferMask, CoversAllOrNothing) {
  Frame_Buffer_Mask mask;
  const KT_Contour_Set everything = box(-100, 100, -100, 100);
  mask.clear_and_rasterize_mask(everything);
  EXPECT_FALSE(mask.mask_contour);

  mask.establish_configuration(64, 32, -10, 10);
  for (const KT_Contour_Set& nothing : {KT_Contour_Set(), box(200, 300, 0, 50)}) {
    // Zeroes the mask before each case, so the 0xFF bytes must come from the contour that covers
    // nothing.
    mask.clear_and_rasterize_mask(everything);
    EXPECT_THAT(bytes_of(mask), Each(0));
    EXPECT_EQ(mask.mask_stamp, everything->change_id());
    mask.clear_and_rasterize_mask(nothing);
    EXPECT_THAT(bytes_of(mask), Each(0xFF));
  }
}

TEST(FrameBufferMask, MovesOnlyWithANewSize) {
  Frame_Buffer_Mask mask;
  mask.establish_configuration(64, 32, 10, 10);
  mask.clear_and_rasterize_mask(box(0, 20, 0, 20));
  mask.establish_configuration(64, 32, 50, 50);
  // With the size unchanged, the new origin of 50 is ignored.
  EXPECT_EQ(mask.origin_x, 10);
  mask.establish_configuration(64, 33, 50, 50);
  EXPECT_EQ(mask.origin_x, 50);
  EXPECT_FALSE(mask.mask_contour);
  EXPECT_EQ(mask.mask_stamp, 0);
}

}  // namespace
}  // namespace korvo::test
