/*
 * Tests the wide string class: null against empty text, ownership of the buffer, arguments that
 * point into the string itself, formatting and exhausted memory. Most checks go through
 * expect_text, which compares the text and the stored length together.
 */
#include <string>

#include <gtest/gtest.h>

#include <korvo/core/string.h>

#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// A typed null, so that it reaches the overloads for const wchar_t*, which a bare nullptr need not
// do.
constexpr const wchar_t* no_text = nullptr;

void expect_text(const KT_String& string, const wchar_t* text) {
  EXPECT_STREQ(string.text, text);
  // A null text has length -1, which keeps it apart from the empty text with length 0.
  EXPECT_EQ(string.length, text ? static_cast<int>(std::wcslen(text)) : -1);
}

TEST(String, KeepsNullApartFromEmpty) {
  const KT_String null;
  const KT_String ab(L"ab");
  expect_text(KT_String(no_text), nullptr);
  expect_text(KT_String(null), nullptr);
  expect_text(KT_String(L""), L"");
  expect_text(null + ab, L"ab");
  expect_text(ab + null, L"ab");
  expect_text(no_text + ab + L"c", L"abc");
  expect_text(null + null, nullptr);
  // Adding a null pointer gives empty text, whereas adding two null strings above stays null.
  expect_text(null + no_text, L"");
  expect_text(null + KT_String(L""), L"");
}

TEST(String, CopiesOwnTheirText) {
  Counting_Heap heap;
  {
    KT_String string(L"one");
    const wchar_t* const buffer = string.text;
    // The cast keeps the temporary from being moved from, so this is a copy assignment. The new
    // text is as long as the old one and goes into the same buffer.
    string = static_cast<const KT_String&>(KT_String(L"two"));
    EXPECT_EQ(string.text, buffer);
    expect_text(string, L"two");
    string.copy(KT_String(L"three"));
    expect_text(string, L"three");
    string.copy(KT_String());
    expect_text(string, nullptr);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(String, TakesArgumentsFromItsOwnText) {
  KT_String string(L"abc");
  // The text goes from "abc" to "abc", "bc", "bcbc" and "bcbcc". Each argument lies in the buffer
  // being rewritten, so it has to be read before that buffer is changed or freed.
  string.copy(string);
  string.copy(string.text + 1);
  string.concatenate(string);
  string.concatenate(string.text + 3);
  string.Format(L"<%s>", string.text);
  expect_text(string, L"<bcbcc>");
}

TEST(String, FormatsWideTexts) {
  KT_String string;
  EXPECT_EQ(string.Format(L"%d-%s", 7, L"xyz"), 5);
  expect_text(string, L"7-xyz");
  // Here %s and %ls take wide text, %hs and %S narrow text. The precision cuts "abc" to "ab"
  // before the width pads it to four.
  string.Format(KT_String(L"%%s %-4.2s|%*s|%ls %hs %S %c %.1f"), L"abc", 3, L"de", L"fg", "hi", "jk", L'\x20AC', 0.5);
  expect_text(string, L"%s ab  | de|fg hi jk \x20AC 0.5");

  // With the terminator these need 256, 257 and 5001 characters.
  for (const std::size_t length : {255, 256, 5000}) {
    const std::wstring text(length, L'x');
    string.Format(L"%s", text.c_str());
    expect_text(string, text.c_str());
  }

  EXPECT_EQ(string.Format(L""), 0);
  expect_text(string, L"");
  EXPECT_EQ(string.Format(no_text), 0);
  expect_text(string, nullptr);
}

TEST(String, ExhaustedMemoryEmptiesAFormatAndLeavesAnythingElse) {
  KT_String string(L"kept");
  Counting_Heap heap;
  heap.fail_after(0);
  EXPECT_THROW(string.concatenate(L"!"), std::bad_alloc);
  expect_text(string, L"kept");
  // Format reports the failure by returning 0 with empty text, where concatenate throws and keeps
  // the old text.
  EXPECT_EQ(string.Format(L"%d", 7), 0);
  expect_text(string, L"");
}

}  // namespace
}  // namespace korvo::test
