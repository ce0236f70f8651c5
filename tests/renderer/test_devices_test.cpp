// The drawing tests stand on these two devices.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

constexpr KT_RGB32 red(255, 0, 0);
constexpr KT_RGB32 blue(0, 0, 255);

// The first spy stops the call after recording it and the second passes it on, so the handler runs
// once for two calls. Two recorded entries, not three, show that the second spy takes the place of
// the first on this slot.
TEST(Recording_Device, CopiesTheArgumentsAndStopsOrContinues) {
  constexpr KT_Action slot = KT_Action::Draw_DCI_Colorized_Polyline;
  Recording_Device device;
  const KT_Rendition rendition(&device);
  const KT_DCI_Point points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const KT_RGB32 colors[] = {red, blue};
  int passed_on = 0;
  device.on<slot>([&](auto...) { ++passed_on; });

  device.spy({slot});
  // Three points make two segments, so without the single flag the device copies two colours,
  // exactly what the array holds. With the flag set, as in the second call, it copies one.
  device.action<slot>()(&rendition, 3, points, colors, false);
  device.spy(KT_Coordinates::In_DCI, Then::Continue);
  device.action<slot>()(&rendition, 3, points, colors, true);

  ASSERT_THAT(device.called(), ElementsAre(slot, slot));
  EXPECT_EQ(passed_on, 1);
  EXPECT_THAT(device.calls[0].points_as<KT_DCI_Point>(), testing::ElementsAreArray(points));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(red, blue));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(red));
}

// Draws a block of one pixel at 1, 0 and returns the colour read back there. The form arguments
// are whatever the chosen action takes after the pixels, such as a colour count or a packing.
template <KT_Action slot, class Pixel, class... Form>
KT_RGB32 shown(KT_Color_System system, Pixel pixel, Form... form) {
  Image_Device device(2, 2, system);
  const KT_Rendition rendition(&device);
  const KT_DCI_Point at(1, 0, 0);
  device.action<slot>()(&rendition, &at, &at, 0, &pixel, form...);
  // The mask lists the top row first, so the mark at y 0 stands in the second string.
  EXPECT_THAT(device.mask(), ElementsAre("..", ".#"));
  return device.pixel(1, 0);
}

TEST(Image_Device, KeepsPixelsInEveryColourSystem) {
  using enum KT_Action;
  using System = KT_Color_System;
  const KT_Packing packing;
  const KT_Bitonal_Format format;
  // The value goes in as the system stores it and comes back as RGB: an index through the device's
  // palette, gray 9 as 9, 9, 9, and full magenta with full yellow as red.
  EXPECT_EQ(shown<Draw_DCI_Index8_Image>(System::Mapped, std::uint8_t{180}), red);
  EXPECT_EQ(shown<Draw_DCI_RGB32_Image>(System::Direct, red, 256, &packing), red);
  EXPECT_EQ(shown<Draw_DCI_Bitonal_Image>(System::Bitonal, std::uint8_t{1}, &format), KT_RGB32(255, 255, 255));
  EXPECT_EQ(shown<Draw_DCI_Gray8_Image>(System::Gray, std::uint8_t{9}, 256), KT_RGB32(9, 9, 9));
  EXPECT_EQ(shown<Draw_DCI_CMYK32_Image>(System::CMYK32, KT_CMYK32{0, 255, 255, 0}, 256), red);
}

void draw_past_the_edge() {
  Image_Device device(2, 2, KT_Color_System::Gray);
  const KT_Rendition rendition(&device);
  const KT_DCI_Point start(1, 1, 0), end(2, 0, 0);
  // Rows are 3 bytes apart but 2 pixels wide, so the 0 is padding that the recorder must leave
  // out. The last row has no padding, and the array ends with its last pixel.
  const std::uint8_t rows[] = {1, 2, 0, 3, 4};
  // Continue is needed here: a spy that stops would record the block but leave the window undrawn.
  device.spy({KT_Action::Draw_DCI_Gray8_Image}, Then::Continue);
  device.action<KT_Action::Draw_DCI_Gray8_Image>()(&rendition, &start, &end, 3, rows, 256);
  EXPECT_THAT(device.calls.at(0).bytes, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(device.raw(1, 0), 3u);
  EXPECT_FALSE(device.guards_intact());
}

TEST(Image_Device, FailsTheTestThatDrawsOutsideItsWindow) {
  // The macro accepts exactly one non-fatal failure with this text, so a failed expectation inside
  // the function would also fail this test. The stray comes from column 2, first met in the top
  // row, y 1.
  EXPECT_NONFATAL_FAILURE(draw_past_the_edge(), "first at 2, 1");
}

void draw_index_block(KT_DCI_Point start, KT_DCI_Point end) {
  Image_Device device(4, 3, KT_Color_System::Mapped);
  const KT_Rendition rendition(&device);
  // The start is the top left corner and the end the bottom right, so rows are counted from
  // start.y down to end.y: 4 down to 1 gives 4 rows.
  const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(end.x - start.x + 1) * (start.y - end.y + 1), 7);
  device.action<KT_Action::Draw_DCI_Index8_Image>()(&rendition, &start, &end, end.x - start.x + 1, pixels.data());
}

TEST(Image_Device, NamesTheFirstPixelOutsideItsWindow) {
  // The window is x 0 to 3 and y 0 to 2; a block's rows are walked from its top, each from the left.
  EXPECT_NONFATAL_FAILURE(draw_index_block({-5, 1, 0}, {2, 1, 0}), "first at -5, 1");
  // Columns 1 to 3 of row 2 lie inside, so the first stray is at column 4 of that row, before the
  // one in row 1.
  EXPECT_NONFATAL_FAILURE(draw_index_block({1, 2, 0}, {9, 1, 0}), "first at 4, 2");
  EXPECT_NONFATAL_FAILURE(draw_index_block({6, 0, 0}, {9, 0, 0}), "first at 6, 0");
  EXPECT_NONFATAL_FAILURE(draw_index_block({1, 4, 0}, {2, 1, 0}), "first at 1, 4");
  EXPECT_NONFATAL_FAILURE(draw_index_block({0, 1, 0}, {3, -1, 0}), "first at 0, -1");
}

TEST(Image_Device, KeepsEveryPixelOfBlocksThatReachPastItsWindow) {
  // Each pixel lands on its own cell, or outside the window on the nearest guard cell, which keeps the value and the
  // depth of the last pixel that reached it and counts them all.
  struct Expected {
    std::uint32_t value = 0;
    int z = 0;
    int hits = 0;
  };
  constexpr int width = 5, height = 4;
  // Blocks at the ends of the coordinates, and a mega pixel wide, with depths from one end of int to the other.
  const std::pair<KT_DCI_Point, KT_DCI_Point> far_blocks[] = {
      {{INT_MIN, INT_MAX, INT_MIN}, {INT_MIN + 6, INT_MAX - 1, INT_MAX}},
      {{INT_MAX - 6, INT_MIN + 1, INT_MAX}, {INT_MAX, INT_MIN, INT_MIN}},
      {{-3, 2, INT_MIN}, {7, 1, INT_MAX}},
      {{-(1 << 20), 3, INT_MAX}, {1 << 20, 0, INT_MIN}},
  };
  // The fixed seed repeats the same blocks on every run with the same library, so a trial number
  // from a failure can be drawn again.
  std::mt19937 random(7);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  constexpr int random_trials = 200;
  // The last trial draws the far blocks.
  for (int trial = 0; trial <= random_trials; ++trial) {
    Image_Device device(width, height, KT_Color_System::Mapped);
    // Without this the strays, which are what this test draws, would be reported as failures.
    device.allow_strays();
    const KT_Rendition rendition(&device);
    std::vector<Expected> expected((width + 2) * (height + 2));
    // The 5 by 4 window with its ring of guards takes 7 * 6 = 42 cells. Coordinates shift by one
    // and clamp, so x -9 lands in column 0 and x 12 in column 6. The arithmetic is 64 bits wide
    // because INT_MAX + 1 would overflow an int.
    const auto cell = [&](std::int64_t x, std::int64_t y) -> Expected& {
      const std::int64_t column = std::clamp<std::int64_t>(x + 1, 0, width + 1);
      const std::int64_t row = std::clamp<std::int64_t>(y + 1, 0, height + 1);
      return expected[static_cast<std::size_t>(row * (width + 2) + column)];
    };
    const auto draw = [&](const KT_DCI_Point& start, const KT_DCI_Point& end, int padding) {
      // An end one to the left of the start gives no columns, and such a block must touch no cell.
      const std::int64_t columns = std::max<std::int64_t>(std::int64_t{end.x} - start.x + 1, 0);
      const std::int64_t row_bytes = columns + padding, rise = std::int64_t{end.z} - start.z;
      // The extra byte keeps the buffer from being empty when a block has neither columns nor
      // padding.
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(row_bytes * (start.y - end.y + 1) + 1));
      for (std::uint8_t& pixel : pixels) pixel = static_cast<std::uint8_t>(between(0, 215));
      device.action<KT_Action::Draw_DCI_Index8_Image>()(&rendition, &start, &end, static_cast<int>(row_bytes),
                                                        pixels.data());
      // y is 64 bits wide so that it can step below an end at INT_MIN and leave the loop. The walk
      // runs from the top and from the left, as the device's does, since the last pixel to reach a
      // guard cell decides its value.
      for (std::int64_t y = start.y; y >= end.y; --y) {
        for (std::int64_t column = 0; column < columns; ++column) {
          Expected& target = cell(start.x + column, y);
          target.value = pixels[static_cast<std::size_t>((start.y - y) * row_bytes + column)];
          // Depth runs along the columns and is the same in every row: from 0 to 10 over four
          // columns it is 0, 3, 6 and 10. A single column divides by 1 and takes the start's
          // depth.
          target.z = static_cast<int>(start.z + rise * column / std::max<std::int64_t>(columns - 1, 1));
          ++target.hits;
        }
      }
    };
    if (trial == random_trials) {
      for (const auto& [start, end] : far_blocks) draw(start, end, 0);
    }
    for (int block = trial < random_trials ? between(1, 3) : 0; block > 0; --block) {
      const KT_DCI_Point start(between(-9, width + 8), between(-3, height + 3), between(-100, 100));
      const KT_DCI_Point end(start.x + between(-1, 20), start.y - between(0, 3), between(-100, 100));
      draw(start, end, between(0, 2));
    }
    for (int y = -1; y <= height; ++y) {
      for (int x = -1; x <= width; ++x) {
        ASSERT_EQ(device.hits(x, y), cell(x, y).hits) << "at " << x << ", " << y << " in trial " << trial;
        // A cell that no pixel reached has no expected value or depth to compare; its hit count of
        // 0 has been checked above.
        if (cell(x, y).hits == 0) continue;
        ASSERT_EQ(device.raw(x, y), cell(x, y).value) << "at " << x << ", " << y << " in trial " << trial;
        ASSERT_EQ(device.z(x, y), cell(x, y).z) << "at " << x << ", " << y << " in trial " << trial;
      }
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define KORVO_TEST_SEES_READS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call, even behind a defined() check on the same line.
#define KORVO_TEST_SEES_READS 1
#endif
#endif

TEST(Image_Device, ReportsEveryReadPastWhatTheBlockHolds) {
#if !defined(KORVO_TEST_SEES_READS)
  GTEST_SKIP() << "only the address sanitizer sees a read past an allocation";
#endif
  // The device walks a block's pixels without a check of each read, so each case leaves the last byte that it reads
  // out of the allocation: over the window, past its right edge, in each pixel size, and the corner points.
  struct Case {
    const char* what;
    KT_Color_System system;
    int first, last;
    // The size of the allocation, one byte less than the draw reads: columns 0 to 8 of a bitonal
    // row need 9 bits, so 2 bytes, and get 1. The end point case has all its pixel bytes but room
    // for just one point.
    std::size_t bytes;
    bool end_past_points = false;
  };
  const Case cases[] = {
      {"gray row", KT_Color_System::Gray, 0, 7, 7},
      {"bitonal row with a partial byte", KT_Color_System::Bitonal, 0, 8, 1},
      {"last byte of an RGB32 pixel", KT_Color_System::Direct, 0, 3, 15},
      {"last pixel past the window", KT_Color_System::Gray, 20, 40, 20},
      {"end point", KT_Color_System::Gray, 0, 3, 4, true},
  };
  // The threadsafe style runs the test program afresh for each death test, instead of going on in
  // a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : cases) {
    const auto draw = [&] {
      Image_Device device(24, 2, c.system);
      device.allow_strays();
      const KT_Rendition rendition(&device);
      // The block must be on the heap and of the exact size, or the sanitizer would not report a
      // heap-buffer-overflow at the first byte past it.
      const auto pixels = std::make_unique<std::uint8_t[]>(c.bytes);
      const auto points = std::make_unique<KT_DCI_Point[]>(c.end_past_points ? 1 : 2);
      points[0] = KT_DCI_Point(c.first, 1, 0);
      if (!c.end_past_points) points[1] = KT_DCI_Point(c.last, 1, 0);
      const KT_Packing packing;
      const KT_Bitonal_Format format;
      switch (c.system) {
        case KT_Color_System::Gray:
          device.action<KT_Action::Draw_DCI_Gray8_Image>()(&rendition, &points[0], &points[1], 0, pixels.get(), 256);
          break;
        case KT_Color_System::Bitonal:
          device.action<KT_Action::Draw_DCI_Bitonal_Image>()(&rendition, &points[0], &points[1], 0, pixels.get(),
                                                             &format);
          break;
        // Direct is the one system left in the table. Its 4 pixels take 16 bytes and the
        // allocation holds 15, hence the cast from bytes.
        default:
          device.action<KT_Action::Draw_DCI_RGB32_Image>()(
              &rendition, &points[0], &points[1], 0, reinterpret_cast<const KT_RGB32*>(pixels.get()), 256, &packing);
      }
    };
    EXPECT_DEATH(draw(), "heap-buffer-overflow") << c.what;
  }
}

}  // namespace
}  // namespace korvo::test
