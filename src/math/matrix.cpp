/*
 * Multiplies matrices, hands out their adjoints and changes their precision, working on the
 * Matrix_Data that a handle holds. Both multiply methods pass the other operand through when one
 * is the identity, and otherwise let store_product form and normalize the product. KT_Matrix can
 * hold float or double data: two float operands are multiplied in float, and any other pair is
 * widened to double first.
 */
#include <algorithm>
#include <cmath>

#include <korvo/math/matrix.h>

#include "math/narrowing.h"

namespace korvo {
namespace {

/// Stores a x b in `out`, rescaled so that neither w nor rounding errors grow along a chain of products.
template <class T>
void store_product(const Matrix_Data<T>& a, const Matrix_Data<T>& b, Matrix_Data<T>& out) {
  // The output may be one of the factors, since multiply completes the elements in a local before
  // storing them.
  a.multiply(b, out);
  // A corner of 4 scales all elements by 0.25 and so becomes 1; a corner of 0 cannot be divided by
  // and is left.
  if (const T corner = std::abs(out.elements()[3][3]); corner != 0 && corner != 1) {
    out.uniform_scale(1 / corner);
  }
  out.orthogonalize();
  // Needed because multiply leaves the cached adjoint of its output alone, and that one belongs to
  // the former elements.
  out.invalidate_adjoint();
}

bool fits_single_precision(const KT_Matrix_Double_Data& data) {
  const auto row_fits = [](const auto& row) { return fit_single_precision({row[0], row[1], row[2], row[3]}); };
  return std::ranges::all_of(data.elements(), row_fits) && fit_single_precision({data.scale_factor()});
}

}  // namespace

template <class T>
void Typed_Matrix<T>::allocate(bool identity) {
  this->pointer_ = try_make_object<Matrix_Data<T>>(identity);
}

template <class T>
void Typed_Matrix<T>::multiply(const Typed_Matrix& other, Typed_Matrix& result) const {
  this->filled();
  other.filled();
  if (other.kind() == KT_Matrix_Bit::identity) {
    result = *this;
  } else if (this->kind() == KT_Matrix_Bit::identity) {
    result = other;
  } else {
    // The operands are looked up inside the callback, when edit already has the data to write, in
    // case the result is also an operand.
    result.edit([&](Matrix_Data<T>& out) { store_product(*this->data(), *other.data(), out); });
  }
}

template class KORVO_TEMPLATE_INSTANCE Typed_Matrix<float>;
template class KORVO_TEMPLATE_INSTANCE Typed_Matrix<double>;

}  // namespace korvo

void KT_Matrix::allocate(const KT_Precision& precision, bool identity) {
  allocate_as(precision, identity);
}

void KT_Matrix::set_as_4x4(const float m[4][4]) {
  writable_as<float>().set_as_4x4(m);
}

KT_Matrix KT_Matrix::adjoint() const {
  KT_Matrix result;
  visit([&](const auto& matrix) {
    // Fills the cache if it is empty, so it has to come before the cached adjoint is read.
    matrix.validate_adjoint();
    result.pointer_ = matrix.cached_adjoint();
  });
  return result;
}

void KT_Matrix::convert_to_double() {
  widen();
}

KT_Matrix_Single KT_Matrix::single() const {
  return narrowed<KT_Matrix_Single>(korvo::fits_single_precision);
}

KT_Adjoint_Matrix KT_Matrix::convert_to_adjoint() const {
  return visit<double>(
      [](const auto& matrix) { return KT_Adjoint_Matrix(korvo::try_make_object<KT_Matrix_Single_Data>(matrix)); });
}

void KT_Matrix::multiply(const KT_Matrix& other, KT_Matrix& result) const {
  if (kind() == KT_Matrix_Bit::identity) {
    result = other;
  } else if (other.kind() == KT_Matrix_Bit::identity) {
    result = *this;
  } else if (holds<float>() && other.holds<float>()) {
    // When the result is an operand this may replace that operand's data, so the operands are looked up afterwards.
    KT_Matrix_Single_Data& out = result.writable_as<float>();
    korvo::store_product(held<float>(), other.held<float>(), out);
  } else {
    const auto widened = [](const auto& matrix) { return KT_Matrix_Double_Data(matrix); };
    // These are copies, so making the result writable as double cannot disturb an operand that is
    // also the result.
    const KT_Matrix_Double_Data first = visit(widened);
    const KT_Matrix_Double_Data second = other.visit(widened);
    korvo::store_product(first, second, result.writable_as<double>());
  }
}
