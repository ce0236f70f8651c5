// The members of Matrix_Data that take a matrix as a whole: construction, products and the adjoint.
#pragma once

#include <cmath>

#include <korvo/math/matrix_data.h>

namespace korvo {

template <class T>
Matrix_Data<T>::Matrix_Data(bool identity) : Cloneable<Matrix_Data, KT_Matrix_Data>(precision_of<T>) {
  if (identity) {
    set_identity();
  }
}

template <class T>
void Matrix_Data<T>::set_identity() {
  elements_ = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  this->kind_ = KT_Matrix_Bit::identity;
  scale_factor_ = 1;
  invalidate_adjoint();
}

// The elements are not examined, so even an affine m gets the general kind. A scale factor of 0
// means that no common row length is known, and it makes orthogonalize leave the rows alone.
template <class T>
void Matrix_Data<T>::set_as_4x4(const float m[4][4]) requires std::same_as<T, float> {
  assign(m);
  this->kind_ = KT_Matrix_Bit::general;
  scale_factor_ = 0;
  invalidate_adjoint();
}

// Points are row vectors, so the product applies a first and b second. It is built in a local,
// which lets the caller store it over either factor.
template <class T>
auto Matrix_Data<T>::product(const Elements& a, const Elements& b) -> Elements {
  Elements result;
  for (unsigned i = 0; i < 4; ++i) {
    for (unsigned j = 0; j < 4; ++j) {
      result[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    }
  }
  return result;
}

template <class T>
void Matrix_Data<T>::multiply(const Matrix_Data& other, Matrix_Data& out) const {
  out.elements_ = product(elements_, other.elements_);
  // Kind bits accumulate, and scale factors multiply: 2 and 3 give 6, while a 0 on either side
  // stays 0.
  out.kind_ = this->kind_ | other.kind_;
  out.scale_factor_ = scale_factor_ * other.scale_factor_;
}

template <class T>
void Matrix_Data<T>::compose(const Matrix_Data& other) {
  multiply(other, *this);
}

// Scales the w column too, so a point that is divided by its w comes out the same.
template <class T>
void Matrix_Data<T>::uniform_scale(T factor) {
  for (auto& row : elements_) {
    for (T& element : row) {
      element *= factor;
    }
  }
  scale_factor_ *= factor;
}

// Brings the first three rows back to the length scale_factor_ and leaves the angles between them
// as they are. With a scale factor of 2, a row that drifted to (0, 0, 2.5) has the squared length
// 6.25, gets the factor 0.8 and becomes (0, 0, 2).
template <class T>
void Matrix_Data<T>::orthogonalize() {
  if (scale_factor_ == 0) {
    return;
  }
  for (unsigned i = 0; i < 3; ++i) {
    auto& row = elements_[i];
    const T squared_length = row[0] * row[0] + row[1] * row[1] + row[2] * row[2];
    const T factor = scale_factor_ / std::sqrt(squared_length);
    // Squares that overflow or underflow give no true length, and rescaling by it would spoil the row.
    if (std::isnormal(squared_length) && std::isnormal(factor)) {
      row[0] *= factor;
      row[1] *= factor;
      row[2] *= factor;
    }
  }
}

template <class T>
void Matrix_Data<T>::adjoin(Matrix_Data& out) const {
  // The copy allows out to be this matrix.
  const Elements m = elements_;

  // The cofactors of one row, expanded along its partner in the same half with the 2x2 minors of the other half.
  const auto cofactors = [&m](unsigned partner, unsigned other_half, T sign) -> std::array<T, 4> {
    const auto& a = m[other_half];
    const auto& b = m[other_half + 1];
    const auto minor_of = [&](unsigned i, unsigned j) { return a[i] * b[j] - a[j] * b[i]; };
    const auto determinant = [&](unsigned i, unsigned j, unsigned k) {
      return m[partner][i] * minor_of(j, k) - m[partner][j] * minor_of(i, k) + m[partner][k] * minor_of(i, j);
    };
    return {sign * determinant(1, 2, 3), -sign * determinant(0, 2, 3), sign * determinant(0, 1, 3),
            -sign * determinant(0, 1, 2)};
  };
  // Rows 2 and 3 list their partner ahead of rows 0 and 1. Moving it there takes two swaps, which
  // leave the sign of the determinant unchanged.
  const Elements cofactor = {cofactors(1, 2, 1), cofactors(0, 2, -1), cofactors(3, 0, 1), cofactors(2, 0, -1)};

  for (unsigned i = 0; i < 4; ++i) {
    for (unsigned j = 0; j < 4; ++j) {
      // The indices are swapped because the adjoint is the transpose of the cofactors.
      out.elements_[i][j] = cofactor[j][i];
    }
  }
  out.kind_ = KT_Matrix_Bit::general;
  out.scale_factor_ = 0;
  out.invalidate_adjoint();
  // For diag(2, 2, 2, 1) the cofactors are 4, 4, 4 and 8, and dividing by 8 gives diag(0.5, 0.5,
  // 0.5, 1), the inverse. With a corner of 0 the cofactors stay unscaled.
  if (const T corner = cofactor[3][3]; corner != 0 && corner != 1) {
    out.uniform_scale(1 / corner);
  }
}

// Computes the adjoint on first need, although the method is const. One that is already cached is
// not compared with the elements, so a change to them has to drop it through invalidate_adjoint.
template <class T>
void Matrix_Data<T>::validate_adjoint() const {
  if (adjoint_) {
    return;
  }
  adjoint_ = make_object<Matrix_Data>();
  if (this->kind_ != KT_Matrix_Bit::identity) {
    adjoin(*adjoint_.make_writable());
  }
}

template <class T>
void Matrix_Data<T>::invalidate_adjoint() {
  adjoint_ = nullptr;
}

}  // namespace korvo
