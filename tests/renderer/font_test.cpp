/*
 * Checks fonts as shared, named handles and the parts of a font engine that do not depend on a
 * text format. A recording engine supplies the lists and catches the text that draw_3d_text passes
 * on once it has turned the anchor into a device position. Walks through fonts and directories
 * keep their place in a position owned by the caller.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/rendition.h>

#include "support/recording_device.h"

namespace {

using korvo::test::Recording_Device;
using ::testing::ElementsAre;

// Implements the lists and both text calls. The two calls share one list of anchors, which keeps
// their order, but store narrow and wide text apart, so a test can tell which overload was
// reached. Exactly count characters are appended, without looking for a terminator.
class Recording_Engine : public KT_Font_Engine_Data {
public:
  explicit Recording_Engine(const KT_Renderer_Data* layer = nullptr) : KT_Font_Engine_Data(KT_Renderer(layer)) {}

  KT_Counted* copy() const override { return nullptr; }
  KT_PtrList<KT_Directory>& dir_list() override { return directories_; }
  const KT_PtrList<KT_Directory>& dir_list() const override { return directories_; }
  KT_HandleList<KT_Font>& font_list() override { return fonts_; }
  const KT_HandleList<KT_Font>& font_list() const override { return fonts_; }

  void draw_dci_text(const KT_Rendition*, const KT_DCI_Point* anchor, const wchar_t* text, int count) override {
    anchors.push_back(*anchor);
    wide.append(text, text + count);
  }
  void draw_dci_text(const KT_Rendition*, const KT_DCI_Point* anchor, const char* text, int count) override {
    anchors.push_back(*anchor);
    narrow.append(text, text + count);
  }

  std::vector<KT_DCI_Point> anchors;
  std::wstring wide;
  std::string narrow;

private:
  KT_PtrList<KT_Directory> directories_{/*owns=*/true};
  KT_HandleList<KT_Font> fonts_;
};

KT_Font font_named(const wchar_t* name) {
  KT_Font font;
  font.set_name(name);
  return font;
}

TEST(Font, IsNamedInPlace) {
  KT_Font font;
  font.set_full_name(L"Stroke Regular");
  // Setting the full name leaves the mask alone; setting the name marks it.
  EXPECT_EQ(font->set_mask, 0);
  const KT_Font sharer = font;
  // A copy has contents of its own, so the names given below reach the sharer but not the clone.
  const KT_Font clone(static_cast<KT_Font_Data*>(font->copy()));

  font.set_name(L"Stroke");
  // The new name points into the text it replaces, so the old text has to stay alive until it has
  // been copied.
  font.set_name(font->name.text + 1);
  EXPECT_STREQ(sharer->name.text, L"troke");
  EXPECT_EQ(sharer->set_mask, KT_Font_Data::name_set);
  EXPECT_TRUE(clone->name.is_null());
  EXPECT_STREQ(clone->full_name.text, L"Stroke Regular");
}

TEST(Font_Engine, WalksItsFontsAndStaysAtTheEnd) {
  Recording_Engine engine;
  void* position = nullptr;
  EXPECT_FALSE(engine.first_font(position));
  // A failed walk leaves the position where the next font will be added. That is why the first
  // font added below is found at this same position.
  EXPECT_FALSE(engine.next_font(position));

  void* first = engine.add_font(font_named(L"a"));
  void* second = engine.add_font(font_named(L"b"));
  EXPECT_EQ(first, position);
  EXPECT_STREQ(engine.font(second)->name.text, L"b");

  EXPECT_STREQ(engine.first_font(position)->name.text, L"a");
  EXPECT_STREQ(engine.next_font(position)->name.text, L"b");
  EXPECT_FALSE(engine.next_font(position));
  EXPECT_FALSE(engine.next_font(position));
  // Asking twice at the end must not move past it: the third font lands exactly where the walk
  // stopped.
  EXPECT_EQ(engine.add_font(font_named(L"c")), position);
}

TEST(Font_Engine, WalksItsDirectoriesAndStaysAtTheEnd) {
  Recording_Engine engine;
  void* position = nullptr;
  EXPECT_EQ(engine.first_dir(position), nullptr);

  engine.add_dir(L"a");
  engine.add_dir(L"b");
  EXPECT_STREQ(engine.first_dir(position)->pathname(), L"a");
  EXPECT_STREQ(engine.next_dir(position)->pathname(), L"b");
  // Directories are walked by pointer, and null marks the end however often it is asked for.
  EXPECT_EQ(engine.next_dir(position), nullptr);
  EXPECT_EQ(engine.next_dir(position), nullptr);
}

TEST(Font_Engine, KeepsItsRendererAlive) {
  const Recording_Device device;
  // The device has references of its own, so only the difference is checked: one more while the
  // engine holds it, and none left once the renderer is replaced by null. The device is declared
  // first and so outlives the engine.
  const auto references = device.reference_count();
  Recording_Engine engine(&device);
  EXPECT_EQ(device.reference_count(), references + 1);
  engine.set_renderer(nullptr);
  EXPECT_EQ(device.reference_count(), references);
  engine.set_renderer(KT_Renderer(&device));
  EXPECT_EQ(engine.renderer().data(), &device);
}

TEST(Font_Engine, Draws3DTextOnlyAtAVisibleAnchor) {
  // 101 pixels run from 0 to 100 with the origin at 50. The corner x = 1 gives 100, while 50 *
  // 1.015 = 50.75 rounds to 51 and 50 * 1.005 = 50.25 to 50.
  const Recording_Device device(101, 101);
  const KT_Rendition rendition(&device);
  Recording_Engine engine(&device);
  engine.draw_3d_text(rendition, {1, -1, 0}, "corner", 6);
  // Only seven characters are asked for, so the exclamation mark must not arrive.
  engine.draw_3d_text(rendition, {0.015f, 0.005f, 0}, L"rounded!", 7);
  // x = 1.01 would give 100.5, past the last pixel.
  engine.draw_3d_text(rendition, {1.01f, 0, 0}, "outside", 7);
  // This anchor is centred in x and y, so it is dropped for its depth alone.
  engine.draw_3d_text(rendition, {0, 0, -4.9f}, L"too near", 8);
  // A comparison with NaN is false, so the check has to accept what is inside rather than reject
  // what is outside.
  engine.draw_3d_text(rendition, {NAN, 0, 0}, "nowhere", 7);

  EXPECT_THAT(engine.anchors, ElementsAre(KT_DCI_Point(100, 0, 0), KT_DCI_Point(51, 50, 0)));
  EXPECT_EQ(engine.narrow, "corner");
  EXPECT_EQ(engine.wide, L"rounded");
}

}  // namespace
