#include "global_new_count.h"

#include <cstdlib>
#include <new>

namespace korvo::test {
namespace {

thread_local int watchers = 0;
thread_local long long calls_while_watched = 0;

void* allocate(std::size_t size) {
  if (watchers > 0) ++calls_while_watched;
  // malloc(0) may give null, which operator new may not.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

Global_New_Count::Global_New_Count() : start_(calls_while_watched) {
  ++watchers;
}

Global_New_Count::~Global_New_Count() {
  --watchers;
}

long long Global_New_Count::calls() const {
  return calls_while_watched - start_;
}

}  // namespace korvo::test

// Every unaligned form is replaced, and every delete that may meet their blocks, so that a sanitizer's own forms
// never see a block of these.
void* operator new(std::size_t size) {
  void* block = korvo::test::allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return korvo::test::allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return korvo::test::allocate(size);
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete[](void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
