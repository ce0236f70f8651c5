#pragma once

#include <utility>

#include <korvo/core/pointer.h>

namespace korvo {

/// The handle of one kind of light, material or texture. Handles inherit as their data does: `Base` is the handle of a
/// base class of `Data`, and this one adds nothing to it but the knowledge of what it holds.
///
///     KT_Point_Light lamp({0, 0, 5});
///     lamp.make_writable()->color = {1, 0.9f, 0.8f};
///     const KT_Filter any_light = lamp;
template <class Data, class Base = KT_Handle<Data>>
class Handle_Kind : public Base {
public:
  Handle_Kind() = default;

  /// Shares `data`, which may be of a class of the host's own. Null gives the empty handle.
  explicit Handle_Kind(KT_Pointer<Data> data) noexcept : Base(std::move(data)) {}

  const Data* data() const noexcept { return static_cast<const Data*>(Base::data()); }
  const Data* operator->() const noexcept { return data(); }

  /// The data, ready for a change; see KT_Pointer::make_writable. The handle must not be empty.
  Data* make_writable(bool modify_in_place = false) {
    return static_cast<Data*>(this->pointer_.make_writable(modify_in_place));
  }

protected:
  /// New data for a constructor. Without memory it is null, which leaves the handle empty.
  template <class... Arguments>
  static KT_Pointer<Data> build(const Arguments&... arguments) {
    return try_make_object<Data>(arguments...);
  }
};

}  // namespace korvo
