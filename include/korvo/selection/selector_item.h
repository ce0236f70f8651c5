#pragma once

/// @file
/// One hit of a selection.

#include <korvo/core/heap.h>
#include <korvo/platform/api.h>

/// A primitive that was hit: the key path it was drawn under, its place among that path's primitives, and its
/// distance. An item owns its keys, and copies are deep; whatever copies keys may throw std::bad_alloc.
class KORVO_API KT_Selector_Item : public korvo::Heap_Allocated {
public:
  KT_Selector_Item() = default;

  /// Copies `count` keys from `path`; none when `count` is below 1 or `path` is null.
  KT_Selector_Item(int count, const void* const* path, int index, float hit_distance);

  /// A copy is in no list.
  KT_Selector_Item(const KT_Selector_Item& other);

  /// Takes everything but `next`.
  KT_Selector_Item& operator=(const KT_Selector_Item& other);

  ~KT_Selector_Item();

  const void** keys = nullptr;  ///< The key of each level, level 0 first.
  int key_count = 0;
  int primitive_index = 0;           ///< 1 for the first primitive drawn after a key was set.
  float distance = 0;                ///< As the driver measured it.
  KT_Selector_Item* next = nullptr;  ///< The link of the selector's list; not owned.
};
