#include <cstdlib>
#include <new>

#include <korvo/core/heap.h>

namespace {

KorvoHeap* default_heap_create() {
  void* block = korvo::try_allocate(sizeof(KorvoHeap));
  return block ? new (block) KorvoHeap : nullptr;
}

void default_heap_destroy(KorvoHeap* heap) {
  if (heap) KD_ReleaseMemory(heap);
}

void* default_heap_allocate(std::size_t size, KorvoHeap* /*heap*/) {
  // No object can be this large, and checking allocators treat the request as an error rather than a failure.
  return size > PTRDIFF_MAX ? nullptr : std::malloc(size);
}

void default_heap_release(void* block, KorvoHeap* /*heap*/) {
  std::free(block);
}

void default_heap_enable_freeing(KorvoHeap* heap) {
  heap->freeing_enabled = true;
}

void default_heap_disable_freeing(KorvoHeap* heap) {
  heap->freeing_enabled = false;
}

struct Heap_Hooks {
  KT_Heap_Create_Function create;
  KT_Heap_Destroy_Function destroy;
  KT_Heap_Allocate_Function allocate;
  KT_Heap_Release_Function release;
  void (*enable_freeing)(KorvoHeap*);
  void (*disable_freeing)(KorvoHeap*);
};

// Constant-initialised, so the hooks work during any other object's static initialisation.
constinit Heap_Hooks hooks = {default_heap_create,  default_heap_destroy,        default_heap_allocate,
                              default_heap_release, default_heap_enable_freeing, default_heap_disable_freeing};

}  // namespace

void* KD_AllocateMemory(std::size_t size, KorvoHeap* heap) {
  return hooks.allocate(size, heap);
}

void KD_ReleaseMemory(void* block) {
  hooks.release(block, nullptr);
}

KorvoHeap* KD_Create_KorvoHeap() {
  return hooks.create();
}

void KD_Destroy_KorvoHeap(KorvoHeap* heap) {
  hooks.destroy(heap);
}

void KD_Enable_KorvoHeap_Freeing(KorvoHeap* heap) {
  if (hooks.enable_freeing) hooks.enable_freeing(heap);
}

void KD_Disable_KorvoHeap_Freeing(KorvoHeap* heap) {
  if (hooks.disable_freeing) hooks.disable_freeing(heap);
}

void KD_Set_Heap_Functions(KT_Heap_Create_Function create, KT_Heap_Destroy_Function destroy,
                           KT_Heap_Allocate_Function allocate, KT_Heap_Release_Function release) {
  hooks = {create, destroy, allocate, release, nullptr, nullptr};
}

namespace korvo {

void* try_allocate(std::size_t size) noexcept {
  try {
    return KD_AllocateMemory(size, nullptr);
  } catch (...) {
    return nullptr;
  }
}

void* allocate(std::size_t size) {
  // A heap may answer a request for no bytes with null, which is not a failure.
  void* block = try_allocate(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace korvo
