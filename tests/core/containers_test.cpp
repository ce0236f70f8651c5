/*
 * Probes the small containers at their edges: outgrown inline room, arguments that point into the
 * container itself, sizes that overflow, and list ends after removals. Where memory matters, a
 * `Counting_Heap` is set up first and the container lives in an inner block, so that its
 * destructor has run before the live blocks are counted.
 */
#include <cstdint>
#include <numeric>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/core/array.h>
#include <korvo/core/list.h>
#include <korvo/core/own_or_borrow.h>
#include <korvo/core/variant.h>

#include "core/scratch.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

TEST(Scratch, AllocatesOnlyBeyondItsInlineRoom) {
  Counting_Heap heap;
  {
    Scratch<int, 4> numbers(4);
    std::iota(numbers.begin(), numbers.end(), 1);
    EXPECT_EQ(heap.allocations, 0);
    // The argument refers to an element in the inline room that this very push outgrows, so its
    // value has to survive the move to the heap.
    numbers.push_back(numbers[0]);
    EXPECT_EQ(heap.allocations, 1);
    EXPECT_EQ(std::vector(numbers.begin(), numbers.end()), (std::vector{1, 2, 3, 4, 1}));
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Scratch, ASizeThatWouldWrapFails) {
  // With a 64-bit `size_t` this is 2^61 + 1 elements of eight bytes, whose byte count wraps round
  // to 8. An unchecked product would allocate that little and succeed.
  EXPECT_THROW(Scratch<std::uint64_t>(SIZE_MAX / 8 + 2), std::bad_alloc);
}

TEST(OwnOrBorrow, FollowsTheCopyFlagAndAcceptsItsOwnElements) {
  const int source[] = {1, 2, 3};
  const auto elements = [](const Own_Or_Borrow<int>& array) {
    return std::vector(array.data(), array.data() + array.size());
  };

  Own_Or_Borrow<int> array(source, 3, false);
  EXPECT_EQ(array.data(), source);
  EXPECT_FALSE(array.owned());

  array = Own_Or_Borrow<int>(array);
  EXPECT_TRUE(array.owned());
  // The source lies in the block that the array is about to replace, so the elements must be taken
  // over before that block is freed.
  array.assign(array.data() + 1, 2, true);
  EXPECT_THAT(elements(array), ElementsAre(2, 3));
  array.assign(array.data() + 1, 1, false);
  EXPECT_THAT(elements(array), ElementsAre(3));
  // A null source with a count gives that many zeroed elements.
  array.assign(nullptr, 2, false);
  EXPECT_THAT(elements(array), ElementsAre(0, 0));

  Counting_Heap heap;
  heap.fail_after(0);
  EXPECT_THROW(array.assign(source, 3, true), std::bad_alloc);
  EXPECT_THAT(elements(array), ElementsAre(0, 0));
}

TEST(GrowableArray, GrowsToTheLargerOfTheNextSixteenAndTwiceItsCapacity) {
  struct Case {
    int capacity, index, grown;
  };
  // Index 100 at capacity 16 needs 112, the next multiple of sixteen, as twice 16 is too small; at
  // capacity 100 twice the capacity, 200, beats 112.
  for (const Case& c : {Case{0, 0, 16}, {16, 15, 16}, {16, 16, 32}, {16, 100, 112}, {100, 100, 200}}) {
    KT_Growable_Array<int> array(c.capacity);
    array[0] = 7;
    EXPECT_EQ(array[c.index], c.index == 0 ? 7 : 0);
    EXPECT_EQ(array.capacity(), c.grown);
    EXPECT_EQ(array[0], 7);
  }
  EXPECT_THROW(KT_Growable_Array<int>()[INT_MAX], std::bad_alloc);
}

TEST(PtrList, KeepsItsEndsWhereverANodeIsRemoved) {
  int a = 0, b = 0, c = 0, d = 0;
  KT_PtrList<int> list;
  const auto items = [&] { return std::vector(list.begin(), list.end()); };
  for (int* item : {&a, &b, &c}) list.append(item);

  // `d` is not in the list, so this must change nothing. Removing the last node next moves `tail`
  // back to `b`, or the append would hang `d` on a dead node.
  list.remove(&d);
  list.remove(&c);
  list.append(&d);
  EXPECT_THAT(items(), ElementsAre(&a, &b, &d));
  list.remove(&a);
  EXPECT_THAT(items(), ElementsAre(&b, &d));
  list.remove(&d);
  list.remove(&b);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
}

TEST(PtrList, DeletesWhatItOwns) {
  Counting_Heap heap;
  {
    KT_PtrList<KT_String> list(true);
    for (const wchar_t* text : {L"a", L"b"}) list.append(make_object<KT_String>(text));
    list.remove(list.head->item);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(HandleList, SharesItsItemsUntilCleared) {
  const KT_Variant item;
  KT_HandleList<KT_Variant> list;
  list.append(item);
  list.append(item);
  // One reference is the variant's own, and each of the two nodes holds another.
  EXPECT_EQ(item.data()->reference_count(), 3U);
  EXPECT_EQ(list.tail->prev, list.head);

  list.clear();
  EXPECT_EQ(item.data()->reference_count(), 1U);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
}

}  // namespace
}  // namespace korvo::test
