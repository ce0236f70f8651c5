/*
 * Checks the list of hits that a selector gathers: its order and filtering, its key paths, the
 * ownership of its items and what survives a failed allocation. In the random test the same steps
 * go to a Point_Selector and to a plain vector of accepted hits; expected_order turns that vector
 * into the answer, and take_hits drains the selector into the same form for comparison. The other
 * tests file a few hits by hand and look at the items directly. The count of items is read after a
 * drain, so draining must not lower it.
 */
#include <algorithm>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include "selection/point_selector.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using Path = std::vector<const void*>;

struct Hit {
  Path path;
  int primitive_index;
  float distance;

  bool operator==(const Hit&) const = default;
};

// Copies each key path into a vector, so that hits compare by the pointers in their paths and not
// by the address of a key array.
std::vector<Hit> take_hits(Point_Selector& selector) {
  std::vector<Hit> hits;
  for (const KT_Selector_Item& item : selector.take_items()) {
    hits.push_back({Path(item.keys, item.keys + item.key_count), item.primitive_index, item.distance});
  }
  return hits;
}

void file_hit(Point_Selector& selector, float distance) {
  selector.hit = true;
  selector.hit_distance = distance;
  selector.add_selection_item();
}

/// What a selector should make of all the accepted hits of a picture, given in the order of drawing.
std::vector<Hit> expected_order(const std::vector<Hit>& hits, bool one_per_path) {
  std::vector<Hit> kept;
  for (const Hit& hit : hits) {
    // For one path the nearest hit wins, and of equally near ones the first drawn, since a smaller
    // address in the vector means an earlier step.
    const bool beaten = std::ranges::any_of(hits, [&](const Hit& other) {
      return other.path == hit.path &&
             (other.distance < hit.distance || (other.distance == hit.distance && &other < &hit));
    });
    // Inserting at the front puts the last drawn hit first, and the stable sort keeps that among
    // equal distances. With hits A, B, A all at distance 2 the result is A, B, A by falling step,
    // or B, A with one hit per path.
    if (!one_per_path || !beaten) kept.insert(kept.begin(), hit);
  }
  std::ranges::stable_sort(kept, {}, &Hit::distance);
  return kept;
}

TEST(SelectorItems, DrainInTheOrderOfASimpleModel) {
  static const char keys[2] = {};
  std::mt19937 random(11);
  Point_Selector selector;
  Path levels(3);

  for (int picture = 0; picture < 200; ++picture) {
    selector.begin_picture_all(nullptr);
    selector.one_item_per_key_path = picture % 2 == 0;
    // The two switches have periods 2 and 3, so six pictures in a row go through all four
    // combinations.
    selector.accept_conditional_hits = picture % 3 != 0;
    levels[0] = nullptr;
    std::size_t path_length = 1;

    std::vector<Hit> hits;
    for (int step = 0; step < 40; ++step) {
      // Levels open up with time: steps 0 to 14 use level 0 only, 15 to 29 levels 0 and 1, and 30
      // to 39 levels 0 to 2, which just fits the three entries of the path.
      const std::size_t level = random() % (1 + step / 15);
      levels[level] = &keys[random() % 2];
      path_length = std::max(path_length, level + 1);
      selector.set_selection_key(levels[level], static_cast<int>(level));

      selector.primitive_index = step;
      selector.hit = random() % 4 != 0;
      selector.conditional_hit = random() % 4 == 0;
      // Only four distances occur, so 40 steps give plenty of ties to test the order on.
      selector.hit_distance = static_cast<float>(random() % 4);
      selector.add_selection_item();
      if (selector.hit && (selector.accept_conditional_hits || !selector.conditional_hit)) {
        hits.push_back({Path(levels.data(), levels.data() + path_length), step, selector.hit_distance});
      }
    }

    const std::vector<Hit> expected = expected_order(hits, selector.one_item_per_key_path);
    ASSERT_EQ(take_hits(selector), expected) << picture;
    ASSERT_EQ(selector.item_count, std::ssize(expected));
  }
}

TEST(SelectorItems, SkippedLevelsAreNullAndNegativeOnesAreIgnored) {
  Point_Selector selector;
  selector.set_selection_key(&selector, 40);
  // Setting a key restarts the primitive count, so finding 3 in the item shows that the call for
  // level -1 left the index alone.
  selector.primitive_index = 3;
  selector.set_selection_key(&selector, -1);
  file_hit(selector, 1);

  Path path(41);
  path.back() = &selector;
  EXPECT_EQ(selector.keys.capacity(), 48);
  EXPECT_THAT(take_hits(selector), testing::ElementsAre(Hit{path, 3, 1}));
}

TEST(SelectorItems, CopiesOwnTheirKeysAndStandOutsideAnyList) {
  Point_Selector selector;
  selector.add_selection_item();
  EXPECT_EQ(selector.items, nullptr) << "a fresh selector has seen no hit";

  const void* path[] = {&selector, nullptr, path};
  KT_Selector_Item original(3, path, 4, 2.5F), neighbour(1, path, 1, 1);
  original.next = &neighbour;
  const KT_Selector_Item copy = original;
  KT_Selector_Item assigned(2, path, 0, 0);
  assigned.next = &neighbour;
  assigned = original;
  // Changing the original after both copies were made would show through if they shared its key
  // array.
  original.keys[0] = nullptr;

  const KT_Selector_Item* const copies[] = {&copy, &assigned};
  for (const KT_Selector_Item* item : copies) {
    EXPECT_EQ(Path(item->keys, item->keys + item->key_count), Path(path, path + 3));
    EXPECT_EQ(item->primitive_index, 4);
    EXPECT_EQ(item->distance, 2.5F);
  }
  EXPECT_EQ(copy.next, nullptr);
  EXPECT_EQ(assigned.next, &neighbour);
}

TEST(SelectorItems, NoneIsLostOrLeakedWhenMemoryRunsOut) {
  // The heap is declared outside the inner block, so the selector is gone before the live blocks
  // are counted.
  Counting_Heap heap;
  {
    Point_Selector selector;
    selector.one_item_per_key_path = true;
    file_hit(selector, 5);

    heap.fail_after(1);
    // This hit is nearer on the same path and would replace the first one. As filing it fails, the
    // first must still come out, at distance 5.
    EXPECT_THROW(file_hit(selector, 2), std::bad_alloc);
    EXPECT_THROW(selector.take_items(), std::bad_alloc);
    heap.stop_failing();
    EXPECT_THAT(take_hits(selector), testing::ElementsAre(Hit{Path(1), 0, 5}));

    // One undrained item is left for the next picture to discard, and a second one below for the
    // destructor.
    file_hit(selector, 1);
    selector.begin_picture_all(nullptr);
    EXPECT_EQ(selector.items, nullptr);
    file_hit(selector, 1);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
}  // namespace korvo::test
