/*
 * Installs heap hooks that send requests through the live counter, which tallies or refuses them,
 * and fall back to plain malloc and free when there is none.
 */
#include "support/counting_heap.h"

#include <cstdlib>

#include <korvo/core/heap.h>

namespace korvo::test {
namespace {

Counting_Heap* current = nullptr;

struct Host_Out_Of_Memory {};

}  // namespace

Counting_Heap::Counting_Heap() {
  current = this;
  KD_Set_Heap_Functions(
      []() -> KorvoHeap* { return nullptr; }, [](KorvoHeap*) {},
      [](std::size_t size, KorvoHeap*) { return current ? current->allocate(size) : std::malloc(size); },
      [](void* block, KorvoHeap*) {
        if (current && block) ++current->releases;
        std::free(block);
      });
}

Counting_Heap::~Counting_Heap() {
  // The hooks stay installed, so this null keeps them from reaching a destroyed object.
  current = nullptr;
}

void* Counting_Heap::allocate(std::size_t size) {
  // Requests of absurd size fail here, since a sanitizer's malloc would abort on them.
  constexpr std::size_t largest_block = std::size_t{1} << 32;
  // After fail_after(2), two requests bring the count to 0, where it stays, so the third and later
  // ones fail until it is reset.
  if (requests_until_failure_ == 0 || size > largest_block) {
    ++failures;
    if (fail_by_throwing) throw Host_Out_Of_Memory();
    return nullptr;
  }
  if (requests_until_failure_ != never) --requests_until_failure_;
  ++allocations;
  return std::malloc(size);
}

}  // namespace korvo::test
