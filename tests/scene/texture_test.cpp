/*
 * Checks texture lookups and the images that textures render of themselves. A lookup tiles its
 * coordinates, turns them into a pixel and returns its colour, and the complex kind adds a
 * coordinate source, a matrix and a channel mapping. The rendered image is cached in the texture
 * and must follow the requested size, the texture's change id and that of its base image. Small
 * images with distinct pixels make a wrong row, column or stale cache visible.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <korvo/scene/image_textures.h>
#include <korvo/scene/procedural_textures.h>

#include "shading_support.h"

namespace korvo::test {
namespace {

using Tiling = KT_Tiling_Mode;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

constexpr KT_RGBA white{1, 1, 1, 1};
constexpr KT_RGBA top_left{1, 0, 0, 1};
constexpr KT_RGBA top_right{0, 1, 0, 1};
constexpr KT_RGBA bottom_left{0, 0, 1, 1};
// Colour with zero alpha, so that this pixel can be told apart from the clear result of a failed
// lookup.
constexpr KT_RGBA bottom_right{1, 1, 0, 0};

KT_Shared_Image four_corners() {
  constexpr KT_RGBA corners[2][2] = {{top_left, top_right}, {bottom_left, bottom_right}};
  return paint(2, 2, [&](int column, int row) { return KT_RGB32(corners[row][column]); });
}

/// An image in which no two pixels near each other are alike.
KT_Shared_Image speckles(int width, int height, std::uint32_t seed = 0) {
  // Multiplying by an odd number is reversible modulo 2^32, so different counters give different
  // words. The seed shifts the counter, and each pixel changes with it.
  return paint(width, height, [=](int column, int row) {
    return KT_RGB32::from_word((static_cast<std::uint32_t>(row * width + column) + seed) * 2654435761u);
  });
}

template <class Color_At>
bool has_pixels(const KT_Shared_Image& image, int width, int height, Color_At color_at) {
  // The size is compared first, which keeps the pixel reads below inside the image.
  if (image->width != width || image->height != height) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (pixel_of(image, column, row) != color_at(column, row)) return false;
    }
  }
  return true;
}

bool same_picture(const KT_Shared_Image& a, const KT_Shared_Image& b) {
  return has_pixels(a, b->width, b->height, [&](int column, int row) { return pixel_of(b, column, row); });
}

KT_Complex_Image_Texture complex_texture_of(const KT_Shared_Image& image) {
  KT_Complex_Image_Texture texture;
  texture.make_writable()->source_image = image;
  return texture;
}

TEST(Texture, TilesEveryFloat) {
  const struct {
    Tiling mode;
    std::vector<std::pair<float, float>> pairs;
  } cases[] = {
      {Tiling::Repeat, {{0, 0}, {1, 1}, {2, 1}, {3.5f, 0.5f}, {-0.25f, 0.75f}, {-2, 1}, {3e9f, 1}, {-1e38f, 1}}},
      {Tiling::Clamp, {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}, {infinity, 1}, {-infinity, 0}}},
      {Tiling::Mirror,
       {{1, 1}, {2, 0}, {1.25f, 0.75f}, {2.25f, 0.25f}, {-1.75f, 0.25f}, {8388609, 1}, {16777215, 1}, {3e9f, 0}}},
      {Tiling::Untiled, {{7.5f, 7.5f}}},
      {Tiling{9}, {{-7.5f, -7.5f}}},
  };
  const KT_Simple_Image_Texture texture;
  for (const auto& [mode, pairs] : cases) {
    for (const auto& [given, tiled] : pairs) {
      EXPECT_EQ(texture->tile_value(given, mode), tiled) << given << " in mode " << static_cast<int>(mode);
    }
    // NaN must come out as NaN in every mode, so that the lookup can still recognise it.
    EXPECT_TRUE(std::isnan(texture->tile_value(nan, mode)));
  }
  // u and w are only tiled, while v is also turned over: 0.25 becomes 0.75.
  EXPECT_EQ(texture->tile_parameter({1.25f, 0.25f, -0.5f}), (KT_Parameter{0.25f, 0.75f, 0.5f}));
}

TEST(Texture, SimpleLookupCountsVFromTheBottom) {
  KT_Simple_Image_Texture texture = texture_of(four_corners());
  EXPECT_EQ(value_at(texture, {0, 0, 0}), bottom_left);
  EXPECT_EQ(value_at(texture, {0.99f, 0.99f, 0}), top_right);
  // u = 0.5 is the start of column 1. v = 0.49 turns into 0.51, which is row 1 counted from the
  // top.
  EXPECT_EQ(value_at(texture, {0.5f, 0.49f, 0}), bottom_right);
  EXPECT_EQ(value_at(texture, {1.25f, 1, 0}), top_left);
  // A missing parameter counts as the origin.
  EXPECT_EQ(texture->value(nullptr, 0, nullptr, nullptr, nullptr), bottom_left);

  texture.make_writable()->tiling_u = Tiling::Clamp;
  // Clamping yields exactly 1, which would address column 2 of 2; the lookup has to hold it at the
  // last column.
  EXPECT_EQ(value_at(texture, {1.25f, 1, 0}), top_right);
  texture.make_writable()->tiling_w = Tiling::Untiled;
  EXPECT_EQ(value_at(texture, {0, 0, 1.5f}), clear);
}

TEST(Texture, ComplexLookupChoosesItsCoordinates) {
  using Source = KT_Coordinate_Source;
  // w = 2 lies outside an untiled range, so UVW ends in clear while U and UV, which leave w out,
  // still find a pixel. In this kind of texture v = 0 is the top row.
  const KT_Parameter parameter{1, 1, 2};
  const KT_Point point(0, 1, 0);
  const KT_Vector normal(0, 0, 1);
  const std::pair<Source, KT_RGBA> cases[] = {{Source::U, top_right},
                                              {Source::UV, bottom_right},
                                              {Source::UVW, clear},
                                              {Source::Point, bottom_left},
                                              {Source::Normal, top_left}};
  KT_Complex_Image_Texture texture = complex_texture_of(four_corners());
  texture.make_writable()->tiling_w = Tiling::Untiled;
  for (const auto& [source, color] : cases) {
    texture.make_writable()->coordinate_source = source;
    EXPECT_EQ(texture->value(&parameter, 1, &point, &normal, nullptr), color);
    // A missing parameter counts as the origin, but a missing point or normal gives white. The
    // comparison needs Point and Normal to come after the parameter sources in the enumeration.
    EXPECT_EQ(texture->value(nullptr, 0, nullptr, nullptr, nullptr), source >= Source::Point ? white : top_left);
  }
}

TEST(Texture, ComplexLookupTilesAndThenUndoesThePlacement) {
  for (const KT_Precision precision : {KT_Precision::Single, KT_Precision::Double}) {
    KT_Matrix left_half;
    left_half.allocate(precision, true);
    left_half.scale(0.5f, 1.0f, 1.0f);
    KT_Complex_Image_Texture texture = complex_texture_of(four_corners());
    texture.make_writable()->texture_matrix = left_half;
    EXPECT_EQ(value_at(texture, {0.2f, 0, 0}), top_left);
    // 1.3 tiles to 0.3, and undoing the half scale gives 0.6, the right column.
    EXPECT_EQ(value_at(texture, {1.3f, 0, 0}), top_right);
    // 0.6 becomes 1.2 and falls beside the placed image. Tiling after the matrix would bring it
    // back to 0.2 and give a colour, so this line fixes the order.
    EXPECT_EQ(value_at(texture, {0.6f, 0, 0}), clear);
  }
}

TEST(Texture, ComplexLookupMapsChannels) {
  using enum KT_Channel_Mapping;
  KT_Complex_Image_Texture texture = complex_texture_of(solid_image(1, {255, 102, 51, 153}));
  texture.make_writable()->channel_mapping = {Alpha, Blue, Green, Red};
  EXPECT_THAT(value_at(texture, {}), is_color({0.6f, 0.2f, 0.4f, 1}));
  // An unknown mapping yields 0. Luminance weighs the channels unequally: the even mean of 1, 0.4
  // and 0.2 would be 0.533.
  texture.make_writable()->channel_mapping = {Luminance, Zero, KT_Channel_Mapping{7}, One};
  EXPECT_THAT(value_at(texture, {}), is_color({0.54f, 0, 0, 1}));
}

TEST(Texture, UnusableInputIsTransparentAndNoImageIsWhite) {
  const struct {
    KT_Shared_Image image;
    KT_Parameter place;
    KT_RGBA color;
  } cases[] = {
      {{}, {}, white},
      {{0, 0, KT_Image_Format::RGB32, 0, nullptr, false}, {}, clear},
      {{1, 1, KT_Image_Format::Gray8, 1, "x", false}, {}, clear},
      {four_corners(), {nan, 0, 0}, clear},
      {four_corners(), {0, nan, 0}, clear},
      {four_corners(), {0, 0, nan}, clear},
      {four_corners(), {-infinity, 0, 0}, clear},
  };
  for (const auto& [image, place, color] : cases) {
    EXPECT_EQ(value_at(texture_of(image), place), color);
    EXPECT_EQ(value_at(complex_texture_of(image), place), color);
  }
}

TEST(TextureImage, ReproducesTheBaseAtAwkwardSizesAfterEveryReplacement) {
  KT_Simple_Image_Texture texture = texture_of(speckles(2, 2));
  // Writing through this reference later changes the source without another make_writable call,
  // and so without a new change id for the texture.
  KT_Simple_Image_Texture_Data& kept = *texture.make_writable();
  std::uint32_t seed = 0;
  // Sizes such as 367 and 2999 have no exact reciprocal in binary, so a small rounding error in
  // the coordinates would pick a neighbouring pixel.
  for (const auto& [width, height] : {std::pair{1, 1}, {4, 2}, {367, 3}, {3, 1001}, {2999, 1}, {367, 3}}) {
    KT_Shared_Image base = speckles(width, height, ++seed);
    // Half the time the texture keeps its change id, and only the base image's tells of the new picture.
    (seed % 2 ? kept : *texture.make_writable()).source_image = base;
    const KT_Shared_Image image = texture.image(0, 0);
    EXPECT_NE(image.data(), base.data());
    EXPECT_TRUE(same_picture(image, base)) << width << " x " << height;

    // Base and texture share these pixels. Changing them in place avoids a separate copy, so the
    // texture's own source is altered and its cache must be rendered again.
    base.make_writable(/*modify_in_place=*/true)->rows[0][1] ^= 0xFF;
    EXPECT_TRUE(same_picture(texture.image(0, 0), base)) << width << " x " << height << ", changed in place";

    const int last_row = height - 1;
    // The complex kind counts v from the top and the rendered image from the bottom, so the rows
    // come out reversed.
    const auto upside_down = [&](int column, int row) { return pixel_of(base, column, last_row - row); };
    EXPECT_TRUE(has_pixels(complex_texture_of(base).image(0, 0), width, height, upside_down));
  }
}

TEST(TextureImage, IsCachedUntilTheSizeOrTheSourceChanges) {
  const KT_Shared_Image corners = four_corners();
  KT_Simple_Image_Texture texture = texture_of(corners);
  const std::uint32_t id = texture->change_id();
  const KT_Shared_Image first = texture.image(0, 0);
  // Holding the first image keeps its memory from being reused, so equal addresses do mean the
  // same image.
  EXPECT_EQ(texture.image(2, 0).data(), first.data());

  const KT_Shared_Image large = texture.image(8, 6);
  // Each source pixel covers 8 / 2 = 4 columns and 6 / 2 = 3 rows.
  EXPECT_TRUE(has_pixels(large, 8, 6, [&](int column, int row) { return pixel_of(corners, column / 4, row / 3); }));
  EXPECT_TRUE(texture.image(-1, 5)->is_empty());
  // A size of 0 accepts the image at hand, even at 8 x 6, and the invalid request before it did
  // not displace that image.
  EXPECT_EQ(texture.image(0, 0).data(), large.data());
  EXPECT_EQ(texture->change_id(), id);

  KT_Simple_Image_Texture_Data& data = *texture.make_writable();
  // Has the size of the cached image, so size alone cannot reveal the change.
  data.source_image = speckles(8, 6);
  EXPECT_TRUE(same_picture(texture.image(0, 0), speckles(8, 6)));
  data.source_image = speckles(5, 3, 99);  // This time the texture's own change id stays.
  EXPECT_TRUE(same_picture(texture.image(0, 0), speckles(5, 3, 99)));
}

TEST(TextureImage, FollowsAChangeOfTheTextureAlone) {
  KT_Complex_Image_Texture texture = complex_texture_of(solid_image(1, {10, 20, 30}));
  EXPECT_EQ(pixel_of(texture.image(0, 0), 0, 0), KT_RGB32(10, 20, 30));
  // The base image stays as it was; the new rendering has to be triggered by the texture's change
  // id.
  texture.make_writable()->channel_mapping[0] = KT_Channel_Mapping::One;
  EXPECT_EQ(pixel_of(texture.image(0, 0), 0, 0), KT_RGB32(255, 20, 30));
}

TEST(TextureImage, TakesTheFileNameOfAnUnmodifiedBase) {
  KT_Shared_Image base = four_corners();
  base.set_image_filename(KT_String(L"brick.png"));
  const KT_Shared_Image named = texture_of(base).image(4, 4);
  EXPECT_EQ(named->file_name.view(), L"brick.png");
  EXPECT_FALSE(named->base_image_modified());

  // Asking for write access is enough to count as a modification, even though no pixel changes.
  // The rendered image then carries no file name.
  base.make_writable();
  EXPECT_EQ(texture_of(base).image(4, 4)->file_name.text, nullptr);
}

TEST(Texture, ProceduralKindsAreTransparentAndHaveNoImage) {
  const std::pair<KT_Procedural_Texture, int> cases[] = {
      {KT_Procedural_Wood_Texture(), 1}, {KT_Procedural_Marble_Texture(), 2}, {KT_Procedural_Generic_Texture(), 4}};
  for (const auto& [original, kind] : cases) {
    KT_Procedural_Texture texture = original;
    EXPECT_EQ(static_cast<int>(texture.make_writable()->pm_type()), kind);
    EXPECT_EQ(texture->type(), KT_Texture_Type::Procedural);
    EXPECT_EQ(value_at(texture, {}), clear);
    // Both the default and an explicit size return an empty handle, not an empty image.
    EXPECT_FALSE(texture.image(0, 0) || texture.image(4, 4));
  }
}

TEST(Texture, ACopyStartsWithoutTheDriverCache) {
  const KT_Simple_Image_Texture texture;
  texture->set_cached_data(new KT_Cached_Data);
  // The two handles share their data until make_writable separates them. The copy made there has
  // no cached data, and the original keeps its own.
  KT_Texture clone = texture;
  EXPECT_EQ(clone.make_writable()->cached_data(), nullptr);
  EXPECT_NE(texture->cached_data(), nullptr);
}

}  // namespace
}  // namespace korvo::test
