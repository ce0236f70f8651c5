#pragma once

/// @file
/// Standard containers on the heap functions.

#include <cstddef>
#include <string>
#include <vector>

#include <korvo/core/heap.h>

namespace korvo {

/// The allocator of every standard container in the library. It throws std::bad_alloc when the heap functions fail.
template <class T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <class U>
  constexpr Allocator(const Allocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t count) { return allocate_array<T>(count); }
  void deallocate(T* block, std::size_t /*count*/) noexcept { KD_ReleaseMemory(block); }

  template <class U>
  constexpr bool operator==(const Allocator<U>& /*other*/) const noexcept {
    return true;
  }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

using Narrow_Text = std::basic_string<char, std::char_traits<char>, Allocator<char>>;
using Wide_Text = std::basic_string<wchar_t, std::char_traits<wchar_t>, Allocator<wchar_t>>;

}  // namespace korvo
