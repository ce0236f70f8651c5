/// @file
/// What the handles of matrices and cameras have in common.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/precision.h>

namespace korvo {

/// A handle over data that comes as `Twin<float>` and `Twin<double>`. `Data` is one of the two, or their common base
/// for a handle that can hold either.
///
/// A new handle is empty. The first operation that needs data gives it default data, even when that operation is
/// const, so one handle belongs to one thread at a time.
template <class Data, template <class> class Twin>
class Precision_Handle : public KT_Handle<Data> {
public:
  /// The precision of the data that an empty handle gets, unless an operation says otherwise.
  using Scalar = std::conditional_t<std::same_as<Data, Twin<double>>, double, float>;

  using KT_Handle<Data>::KT_Handle;

  /// The data. Unlike `data()`, this fills an empty handle.
  const Data* operator->() const { return &filled(); }

  KT_Precision precision() const { return filled().precision(); }

  /// Equal ids mean the same data in the same state.
  std::uint32_t change_id() const { return filled().change_id(); }

  /// Calls `read` with the data as its own class. An empty handle first gets default data of `Default` precision.
  template <class Default = Scalar, class Function>
  decltype(auto) visit(Function&& read) const {
    const Data& data = filled<Default>();
    if constexpr (is_typed) {
      return read(data);
    } else if (data.precision() == KT_Precision::Single) {
      return read(static_cast<const Twin<float>&>(data));
    } else {
      return read(static_cast<const Twin<double>&>(data));
    }
  }

protected:
  template <class Default = Scalar>
  const Data& filled() const {
    if (!*this) {
      this->pointer_ = make_object<Twin<std::conditional_t<is_typed, Scalar, Default>>>();
    }
    return *this->pointer_;
  }

  /// Like `visit`, with the data made writable first.
  template <class Default = Scalar, class Function>
  void edit(Function&& change) {
    filled<Default>();
    Data& data = *this->pointer_.make_writable();
    if constexpr (is_typed) {
      change(data);
    } else if (data.precision() == KT_Precision::Single) {
      change(static_cast<Twin<float>&>(data));
    } else {
      change(static_cast<Twin<double>&>(data));
    }
  }

  /// Whether there is data, and of precision `T`.
  template <class T>
  bool holds() const {
    return *this && this->data()->precision() == precision_of<T>;
  }

  /// The data of a handle that `holds<T>()`.
  template <class T>
  const Twin<T>& held() const {
    return static_cast<const Twin<T>&>(*this->data());
  }

  /// Writable data of precision `T`, for a caller that overwrites it: data of the other precision is dropped.
  template <class T>
  Twin<T>& writable_as() {
    if (!holds<T>()) {
      this->pointer_ = make_object<Twin<T>>();
    }
    return static_cast<Twin<T>&>(*this->pointer_.make_writable());
  }

  /// Leaves the handle with double data of the same value.
  void widen() {
    if (filled<double>().precision() == KT_Precision::Single) {
      this->pointer_ = make_object<Twin<double>>(held<float>());
    }
  }

  /// Shares the data of another kind of handle. The caller knows that its class fits.
  template <class Other>
  void share(const Precision_Handle<Other, Twin>& other) {
    this->pointer_ = static_cast<Data*>(other.pointer_.shared_data());
  }

  /// Gives the handle new data of `precision`, built from `arguments`. Out of memory leaves it empty.
  template <class... Arguments>
  void allocate_as(const KT_Precision& precision, const Arguments&... arguments) {
    if (precision == KT_Precision::Single) {
      this->pointer_ = try_make_object<Twin<float>>(arguments...);
    } else {
      this->pointer_ = try_make_object<Twin<double>>(arguments...);
    }
  }

  /// The handle in single precision: its own data when that is single, else a narrowed copy when `fits` says that
  /// the double data fits, else an empty handle (as also when memory is exhausted).
  template <class Single, class Fits>
  Single narrowed(Fits fits) const {
    Single result;
    if (precision() == KT_Precision::Single) {
      result.share(*this);
    } else if (fits(held<double>())) {
      result.pointer_ = try_make_object<Twin<float>>(held<double>());
    }
    return result;
  }

private:
  template <class, template <class> class>
  friend class Precision_Handle;

  static constexpr bool is_typed = std::same_as<Data, Twin<Scalar>>;
};

}  // namespace korvo
