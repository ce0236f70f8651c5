/*
 * Draws short strings with the stroke font into small pictures and checks the result as a text
 * sketch or by the bounds of its ink. lettering() prepares a rendition from a picture and write()
 * hands it to that picture's font engine with an anchor in device coordinates; the first test goes
 * through the text action instead. Pixels stay between writes to one picture, so a single check at
 * the end can cover several of them.
 */
#include <algorithm>
#include <climits>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "picture.h"
#include "support/recording_device.h"

namespace korvo::test {
namespace {

// Takes the font from the engine of the picture that will be drawn on; the null position starts
// the enumeration of fonts at its beginning.
KT_Rendition lettering(const Picture& picture, float size = 10, float rotation = 0) {
  KT_Rendition rendition = picture.rendition();
  KT_Text_Attribute_Data& attributes = rendition.writable_text_attributes();
  void* position = nullptr;
  attributes.font = picture.font_engine()->first_font(position);
  attributes.size = size;
  attributes.rotation = rotation;
  return rendition;
}

void write(const Picture& picture, const KT_Rendition& rendition, KT_DCI_Point anchor, std::wstring_view text) {
  picture.font_engine()->draw_dci_text(&rendition, &anchor, text.data(), static_cast<int>(text.size()));
}

// The bounds are inclusive and start inverted, so the first inked pixel sets all four. A picture
// without ink returns the inverted rectangle.
KT_Int_Rectangle inked_area(const Picture& picture) {
  KT_Int_Rectangle area{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
  for (int y = 0; y < picture.image_data()->height; ++y) {
    for (int x = 0; x < picture.image_data()->width; ++x) {
      if (picture.pixel(x, y) == blank) continue;
      area = {std::min(area.x_min, x), std::max(area.x_max, x), std::min(area.y_min, y), std::max(area.y_max, y)};
    }
  }
  return area;
}

TEST(StrokeFont, WritesSolidLettersThroughTheTextActionWhateverTheLineStyle) {
  const Picture picture({16, 10});
  KT_Rendition rendition = lettering(picture);
  // Neither the pattern nor the weight may show: the sketch below has unbroken strokes one pixel
  // wide.
  rendition.set_line_pattern(KT_Line_Pattern::dotted);
  rendition.writable_line().weight = 5;
  const KT_Point anchor(0, 0, 0);
  picture.draw<KT_Action::Draw_2D_Text>(rendition, &anchor, +"ET", 2);
  EXPECT_EQ(picture.sketch(),
            "rrrrrr..rrrrrrr. "
            "r..........r.... "
            "r..........r.... "
            "r..........r.... "
            "rrrrr......r.... "
            "r..........r.... "
            "r..........r.... "
            "r..........r.... "
            "r..........r.... "
            "rrrrrr.....r....");
}

TEST(StrokeFont, TellsEveryPrintableCharacterApartAtTenPixelsAndBoxesTheRest) {
  const auto sketch_of = [](wchar_t character) {
    const Picture picture({14, 16});
    write(picture, lettering(picture), {1, 4, 0}, {&character, 1});
    return picture.sketch();
  };
  // The set starts with the box drawn for a newline, so a printable character that falls back to
  // the box fails just as one that repeats an earlier sketch.
  std::set<std::string> seen{sketch_of(L'\n')};
  for (wchar_t character = L' '; character <= L'~'; ++character) {
    EXPECT_TRUE(seen.insert(sketch_of(character)).second) << static_cast<char>(character);
  }
  for (const wchar_t other : {L'\0', L'\x7F', L'\xE9', L'\x4E2D'}) EXPECT_EQ(sketch_of(other), sketch_of(L'\n'));

  const Picture picture({14, 16});
  const KT_Rendition rendition = lettering(picture);
  const KT_DCI_Point anchor(1, 4, 0);
  // The narrow overload gets a byte that is negative where char is signed; it must end in the box
  // too.
  picture.font_engine()->draw_dci_text(&rendition, &anchor, "\xE9", 1);
  EXPECT_EQ(picture.sketch(), sketch_of(L'\n'));
}

TEST(StrokeFont, CapitalsAreAsHighAsTheSizeAndTurnAboutTheAnchor) {
  for (const int size : {10, 17, 30, 64}) {
    const Picture upright({200, 200}), turned({200, 200});
    write(upright, lettering(upright, static_cast<float>(size)), {100, 100, 0}, L"H");
    write(turned, lettering(turned, static_cast<float>(size), std::numbers::pi_v<float> / 2), {100, 100, 0}, L"H");
    const KT_Int_Rectangle a = inked_area(upright), b = inked_area(turned);
    EXPECT_NEAR(a.y_max - a.y_min + 1, size, 1);
    // A quarter turn carries up to left and right to up, so the reach above the anchor reappears
    // to its left. Comparing x with y directly works because the anchor is 100 in both.
    EXPECT_NEAR(100 - b.x_min, a.y_max - 100, 1);
    EXPECT_NEAR(b.y_max, a.x_max, 1);
  }
}

TEST(StrokeFont, IsClippedAndDepthTestedAndSurvivesAnySize) {
  const Picture picture({20, 10}, 16);
  KT_Rendition rendition = lettering(picture);
  rendition.set_hard_clip({3, 12, 2, 6});
  for (const float size :
       {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    write(picture, lettering(picture, size), {5, 5, 0}, L"O");
  }
  write(picture, rendition, {INT_MAX, INT_MIN, 0}, L"far");
  write(picture, rendition, {-3, 0, 100}, L"HHH");
  // Ink from the odd sizes or the far anchor outside columns 3 to 12 and rows 2 to 6 would widen
  // this area.
  EXPECT_EQ(inked_area(picture), (KT_Int_Rectangle{3, 12, 2, 6}));

  rendition.set_color(blue);
  // The same letters one step deeper, at 101 against 100, must lose the depth test everywhere and
  // leave no blue.
  write(picture, rendition, {-3, 0, 101}, L"HHH");
  EXPECT_EQ(picture.sketch().find('b'), std::string::npos);
}

TEST(StrokeFont, DrawsThroughTheRendererThatIsInstalled) {
  Recording_Device device;
  device.spy({KT_Action::Draw_2D_Polyline});
  const Picture picture({10, 10});
  picture.font_engine()->set_renderer(KT_Renderer(&device));
  write(picture, lettering(picture), {0, 0, 0}, L"L");
  picture.font_engine()->set_renderer(nullptr);
  write(picture, lettering(picture), {0, 0, 0}, L"L");
  // The count stays at 1 after the second write, so removing the renderer stops the calls, and
  // neither write reaches the picture.
  EXPECT_EQ(device.calls.size(), 1U);
  EXPECT_EQ(picture.sketch().find('r'), std::string::npos);
}

}  // namespace
}  // namespace korvo::test
