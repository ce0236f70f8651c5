#include <korvo/core/cached_data.h>
#include <korvo/core/global.h>
#include <korvo/core/object.h>

void* KT_Object::operator new(std::size_t size) noexcept {
  void* block = korvo::try_allocate(size);
  // The field is volatile because an optimiser may drop any plain store made before an object's lifetime begins.
  if (block) {
    auto* field = reinterpret_cast<volatile std::uint64_t*>(static_cast<std::byte*>(block) + sizeof(void*));
    static_assert(sizeof(KT_Object) == sizeof(void*) + sizeof(size_), "the size follows the virtual table pointer");
    *field = size;
  }
  return block;
}

void KT_Object::operator delete(void* block) noexcept {
  KD_ReleaseMemory(block);
}

KT_Object::~KT_Object() = default;

std::uint64_t KT_Object::object_size() const {
  return size_;
}

void KT_Counted::renew_change_id() noexcept {
  change_id_ = ++KORVO.change_counter;
}

void KT_Counted::drop_reference() const noexcept {
  if (--reference_count_ == 0) delete this;
}

KT_Cached_Data::~KT_Cached_Data() = default;
