/*
 * Adds blocks to an arena and releases them from the newest to the oldest. A first block passed to
 * the constructor is not in that chain.
 */
#include "polygon/arena.h"

#include <algorithm>

#include <korvo/core/heap.h>

namespace korvo {

Heap_Arena::~Heap_Arena() {
  while (newest_block_) KD_ReleaseMemory(std::exchange(newest_block_, newest_block_->previous));
}

void Heap_Arena::grow(std::size_t bytes) {
  // Growing in proportion keeps the number of blocks logarithmic.
  bytes = std::max(bytes, total_bytes_ / 2 / alignment * alignment);
  // The header precedes the records in the same allocation.
  void* const memory = allocate(sizeof(Block) + bytes);
  newest_block_ = ::new (memory) Block{newest_block_};
  next_ = static_cast<std::byte*>(memory) + sizeof(Block);
  end_ = next_ + bytes;
  total_bytes_ += bytes;
}

}  // namespace korvo
