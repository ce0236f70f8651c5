/*
 * Tests the typed view that renderer options give of an option table. Values set by name in the
 * table show up in the typed getters, and values set through the typed setters mark the table's
 * options as set. Further tests cover the conversion between window extents and origin with size,
 * the clamping of one window to another, and the merging of palettes.
 */
#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/renderer/device_options.h>
#include <korvo/renderer/renderer_options.h>

namespace {

// Each options object works on its own table, so a test can tell which side of a merge or clamp
// was changed.
struct Renderer_Options : testing::Test {
  KT_Option_Table table, other_table;
  KT_Renderer_Options options{table}, other{other_table};
};

TEST_F(Renderer_Options, StartWithTheirDefaultsInTableOrder) {
  const KT_Device_Options device(table);
  std::vector<std::wstring> names;
  for (const KT_Option* option = table.first(); option; option = table.next()) {
    EXPECT_FALSE(option->is_set());
    // The first 16 options are global and the last three are not. names.size() is still the index
    // of the current option here, as its name is added afterwards.
    EXPECT_EQ(option->is_global(), names.size() < 16);
    names.emplace_back(option->name().view());
  }
  EXPECT_THAT(names, testing::ElementsAre(L"Alpha Blending", L"Backing Store", L"Bitonal Format", L"Buffer Depth",
                                          L"Color System", L"Color Resolution", L"Double Buffer", L"Line Thickness",
                                          L"Local Coordinates", L"Palette", L"Pattern_Scale", L"Pixel Aspect",
                                          L"Packing Order", L"Supports Complex Clip", L"Window Origin", L"Window Size",
                                          L"Window ID", L"Context ID", L"Colormap ID"));
  EXPECT_EQ(options.color_resolution(), 256);
  EXPECT_EQ(options.color_system(), KT_Color_System::Mapped);
  EXPECT_EQ(options.packing_order().value, 0x02010003u);
  EXPECT_EQ(options.pattern_scale(), 50);
  EXPECT_EQ(options.pixel_aspect(), 1);
}

TEST_F(Renderer_Options, FollowWhatIsSetByName) {
  KT_Option_Value size(3, 4);
  table.find(L"Window Size")->set(size);
  // The table must hold its own copy of the value, so this later change does not reach the option.
  size.set_element(0, 99);
  EXPECT_EQ(options.window_size(), (KT_Int_XY{3, 4}));

  // Values of the wrong shape are tolerated: a single number fills the first of two elements and
  // leaves 0 in the second, and an empty value gives an empty palette.
  table.find(L"Window Size")->set(KT_Option_Value(7));
  table.find(L"Alpha Blending")->set(KT_Option_Value(2));
  table.find(L"Palette")->set(KT_Option_Value());
  EXPECT_EQ(options.window_size(), (KT_Int_XY{7, 0}));
  EXPECT_FALSE(options.alpha_blending());
  EXPECT_EQ(options.palette().first_available_block(256), 0);
}

TEST_F(Renderer_Options, ConvertBetweenExtentsAndOriginWithSize) {
  // Extents include both ends, so 5 to 14 is 10 wide and 7 to 8 is 2 high.
  options.set_window_extent({5, 14, 7, 8});
  EXPECT_EQ(options.window_origin(), (KT_Int_XY{5, 7}));
  EXPECT_EQ(options.window_size(), (KT_Int_XY{10, 2}));
  EXPECT_EQ(options.local_extent(), (KT_Int_Rectangle{0, 9, 0, 1}));
  // From origin 5 this width would end beyond INT_MAX, so the right edge stops there instead of
  // wrapping.
  options.set_window_size({INT_MAX, 2});
  EXPECT_EQ(options.window_extent(), (KT_Int_Rectangle{5, INT_MAX, 7, 8}));
}

TEST_F(Renderer_Options, ClampTheWindowOnlyWhenBothWindowsAreSet) {
  options.set_window_extent({-10, 39, 50, 54});
  other.set_window_size({30, 40});
  // The other options have a size but no origin yet, so there is no window to clamp to.
  options.checkit(other);
  EXPECT_EQ(options.window_extent(), (KT_Int_Rectangle{-10, 39, 50, 54}));

  other.set_window_origin({0, 0});
  options.checkit(other);
  // The other window spans 0 to 29 and 0 to 39. Each bound is clamped by itself, so the rows 50 to
  // 54, which lie outside, collapse to 39.
  EXPECT_EQ(options.window_extent(), (KT_Int_Rectangle{0, 29, 39, 39}));
}

TEST_F(Renderer_Options, MergeOnlyAPaletteThatIsSet) {
  EXPECT_FALSE(options.optimize(other));
  KT_Palette palette;
  palette.set_entry(5, {1, 2, 3});
  other.set_palette(palette);
  EXPECT_TRUE(options.optimize(other));
  EXPECT_EQ(options.palette().color(5), KT_RGB32(1, 2, 3));
  EXPECT_TRUE(table.find(L"Palette")->is_set());
  // After the merge the palette is set in the table that took it and no longer in the one it came
  // from.
  EXPECT_FALSE(other_table.find(L"Palette")->is_set());
}

}  // namespace
