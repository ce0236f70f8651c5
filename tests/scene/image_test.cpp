/*
 * Checks how images lay out their rows, what a copy keeps, and what is left when an image cannot
 * be built. Images come from the constructors of a sharing handle, and clone_of makes the
 * duplicates that are compared with them. A Counting_Heap in scope makes allocations fail on
 * demand and counts the blocks still held.
 */
#include <array>
#include <climits>
#include <cstring>
#include <numeric>

#include <gtest/gtest.h>

#include <korvo/scene/image.h>

#include "geometry_fixtures.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using enum KT_Image_Format;

// A failed image is still a non-null handle, to an object without pixels or rows.
bool is_the_empty_image(const KT_Shared_Image& image) {
  return image && !image->pixels && !image->rows && !image->rows_reversed && image->width == 0 && image->height == 0 &&
         image->row_bytes == 0;
}

// Ten Bitonal pixels are 10 bits and take 2 bytes; seven Index8 bytes aligned to 3 take 9. The
// width 2^24 + 1 has no exact float, so a length computed through the float bytes_per_pixel would
// be one short.
TEST(Image, RowsArePaddedToTheAlignment) {
  const struct {
    KT_Image_Format format;
    int width, alignment, row_bytes;
    float bytes_per_pixel;
  } cases[] = {
      {RGB32, 3, 0, 16, 4},
      {RGB32, 100, -1, 400, 4},
      {Bitonal, 10, 1, 2, 0.125f},
      {Depth16, 3, 4, 8, 2},
      {Depth32, 3, 1, 12, 4},
      {Index8, 7, 3, 9, 1},
      {Gray8, 5, 1, 5, 1},
      {CMYK32, 1, 4, 4, 4},
      {KT_Image_Format{16}, 5, 2, 6, 1},
      {Gray8, (1 << 24) + 1, 1, (1 << 24) + 1, 1},
  };
  for (const auto& [format, width, alignment, row_bytes, bytes_per_pixel] : cases) {
    // There is nothing to borrow from null pixels, so the image must own its memory despite the
    // final true.
    const KT_Shared_Image image(width, 3, format, alignment, nullptr, true);
    EXPECT_EQ(image->row_bytes, row_bytes);
    EXPECT_EQ(image->bytes_per_pixel, bytes_per_pixel);
    EXPECT_FALSE(image->borrowed);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(image->rows[row] - image->pixels, row * row_bytes);
      EXPECT_EQ(image->rows_reversed[2 - row], image->rows[row]);
    }
  }
}

TEST(Image, EachConstructorHasItsOwnColourDescription) {
  const auto description = [](const KT_Shared_Image& image) {
    const KT_Shared_Image clone = clone_of(image);
    return std::tuple(clone->color_resolution, clone->packing.value, clone->bitonal_format.value);
  };
  EXPECT_EQ(description({1, 1, RGB32, 0, nullptr, false}), std::tuple(256, 0x02010003u, 0));
  EXPECT_EQ(description({1, 1, RGB32, 0, nullptr, 32, KT_Packing(0x010203), false}), std::tuple(32, 0x010203u, 0));
  EXPECT_EQ(description({1, 1, Gray8, 0, nullptr, 16, false}), std::tuple(16, 0u, 0));
  EXPECT_EQ(description({1, 1, Bitonal, 0, nullptr, KT_Bitonal_Format(3), false}), std::tuple(0, 0u, 3));
}

// -50 * -50 is positive, so the sides must be tested one by one. 32768 * 32769 * 4 is 2^32 +
// 131072, which 32 bits would cut to 131072; the Gray8 row of INT_MAX bytes overflows an int only
// once padded to an even length.
TEST(Image, ImpossibleSizesAndFormatsGiveTheEmptyImage) {
  const Counting_Heap heap;  // Refuses blocks beyond 4 GB.
  const KT_Shared_Image cases[] = {
      {0, 5, RGB32, 0, nullptr, false},
      {5, 0, RGB32, 0, nullptr, false},
      {-50, -50, RGB32, 0, nullptr, false},
      {32768, 32769, RGB32, 0, nullptr, false},
      {1 << 29, 1, RGB32, 0, nullptr, false},
      {INT_MAX, INT_MAX, RGB32, 0, nullptr, false},
      {INT_MAX, 1, Gray8, 2, nullptr, false},
      {5, 5, KT_Image_Format{7}, 0, nullptr, false},
      {5, 5, KT_Image_Format{17}, 0, nullptr, false},
      {5, 5, KT_Image_Format{-1}, 0, nullptr, false},
      {5, 5, RGB32, 0, nullptr, KT_Bitonal_Format(), false},
  };
  for (const KT_Shared_Image& image : cases) {
    EXPECT_TRUE(is_the_empty_image(image)) << "case " << &image - cases;
    EXPECT_TRUE(is_the_empty_image(clone_of(image)));
  }
}

TEST(Image, ALackOfMemoryForPixelsOrRowsGivesTheEmptyImage) {
  const KT_Shared_Image source(4, 4, RGB32, 0, nullptr, false);
  Counting_Heap heap;
  for (const bool throwing : {false, true}) {
    for (const int successes : {1, 2}) {
      heap.fail_by_throwing = throwing;
      // The object itself takes the first block, so one success fails the second block and two
      // fail the third, by when there is more to give back.
      heap.fail_after(successes);
      EXPECT_TRUE(is_the_empty_image({4, 4, RGB32, 0, nullptr, false}));
      heap.fail_after(successes);
      EXPECT_TRUE(is_the_empty_image(clone_of(source)));
    }
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Image, ACopyDuplicatesOwnedPixelsAndSharesBorrowedOnes) {
  std::array<std::uint8_t, 8> pixels{1, 2, 3, 4, 5, 6, 7, 8};
  const KT_Shared_Image owned(3, 2, Gray8, 4, pixels.data(), false);
  const KT_Shared_Image owned_clone = clone_of(owned);
  // Row 1 starts at byte 4, which holds 5. rows_reversed[0] is that same last row, and neither the
  // clone nor the source array may see this write.
  owned->rows[1][0] = 0;
  EXPECT_EQ(owned_clone->rows_reversed[0][0], 5);
  EXPECT_EQ(pixels[4], 5);

  const KT_Shared_Image borrowed_clone = clone_of(KT_Shared_Image(3, 2, Gray8, 4, pixels.data(), true));
  EXPECT_TRUE(borrowed_clone->borrowed);
  EXPECT_EQ(borrowed_clone->rows[1], &pixels[4]);
}

// For Block the alignment is the byte count, so 64 bytes are copied even for a size of -1 or 0.
TEST(Image, ABlockIsAsLongAsItsAlignmentWhateverItsSize) {
  std::vector<std::uint8_t> bytes(64);
  std::iota(bytes.begin(), bytes.end(), 1);
  for (const int size : {-1, 0, 1000}) {
    const KT_Shared_Image block = clone_of(KT_Shared_Image(size, size, Block, 64, bytes.data(), false));
    EXPECT_EQ(std::memcmp(block->pixels, bytes.data(), bytes.size()), 0);
    EXPECT_FALSE(block->rows || block->rows_reversed);
    EXPECT_EQ(block->width, size);
  }
}

TEST(Image, ItCountsAsModifiedUntilNamedAndAfterAnyChange) {
  KT_Shared_Image image(1, 1, RGB32, 0, nullptr, false);
  EXPECT_TRUE(image->base_image_modified());

  image.set_image_filename(L"brick");
  EXPECT_FALSE(image->base_image_modified());
  EXPECT_FALSE(clone_of(image)->base_image_modified());
  EXPECT_EQ(clone_of(image).image_filename().view(), L"brick");

  // Asking for write access is enough to mark the image as modified, with no pixel changed.
  image.make_writable();
  EXPECT_TRUE(image->base_image_modified());
  EXPECT_TRUE(clone_of(image)->base_image_modified());
}

}  // namespace
}  // namespace korvo::test
