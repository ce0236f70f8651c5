/*
 * Checks how a text stores its characters and anchor: narrow or wide, single or double, borrowed
 * or copied. One form of each is set at a time, and switching clears the other.
 */
#include <string_view>

#include <gtest/gtest.h>

#include <korvo/scene/text.h>

#include "geometry_fixtures.h"

namespace korvo::test {
namespace {

constexpr KT_Point anchor{1, 2, 3};
// 1e100 exceeds the range of float, so it survives only if the anchor stays in double.
constexpr KT_Point_D wide_anchor{1e100, 2, 3};

TEST(Text, ANarrowTextIsBorrowedWithItsAnchorOrCopiedWithATerminator) {
  const char* const abc = "abc";
  const KT_Text borrowed(&anchor, abc, 2, false);
  EXPECT_EQ(borrowed->text.data(), abc);
  EXPECT_EQ(borrowed->position, &anchor);
  // The flags are 0 while both arrays are borrowed and 3 once both are copied.
  EXPECT_EQ(borrowed->flags(), 0u);

  for (const KT_Text& owned : {KT_Text(&anchor, abc, 2, true), clone_of(borrowed)}) {
    // The length of 2 cuts "abc" short, so the copy needs its own terminator.
    EXPECT_STREQ(owned->text, "ab");
    EXPECT_EQ(*owned->position, anchor);
    EXPECT_EQ(owned->flags(), 3u);
    EXPECT_FALSE(owned->wide_text || owned->position_d);
  }
}

TEST(Text, AWideTextIsAlwaysCopied) {
  const KT_Text original(&wide_anchor, L"abc", 2, false);
  for (const KT_Text& text : {original, clone_of(original)}) {
    EXPECT_EQ(std::wstring_view(text->wide_text, element_count(text->length)), L"ab");
    EXPECT_EQ(*text->position_d, wide_anchor);
    EXPECT_EQ(text->flags(), 3u);
    EXPECT_FALSE(text->text || text->position);
  }
}

TEST(Text, LengthsAreInCodeUnitsAndNeverNegative) {
  // -1 measures up to the terminator: the accented letter takes two bytes here but one wide
  // character below. Other negative lengths count as 0.
  EXPECT_EQ(KT_Text(&anchor, "a\xC3\xA9", -1, false)->length, 3);
  EXPECT_EQ(KT_Text(&wide_anchor, "abc", -2, true)->length, 0);
  EXPECT_EQ(KT_Text(&anchor, L"a\u00E9", -1, true)->length, 2);
  EXPECT_EQ(KT_Text(&anchor, static_cast<const char*>(nullptr), -1, false)->length, 0);

  const KT_Text no_text(&anchor, static_cast<const wchar_t*>(nullptr), 5, false);
  EXPECT_EQ(no_text->length, 0);
  EXPECT_EQ(no_text->flags(), 0u);
  EXPECT_EQ(*KT_Text(no_points, "abc", 3, false)->position, KT_Point{});
}

TEST(Text, SettersSwitchTheFormAndAcceptTheTextsOwnCharacters) {
  KT_Text text(&anchor, "abc", -1, true);
  // The source lies inside the buffer being replaced, so it must be copied before that buffer is
  // released.
  text.make_writable()->set_text(text->text + 1, -1);
  EXPECT_STREQ(text->text, "bc");

  text.make_writable()->set_text(L"x", 1);
  text.make_writable()->set_position(wide_anchor);
  EXPECT_FALSE(text->text || text->position);
  EXPECT_EQ(text->wide_text[0], L'x');
  EXPECT_EQ(text->length, 1);
}

}  // namespace
}  // namespace korvo::test
