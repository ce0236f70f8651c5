#pragma once

/// @file
/// Item arrays with a capacity, fixed or growing on demand.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

#include <korvo/core/allocator.h>

/// A buffer of `capacity()` items, all of them initialised (pointers to null).
template <class T>
class KT_Array {
public:
  explicit KT_Array(int capacity = 0) : items_(static_cast<std::size_t>(std::max(capacity, 0))) {}
  KT_Array(const KT_Array&) = default;
  KT_Array& operator=(const KT_Array&) = default;
  virtual ~KT_Array() = default;

  int capacity() const { return static_cast<int>(items_.size()); }
  const T* data() const { return items_.data(); }

  /// The item at `index`, which must lie below the capacity.
  const T& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
  T& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }

protected:
  korvo::Vector<T> items_;
};

/// An array that grows to hold any index that is asked for.
template <class T>
class KT_Growable_Array : public KT_Array<T> {
public:
  using KT_Array<T>::KT_Array;
  using KT_Array<T>::operator[];

  /// Changes the capacity; less than 1 means twice the old one. @throws std::bad_alloc
  void resize(int capacity, bool keep_items = true) {
    reallocate(capacity < 1 ? doubled_capacity() : capacity, keep_items);
  }

  /// The item at `index`, which must not be negative; the array grows when it lies beyond. @throws std::bad_alloc
  T& operator[](int index) {
    if (index >= this->capacity()) {
      reallocate(std::max((index + growth_step) / growth_step * growth_step, doubled_capacity()), true);
    }
    return KT_Array<T>::operator[](index);
  }

private:
  static constexpr std::int64_t growth_step = 16;

  std::int64_t doubled_capacity() const { return std::int64_t{2} * this->capacity(); }

  void reallocate(std::int64_t capacity, bool keep_items) {
    if (capacity > INT_MAX) throw std::bad_alloc();
    korvo::Vector<T> items(static_cast<std::size_t>(capacity));
    if (keep_items) std::copy_n(this->items_.begin(), std::min(items.size(), this->items_.size()), items.begin());
    this->items_.swap(items);
  }
};
