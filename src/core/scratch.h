#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include <korvo/core/heap.h>

namespace korvo {

/// A working array for the length of a call: uninitialised, inline up to N elements and on the heap functions beyond.
/// Whatever allocates throws std::bad_alloc on failure, which is also how a negative count ends.
template <class T, std::size_t N = 64>
class Scratch {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
  explicit Scratch(std::size_t count = 0) { reset(count); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() { release(); }

  /// Makes room for `count` elements and forgets the old ones.
  T* reset(std::size_t count) {
    if (count > capacity_) reallocate(count, 0);
    size_ = count;
    return data_;
  }

  /// Makes room for `count` elements and keeps the old ones.
  T* resize(std::size_t count) {
    if (count > capacity_) reallocate(std::max(count, saturating_size(capacity_, 2)), size_);
    size_ = count;
    return data_;
  }

  void push_back(T element) {
    resize(size_ + 1);
    back() = element;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  const T* begin() const { return data_; }
  T* end() { return data_ + size_; }
  const T* end() const { return data_ + size_; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }

private:
  void reallocate(std::size_t capacity, std::size_t kept) {
    T* block = allocate_array<T>(capacity);
    if (kept != 0) std::memcpy(static_cast<void*>(block), data_, kept * sizeof(T));
    release();
    data_ = block;
    capacity_ = capacity;
  }

  void release() {
    if (capacity_ > N) KD_ReleaseMemory(data_);
  }

  // Raw bytes, so that element types with default values cost nothing either.
  alignas(T) std::byte inline_room_[N * sizeof(T)];
  T* data_ = reinterpret_cast<T*>(inline_room_);
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace korvo
