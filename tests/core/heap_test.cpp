/*
 * Exercises the heap functions first with their defaults and then with functions supplied by a
 * host. A static object makes the default calls in its constructor, before main, and only stores
 * what it saw; the first test compares those flags later. The second test installs its own
 * functions and follows one heap pointer through create, allocate, release and destroy.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include <korvo/core/heap.h>

namespace korvo::test {
namespace {

// The default functions cannot be put back, so this has to see them before any other test of the program runs.
const struct Default_Heap_Observations {
  Default_Heap_Observations() {
    KorvoHeap* heap = KD_Create_KorvoHeap();
    frees_at_first = heap->freeing_enabled;
    KD_Disable_KorvoHeap_Freeing(heap);
    frees_when_disabled = heap->freeing_enabled;
    KD_Enable_KorvoHeap_Freeing(heap);
    frees_when_enabled = heap->freeing_enabled;
    // Nothing is recorded for this pair or for the two null calls below; they pass by returning.
    KD_ReleaseMemory(KD_AllocateMemory(16, heap));
    refuses_the_impossible = KD_AllocateMemory(SIZE_MAX, nullptr) == nullptr;
    KD_Destroy_KorvoHeap(heap);
    KD_Destroy_KorvoHeap(nullptr);
    KD_ReleaseMemory(nullptr);
  }

  bool frees_at_first, frees_when_disabled, frees_when_enabled, refuses_the_impossible;
} defaults;

TEST(Heap, DefaultFunctionsWorkDuringStaticInitialisation) {
  EXPECT_TRUE(defaults.frees_at_first);
  EXPECT_FALSE(defaults.frees_when_disabled);
  EXPECT_TRUE(defaults.frees_when_enabled);
  EXPECT_TRUE(defaults.refuses_the_impossible);
}

TEST(Heap, TheHostsFunctionsReplaceAllSix) {
  // Lambdas can use static variables without capturing them, and these outlive the test, as the
  // installed functions do.
  static KorvoHeap hosts_heap;
  static const KorvoHeap* allocated_from;
  static const KorvoHeap* destroyed;
  KD_Set_Heap_Functions([] { return &hosts_heap; }, [](KorvoHeap* heap) { destroyed = heap; },
                        [](std::size_t size, KorvoHeap* heap) {
                          allocated_from = heap;
                          return std::malloc(size);
                        },
                        [](void* block, KorvoHeap*) { std::free(block); });

  KorvoHeap* heap = KD_Create_KorvoHeap();
  KD_Disable_KorvoHeap_Freeing(heap);
  KD_ReleaseMemory(KD_AllocateMemory(8, heap));
  KD_Destroy_KorvoHeap(heap);
  EXPECT_EQ(allocated_from, &hosts_heap);
  EXPECT_EQ(destroyed, &hosts_heap);
  // The disable call above must not touch the flag of a heap that the host made.
  EXPECT_TRUE(hosts_heap.freeing_enabled);
}

}  // namespace
}  // namespace korvo::test
