/*
 * Holds one hit with its own copy of the key path, so the selector's keys may change afterwards.
 * Copying and assigning leave the list link alone.
 */
#include <algorithm>
#include <utility>

#include <korvo/selection/selector_item.h>

KT_Selector_Item::KT_Selector_Item(int count, const void* const* path, int index, float hit_distance)
    : primitive_index(index), distance(hit_distance) {
  if (count < 1 || !path) return;
  keys = korvo::allocate_array<const void*>(static_cast<std::size_t>(count));
  key_count = count;
  std::copy_n(path, count, keys);
}

KT_Selector_Item::KT_Selector_Item(const KT_Selector_Item& other)
    : KT_Selector_Item(other.key_count, other.keys, other.primitive_index, other.distance) {}

KT_Selector_Item& KT_Selector_Item::operator=(const KT_Selector_Item& other) {
  if (this == &other) return *this;
  if (key_count == other.key_count) {
    std::copy_n(other.keys, key_count, keys);
  } else {
    // The copy is complete before this item changes, and its destructor releases the old array
    // after the swap.
    KT_Selector_Item copy(other);
    std::swap(keys, copy.keys);
    key_count = copy.key_count;
  }
  primitive_index = other.primitive_index;
  distance = other.distance;
  return *this;
}

KT_Selector_Item::~KT_Selector_Item() {
  KD_ReleaseMemory(keys);
}
