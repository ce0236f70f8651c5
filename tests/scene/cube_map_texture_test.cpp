/*
 * Checks which face and texel of a cube map a direction reads, and how the atlas behind the faces
 * is laid out, filtered, shared and replaced. The atlas is two faces wide and three high. Setters
 * write texels into it through a handle, and the tests read them back either straight from the
 * atlas with pixel_of or along a direction with value_at. Copied handles share one atlas until one
 * of them is edited.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <korvo/scene/cube_map_texture.h>

#include "shading_support.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using Face = KT_Cube_Map_Face;

constexpr KT_RGB32 grey{9, 9, 9};
constexpr KT_RGBA red{1, 0, 0, 1};

KT_Cube_Map_Texture default_cube() {
  KT_Cube_Map_Texture cube;
  cube.set_default_image();
  return cube;
}

TEST(CubeMap, DefaultFacesAndTies) {
  const KT_Cube_Map_Texture cube = default_cube();
  EXPECT_EQ(cube.face_size(), 64);
  EXPECT_EQ(cube->atlas->height, 192);
  EXPECT_TRUE(cube.is_valid());
  EXPECT_EQ(cube.image(0, 0).data(), cube.base_image().data());
  EXPECT_EQ(cube.image(128, 192).data(), cube.base_image().data());

  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // On a tie Z wins over Y and Y over X, so {1, 1, 1} reads the blue Z face. 3e30 and 1e-30 must
  // still find their face, although their squares overflow and underflow a float. A zero, NaN or
  // infinite direction gives clear.
  const std::pair<KT_Parameter, KT_RGBA> cases[] = {
      {{1, 0, 0}, red},           {{-1, 0, 0}, {0, 1, 1}},    {{0, 3e30f, 0}, {0, 1, 0}}, {{0, -1e-30f, 0}, {1, 0, 1}},
      {{0, 0, 1}, {0, 0, 1}},     {{0, 0, -0.2f}, {1, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},     {{1, 0, 1}, {0, 0, 1}},
      {{1, 1, 1}, {0, 0, 1}},     {{0, 0, 0}, clear},         {{nan, 1, 0}, clear},       {{1, 0, nan}, clear},
      {{HUGE_VALF, 0, 0}, clear},
  };
  for (const auto& [direction, color] : cases) EXPECT_EQ(value_at(cube, direction), color);
  EXPECT_EQ(cube->value(nullptr, 0, nullptr, nullptr, nullptr), clear);
  EXPECT_EQ(value_at(KT_Cube_Map_Texture(), {1, 0, 0}), clear);
}

TEST(CubeMap, ARayThroughATexelReadsThatTexel) {
  constexpr int size = 9;
  const struct {
    KT_Vector outward, right, down;
  } frames[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
  };
  const auto label = [](int face, int column, int row) {
    return KT_RGB32::from_word(static_cast<std::uint32_t>(face << 16 | column << 8 | row));
  };
  KT_Cube_Map_Texture cube;
  for (int face = 0; face < 6; ++face) {
    EXPECT_FALSE(cube.is_valid());
    cube.set_face_image(Face{face}, paint(size, size, [&](int column, int row) { return label(face, column, row); }));
    KT_Int_XY offset;
    cube.face_offset(Face{face}, offset);
    // The low bit of the face number picks the column and the other bits the row: face 5 starts at
    // (9, 18).
    EXPECT_EQ(offset, (KT_Int_XY{face & 1 ? size : 0, (face >> 1) * size}));
    EXPECT_EQ(pixel_of(cube->atlas, offset.x + 2, offset.y + 5), label(face, 2, 5));
  }
  EXPECT_TRUE(cube.is_valid());

  Dice dice;
  // Gives a coordinate between -1 and 1 inside one of the 8 steps between 9 texels. Index 2 with
  // 0.5 added gives 2 * 2.5 / 8 - 1 = -0.375, which maps back to 2.5 and so to texel 2. The margin
  // of 0.01 keeps float rounding from reaching the next texel.
  const auto somewhere_in = [&](int index) {
    return 2 * (static_cast<float>(index) + dice.between(0.01f, 0.99f)) / (size - 1) - 1;
  };
  for (int face = 0; face < 6; ++face) {
    for (int row = 0; row < size - 1; ++row) {
      for (int column = 0; column < size - 1; ++column) {
        const auto& [outward, right, down] = frames[face];
        const KT_Vector ray = (outward + right * somewhere_in(column) + down * somewhere_in(row)) * dice.between(1, 9);
        ASSERT_EQ(KT_RGB32(value_at(cube, {ray.x, ray.y, ray.z})), label(face, column, row));
      }
    }
  }
}

// Faces of 32 do not fit an atlas made for faces of 64, so a new one of 64 by 96 replaces it and
// the five other faces are lost.
TEST(CubeMap, ANewFaceSizeStartsABlankAtlas) {
  KT_Cube_Map_Texture cube = default_cube();
  cube.set_face_image(Face::Negative_Y, solid_image(32, grey));
  EXPECT_EQ(cube->atlas->width, 64);
  EXPECT_EQ(cube->atlas->height, 96);
  EXPECT_EQ(cube->face_valid, (std::array{false, false, false, true, false, false}));
  EXPECT_EQ(KT_RGB32(value_at(cube, {0, -1, 0})), grey);
  EXPECT_EQ(value_at(cube, {1, 0, 0}), clear);
}

TEST(CubeMap, FilterAveragesNineTexelsAndRepeatsTheBorder) {
  KT_Cube_Map_Texture cube;
  cube.filter_face_image(Face::Positive_X, paint(6, 6, [](int column, int row) {
                           if (column == 0 && row == 0) return KT_RGB32(90, 0, 9, 237);
                           return column == 4 && row == 4 ? KT_RGB32(255, 255, 255) : KT_RGB32(0, 0, 0);
                         }));
  // Positions outside the face are clamped to its edge, so at (0, 0) the corner counts four times
  // in nine: 90 * 4 / 9 = 40, and alpha is (4 * 237 + 5 * 255) / 9 = 247. At (1, 0) it counts
  // twice. A lone 255 gives 255 / 9, cut to 28.
  EXPECT_EQ(pixel_of(cube->atlas, 0, 0), KT_RGB32(40, 0, 4, 247));
  EXPECT_EQ(pixel_of(cube->atlas, 1, 0), KT_RGB32(20, 0, 2, 251));
  EXPECT_EQ(pixel_of(cube->atlas, 2, 2), KT_RGB32(0, 0, 0));
  EXPECT_EQ(pixel_of(cube->atlas, 3, 5), KT_RGB32(28, 28, 28));
  EXPECT_EQ(pixel_of(cube->atlas, 4, 4), KT_RGB32(28, 28, 28));
}

TEST(CubeMap, EditingACopyLeavesTheSourceAlone) {
  const KT_Cube_Map_Texture source = default_cube();
  KT_Cube_Map_Texture copy = source;
  copy.set_face_image(Face::Positive_X, solid_image(64, grey));
  EXPECT_EQ(value_at(source, {1, 0, 0}), red);
  EXPECT_EQ(KT_RGB32(value_at(copy, {1, 0, 0})), grey);
  EXPECT_EQ(value_at(copy, {0, 1, 0}), KT_RGBA(0, 1, 0));
  EXPECT_EQ(copy.image(0, 0).data(), copy->atlas.data());

  const KT_Image_Data* own_atlas = copy->atlas.data();
  copy.set_face_image(Face::Negative_X, solid_image(64, grey));
  EXPECT_EQ(copy->atlas.data(), own_atlas);
}

TEST(CubeMap, AHostsAtlasIsNeitherWrittenNorOverrun) {
  std::array<KT_RGB32, 6> pixels;
  pixels.fill(KT_RGB32(red));
  KT_Cube_Map_Texture cube;
  cube.set_atlas_image({2, 3, KT_Image_Format::RGB32, 4, pixels.data(), true});
  // The new face goes into an atlas of the cube's own; the host's texels stay red and the other
  // faces are carried over.
  cube.set_face_image(Face::Positive_X, solid_image(1, grey));
  EXPECT_EQ(pixels[0], KT_RGB32(red));
  EXPECT_EQ(value_at(cube, {0, 0, -1}), red);

  cube.set_atlas_image(solid_image(4, grey));  // Too short for three rows of faces.
  EXPECT_EQ(value_at(cube, {0, 0, -1}), clear);
  // The source here is the very atlas that the call replaces, so its texels must stay alive until
  // they are copied.
  cube.set_face_image(Face::Negative_Z, cube->atlas);
  EXPECT_EQ(KT_RGB32(value_at(cube, {0, 0, -1})), grey);
}

TEST(CubeMap, BadRequestsAndLackOfMemoryChangeNothing) {
  KT_Cube_Map_Texture cube = default_cube();
  const std::uint32_t id = cube->change_id();
  const KT_Shared_Image square = solid_image(2, grey);
  cube.set_face_image(Face{6}, square);
  cube.filter_face_image(Face{-1}, square);
  cube.set_face_image(Face::Positive_X, {});
  cube.set_face_image(Face::Positive_X, paint(2, 3, [](int, int) { return grey; }));
  cube.filter_face_image(Face::Positive_X, {2, 2, KT_Image_Format::Gray8, 0, nullptr, false});
  // A face of another size needs more than one allocation; here the first fails, then the second.
  for (int allowed = 0; allowed < 2; ++allowed) {
    Counting_Heap heap;
    heap.fail_after(allowed);
    EXPECT_THROW(cube.set_face_image(Face::Positive_X, square), std::bad_alloc);
  }
  EXPECT_EQ(cube->change_id(), id);
  EXPECT_EQ(value_at(cube, {1, 0, 0}), red);

  KT_Int_XY offset{5, 5};
  cube.face_offset(Face{7}, offset);
  EXPECT_EQ(offset, (KT_Int_XY{0, 0}));
}

}  // namespace
}  // namespace korvo::test
