#pragma once

/// @file
/// The roots of the object model: heap objects, counted data and its clone mixin.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include <korvo/core/heap.h>
#include <korvo/platform/api.h>

/// Root of the classes that live on the heap functions. `new` gives null when they fail.
class KORVO_API KT_Object {
public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  virtual ~KT_Object();

  /// The size that `new` asked for: that of the most derived class. Meaningless for an object that `new` did not make,
  /// or that was zeroed afterwards (`new T()` does so when T has no constructor of its own).
  std::uint64_t object_size() const;

protected:
  // `size_` is written before any constructor runs, so these leave it alone.
  KT_Object() noexcept {}                            // NOLINT(modernize-use-equals-default)
  KT_Object(const KT_Object& /*other*/) noexcept {}  // NOLINT(modernize-use-equals-default)
  KT_Object& operator=(const KT_Object& /*other*/) noexcept { return *this; }

private:
  volatile std::uint64_t size_;
};

/// Data that handles share through KT_Pointer: it dies with its last reference and is cloned before a shared change.
class KORVO_API KT_Counted : public KT_Object {
public:
  /// A new, unreferenced clone; null when memory is exhausted or the class is never cloned.
  virtual KT_Counted* copy() const = 0;

  /// The number of pointers that hold this object.
  std::uint32_t reference_count() const { return reference_count_.load(); }

  /// Identity of this state of the data. Every construction and every change takes the next value of one process-wide
  /// counter, so caches compare ids instead of contents.
  std::uint32_t change_id() const { return change_id_; }

protected:
  KT_Counted() noexcept { renew_change_id(); }
  KT_Counted(const KT_Counted& other) noexcept : KT_Object(other) { renew_change_id(); }

  /// Takes nothing from the source: an object keeps its own references, and being assigned to is a change.
  KT_Counted& operator=(const KT_Counted& /*other*/) noexcept {
    renew_change_id();
    return *this;
  }

  /// Records that the data has changed.
  void renew_change_id() noexcept;

private:
  template <class>
  friend class KT_Pointer;

  void add_reference() const noexcept { ++reference_count_; }
  void drop_reference() const noexcept;

  mutable std::atomic<std::uint32_t> reference_count_{0};
  std::uint32_t change_id_;
};

namespace korvo {

/// Gives a data class its `copy()` through its public copy constructor:
/// `class KT_Fog_Data : public korvo::Cloneable<KT_Fog_Data>`.
template <class Derived, class Base = KT_Counted>
class Cloneable : public Base {
public:
  using Base::Base;

  KT_Counted* copy() const override {
    try {
      return new Derived(static_cast<const Derived&>(*this));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
};

}  // namespace korvo
