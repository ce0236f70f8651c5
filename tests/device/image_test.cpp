/*
 * Checks how image blocks travel through a device's table of actions: which action receives them,
 * how pixels are converted on the way, and how a complex clip cuts them. The tests follow two
 * patterns. Some spy on actions and compare the recorded points and bytes with values worked out
 * by hand. Others draw the same content by two routes on two image devices and compare raw pixels,
 * so that a shortcut for blocks or uniform rows must agree with the slower route. Requested
 * renderer options are followed by establish(), directly or through convert_row, before the
 * drawing that depends on them.
 */
#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;
using enum KT_Color_System;
using enum KT_Action;

constexpr KT_Packing native;
// The fourth argument is alpha, so `unseen` is a pixel that alpha blending must leave out whatever
// its colour.
constexpr KT_RGB32 black(0, 0, 0), white(255, 255, 255), red(255, 0, 0), unseen(9, 9, 9, 0);
constexpr KT_Color_System systems[] = {Mapped, Direct, Bitonal, Gray, CMYK32};
constexpr KT_Image_Format formats[] = {KT_Image_Format::Bitonal, KT_Image_Format::Index8, KT_Image_Format::Gray8,
                                       KT_Image_Format::RGB32};

// The generator starts from the same seed at each call, so equal arguments give equal pixels and a
// failure can be repeated. The fill covers row_bytes * height bytes, which includes any padding at
// the row ends.
KT_Shared_Image noise(int width, int height, KT_Image_Format format) {
  KT_Shared_Image image(width, height, format, 0, nullptr, false);
  std::mt19937 random(7);
  std::generate_n(image->pixels, image->row_bytes * height, [&] { return static_cast<std::uint8_t>(random()); });
  return image;
}

/// Sends one row at the origin to the standard action of `slot`, and returns the blocks that reach `target`.
template <KT_Action slot, class Pixel, class... Form>
std::vector<Call> convert_row(Recording_Device& device, KT_Action target, int width, const std::vector<Pixel>& pixels,
                              Form... form) {
  // Options the caller has just requested take effect here, so one device can be converted again
  // after an option changes. The recorded calls are emptied afterwards, so the result holds just
  // those of this row.
  device.establish();
  device.calls.clear();
  device.spy({target});
  const KT_Rendition rendition(&device);
  // Both ends of a block are inclusive: four pixels run from x 0 to 3. A width of 0 puts the end
  // at -1, left of the start, which the ill-formed block test relies on.
  const KT_DCI_Point start(0, 0, 0), end(width - 1, 0, 0);
  // The standard action is called directly rather than through the device's table, so `target` may
  // be the very same slot as `slot` and still record just what the conversion passes on.
  KT_Action_Traits<slot>::standard()(&device, &rendition, &start, &end, 0, pixels.data(), form...);
  return device.calls;
}

TEST(Image, EachFormatGoesToItsActionWithRoundedCorners) {
  const std::pair<KT_Image_Format, KT_Action> cases[] = {
      {KT_Image_Format::Bitonal, Draw_DCI_Bitonal_Image}, {KT_Image_Format::Index8, Draw_DCI_Index8_Image},
      {KT_Image_Format::RGB32, Draw_DCI_RGB32_Image},     {KT_Image_Format::Depth16, Draw_DCI_Depth16_Image},
      {KT_Image_Format::Depth32, Draw_DCI_Depth32_Image}, {KT_Image_Format::Gray8, Draw_DCI_Gray8_Image},
      {KT_Image_Format::CMYK32, Draw_DCI_CMYK32_Image}};
  for (const auto& [format, slot] : cases) {
    Recording_Device device;
    device.spy({slot});
    const KT_Rendition rendition(&device);
    // Coordinates go to the nearest integer: 9.5 becomes 10, 20.4999 becomes 20 and -0.6 becomes
    // -1. The corner is the top left, so a 4 by 3 image ends at x 10 + 3 = 13 and y 20 - 2 = 18.
    const KT_Point corner(9.5f, 20.4999f, -0.6f);
    // Of the three images the first alone may reach an action. The empty handle and the unknown
    // format must be dropped, which the single expected call below proves.
    for (const KT_Shared_Image& image : {noise(4, 3, format), KT_Shared_Image(), noise(4, 3, KT_Image_Format{9})}) {
      device.action<Draw_DC_Image>()(&rendition, &corner, &image);
    }
    ASSERT_THAT(device.called(), ElementsAre(slot));
    EXPECT_THAT(device.calls[0].points, ElementsAre(KT_Point_D(10, 20, -1), KT_Point_D(13, 18, -1)));
  }
}

TEST(Image, DcBlocksPassTheDciActionOnlyInTheirOwnColorSystem) {
  // Both x values round to 1, so the block is one pixel wide and a single colour is enough data
  // for it.
  const KT_Point start(0.5f, 1, 0), end(1.4f, 1, 0);
  const KT_CMYK32 ink{1, 2, 3, 4};
  const auto called = [&](KT_Color_System system) {
    Recording_Device device(8, 8, system);
    // Spies on the integer-coordinate actions as a group, so a block that took an unexpected route
    // would show up in the list too.
    device.spy(KT_Coordinates::In_DCI);
    const KT_Rendition rendition(&device);
    device.action<Draw_DC_RGB32_Image>()(&rendition, &start, &end, 0, &red, 256, &native);
    device.action<Draw_DC_CMYK32_Image>()(&rendition, &start, &end, 0, &ink, 256);
    return device.called();
  };
  EXPECT_THAT(called(Mapped), IsEmpty()) << "there is no colour cube";
  // One entry for two blocks: the RGB block arrives and the CMYK block reaches no integer action.
  // The same holds for the two systems that follow, where the RGB block arrives already converted.
  EXPECT_THAT(called(Direct), ElementsAre(Draw_DCI_RGB32_Image));
  EXPECT_THAT(called(Bitonal), ElementsAre(Draw_DCI_Bitonal_Image));
  EXPECT_THAT(called(Gray), ElementsAre(Draw_DCI_Gray8_Image));
  EXPECT_THAT(called(KT_Color_System{7}), ElementsAre(Draw_DCI_CMYK32_Image, Draw_DCI_CMYK32_Image));
}

TEST(Image, StandardReadBackLeavesTheHandleAndTheEmptyOneReleasesIt) {
  Recording_Device device;
  // Then::Continue lets the standard actions run after being recorded, which is needed here
  // because their effect on the handle is what the test looks at.
  device.spy({Read_DCI_Color_Image, Read_DCI_Depth_Image}, Then::Continue);
  const KT_Rendition rendition(&device);
  const KT_Point start(0, 2.5f, 0), end(3, 0, 0);
  const auto format = KT_Image_Format::RGB32;
  KT_Shared_Image image = noise(1, 1, format);
  device.action<Read_DC_Color_Image>()(&rendition, &start, &end, &format, &image);
  device.action<Read_DC_Depth_Image>()(&rendition, &start, &end, &format, &image);
  EXPECT_THAT(device.called(), ElementsAre(Read_DCI_Color_Image, Read_DCI_Depth_Image));
  EXPECT_TRUE(image);
  // Called directly with null points: emptying the handle must not depend on them. The two
  // read-backs above went through the device's table and left the same handle filled.
  KD_Standard_Read_DCI_Depth_Image(&device, &rendition, nullptr, nullptr, &format, &image);
  EXPECT_FALSE(image);
}

TEST(ImageConversion, ABlockEqualsItsRows) {
  // With the corner at (3, 25) the block covers columns 3 to 77 and rows 25 down to 5, so it fits
  // the 80 by 30 device without clipping and the count of width * height drawn pixels holds.
  constexpr int width = 75, height = 21;
  for (const KT_Color_System system : systems) {
    for (const KT_Image_Format format : formats) {
      Image_Device whole(80, 30, system), by_rows(80, 30, system);
      for (Image_Device* device : {&whole, &by_rows}) {
        // Both devices need identical options, since the comparison is of raw stored values and
        // these depend on colour resolution and bitonal format.
        device->requested_renderer_options().set_color_resolution(5);
        device->requested_renderer_options().set_bitonal_format(KT_Bitonal_Format(3));
        device->establish();
      }
      const KT_Rendition rendition(&whole);
      const KT_Shared_Image image = noise(width, height, format);
      KT_DCI_Point corner(3, 25, 0);
      whole.action<Draw_DCI_Image>()(&rendition, &corner, &image);
      // Image rows run from the top down while y grows upwards, so row i belongs at y 25 - i.
      // Starting each row at its true y also keeps its place in the dither pattern.
      for (int i = 0; i < height; ++i, --corner.y) {
        const KT_Shared_Image row(width, 1, format, 1, image->rows[i], false);
        by_rows.action<Draw_DCI_Image>()(&rendition, &corner, &row);
      }
      ASSERT_EQ(whole.drawn().size(), width * height);
      for (const auto [x, y] : whole.drawn()) ASSERT_EQ(whole.raw(x, y), by_rows.raw(x, y));
    }
  }
}

TEST(ImageConversion, ARowOfOneColorEqualsItsPixels) {
  // Rows of one pixel value, every other one with a pixel changed, the last or another, each against its pixels sent
  // one by one.
  std::mt19937 random(11);
  for (const KT_Color_System system : systems) {
    for (const KT_Image_Format format : {KT_Image_Format::Index8, KT_Image_Format::Gray8, KT_Image_Format::RGB32}) {
      Image_Device whole(80, 16, system), by_pixels(80, 16, system);
      for (Image_Device* device : {&whole, &by_pixels}) {
        device->requested_renderer_options().set_color_resolution(5);
        device->establish();
      }
      const KT_Rendition rendition(&whole);
      const int pixel_bytes = format == KT_Image_Format::RGB32 ? 4 : 1;
      for (int y = 0; y < 16; ++y) {
        const int width = std::uniform_int_distribution(1, 70)(random);
        const std::uint32_t value = random();
        Bytes pixels(static_cast<std::size_t>(width) * pixel_bytes);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(value >> 8 * (i % 4));
        // Exclusive-or with a nonzero constant is certain to change the byte. Rows 1, 5, 9 and 13
        // get the change at a random place, rows 3, 7, 11 and 15 in the last byte, and even rows
        // stay as built.
        if (y % 4 == 1) pixels[random() % pixels.size()] ^= 0x5A;
        if (y % 4 == 3) pixels.back() ^= 0x5A;
        // The limit 80 - width keeps the row inside the device: a row of 70 may start at 0 to 10.
        KT_DCI_Point corner(std::uniform_int_distribution(0, 80 - width)(random), y, 0);
        const KT_Shared_Image row(width, 1, format, 1, pixels.data(), false);
        whole.action<Draw_DCI_Image>()(&rendition, &corner, &row);
        // This loop moves the corner along, so the whole row has to be drawn before it starts.
        for (int column = 0; column < width; ++column, ++corner.x) {
          const KT_Shared_Image pixel(1, 1, format, 1, pixels.data() + column * pixel_bytes, false);
          by_pixels.action<Draw_DCI_Image>()(&rendition, &corner, &pixel);
        }
      }
      ASSERT_EQ(whole.drawn(), by_pixels.drawn());
      for (const auto [x, y] : whole.drawn()) ASSERT_EQ(whole.raw(x, y), by_pixels.raw(x, y)) << x << ", " << y;
    }
  }
}

TEST(ImageConversion, BitonalBytesOfARowOfOneColorEqualThoseOfItsPiecesSentAlone) {
  // Every byte of a row of one colour against the same pixels sent as a row of at most eight, whose pixels are
  // converted one by one: at each phase of the dither, in every bitonal format, the bits past a last pixel included.
  std::mt19937 random(5);
  const auto channel = [&] { return static_cast<std::uint8_t>(random()); };
  for (int format = 0; format < 4; ++format) {
    Recording_Device device(128, 8, Bitonal);
    device.requested_renderer_options().set_bitonal_format(KT_Bitonal_Format(format));
    device.establish();
    device.spy({Draw_DCI_Bitonal_Image});
    const KT_Rendition rendition(&device);
    // Draws `width` pixels of one colour from (x, y) and returns the bitonal bytes that result.
    // Earlier calls are cleared first, so at(0) is the call of this row, and it throws if the row
    // produced none.
    const auto bytes_of = [&](int x, int y, int width, KT_RGB32 color) {
      const std::vector<KT_RGB32> pixels(static_cast<std::size_t>(width), color);
      const KT_DCI_Point start(x, y, 0), end(x + width - 1, y, 0);
      device.calls.clear();
      KT_Action_Traits<Draw_DCI_RGB32_Image>::standard()(&device, &rendition, &start, &end, 0, pixels.data(), 256,
                                                         &native);
      return device.calls.at(0).bytes;
    };
    // Every width from just over a byte to just over three, so every length of a last byte, then wider rows.
    for (int width = 9; width <= 70; width += width < 26 ? 1 : 11) {
      for (int phase = 0; phase < 8; ++phase) {
        const KT_RGB32 color(channel(), channel(), channel());
        // Multiplying by 3 modulo 8 visits y 0, 3, 6, 1, 4, 7, 2, 5, so the eight phases cover
        // every column and every row of the dither cell once.
        const int x = phase, y = phase * 3 % 8;
        const Bytes whole = bytes_of(x, y, width, color);
        ASSERT_EQ(whole.size(), static_cast<std::size_t>((width + 7) / 8));
        for (int k = 0; k < static_cast<int>(whole.size()); ++k) {
          // Byte k begins 8 * k pixels further on, the same column of the dither pattern, so the
          // piece must give the same bits. With a width of 26 the last piece starts at 24 and has
          // two pixels.
          EXPECT_EQ(whole[k], bytes_of(x + 8 * k, y, std::min(8, width - 8 * k), color).at(0))
              << "format " << format << ", width " << width << ", at " << x << ", " << y << ", byte " << k;
        }
      }
    }
  }
}

TEST(ImageConversion, BlackAndWhiteSurviveEveryRoad) {
  const KT_RGB32 colors[] = {black, white};
  // Each format holds black, then white. 15 is the top of 16 gray levels, 215 is 5 * 36 + 5 * 6 +
  // 5, the last entry of a 6 by 6 by 6 cube, and in bitonal format 3 the highest bit comes first
  // and a set bit is black.
  const std::uint8_t grays[] = {0, 15}, indices[] = {0, 215}, bits = 0x80;
  const KT_Shared_Image images[] = {{2, 1, KT_Image_Format::RGB32, 1, colors, false},
                                    {2, 1, KT_Image_Format::Gray8, 1, grays, 16, false},
                                    {2, 1, KT_Image_Format::Index8, 1, indices, false},
                                    {2, 1, KT_Image_Format::Bitonal, 1, &bits, KT_Bitonal_Format(3), false}};
  KT_Palette palette;
  palette.install(KT_Color_Cube({6, 6, 6}, 1, 0));
  for (const KT_Color_System system : systems) {
    for (const int resolution : {2, 18, 256}) {
      Image_Device device(9, 8, system);
      device.requested_renderer_options().set_palette(palette);
      device.requested_renderer_options().set_color_resolution(resolution);
      device.requested_renderer_options().set_packing_order(KT_Packing(0x01020300));
      device.establish();
      const KT_Rendition rendition(&device);
      for (const KT_Shared_Image& image : images) {
        // The 64 cells put the pair at every phase of the 8 by 8 dither pattern. The second pixel
        // reaches x 8, hence a device nine pixels wide.
        for (int cell = 0; cell < 64; ++cell) {
          const KT_DCI_Point at(cell % 8, cell / 8, 0);
          // Without this, a pixel left from the previous cell could pass for one that was never
          // drawn.
          device.clear();
          device.action<Draw_DCI_Image>()(&rendition, &at, &image);
          ASSERT_EQ(device.pixel(at.x, at.y), black);
          ASSERT_EQ(device.pixel(at.x + 1, at.y), white);
        }
      }
    }
  }
}

TEST(ImageConversion, DitherLightsPixelsInTheOrderOfTheirThresholds) {
  Image_Device device(16, 16, Bitonal);
  const KT_Rendition rendition(&device);
  for (int level = 0; level <= 64; ++level) {
    const Bytes gray(64, static_cast<std::uint8_t>(level));
    // The block is 8 by 8 and starts off the pattern's own grid, so it meets every threshold once
    // and also shows that the pattern is tied to device coordinates, not to the block.
    const KT_DCI_Point start(3, 12, 0), end(10, 5, 0);
    device.action<Draw_DCI_Gray8_Image>()(&rendition, &start, &end, 8, gray.data(), 65);
    ASSERT_EQ(device.drawn().size(), 64);
    for (const auto [x, y] : device.drawn()) {
      // Dividing by 1024 sorts the thresholds into steps. Of 65 gray levels, level 1 lights those
      // in step 63 or higher, and level 64 lights all of them because every step is at least 0.
      ASSERT_EQ(device.raw(x, y) != 0, SHARED.dither_thresholds[y % 8][x % 8] / 1024 >= 64 - level);
    }
  }
}

TEST(ImageConversion, RepackingIsLosslessBetweenAllPackings) {
  std::vector<std::array<std::uint32_t, 4>> orders;
  // next_permutation lists all 24 orders only from a sorted start, and the do loop keeps that
  // first order as well.
  std::array<std::uint32_t, 4> order{0, 1, 2, 3};
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  // The entry for component i is the byte position of that component in the pixel word. The order
  // {1, 2, 3, 0} gives the packing 0x01020300 and, with the components below, the pixel
  // 0x1E140AFF.
  const auto packing = [](const auto& at) { return KT_Packing(at[0] << 24 | at[1] << 16 | at[2] << 8 | at[3]); };
  const auto pixel = [](const auto& at) {
    return 10u << 8 * at[0] | 20u << 8 * at[1] | 30u << 8 * at[2] | 255u << 8 * at[3];
  };

  Recording_Device device;
  for (const auto& to : orders) {
    device.requested_renderer_options().set_packing_order(packing(to));
    for (const auto& from : orders) {
      const KT_Packing source = packing(from);
      const auto calls = convert_row<Draw_DCI_RGB32_Image>(device, Draw_DCI_RGB32_Image, 1,
                                                           std::vector{KT_RGB32::from_word(pixel(from))}, 256, &source);
      // A block already in the device's packing needs no conversion, and the standard action must
      // not send it back to the slot it came from.
      ASSERT_EQ(calls.size(), from == to ? 0 : 1);
      if (from != to) {
        EXPECT_THAT(calls[0].pixels_as<std::uint32_t>(), ElementsAre(pixel(to)));
      }
    }
  }
}

TEST(ImageConversion, KnownValues) {
  const std::vector colors{white, black, red, KT_RGB32(128, 128, 128)};
  Recording_Device printer(8, 8, CMYK32);
  const auto inks = [&] {
    return convert_row<Draw_DCI_RGB32_Image>(printer, Draw_DCI_CMYK32_Image, 4, colors, 256, &native).at(0).bytes;
  };
  // Black ink takes the part common to the three complements: gray 128 has complements of 127,
  // which become 127 of black and nothing else, while red has no common part and stays 0, 255,
  // 255, 0.
  EXPECT_EQ(inks(), (Bytes{0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 0, 127}));
  // A negative resolution turns black ink off, so the same gray is 127 of each of the three
  // colours. The next inks() call establishes the option.
  printer.requested_renderer_options().set_color_resolution(-256);
  EXPECT_EQ(inks(), (Bytes{0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 127, 127, 127, 0}));

  Recording_Device gray(8, 8, Gray);
  const std::vector primaries{KT_RGB32(160, 0, 0), KT_RGB32(0, 160, 0), KT_RGB32(0, 0, 160)};
  // The three channels weigh 5, 8 and 3 sixteenths: 160 gives 50, 80 and 30, which add up to 160
  // again.
  EXPECT_EQ(convert_row<Draw_DCI_RGB32_Image>(gray, Draw_DCI_Gray8_Image, 3, primaries, 256, &native).at(0).bytes,
            (Bytes{50, 80, 30}));
  // Sixteen levels spread over 0 to 255 in steps of 17. The value 16 lies past the top level 15
  // and is held at 255.
  EXPECT_EQ(convert_row<Draw_DCI_Gray8_Image>(gray, Draw_DCI_Gray8_Image, 3, Bytes{1, 15, 16}, 16).at(0).bytes,
            (Bytes{17, 255, 255}));

  Image_Device mapped(8, 8, Mapped);
  // Each cube step is 51, so (255, 102, 0) is entry (5, 2, 0) and its index is 5 * 36 + 2 * 6 =
  // 192. The braces make a list of one byte, not 192 bytes.
  EXPECT_EQ(convert_row<Draw_DCI_RGB32_Image>(mapped, Draw_DCI_Index8_Image, 1, std::vector{KT_RGB32(255, 102, 0)}, 256,
                                              &native)
                .at(0)
                .bytes,
            Bytes{5 * 36 + 2 * 6});
}

TEST(ImageConversion, BitonalRowsTakeTheDevicesFormat) {
  struct Case {
    int format;
    Bytes from_gray, from_bits;
  };
  const KT_Bitonal_Format lsb_first;
  // Format value 1 puts the first pixel in the highest bit and value 2 makes set bits black; 3
  // does both. In the second byte the five bits past pixel 10 read as black: 0x20 in format 1,
  // 0xDF in format 3.
  for (const Case& c : {Case{1, {0xC0, 0x20}, {0x80, 0x60}}, Case{2, {0xFC, 0xFB}, {0xFE, 0xF9}},
                        Case{3, {0x3F, 0xDF}, {0x7F, 0x9F}}}) {
    Recording_Device device(16, 8, Bitonal);
    device.requested_renderer_options().set_bitonal_format(KT_Bitonal_Format(c.format));
    // Pixels 0, 1 and 10 are white. Highest bit first that is 0xC0 and 0x20; lowest bit first and
    // inverted it is 0xFC and 0xFB.
    const Bytes grays{255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    const Call call = convert_row<Draw_DCI_Gray8_Image>(device, Draw_DCI_Bitonal_Image, 11, grays, 256).at(0);
    EXPECT_EQ(call.bytes, c.from_gray);
    EXPECT_EQ(call.row_bytes, 2);
    EXPECT_EQ(convert_row<Draw_DCI_Bitonal_Image>(device, Draw_DCI_Bitonal_Image, 11, Bytes{0x01, 0x06}, &lsb_first)
                  .at(0)
                  .bytes,
              c.from_bits);
  }
}

TEST(ImageConversion, IllFormedBlocksDrawNothing) {
  // A packing must name four different byte positions from 0 to 3. The first uses position 2
  // twice, the second names position 4.
  const KT_Packing repeated(0x02020003), beyond(0x04010003);
  const std::vector pixels{red};
  for (const auto& [system, slot] : {std::pair(Direct, Draw_DCI_RGB32_Image), std::pair(Gray, Draw_DCI_Gray8_Image)}) {
    Recording_Device device(8, 8, system);
    // One level cannot tell black from white, so a resolution of 1 is refused, here and for gray
    // below. The tests run with and without a change of colour system, as the two take different
    // slots.
    EXPECT_THAT(convert_row<Draw_DCI_RGB32_Image>(device, slot, 1, pixels, 1, &native), IsEmpty());
    EXPECT_THAT(convert_row<Draw_DCI_RGB32_Image>(device, slot, 1, pixels, 256, &repeated), IsEmpty());
    EXPECT_THAT(convert_row<Draw_DCI_RGB32_Image>(device, slot, 1, pixels, 256, &beyond), IsEmpty());
    EXPECT_THAT(convert_row<Draw_DCI_RGB32_Image>(device, slot, 0, pixels, 16, &native), IsEmpty());
    EXPECT_THAT(convert_row<Draw_DCI_Gray8_Image>(device, slot, 1, Bytes{0}, 1), IsEmpty());
  }
}

TEST(ImageConversion, AlphaZeroSplitsRowsAndFullRowsStayTogether) {
  Recording_Device device(20, 20, Gray);
  device.requested_renderer_options().set_alpha_blending(true);
  device.establish();
  device.spy({Draw_DCI_Gray8_Image});
  const KT_Rendition rendition(&device);
  // Five columns by four rows. Index 12 is row 2, column 2, which is x 12 and y 7; alpha 1 still
  // counts as visible.
  std::vector pixels(20, KT_RGB32(0, 0, 0, 1));
  pixels[12] = unseen;
  pixels[13] = white;
  const KT_DCI_Point start(10, 9, 100), end(14, 6, 140);
  device.action<Draw_DCI_RGB32_Image>()(&rendition, &start, &end, 20, pixels.data(), 256, &native);

  ASSERT_EQ(device.calls.size(), 4);
  // The two full rows at the top travel as one block. Row 7 splits around x 12, and the ends of
  // its pieces take their depth from their column, 10 for each pixel from 100 at x 10, so x 13 has
  // 130.
  EXPECT_THAT(device.calls[0].points, ElementsAre(KT_Point_D(10, 9, 100), KT_Point_D(14, 8, 140)));
  EXPECT_THAT(device.calls[1].points, ElementsAre(KT_Point_D(10, 7, 100), KT_Point_D(11, 7, 110)));
  EXPECT_THAT(device.calls[2].points, ElementsAre(KT_Point_D(13, 7, 130), KT_Point_D(14, 7, 140)));
  EXPECT_THAT(device.calls[3].points, ElementsAre(KT_Point_D(10, 6, 100), KT_Point_D(14, 6, 140)));
  EXPECT_EQ(device.calls[2].bytes, (Bytes{255, 0}));
}

TEST(ImageConversion, AShortRowAllocatesNothing) {
  Image_Device device(1280, 1, CMYK32);
  const KT_Rendition rendition(&device);
  const std::vector pixels(1280, red);
  const KT_DCI_Point start(0, 0, 0), end(1279, 0, 0);
  // Created after the device and the pixels, so that their own memory is not counted.
  const Counting_Heap heap;
  device.action<Draw_DCI_RGB32_Image>()(&rendition, &start, &end, 0, pixels.data(), 256, &native);
  EXPECT_EQ(heap.allocations, 0);
  // Shows that the row really was converted to its end, since drawing nothing would also allocate
  // nothing.
  EXPECT_EQ(device.pixel(1279, 0), red);
}

TEST(ClippedImage, ShowsTheSamePixelsInsideTheRegionAndNoneOutside) {
  const KT_Point u_shape[] = {{3.2f, 1.5f, 0},  {17.8f, 1.5f, 0}, {17.8f, 9.5f, 0}, {13.2f, 9.5f, 0},
                              {13.2f, 4.5f, 0}, {6.8f, 4.5f, 0},  {6.8f, 9.5f, 0},  {3.2f, 9.5f, 0}};
  // Rows count when y lies between the edges, so 1.5 to 9.5 gives 2 to 9, while columns run to the
  // rounded edges, so 3.2 to 17.8 gives 3 to 18. The notch from 6.8 to 13.2 leaves out x 8 to 12
  // in rows 5 to 9.
  const auto is_inside = [](int x, int y) {
    return x >= 3 && x <= 18 && y >= 2 && y <= 9 && (y <= 4 || x <= 7 || x >= 13);
  };
  for (const KT_Color_System system : {Mapped, Direct, Bitonal, Gray}) {
    for (const KT_Image_Format format : formats) {
      for (const int width : {1, 20}) {
        Image_Device whole(30, 12, system), cut(30, 12, system);
        KT_Rendition rendition(&cut);
        const KT_Shared_Image image = noise(width, 12, format);
        // The one-pixel column stands at x 5, inside the left arm; the wide image covers x 1 to 20
        // and so sticks out on both sides of the region.
        const KT_DCI_Point corner(width == 1 ? 5 : 1, 11, 0);
        // Both devices share the rendition, so the uncut reference has to be drawn before the clip
        // is set.
        whole.action<Draw_DCI_Image>()(&rendition, &corner, &image);
        rendition.set_complex_clip(KT_Contour_Set(8, u_shape, false));
        cut.action<Draw_DCI_Image>()(&rendition, &corner, &image);

        ASSERT_EQ(whole.drawn().size(), width * 12);
        for (const auto [x, y] : whole.drawn()) {
          // Exactly one hit inside the region also rules out pieces that overlap.
          ASSERT_EQ(cut.hits(x, y), is_inside(x, y) ? 1 : 0) << x << ", " << y;
          ASSERT_TRUE(!is_inside(x, y) || cut.raw(x, y) == whole.raw(x, y));
        }
        // The caller's rendition must still have its clip after the pieces have been drawn.
        EXPECT_TRUE(rendition.transform().complex_clip);
      }
    }
  }
}

TEST(ClippedImage, PiecesTakeTheDepthOfTheirPlaceInTheRow) {
  Recording_Device device;
  device.spy({Draw_DCI_RGB32_Image});
  KT_Rendition rendition(&device);
  const KT_Point region[] = {{2, 0, 0}, {6, 0, 0}, {6, 9, 0}, {2, 9, 0}};
  rendition.set_complex_clip(KT_Contour_Set(4, region, false));
  const std::vector pixels(9, red);
  // Depth rises by 100 a pixel, so the piece from x 2 to x 6 must start at 1200 and end at 1600
  // instead of taking the depths of the whole row.
  const KT_DCI_Point start(0, 5, 1000), end(8, 5, 1800);
  KD_Standard_Draw_DCI_RGB32_Image(&device, &rendition, &start, &end, 0, pixels.data(), 256, &native);
  ASSERT_EQ(device.calls.size(), 1);
  EXPECT_THAT(device.calls[0].points, ElementsAre(KT_Point_D(2, 5, 1200), KT_Point_D(6, 5, 1600)));
}

}  // namespace
}  // namespace korvo::test
