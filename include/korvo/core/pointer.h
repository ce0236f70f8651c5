#pragma once

/// @file
/// The counted pointer, the handle built on it, and the ways to make an owned object.

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <korvo/core/object.h>

/// Holds one reference to counted data, or null. Reading goes through `get`; changing through `make_writable`.
///
/// Counts are atomic, so pointers on different threads may share data; one pointer belongs to one thread at a time.
template <class T>
class KT_Pointer {
public:
  constexpr KT_Pointer() noexcept = default;
  KT_Pointer(T* data) noexcept : data_(data) {
    if (data_) counted()->add_reference();
  }
  KT_Pointer(const KT_Pointer& other) noexcept : KT_Pointer(other.data_) {}
  KT_Pointer(KT_Pointer&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

  template <class U>
  KT_Pointer(KT_Pointer<U> other) noexcept requires std::convertible_to<U*, T*>
      : data_(std::exchange(other.data_, nullptr)) {}

  ~KT_Pointer() {
    if (data_) counted()->drop_reference();
  }

  /// The source is held before the old data is released, so it may live inside that data (`p = p->next`).
  KT_Pointer& operator=(KT_Pointer source) noexcept {
    std::swap(data_, source.data_);
    return *this;
  }

  explicit operator bool() const noexcept { return data_ != nullptr; }
  const T* get() const noexcept { return data_; }
  const T* operator->() const noexcept { return data_; }
  const T& operator*() const noexcept { return *data_; }
  bool operator==(const KT_Pointer& other) const noexcept = default;

  /// The data as every sharer sees it, with no clone and no new change id. It is for what is shared by design: caches,
  /// and objects that are never cloned, such as renderer layers.
  T* shared_data() const noexcept { return data_; }

  /// Prepares the data, which must not be null, for a change: shared data is replaced by a clone, unless
  /// `modify_in_place` asks that all sharers see the change. Either way the result has a fresh change id.
  /// @throws std::bad_alloc when no clone can be made; the pointer then keeps its data.
  T* make_writable(bool modify_in_place = false) {
    if (modify_in_place || counted()->reference_count() < 2) {
      counted()->renew_change_id();
      return data_;
    }
    KT_Counted* clone = counted()->copy();
    if (!clone) throw std::bad_alloc();
    *this = static_cast<T*>(clone);
    return data_;
  }

private:
  template <class>
  friend class KT_Pointer;

  KT_Counted* counted() const noexcept { return data_; }

  T* data_ = nullptr;
};

/// What all handles have in common: one pointer, a test for emptiness and read access. Copying a handle shares its
/// data.
template <class Data>
class KT_Handle {
public:
  KT_Handle() = default;

  /// Shares `data`, which `new` must have made. Null gives the empty handle.
  explicit KT_Handle(KT_Pointer<Data> data) noexcept : pointer_(std::move(data)) {}

  explicit operator bool() const noexcept { return static_cast<bool>(pointer_); }

  /// The shared data; null for the empty handle.
  const Data* data() const noexcept { return pointer_.get(); }
  const Data* operator->() const noexcept { return pointer_.get(); }

protected:
  mutable KT_Pointer<Data> pointer_;  ///< Mutable for the handles that build or complete their data in const calls.
};

namespace korvo {

/// The owner of a new object: a counted pointer for counted data, a unique one for anything else.
template <class T>
using Owner = std::conditional_t<std::is_base_of_v<KT_Counted, T>, KT_Pointer<T>, std::unique_ptr<T>>;

/// A new object on the heap functions. @throws std::bad_alloc
template <class T, class... Arguments>
Owner<T> make_object(Arguments&&... arguments) {
  static_assert(std::is_base_of_v<KT_Object, T> || std::is_base_of_v<Heap_Allocated, T>,
                "a plain new would go round the heap functions");
  T* object = nullptr;
  if constexpr (sizeof...(Arguments) == 0) {
    object = new T;  // `new T()` may zero the object, and its recorded size with it.
  } else {
    object = new T(std::forward<Arguments>(arguments)...);
  }
  if (!object) throw std::bad_alloc();
  return Owner<T>(object);
}

/// A new object on the heap functions, or null when memory is exhausted. For handle constructors, which report that
/// by staying empty.
template <class T, class... Arguments>
Owner<T> try_make_object(Arguments&&... arguments) {
  try {
    return make_object<T>(std::forward<Arguments>(arguments)...);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace korvo
