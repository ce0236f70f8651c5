#pragma once

/// @file
/// The replaceable heap functions, through which the library obtains all its memory.

#include <cstddef>
#include <cstdint>

#include <korvo/platform/api.h>

/// A heap object. The default heap functions serve every request from the C runtime whatever the heap, and the library
/// itself always allocates with no heap.
struct KorvoHeap {
  bool freeing_enabled = true;  ///< Kept for the host; the library does not read it.
};

using KT_Heap_Create_Function = KorvoHeap* (*)();
using KT_Heap_Destroy_Function = void (*)(KorvoHeap* heap);
using KT_Heap_Allocate_Function = void* (*)(std::size_t size, KorvoHeap* heap);
using KT_Heap_Release_Function = void (*)(void* block, KorvoHeap* heap);

/// A block of `size` bytes from the allocate function, or null when there is none.
KORVO_API void* KD_AllocateMemory(std::size_t size, KorvoHeap* heap = nullptr);

/// Hands a block, which may be null, to the release function.
KORVO_API void KD_ReleaseMemory(void* block);

/// A new heap from the create function, or null when memory is exhausted.
KORVO_API KorvoHeap* KD_Create_KorvoHeap();

/// Hands a heap to the destroy function. The default one ignores null.
KORVO_API void KD_Destroy_KorvoHeap(KorvoHeap* heap);

/// Sets the heap's `freeing_enabled`. Does nothing once the host has installed its own heap functions.
KORVO_API void KD_Enable_KorvoHeap_Freeing(KorvoHeap* heap);

/// Clears the heap's `freeing_enabled`. Does nothing once the host has installed its own heap functions.
KORVO_API void KD_Disable_KorvoHeap_Freeing(KorvoHeap* heap);

/// Installs the host's heap functions; none may be null. Call it once, before any other use of the library: a block is
/// always returned through the release function of the moment. `allocate` must align blocks as `malloc` does, and may
/// report failure by returning null or by throwing. `release` must accept null and must not throw.
KORVO_API void KD_Set_Heap_Functions(KT_Heap_Create_Function create, KT_Heap_Destroy_Function destroy,
                                     KT_Heap_Allocate_Function allocate, KT_Heap_Release_Function release);

namespace korvo {

/// A block from the heap functions, or null when they fail in either way.
KORVO_API void* try_allocate(std::size_t size) noexcept;

/// A block from the heap functions. @throws std::bad_alloc when they fail in either way.
KORVO_API void* allocate(std::size_t size);

/// `count` x `size`, saturated so that an impossible request fails in the allocator instead of wrapping to a small one.
constexpr std::size_t saturating_size(std::size_t count, std::size_t size) {
  return size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
}

/// Uninitialised room for `count` elements, to be returned with KD_ReleaseMemory. @throws std::bad_alloc
template <class T>
T* allocate_array(std::size_t count) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "the heap functions align as malloc does");
  return static_cast<T*>(allocate(saturating_size(count, sizeof(T))));  // NOLINT(bugprone-sizeof-expression)
}

/// Base that puts `new` and `delete` of a plain record on the heap functions. `new` gives null when they fail.
struct Heap_Allocated {
  static void* operator new(std::size_t size) noexcept { return try_allocate(size); }
  static void operator delete(void* block) noexcept { KD_ReleaseMemory(block); }
};

}  // namespace korvo
