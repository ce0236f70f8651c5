/*
 * Covers reference-counted objects, the copy-on-write pointer to them and the cached data attached
 * to them. Link serves as the sample object: it can be cloned, can point to another Link and owns
 * a second allocation. Where a Counting_Heap is in scope, it makes chosen allocations fail or
 * shows that no block is left over, so the order in which it and the objects are created matters.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/core/allocator.h>
#include <korvo/core/cached_data.h>
#include <korvo/core/global.h>
#include <korvo/core/pointer.h>

#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// Making or copying a Link takes two allocations, one for the object and one for the payload, so
// each can be made to fail separately.
struct Link : Cloneable<Link>, Cache_Owner {
  Link() = default;
  explicit Link(int link_value) : value(link_value) {}

  int value = 0;
  KT_Pointer<Link> next;
  Vector<int> payload = Vector<int>(3);
};

TEST(Object, RemembersTheSizeOfTheMostDerivedClass) {
  const KT_Pointer<Link> link = make_object<Link>();
  EXPECT_EQ(link->object_size(), sizeof(Link));
  // copy() returns a raw pointer, and the temporary KT_Pointer releases the clone. The size has to
  // survive the view through the base class.
  EXPECT_EQ(KT_Pointer<KT_Counted>(link->copy())->object_size(), sizeof(Link));
}

TEST(Object, ExhaustedMemoryGivesNullOrBadAlloc) {
  for (const bool by_throwing : {false, true}) {
    for (const int successes : {0, 1}) {  // The object itself fails, or its member does.
      // Made before the counting heap, so its blocks are not in the count that must be 0 below.
      const KT_Pointer<Link> link = make_object<Link>();
      Counting_Heap heap;
      heap.fail_by_throwing = by_throwing;
      heap.fail_after(successes);
      EXPECT_EQ(link->copy(), nullptr);
      // The previous attempt used up the allowance, so it is set again before each one.
      heap.fail_after(successes);
      EXPECT_FALSE(try_make_object<Link>(1));
      heap.fail_after(successes);
      EXPECT_THROW(make_object<Link>(), std::bad_alloc);
      EXPECT_EQ(heap.live_blocks(), 0);
    }
  }
}

TEST(Pointer, ClonesOnlySharedDataAndAlwaysRenewsTheChangeId) {
  KT_Pointer<Link> first = make_object<Link>(5);
  const Link* const shared = first.get();
  EXPECT_EQ(first.make_writable(), shared);
  EXPECT_EQ(first->change_id(), KORVO.change_counter);

  KT_Pointer<Link> second = first;
  const std::uint32_t before = first->change_id();
  // With true the shared object is changed in place: both pointers see the new id, before + 1. The
  // plain call further down clones instead, so first keeps 5 and before + 1 while second gets 6
  // and before + 2.
  EXPECT_EQ(second.make_writable(true), shared);
  EXPECT_EQ(first->change_id(), before + 1);
  EXPECT_EQ(first->reference_count(), 2U);

  second.make_writable()->value += 1;
  EXPECT_EQ(first->value, 5);
  EXPECT_EQ(second->value, 6);
  EXPECT_EQ(first->change_id(), before + 1);
  EXPECT_EQ(second->change_id(), before + 2);
  EXPECT_EQ(first->reference_count(), 1U);
  EXPECT_EQ(second->reference_count(), 1U);
}

TEST(Pointer, KeepsItsDataWhenTheCloneFails) {
  const KT_Pointer<Link> first = make_object<Link>(5);
  KT_Pointer<Link> second = first;
  Counting_Heap heap;
  heap.fail_after(0);
  // The old data may be let go only once the clone exists, or a failure would leave second empty.
  EXPECT_THROW(second.make_writable(), std::bad_alloc);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->reference_count(), 2U);
}

TEST(Pointer, TakesASourceThatItsOwnDataHolds) {
  Counting_Heap heap;
  KT_Pointer<Link> link = make_object<Link>(1);
  link.make_writable()->next = make_object<Link>(2);

  const KT_Pointer<Link>& itself = link;
  link = itself;
  ASSERT_TRUE(link);
  // The source lies inside the object that this assignment releases. Its target must gain a
  // reference first, or it would die together with the old Link.
  link = link->next;
  EXPECT_EQ(link->value, 2);
  EXPECT_EQ(link->reference_count(), 1U);
  link = nullptr;
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Pointer, CountsAndChangeIdsAreExactAcrossThreads) {
  constexpr int thread_count = 4;
  constexpr int rounds = 5000;
  const KT_Pointer<Link> shared = make_object<Link>();
  const std::uint32_t before = KORVO.change_counter;

  std::vector<std::thread> threads(thread_count);
  for (std::thread& thread : threads) {
    thread = std::thread([&] {
      // The temporary shares its data with shared, so the count is at least 2 and every call
      // clones. That makes 4 * 5000 = 20000 new ids, and the unsigned difference below holds even
      // if the counter wraps.
      for (int i = 0; i < rounds; ++i) KT_Pointer<Link>(shared).make_writable();
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(shared->reference_count(), 1U);
  EXPECT_EQ(KORVO.change_counter - before, std::uint32_t{thread_count * rounds});
}

TEST(CachedData, BelongsToOneObjectUntilReplacedOrInvalidated) {
  Counting_Heap heap;
  {
    const auto replaced = make_object<KT_Cached_Data>();
    KT_Pointer<Link> first = make_object<Link>();
    first->set_cached_data(replaced.get());
    first->set_cached_data(new KT_Cached_Data);

    KT_Pointer<Link> second = first;
    // A clone starts without the cache of its original.
    EXPECT_EQ(second.make_writable()->cached_data(), nullptr);
    second->set_cached_data(new KT_Cached_Data);

    const long long live = heap.live_blocks();
    first->invalidate_cached_data();
    EXPECT_EQ(first->cached_data(), nullptr);
    // One block less: the cache of first is gone, that of second is untouched.
    EXPECT_EQ(heap.live_blocks(), live - 1);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
}  // namespace korvo::test
