#pragma once

#include <new>
#include <utility>

#include <korvo/core/pointer.h>

namespace korvo {

/// The base of the scene's handles. They inherit as their data does: `Base` is the handle of a base class of `Data`,
/// and this one adds nothing to it but the knowledge of what it holds. Read through `->`, change through
/// `make_writable` or a setter. A constructor that finds no memory leaves its handle empty.
///
///     KT_Point_Light lamp({0, 0, 5});
///     lamp.make_writable()->color = {1, 0.9f, 0.8f};
///     const KT_Filter any_light = lamp;
///
/// Convert by value, as here. Assigning to a handle through a reference to its base could give it data of another kind.
template <class Data, class Base = KT_Handle<Data>>
class Handle_Kind : public Base {
public:
  Handle_Kind() = default;

  /// Shares `data`, which may be of a class of the host's own. Null gives the empty handle.
  explicit Handle_Kind(KT_Pointer<Data> data) noexcept : Base(std::move(data)) {}

  const Data* data() const noexcept { return static_cast<const Data*>(Base::data()); }
  const Data* operator->() const noexcept { return data(); }

  /// The data, ready for a change; see KT_Pointer::make_writable.
  /// @throws std::bad_alloc when there is no memory for a clone, and when the handle is empty.
  Data* make_writable(bool modify_in_place = false) { return &writable(modify_in_place); }

protected:
  /// `make_writable`, also for the const functions that complete derived data.
  Data& writable(bool modify_in_place = false) const {
    if (!this->pointer_) throw std::bad_alloc();
    return static_cast<Data&>(*this->pointer_.make_writable(modify_in_place));
  }

  /// New data for a constructor. Without memory it is null, which leaves the handle empty.
  template <class... Arguments>
  static KT_Pointer<Data> build(const Arguments&... arguments) {
    return try_make_object<Data>(arguments...);
  }
};

}  // namespace korvo
