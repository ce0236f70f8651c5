/*
 * Draws into small pictures through the renderer's actions and checks the colours by sketch or
 * pixel and the depths by reading them back. Blocks, dots, clears, depth images and segments are
 * tried against the window's edges, clips or the depth test. Blocks and reads run from the top
 * left corner to the bottom right, both included, and lists of read values start with the top row.
 * Tests that change the renderer's options call configure or establish before they draw again.
 */
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/device/span_lines.h>

#include "picture.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

// The action is handed a placeholder of one pixel and puts its own result in the pointer. If that
// ends up null, the list is empty, which is how the tests see a refused read. Pixel must match the
// format, since the rows are simply reinterpreted.
template <KT_Action slot, class Pixel>
std::vector<Pixel> read(const Picture& picture, KT_DCI_Point start, KT_DCI_Point end, KT_Image_Format format) {
  KT_Shared_Image image(1, 1, format, 1, nullptr, false);
  picture.draw<slot>(picture.rendition(), &start, &end, &format, &image);
  std::vector<Pixel> pixels;
  for (int y = 0; image && y < image->height; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(image->rows[y]);
    pixels.insert(pixels.end(), row, row + image->width);
  }
  return pixels;
}

std::vector<std::uint32_t> depths(const Picture& picture, KT_DCI_Point start, KT_DCI_Point end) {
  return read<KT_Action::Read_DCI_Depth_Image, std::uint32_t>(picture, start, end, KT_Image_Format::Depth32);
}

// Its depths, which a clip has to ignore, spread further than its x and y.
KT_Contour_Set columns(float left, float right) {
  const KT_Point corners[] = {{left, -9, 0}, {right, -9, 900}, {right, 9, 900}, {left, 9, 0}};
  return {4, corners, true};
}

TEST(SoftwareRenderer, PlacesBlocksByTheWindowOriginAndCutsThemToTheImage) {
  // The window covers x 10 to 12 and y 20 to 22. A block from {9, 23} has its left column and top
  // row outside, so only its fourth pixel, red, lands in the top left corner.
  const struct {
    KT_DCI_Point start;
    const char* sketch;
  } cases[] = {
      {{10, 22, 0}, "rg. br. ..."}, {{9, 23, 0}, "r.. ... ..."},  {{12, 20, 0}, "... ... ..r"},
      {{9, 20, 0}, "... ... g.."},  {{13, 21, 0}, "... ... ..."}, {{INT_MIN, INT_MAX, 0}, "... ... ..."},
  };
  for (const int depth_bits : {0, 16}) {
    for (const auto& [start, sketch] : cases) {
      const Picture picture({3, 3}, depth_bits, {10, 20});
      picture.draw_block(picture.rendition(), start, {start.x + 1, start.y - 1, 0}, {red, green, blue, red}, 2);
      // The corners are the wrong way round, so this must add nothing to the sketch.
      picture.draw_block(picture.rendition(), {12, 20, 0}, {10, 22, 0}, {red});
      EXPECT_EQ(picture.sketch(), sketch);
    }
  }
}

TEST(SoftwareRenderer, HonoursLocalCoordinatesAndAWindowAtTheEndOfTheRange) {
  Picture picture({2, 2}, 16, {INT_MAX, INT_MAX});
  KT_Rendition rendition(nullptr);
  // The window's left column and bottom row already lie at INT_MAX, so adding its size would
  // overflow. The block is one pixel wide and runs down through the whole range of y, yet only the
  // bottom left pixel is in both.
  picture.draw_block(rendition, {INT_MAX, INT_MAX, 0}, {INT_MAX, INT_MIN, 0}, {red});
  EXPECT_EQ(picture.sketch(), ".. r.");

  picture.renderer()->requested_renderer_options().set_local_coordinates(true);
  ASSERT_TRUE(picture.configure({10, 20}, {2, 2}));
  picture.draw_block(rendition, {1, 1, 0}, {1, 1, 0}, {green});
  EXPECT_EQ(picture.sketch(), ".g ..");
}

TEST(SoftwareRenderer, LetsTheStandardConvertAndCutWhatItCannotStore) {
  Picture picture({6, 2});
  const KT_Packing swapped(0x00010203);
  picture.renderer()->requested_renderer_options().set_packing_order(swapped);
  ASSERT_TRUE(picture.configure({0, 0}, {6, 2}));

  KT_Rendition rendition = picture.rendition();
  const KT_DCI_Point start(0, 1, 0), end(1, 1, 0);
  const KT_RGB32 pixels[] = {red, green};
  // Read in the swapped order, red comes out as blue and green stays, hence "bg". The clip is set
  // only afterwards, so it does not cut this row.
  picture.draw<KT_Action::Draw_DCI_RGB32_Image>(rendition, &start, &end, 0, +pixels, 256, &swapped);
  rendition.set_complex_clip(columns(2, 4));
  picture.draw_block(rendition, {0, 0, 0}, {5, 0, 0}, {red, red, green, blue, red, red});
  EXPECT_EQ(picture.sketch(), "bg.... ..gbr.");
}

TEST(SoftwareRenderer, PassesPixelsThatAreNoFartherWhenTheRenditionHasAZBuffer) {
  const Picture picture({5, 1}, 8);
  KT_Rendition rendition = picture.rendition();
  // Depth rises by 100 a pixel from x = -1, so the visible pixels get -100, 0, 100, 200 and 300,
  // held to 0 to 255 by the 8-bit buffer.
  picture.draw_block(rendition, {-1, 0, -200}, {4, 0, 300}, std::vector(6, red));
  EXPECT_THAT(depths(picture, {0, 0, 0}, {4, 0, 0}), ElementsAre(0, 0, 100, 200, 255));
  EXPECT_EQ(picture.sketch(), "rrrrr");

  // At 100 the first two pixels stay hidden behind 0, the third passes on a tie and the rest are
  // nearer than what is there.
  picture.draw_block(rendition, {0, 0, 100}, {4, 0, 100}, std::vector(5, green));
  EXPECT_EQ(picture.sketch(), "rrggg");

  rendition.writable_transform().has_z_buffer = false;
  // Without the test, blue covers even the pixel at depth 0, and the stored depths stay as they
  // were.
  picture.draw_block(rendition, {1, 0, 50}, {2, 0, 50}, {blue, blue});
  EXPECT_EQ(picture.sketch(), "rbbgg");
  EXPECT_THAT(depths(picture, {0, 0, 0}, {4, 0, 0}), ElementsAre(0, 0, 100, 100, 100));

  picture.renderer()->establish();
  EXPECT_THAT(depths(picture, {0, 0, 0}, {1, 0, 0}), ElementsAre(255, 255));
}

TEST(SoftwareRenderer, KeepsTheBackOfTheRangeAtTheBackWhateverDepthIsRequested) {
  for (const int bits : {16, 31, 32, 64}) {
    const Picture picture({2, 1}, bits);
    const KT_Rendition rendition = picture.rendition();
    // The rectangle is given no depth and must land at the back. Were the farthest depth to wrap
    // round for 32 or 64 bits, red would hide the green drawn at 500.
    KD_Span_DC_Rectangle(picture.renderer().data(), &rendition, 0, 1, 0, 0);
    picture.draw_block(rendition, {0, 0, 500}, {0, 0, 500}, {green});
    EXPECT_EQ(picture.sketch(), "gr") << bits;
  }
}

TEST(SoftwareRenderer, DrawsDotsInsideAComplexClip) {
  const Picture picture({5, 1});
  KT_Rendition rendition = picture.rendition();
  rendition.set_complex_clip(columns(0.5f, 3.5f));
  for (KT_DCI_Point dot(0, 0, 0); dot.x < 5; ++dot.x) picture.draw<KT_Action::Draw_DCI_Dot>(rendition, &dot, &green);
  EXPECT_EQ(picture.sketch(), ".ggg.");
}

TEST(SoftwareRenderer, BlendsOnlyOnRequestAndThenSkipsWhatIsTransparent) {
  const KT_RGB32 half_red(255, 0, 0, 128), clear_red(255, 0, 0, 0);
  for (const bool blends : {true, false}) {
    Picture picture({2, 1}, 16);
    picture.renderer()->requested_renderer_options().set_alpha_blending(blends);
    ASSERT_TRUE(picture.configure({0, 0}, {2, 1}));
    picture.draw_block(picture.rendition(), {0, 0, 9}, {1, 0, 9}, {blue, blue});
    // With alpha 128 the top weighs 128 / 255, which leaves 128 of red and 127 of blue. The clear
    // pixel writes neither colour nor depth when blending, but both when not.
    picture.draw_block(picture.rendition(), {0, 0, 5}, {1, 0, 5}, {half_red, clear_red});
    EXPECT_EQ(picture.pixel(0, 0), blends ? KT_RGB32(128, 0, 127) : half_red);
    EXPECT_EQ(picture.pixel(1, 0), blends ? blue : clear_red);
    EXPECT_THAT(depths(picture, {0, 0, 0}, {1, 0, 0}), ElementsAre(5, blends ? 9 : 5));
  }
}

TEST(SoftwareRenderer, ClearsEachBufferByItselfWithinTheClips) {
  const Picture picture({5, 2}, 8);
  KT_Rendition rendition = picture.rendition();
  picture.draw_block(rendition, {0, 1, 7}, {4, 0, 7}, std::vector(5, red));

  rendition.set_background_color(blank);
  // Left, right, bottom, top: this leaves x from 1 up in the bottom row.
  rendition.set_hard_clip_unrestricted({1, 99, -99, 0});
  picture.draw<KT_Action::Clear_Drawing_Buffer>(rendition);
  EXPECT_EQ(picture.sketch(), "rrrrr r....");

  // Joins the hard clip, so only x 1 and 2 of the bottom row go back to 255.
  rendition.set_complex_clip(columns(-5, 2));
  picture.draw<KT_Action::Clear_Z_Buffer>(rendition);
  EXPECT_EQ(picture.sketch(), "rrrrr r....");
  EXPECT_THAT(depths(picture, {0, 1, 0}, {4, 0, 0}), ElementsAre(7, 7, 7, 7, 7, 7, 255, 255, 7, 7));
}

TEST(SoftwareRenderer, DrawsDepthImagesAndReadsBothBuffersBack) {
  constexpr std::uint32_t farthest = (1 << 24) - 1;
  const Picture picture({2, 2}, 24);
  const std::uint16_t short_depths[] = {1, 2, 3, 4};
  const std::uint32_t long_depths[] = {70000, 0xFFFFFFFF};
  const KT_DCI_Point corners[] = {{-1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
  // The image's left column falls at x = -1, so 2 and 4 are what arrive at x = 0.
  picture.draw<KT_Action::Draw_DCI_Depth16_Image>(picture.rendition(), &corners[0], &corners[1], 4, +short_depths);
  picture.draw<KT_Action::Draw_DCI_Depth32_Image>(picture.rendition(), &corners[2], &corners[3], 4, +long_depths);
  // Red is behind the depth of 2 and fails; green ties at 70000 and passes.
  picture.draw_block(picture.rendition(), {0, 1, 70000}, {1, 1, 70000}, {red, green});

  constexpr auto colors = read<KT_Action::Read_DCI_Color_Image, KT_RGB32>;
  constexpr auto depths16 = read<KT_Action::Read_DCI_Depth_Image, std::uint16_t>;
  // Pixels outside the window read as the farthest depth, and 70000 is held to 65535 in 16 bits.
  EXPECT_THAT(depths(picture, {0, 1, 0}, {2, 0, 0}), ElementsAre(2, 70000, farthest, 4, farthest, farthest));
  EXPECT_THAT(depths16(picture, {0, 1, 0}, {1, 1, 0}, KT_Image_Format::Depth16), ElementsAre(2, 65535));
  EXPECT_THAT(colors(picture, {1, 2, 0}, {2, 1, 0}, KT_Image_Format::RGB32), ElementsAre(blank, blank, green, blank));

  // Refused in turn: a grey format for colours, corners the wrong way round, a width beyond an
  // int, and a picture with no depth buffer.
  EXPECT_TRUE(colors(picture, {0, 0, 0}, {0, 0, 0}, KT_Image_Format::Gray8).empty());
  EXPECT_TRUE(depths(picture, {1, 0, 0}, {0, 0, 0}).empty());
  EXPECT_TRUE(depths(picture, {INT_MIN, 0, 0}, {INT_MAX, 0, 0}).empty());
  EXPECT_TRUE(depths(Picture({1, 1}), {0, 0, 0}, {0, 0, 0}).empty());
}

TEST(SoftwareRenderer, TakesAHostsPaddedImageAndRefusesOneOfAnotherFormat) {
  const Picture picture({1, 2});
  const KT_Rendition rendition = picture.rendition();
  std::vector<KT_RGB32> memory(4, blank);
  const auto establish_on = [&](const KT_Image_Data& image) {
    picture.renderer()->requested_options().find(L"Color Buffer")->set(KT_Option_Value(&image));
    return picture.renderer()->establish();
  };

  // Eight bytes a row leave one pixel of padding after each drawn one. Blue falls there and must
  // be cut, so memory 1 and 3 stay blank.
  const KT_Image_Data padded(1, 2, KT_Image_Format::RGB32, 8, memory.data(), true);
  ASSERT_EQ(establish_on(padded), 0);
  picture.draw_block(rendition, {0, 1, 0}, {1, 0, 0}, {red, blue, green, blue}, 2);

  const KT_Image_Data gray(1, 2, KT_Image_Format::Gray8, 8, memory.data(), true);
  EXPECT_NE(establish_on(gray), 0);
  picture.draw_block(rendition, {0, 1, 0}, {0, 0, 0}, {blue});
  EXPECT_THAT(memory, ElementsAre(red, blank, green, blank));
}

// Two-point segments are what the dashes of a patterned thin line come as. The module's entries must store what the
// standard entries store for them, whose rounded polylines reach the module's integer entries.
TEST(SoftwareRenderer, DrawsTwoPointSegmentsAsTheStandardEntriesDo) {
  const KT_Int_XY size{40, 30};
  const Picture own(size, 16), standard(size, 16);
  std::mt19937 random(16);
  const auto coordinate = [&](int low, int high) {
    // Halves and near halves test the rounding.
    const float whole = static_cast<float>(std::uniform_int_distribution(low, high)(random));
    const float fractions[] = {0, 0.5f, -0.5f, 0.49999f, 0.25f, 0.75f};
    return whole + fractions[std::uniform_int_distribution(0, 5)(random)];
  };
  const auto byte = [&] { return static_cast<std::uint8_t>(std::uniform_int_distribution(0, 255)(random)); };

  for (int i = 0; i < 3000; ++i) {
    const KT_Point ends[] = {{coordinate(-8, 48), coordinate(-8, 38), coordinate(-200, 70000)},
                             {coordinate(-8, 48), coordinate(-8, 38), coordinate(-200, 70000)}};
    const KT_RGB32 front(byte(), byte(), byte()), color(byte(), byte(), byte());
    const auto rendition_of = [&](const Picture& picture) {
      KT_Rendition rendition = picture.rendition(front);
      rendition.writable_transform().has_z_buffer = i % 3 != 0;
      return rendition;
    };
    const KT_Rendition own_rendition = rendition_of(own), standard_rendition = rendition_of(standard);
    const KT_Renderer_Data* renderer = standard.renderer().data();
    if (i % 2 == 0) {
      own.draw<KT_Action::Draw_DC_Polyline>(own_rendition, 2, +ends);
      KD_Standard_Draw_DC_Polyline(renderer, &standard_rendition, 2, ends);
    } else {
      own.draw<KT_Action::Draw_DC_Colorized_Polyline>(own_rendition, 2, +ends, &color, i % 4 == 1);
      KD_Standard_Draw_DC_Colorized_Polyline(renderer, &standard_rendition, 2, ends, &color, i % 4 == 1);
    }
  }
  // Two blank pictures would also match, so first make sure that something was drawn.
  ASSERT_NE(own.sketch().find('#'), std::string::npos);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) ASSERT_EQ(own.pixel(x, y), standard.pixel(x, y)) << x << ", " << y;
  }
  EXPECT_EQ(depths(own, {0, size.y - 1, 0}, {size.x - 1, 0, 0}),
            depths(standard, {0, size.y - 1, 0}, {size.x - 1, 0, 0}));
}

}  // namespace
}  // namespace korvo::test
