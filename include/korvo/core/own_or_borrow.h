#pragma once

/// @file
/// The array behind every copy flag.

#include <cstddef>
#include <functional>
#include <utility>

#include <korvo/core/allocator.h>

namespace korvo {

/// An array that either owns its elements or refers to the caller's. A new value is always built before the old one is
/// freed, so a source may lie inside the array itself, and a failed allocation changes nothing.
template <class T>
class Own_Or_Borrow {
public:
  Own_Or_Borrow() = default;
  Own_Or_Borrow(const T* source, std::size_t count, bool copy) { assign(source, count, copy); }

  /// A copy owns its elements, whether or not the source does; null stays null.
  Own_Or_Borrow(const Own_Or_Borrow& other) {
    if (other.data_) assign(other.data_, other.size_, true);
  }
  Own_Or_Borrow(Own_Or_Borrow&& other) noexcept { swap(other); }

  // Not one noexcept operator by value: GCC would make the copy assignment of an enclosing class noexcept too.
  // Self-assignment is safe: the copy is made before anything of ours is given up.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
  Own_Or_Borrow& operator=(const Own_Or_Borrow& other) { return *this = Own_Or_Borrow(other); }
  Own_Or_Borrow& operator=(Own_Or_Borrow&& other) noexcept {
    Own_Or_Borrow(std::move(other)).swap(*this);
    return *this;
  }
  ~Own_Or_Borrow() = default;

  /// Refers to `source` when it is given and `copy` is false. Otherwise owns `count` elements: copies of the source's,
  /// or zeroed ones when there is none; owning no elements reads as null. @throws std::bad_alloc
  void assign(const T* source, std::size_t count, bool copy) {
    // Borrowing from our own storage would dangle as soon as that storage is freed.
    if (source && !copy && !holds(source)) {
      storage_ = Vector<T>();
      data_ = source;
    } else {
      storage_ = source ? Vector<T>(source, source + count) : Vector<T>(count);
      data_ = storage_.empty() ? nullptr : storage_.data();
    }
    size_ = count;
  }

  /// Makes the array null.
  void reset() noexcept { *this = Own_Or_Borrow(); }

  explicit operator bool() const noexcept { return data_ != nullptr; }
  bool owned() const noexcept { return !storage_.empty(); }
  std::size_t size() const noexcept { return size_; }
  const T* data() const noexcept { return data_; }
  const T& operator[](std::size_t index) const noexcept { return data_[index]; }

  /// The elements for writing. Borrowed ones are the caller's, who must have lent writable memory.
  T* writable_data() noexcept { return const_cast<T*>(data_); }

  /// Whether `element` lies in storage that this array owns.
  bool holds(const T* element) const noexcept {
    const std::less<const T*> before;
    return !before(element, storage_.data()) && before(element, storage_.data() + storage_.size());
  }

private:
  void swap(Own_Or_Borrow& other) noexcept {
    storage_.swap(other.storage_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }

  Vector<T> storage_;
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace korvo
