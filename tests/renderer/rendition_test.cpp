/*
 * Tests the attributes of a rendition and the way copies share them. A rendition holds its
 * attributes in separate records; copies share all of them until a setter splits off the one it
 * writes, unless the setter is told to work in place, which changes every holder. The tests use
 * change ids and record identity to see which of the two happened. Others cover the mapping of
 * colours to palette entries, the user patterns, and behaviour when memory runs out at any point.
 */
#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>
#include <korvo/scene/palette.h>

#include "support/counting_heap.h"
#include "support/recording_device.h"

namespace {

using korvo::test::Counting_Heap;
using korvo::test::Recording_Device;

constexpr KT_RGB32 none{0, 0, 0, 0};
constexpr KT_RGB32 black{0, 0, 0};
constexpr KT_RGB32 white{255, 255, 255};
constexpr KT_RGB32 red{255, 0, 0};
constexpr KT_RGB32 brick{200, 40, 30};

/// A mapped device with a cube of the eight pure colours at 16 to 23, and brick at 5.
struct Mapped_Device : Recording_Device {
  // The cube has two levels per channel and starts at 16. Black is its first entry, full red lies
  // four further on at 20, and white is the last of the eight at 23.
  static constexpr int black_index = 16, red_index = 20, white_index = 23, brick_index = 5;

  Mapped_Device() : Recording_Device(100, 100, KT_Color_System::Mapped) {
    KT_Palette colors;
    colors.install(KT_Color_Cube({2, 2, 2}, 1, black_index));
    colors.set_entry(brick_index, brick);
    requested_renderer_options().set_palette(colors);
    // The requested palette takes effect only once the device is established, so this must come
    // last.
    establish();
  }
};

/// The names of the records that two renditions do not share.
std::string separate_records(const KT_Rendition& a, const KT_Rendition& b) {
  std::string names;
  // The argument is a pointer to a member of the net, so one lambda serves records of different
  // types. Names are joined with a space in the order of the calls below, as in "line face".
  const auto compare = [&](auto record, const char* name) {
    if (a.net().*record != b.net().*record) names += names.empty() ? name : std::string(" ") + name;
  };
  compare(&KT_Net_Data::transform, "transform");
  compare(&KT_Net_Data::color, "color");
  compare(&KT_Net_Data::line, "line");
  compare(&KT_Net_Data::face, "face");
  compare(&KT_Net_Data::marker, "marker");
  compare(&KT_Net_Data::text_attributes, "text");
  compare(&KT_Net_Data::misc, "misc");
  return names;
}

TEST(Driver_Color, WithoutAnEntryKeepsTheColourOrTheIndex) {
  const Recording_Device unmapped;
  KT_Driver_Color color;
  // The empty braces give a null renderer, so the loop covers both a device without colour mapping
  // and no device at all.
  for (const KT_Renderer_Data* renderer : {static_cast<const KT_Renderer_Data*>(&unmapped), {}}) {
    color.set_rgb(brick, renderer);
    // The three fields are the colour asked for, the palette index and the colour found for it. A
    // colour alone serves as its own result, while an index that cannot be looked up leaves the
    // result empty.
    EXPECT_EQ(color, (KT_Driver_Color{brick, -1, brick}));
    color.set_rgb(brick, 256, renderer);
    EXPECT_EQ(color, (KT_Driver_Color{brick, 256, none}));
    color.set_index(-1, renderer);
    EXPECT_EQ(color, (KT_Driver_Color{none, -1, none}));
  }
}

TEST(Driver_Color, DoesNotAllocateOnADirectDevice) {
  const Recording_Device device;
  // Counting starts after the device has been built, so its own allocations stay out of the
  // result.
  const Counting_Heap heap;
  KT_Driver_Color color;
  for (std::uint32_t word = 0; word < 10'000; ++word) color.set_rgb(KT_RGB32::from_word(word), &device);
  EXPECT_EQ(heap.allocations, 0);
}

TEST(Rendition, StartsBlackOnWhiteThroughThePalette) {
  const Mapped_Device device;
  const KT_Rendition rendition{KT_Renderer(&device)};
  const KT_Color_Data& colors = rendition.color();
  EXPECT_EQ(colors.front_color, (KT_Driver_Color{black, device.black_index, black}));
  EXPECT_EQ(colors.back_color, colors.front_color);
  EXPECT_EQ(colors.contrast_color, (KT_Driver_Color{white, device.white_index, white}));
  EXPECT_EQ(colors.background_color, colors.contrast_color);
  EXPECT_EQ(colors.front_material->type(), KT_Shader_Type::Basic);
  EXPECT_EQ(colors.back_material.data(), colors.front_material.data());
}

TEST(Rendition, EachColourSetterReachesItsOwnColour) {
  // The setters by colour and by colour with index share one name; the types of these members
  // select the overload.
  struct Family {
    KT_Driver_Color KT_Color_Data::*color;
    void (KT_Rendition::*by_rgb)(const KT_RGB32&, bool);
    void (KT_Rendition::*by_both)(const KT_RGB32&, int, bool);
    void (KT_Rendition::*by_index)(int, bool);
  };
  using R = KT_Rendition;
  const Family families[] = {
      {&KT_Color_Data::front_color, &R::set_front_color, &R::set_front_color, &R::set_front_color_index},
      {&KT_Color_Data::back_color, &R::set_back_color, &R::set_back_color, &R::set_back_color_index},
      {&KT_Color_Data::contrast_color, &R::set_contrast_color, &R::set_contrast_color, &R::set_contrast_color_index},
      {&KT_Color_Data::background_color, &R::set_background_color, &R::set_background_color,
       &R::set_background_color_index},
  };
  const Mapped_Device device;
  const KT_Rendition fresh(&device);
  for (const Family& family : families) {
    KT_Rendition rendition = fresh;
    (rendition.*family.by_rgb)(brick, false);
    // Without the exact flag the colour is rounded to the cube: (200, 40, 30) becomes pure red at
    // 20, although entry 5 holds the very same brick.
    EXPECT_EQ(rendition.color().*family.color, (KT_Driver_Color{brick, device.red_index, red}));
    (rendition.*family.by_both)(white, device.brick_index, false);
    // A given index is taken as it is, even where its entry, brick, differs from the colour asked
    // for, white.
    EXPECT_EQ(rendition.color().*family.color, (KT_Driver_Color{white, device.brick_index, brick}));
    (rendition.*family.by_index)(device.red_index, false);
    EXPECT_EQ(rendition.color().*family.color, (KT_Driver_Color{red, device.red_index, red}));

    for (const Family& other : families) {
      // The family's own colour must differ from the fresh one and the other three must not. Red
      // works for this because no colour starts out red.
      EXPECT_EQ(rendition.color().*other.color == fresh.color().*other.color, &other != &family);
    }
  }
}

TEST(Rendition, SetColorSetsBothSides) {
  const Mapped_Device device;
  KT_Rendition rendition(&device);
  const auto expect_both = [&](const KT_Driver_Color& expected) {
    EXPECT_EQ(rendition.color().front_color, expected);
    EXPECT_EQ(rendition.color().back_color, expected);
  };
  rendition.set_color(brick);
  expect_both({brick, device.red_index, red});
  rendition.set_color(brick, false, /*exact=*/true);
  // With the exact flag the whole palette is searched, and the matching entry 5 wins over the
  // cube.
  expect_both({brick, device.brick_index, brick});
  rendition.set_color(red, device.white_index);
  expect_both({red, device.white_index, white});
  rendition.set_color_index(device.red_index);
  expect_both({red, device.red_index, red});
}

TEST(Rendition, SwapsColoursAndMaterials) {
  KT_Rendition rendition(nullptr);
  const KT_Material back = rendition.front_material();
  rendition.set_front_color(red);
  // Both sides start with the same material, so the front one is emptied to make the swap visible.
  rendition.writable_color().front_material = {};

  rendition.swap_backface_color();
  EXPECT_EQ(rendition.color().back_color.rgb, red);
  EXPECT_EQ(rendition.front_material().data(), back.data());
  EXPECT_FALSE(rendition.color().back_material);

  rendition.swap_contrast_color();
  // The first swap brought the black back colour to the front, so the second exchanges black with
  // the white contrast colour.
  EXPECT_EQ(rendition.color().front_color.rgb, white);
  EXPECT_EQ(rendition.color().contrast_color.rgb, black);
}

TEST(Rendition, ASetterCopiesOnlyItsOwnRecordUnlessInPlace) {
  const Recording_Device device;
  const KT_Int_Rectangle box{1, 2, 3, 4};
  KT_Camera camera;
  camera.zoom(2);
  // Each row pairs a setter with the single record it may write. The flag is passed on as the
  // setter's in_place argument, so every row runs both ways.
  const struct {
    const char* record;
    std::function<void(KT_Rendition&, bool)> set;
  } setters[] = {
      {"color", [&](auto& r, bool in_place) { r.set_color(red, in_place); }},
      {"color", [&](auto& r, bool in_place) { r.set_color(red, 1, in_place); }},
      {"color", [&](auto& r, bool in_place) { r.set_color_index(1, in_place); }},
      {"color", [&](auto& r, bool in_place) { r.set_material({}, in_place); }},
      {"color", [&](auto& r, bool in_place) { r.clear_light_set(in_place); }},
      {"line", [&](auto& r, bool in_place) { r.set_line_pattern(KT_Line_Pattern::dotted, in_place); }},
      {"face", [&](auto& r, bool in_place) { r.set_face_pattern(3, in_place); }},
      {"marker", [&](auto& r, bool in_place) { r.writable_marker(in_place).size = 2; }},
      {"text", [&](auto& r, bool in_place) { r.writable_text_attributes(in_place).size = 2; }},
      {"misc", [&](auto& r, bool in_place) { r.set_advanced_options(1, in_place); }},
      {"misc", [&](auto& r, bool in_place) { r.clear_cutting_planes(in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_camera(camera, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_modelling_matrix({}, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_viewport(box, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_handedness(KT_Handedness::Right, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.renew_renderer(&device, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_hard_clip(box, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.restrict_hard_clip(box, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.reset_hard_clip(in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_complex_clip(nullptr, in_place); }},
      {"transform", [&](auto& r, bool in_place) { r.set_complex_clip(KT_Contour_Set(), in_place); }},
  };
  for (const auto& setter : setters) {
    // The difference of the addresses is the row's index, which a failure then reports.
    SCOPED_TRACE(&setter - setters);
    const KT_Rendition original(&device);
    const auto id = original.net().change_id();

    KT_Rendition copy = original;
    setter.set(copy, false);
    // The copy shared every record before the call, so the one name returned shows exactly what
    // the setter split off. The unchanged id shows that the original was not touched.
    EXPECT_EQ(separate_records(original, copy), setter.record);
    EXPECT_EQ(original.net().change_id(), id);

    // Assigning again makes the copy share everything with the original once more, undoing the
    // split of the first half.
    copy = original;
    setter.set(copy, true);
    EXPECT_EQ(&copy.net(), &original.net());
    EXPECT_NE(original.net().change_id(), id);
  }
}

// Each call passes the value the rendition already has. A setter that wrote regardless would
// change the id, so equal values must be recognised first, including a default camera that is a
// different object.
TEST(Rendition, SettingWhatIsAlreadyThereChangesNothing) {
  KT_Rendition rendition(nullptr);
  const auto id = rendition.net().change_id();
  rendition.set_face_pattern(KT_Face_Pattern::solid);
  rendition.set_line_pattern(KT_Line_Pattern::solid);
  rendition.set_advanced_options({});
  rendition.use_plain_form(1);
  rendition.set_camera(rendition.camera());
  rendition.set_camera({});
  rendition.renew_renderer(nullptr);
  rendition.reset_hard_clip();
  EXPECT_EQ(rendition.net().change_id(), id);
}

// Fills in every kind of user pattern, so that the tests below can see which of them a setter
// drops or keeps.
KT_Rendition patterned_rendition() {
  const short dashes[] = {1, 1};
  const unsigned char bits[] = {0x55};
  KT_Rendition rendition(nullptr);
  KT_Line_Data& line = rendition.writable_line();
  line.pattern = KT_Line_Pattern::user;
  line.dash_pattern = {2, dashes};
  line.shape = {nullptr, 1};
  KT_Face_Data& face = rendition.writable_face();
  face.pattern = KT_Face_Pattern::user;
  // The last argument makes the pattern copy its bits, which is necessary because the local array
  // ends with this function.
  face.user_pattern = {8, 1, bits, true};
  face.hatch_pattern = {0, nullptr, true};
  face.fill_shape = {nullptr, 1};
  face.z_offset = 7;
  rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  return rendition;
}

TEST(Rendition, ANewPatternCodeDropsTheUserPatterns) {
  KT_Rendition rendition = patterned_rendition();
  rendition.set_line_pattern(KT_Line_Pattern::dashed);
  rendition.set_face_pattern(KT_Face_Pattern::hatch);
  // The codes chosen are not the user ones, so handles left over from the user patterns would no
  // longer apply.
  EXPECT_FALSE(rendition.line().dash_pattern || rendition.line().shape);
  EXPECT_FALSE(rendition.face().user_pattern || rendition.face().hatch_pattern || rendition.face().fill_shape);
}

TEST(Rendition, ThePlainFormKeepsTheFacePatternOnlyOnRequest) {
  for (const bool keep : {false, true}) {
    KT_Rendition original = patterned_rendition();
    original.writable_line().use_face_pattern = keep;
    KT_Rendition plain = original;
    plain.use_plain_form(3);

    EXPECT_EQ(plain.line().pattern, KT_Line_Pattern::solid);
    EXPECT_EQ(plain.line().weight, 3);
    EXPECT_EQ(plain.face().z_offset, 0);
    EXPECT_EQ(plain.face().pattern, keep ? KT_Face_Pattern::user : KT_Face_Pattern::solid);
    EXPECT_EQ(plain.misc().pattern_flags, keep ? KT_Pattern_Flags::opaque : 0);
    // Only the pattern codes turn plain. Unlike set_line_pattern() and set_face_pattern(), this
    // call leaves the user patterns in place.
    EXPECT_TRUE(plain.line().dash_pattern && plain.face().user_pattern);
    // The face record splits in both cases because its z_offset goes from 7 to 0. The misc record
    // stays shared when the face pattern is kept, as its flags are then left alone.
    EXPECT_EQ(separate_records(original, plain), keep ? "line face" : "line face misc");
  }
}

TEST(Rendition, RunningOutOfMemoryThrowsAndLeaksNothing) {
  const Recording_Device device;
  const KT_Point_D triangle[] = {{0, 0, 0}, {9, 0, 0}, {0, 9, 0}};
  // Built before the heap starts counting, so its blocks do not show up among the live ones.
  const KT_Contour_Set region(3, triangle, true);
  bool finished = false;
  // Each round grants one more allocation than the last, so every allocation in the sequence gets
  // its turn to fail. The loop ends with the first round that needs no more than it was granted.
  for (int allowed = 0; !finished; ++allowed) {
    Counting_Heap heap;
    heap.fail_after(allowed);
    try {
      const KT_Rendition original(&device);
      // The copy shares its records with the original, so the setters below have to allocate
      // records of their own.
      KT_Rendition copy = original;
      copy.set_handedness(KT_Handedness::Right);
      // The negative origin forces shifted_complex_clip() to build a new set instead of returning
      // the region itself.
      copy.set_viewport({-5, 50, 0, 50});
      copy.set_complex_clip(region);
      EXPECT_TRUE(copy.shifted_complex_clip());
      EXPECT_TRUE(copy.hard_complex_clip());
      // Reaching this line after a refused allocation would mean that the failure had been
      // swallowed.
      EXPECT_EQ(heap.failures, 0);
      finished = true;
    } catch (const std::bad_alloc&) {
      ASSERT_GT(heap.failures, 0);
    }
    // Both renditions are gone when the try block is left, on either path, so any block still
    // alive is a leak.
    EXPECT_EQ(heap.live_blocks(), 0);
  }
}

}  // namespace
