/*
 * Tests the variant: which reader answers for which kind, its use as a map with names, and how
 * copies share data until one is written. The helpers variant_of, readings and listing turn
 * variants into plain values that can be compared in one expectation. The later tests pass a
 * variant parts of itself and use a Counting_Heap to show that all blocks are returned.
 */
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <korvo/core/variant.h>

#include "support/counting_heap.h"

namespace korvo::test {
namespace {

template <class Value>
KT_Variant variant_of(Value value) {
  KT_Variant variant;
  variant.set_value(value);
  return variant;
}

/// What the six readers answer.
auto readings(const KT_Variant& variant) {
  // The pointer readers are reduced to whether they gave something, since the addresses differ
  // from run to run.
  return std::tuple(variant.as_boolean(), variant.as_int(), variant.as_float(), variant.as_rgb() != nullptr,
                    variant.as_char() != nullptr, variant.get_elem_count());
}

/// A map of ints as "name=value;...".
std::wstring listing(const KT_Variant& map) {
  std::wstring text;
  wchar_t* name = nullptr;
  KT_Variant* element = nullptr;
  // The loop ends when get_elem_at refuses the first index past the last element.
  for (int i = 0; map.get_elem_at(i, name, element); ++i)
    text += name + (L'=' + std::to_wstring(element->as_int())) + L';';
  return text;
}

TEST(Variant, AnswersOnlyForItsKind) {
  const KT_RGB color(0.25F, 0.5F, 1);
  EXPECT_EQ(readings(KT_Variant()), std::tuple(false, 0, 0.0F, false, false, 0));
  EXPECT_EQ(readings(variant_of(true)), std::tuple(true, 0, 0.0F, false, false, 0));
  // An integer also answers as a boolean, but true does not answer as an integer, nor does a float
  // as either.
  EXPECT_EQ(readings(variant_of(5)), std::tuple(true, 5, 0.0F, false, false, 0));
  EXPECT_EQ(readings(variant_of(2.5F)), std::tuple(false, 0, 2.5F, false, false, 0));
  EXPECT_EQ(readings(variant_of(&color)), std::tuple(false, 0, 0.0F, true, false, 0));
  EXPECT_EQ(readings(variant_of(L"text")), std::tuple(false, 0, 0.0F, false, true, 0));
  EXPECT_EQ(variant_of(static_cast<const wchar_t*>(nullptr)).kind(), KT_Variant_Kind::None);
}

TEST(Variant, MapsIgnoreCaseAndKeepTheOrderOfSetting) {
  KT_Variant map = variant_of(L"not a map yet");
  // Setting an element turns the text into a map, and the text is lost.
  map.set_elem(L"Size", variant_of(1));
  map.set_elem(L"Depth", variant_of(2));
  // The name matches "Size" whatever its case. The old entry goes and the new one is added at the
  // end with its own spelling, so Depth now comes first.
  map.set_elem(L"SIZE", variant_of(3));
  EXPECT_EQ(listing(map), L"Depth=2;SIZE=3;");

  wchar_t* name = nullptr;
  KT_Variant* element = nullptr;
  ASSERT_TRUE(map.get_elem(L"size", element));
  EXPECT_EQ(element->as_int(), 3);
  EXPECT_FALSE(map.get_elem(L"siz", element));
  EXPECT_FALSE(map.get_elem_at(-1, name, element));
}

TEST(Variant, IsCopiedOnWriteUnlessModifiedInPlace) {
  KT_Variant first;
  KT_Variant second = first;
  // Both variants share one empty value. Written in place, "a" shows up in both; "b" is written to
  // a copy that belongs to second alone.
  second.set_elem(L"a", variant_of(1), true);
  second.set_elem(L"b", variant_of(2), false);
  EXPECT_EQ(listing(first), L"a=1;");
  EXPECT_EQ(listing(second), L"a=1;b=2;");
}

TEST(Variant, ResetsOnlyItsOwnCopyButSharesItsCache) {
  Counting_Heap heap;
  {
    const KT_RGB color(0.25F, 0.5F, 1);
    const KT_Variant source = variant_of(&color);
    KT_Variant copy = source;
    copy.set_cached_data(new KT_Cached_Data);
    EXPECT_EQ(source.cached_data(), copy.cached_data());

    // Only copy lets go of the shared value, so source keeps both its color and the cache that was
    // set through copy.
    copy.reset();
    EXPECT_EQ(copy.kind(), KT_Variant_Kind::None);
    EXPECT_EQ(copy.cached_data(), nullptr);
    ASSERT_NE(source.as_rgb(), nullptr);
    EXPECT_EQ(*source.as_rgb(), color);
    ASSERT_NE(source.cached_data(), nullptr);

    source.invalidate_cached_data();
    EXPECT_EQ(source.cached_data(), nullptr);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Variant, TakesArgumentsFromItsOwnValue) {
  Counting_Heap heap;
  {
    KT_Variant variant = variant_of(L"name");
    // The text becomes "ame", read from the buffer that is being replaced. The next call takes its
    // element name from text that gives way to the map.
    variant.set_value(variant.as_char() + 1);
    variant.set_elem(variant.as_char(), variant_of(1));

    wchar_t* name = nullptr;
    KT_Variant* element = nullptr;
    ASSERT_TRUE(variant.get_elem_at(0, name, element));
    // Name and value both belong to the entry that this call replaces.
    variant.set_elem(name, *element);
    EXPECT_EQ(listing(variant), L"ame=1;");

    // The map is stored in itself twice. The first pass gives {ame, old: {ame}}, the second {ame,
    // old: {ame, old: {ame}}}. The stored value has to be the state before the call; a map that
    // held itself would list "old" at the innermost level too and keep its blocks alive.
    for (const bool in_place : {false, true}) variant.set_elem(L"old", variant, in_place);
    ASSERT_TRUE(variant.get_elem(L"old", element));
    ASSERT_TRUE(element->get_elem(L"old", element));
    EXPECT_EQ(listing(*element), L"ame=1;");
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
}  // namespace korvo::test
