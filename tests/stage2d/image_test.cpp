/*
 * Draws images through the 2D and 2DI image actions and checks that a clip crops them without
 * shifting or changing what remains. Color images are drawn whole on one Image_Device and clipped
 * on a second, then compared pixel by pixel. Depth images go to a Recording_Device, where the
 * recorded block is compared with rows worked out in the test. That device must be told to spy
 * before anything is drawn, and its calls pile up until they are cleared. The corner is the upper
 * left pixel, so rows run downwards from it.
 */
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

// Needs an image that owns writable pixels. The seed is fixed, so equal sizes give equal bytes,
// and noise makes a crop that is off by a pixel or a row stand out.
KT_Shared_Image with_noise(KT_Shared_Image image) {
  std::minstd_rand random(1);
  for (int i = 0; i < image->row_bytes * image->height; ++i)
    image->pixels[i] = static_cast<std::uint8_t>(random() >> 8);
  return image;
}

KT_Shared_Image noise(int width, int height, KT_Image_Format format) {
  return with_noise({width, height, format, 1, nullptr, false});
}

KT_Shared_Image bitonal_noise(int width, int height, int bits) {
  return with_noise({width, height, KT_Image_Format::Bitonal, 1, nullptr, KT_Bitonal_Format{bits}, false});
}

TEST(Clipped_Image, EqualsTheWholeImageCropped) {
  using enum KT_Image_Format;
  // Neither 21 nor 3 is a multiple of 8, so the rows of the bitonal images end in the middle of a
  // byte.
  const std::pair<KT_Shared_Image, KT_Color_System> cases[] = {
      {noise(21, 5, RGB32), KT_Color_System::Direct},      {noise(21, 5, Index8), KT_Color_System::Mapped},
      {noise(21, 5, Gray8), KT_Color_System::Gray},        {noise(21, 5, CMYK32), KT_Color_System::CMYK32},
      {bitonal_noise(21, 5, 0), KT_Color_System::Bitonal}, {bitonal_noise(21, 5, 1), KT_Color_System::Direct},
      {bitonal_noise(3, 5, 3), KT_Color_System::Bitonal},
  };
  // The images 21 wide cover columns 2 to 22 and rows 2 to 6, which leaves a margin on every side
  // of the 26 by 9 devices.
  const KT_DCI_Point corner(2, 6, 7);
  for (const auto& [image, system] : cases) {
    Image_Device whole(26, 9, system), cropped(26, 9, system);
    KT_Rendition rendition(&whole);
    whole.action<KT_Action::Draw_2DI_Image>()(&rendition, &corner, &image);
    // Drawn before any hard clip is set; the comparison below is worth something only if this
    // picture is complete.
    ASSERT_EQ(whole.drawn().size(), static_cast<std::size_t>(image->width * image->height));

    for (int left = 0; left < 25; ++left) {
      for (int right = left; right < 25; ++right) {
        // Every pair of columns from 0 to 24 occurs. The rows vary with them: left 9 and right 14
        // give rows 2 to 7. y_min is at most 3 and y_max at least 3, so the clip is never empty.
        const KT_Int_Rectangle clip{left, right, right % 4, 3 + left % 5};
        rendition.set_hard_clip(clip);
        cropped.clear();
        cropped.action<KT_Action::Draw_2DI_Image>()(&rendition, &corner, &image);
        for (int i = 0; i < 26 * 9; ++i) {
          const int x = i % 26, y = i / 26;
          ASSERT_EQ(cropped.hits(x, y), clip.contains(x, y) ? whole.hits(x, y) : 0) << left << " " << right;
          // A pixel that was not drawn has no color or depth to compare.
          if (cropped.hits(x, y) == 0) continue;
          ASSERT_EQ(cropped.raw(x, y), whole.raw(x, y)) << left << " " << right;
          ASSERT_EQ(cropped.z(x, y), corner.z);
        }
      }
    }
  }
}

/// Depth images go to no picture, so their blocks are compared with the rows they should hold.
template <class Depth>
void expect_cropped_depths(KT_Image_Format format, KT_Action slot) {
  constexpr int width = 9, height = 4;
  Depth depths[width * height];
  // The depths are all different and end at 1035, which fits in 16 bits, so a misplaced one is
  // noticed.
  for (int i = 0; i < width * height; ++i) depths[i] = static_cast<Depth>(1000 + i);
  const KT_Shared_Image image(width, height, format, 1, depths, true);
  const KT_DCI_Point corner(2, 6, 7);

  Recording_Device device(20, 10);
  device.spy(KT_Coordinates::In_DCI);
  KT_Rendition rendition(&device);
  for (int left = 0; left < 12; ++left) {
    for (int right = left; right < 12; ++right) {
      const KT_Int_Rectangle clip{left, right, right % 4, 3 + left % 5};
      // Intersects the clip with the image, which covers columns 2 to 10 and rows 3 to 6.
      const int x0 = std::max(corner.x, clip.x_min), x1 = std::min(corner.x + width - 1, clip.x_max);
      const int y0 = std::min(corner.y, clip.y_max), y1 = std::max(corner.y - height + 1, clip.y_min);
      std::vector<Depth> expected;
      for (int y = y0; y >= y1 && x0 <= x1; --y) {
        // Row 0 of the image is at corner.y. For left 4 and right 5 the block starts with 1002,
        // 1003 and goes on with 1011, 1012 from the row below.
        for (int x = x0; x <= x1; ++x) expected.push_back(depths[(corner.y - y) * width + x - corner.x]);
      }

      rendition.set_hard_clip(clip);
      device.calls.clear();
      device.action<KT_Action::Draw_2DI_Image>()(&rendition, &corner, &image);
      // A clip beside the image, such as columns 0 to 1, must cause no call at all rather than an
      // empty block.
      if (expected.empty()) {
        EXPECT_TRUE(device.calls.empty()) << left << " " << right;
        continue;
      }
      // Has to be an ASSERT, since the lines below read calls[0].
      ASSERT_EQ(device.called(), std::vector{slot}) << left << " " << right;
      EXPECT_EQ(device.calls[0].pixels_as<Depth>(), expected) << left << " " << right;
      EXPECT_EQ(device.calls[0].points_as<KT_DCI_Point>(),
                (std::vector<KT_DCI_Point>{{x0, y0, corner.z}, {x1, y1, corner.z}}));
    }
  }
}

TEST(Clipped_Image, DepthImagesAreCroppedAlike) {
  expect_cropped_depths<std::uint16_t>(KT_Image_Format::Depth16, KT_Action::Draw_DCI_Depth16_Image);
  expect_cropped_depths<std::uint32_t>(KT_Image_Format::Depth32, KT_Action::Draw_DCI_Depth32_Image);
}

TEST(Clipped_Image, DepthsStartAtTheFirstVisiblePixel) {
  Recording_Device device;
  device.spy(KT_Coordinates::In_DCI);
  const KT_Rendition rendition(&device);
  // Rounds to (-1, 100), so the 3 by 2 image covers columns -1 to 1 and rows 100 and 99. The
  // device cuts off the first column and the upper row, which leaves 5 and 6 of the second row.
  const KT_Point corner(-1.2f, 99.6f, 0);
  const std::uint16_t shallow[] = {1, 2, 3, 4, 5, 6};
  const std::uint32_t deep[] = {1, 2, 3, 4, 5, 6};
  for (const KT_Shared_Image& image : {KT_Shared_Image(3, 2, KT_Image_Format::Depth16, 1, shallow, true),
                                       KT_Shared_Image(3, 2, KT_Image_Format::Depth32, 1, deep, true)}) {
    device.action<KT_Action::Draw_2D_Image>()(&rendition, &corner, &image);
  }
  ASSERT_EQ(device.called(), (std::vector{KT_Action::Draw_DCI_Depth16_Image, KT_Action::Draw_DCI_Depth32_Image}));
  EXPECT_EQ(device.calls[0].pixels_as<std::uint16_t>(), (std::vector<std::uint16_t>{5, 6}));
  EXPECT_EQ(device.calls[1].pixels_as<std::uint32_t>(), (std::vector<std::uint32_t>{5, 6}));
  EXPECT_EQ(device.calls[1].points_as<KT_DCI_Point>(), (std::vector<KT_DCI_Point>{{0, 99, 0}, {1, 99, 0}}));
}

TEST(Clipped_Image, NothingComesOfMissingOrUnreachablePixels) {
  Recording_Device device;
  device.spy(KT_Coordinates::In_DCI);
  const KT_Rendition rendition(&device);
  using Limits = std::numeric_limits<int>;
  // In the last two cases the far side of the image overflows an int: INT_MAX - 2 + 7 in x, and
  // INT_MIN + 2 - 7 in y. Wrapped around, such an image could seem to reach the device.
  const std::pair<KT_Shared_Image, KT_DCI_Point> cases[] = {
      {{}, {5, 5, 0}},
      {noise(0, 0, KT_Image_Format::RGB32), {5, 5, 0}},
      {KT_Shared_Image(8, 8, KT_Image_Format::Block, 16, nullptr, false), {-2, 5, 0}},
      {noise(8, 8, KT_Image_Format::RGB32), {Limits::max() - 2, 50, 0}},
      {noise(8, 8, KT_Image_Format::RGB32), {50, Limits::min() + 2, 0}},
  };
  for (const auto& [image, corner] : cases) device.action<KT_Action::Draw_2DI_Image>()(&rendition, &corner, &image);
  EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace korvo::test
