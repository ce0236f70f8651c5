// The members of Matrix_Data that multiply by an elementary matrix.
#pragma once

#include <cmath>

#include <korvo/math/matrix_data.h>

namespace korvo {
namespace matrix_edits {

using Bit = KT_Matrix_Bit;

// The values double as row and column indices.
enum Axis : unsigned { x_axis, y_axis, z_axis };

/// The kind bits that let coordinate `from` contribute to coordinate `to`.
constexpr KT_Matrix_Kind kind_linking(unsigned from, unsigned to) {
  // From x to y this gives mixing alone, and from z to z it gives scale and z.
  return (from == to ? Bit::scale : Bit::mixing) | (from == z_axis || to == z_axis ? Bit::z : Bit::identity);
}

/// The kind bits for those elements of the upper 3x3 block that differ from the identity.
template <class Elements>
KT_Matrix_Kind kind_of_block(const Elements& elements) {
  KT_Matrix_Kind kind = Bit::identity;
  for (unsigned from = 0; from < 3; ++from) {
    for (unsigned to = 0; to < 3; ++to) {
      // A NaN element compares unequal and therefore sets its bits as well.
      if (elements[from][to] != (from == to ? 1 : 0)) {
        kind |= kind_linking(from, to);
      }
    }
  }
  return kind;
}

// Dot products grow with the square of the length, and so does the tolerance: float rows of length
// 10 may have dot products up to 1e-4. A length whose square overflows makes the tolerance
// infinite, which would accept anything, so it counts as not orthogonal.
template <class T>
bool are_orthogonal(const Basic_Vector<T>& a, const Basic_Vector<T>& b, const Basic_Vector<T>& c, T length) {
  const T tolerance = static_cast<T>(std::same_as<T, float> ? 1e-6 : 1e-12) * length * length;
  return std::isfinite(tolerance) && std::abs(dot(a, b)) <= tolerance && std::abs(dot(a, c)) <= tolerance &&
         std::abs(dot(b, c)) <= tolerance;
}

/// The uniform scale of diag(x, y, z).
template <class T>
T common_magnitude(T x, T y, T z) {
  // Signs do not matter: (-2, 2, 2) gives 2. Unequal magnitudes such as (1, 2, 2) give 0, the mark
  // for no uniform scale.
  return std::abs(x) == std::abs(y) && std::abs(x) == std::abs(z) ? std::abs(x) : 0;
}

}  // namespace matrix_edits

// Multiplies on the right, so the elementary matrix acts after everything the matrix already does.
// Kind bits are only added: a rotation followed by its reverse still counts as mixing. Once the
// scale factor of a matrix that is not the identity is 0, it stays 0 here.
template <class T>
void Matrix_Data<T>::append(const Elements& elementary, KT_Matrix_Kind kind, T scale_factor) {
  if (this->kind_ == KT_Matrix_Bit::identity) {
    elements_ = elementary;
    scale_factor_ = scale_factor;
  } else {
    elements_ = product(elements_, elementary);
    scale_factor_ *= scale_factor;
  }
  this->kind_ |= kind;
  invalidate_adjoint();
}

// The fourth column of m is ignored. The translation has to come last, because a basis appended
// after it would transform it too; added to the row (0, 0, 0, 1), it is stored as given.
template <class T>
void Matrix_Data<T>::set(const T m[4][4]) {
  set_identity();
  change_basis({m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]});
  translate(m[3][0], m[3][1], m[3][2]);
}

template <class T>
void Matrix_Data<T>::change_basis(const Basic_Vector<T>& row0, const Basic_Vector<T>& row1,
                                  const Basic_Vector<T>& row2) {
  using namespace matrix_edits;
  const Elements basis = {{{row0.x, row0.y, row0.z, 0},  //
                           {row1.x, row1.y, row1.z, 0},
                           {row2.x, row2.y, row2.z, 0},
                           {0, 0, 0, 1}}};
  const T length = common_magnitude(row0.length(), row1.length(), row2.length());
  // The rows (1, 1, 0), (0, 1, 0) and (0, 0, 1) have a unit diagonal, so their elements yield only
  // mixing. Their unequal lengths make the common length 0, and that adds the scale bit.
  const KT_Matrix_Kind kind = kind_of_block(basis) | (length == 1 ? Bit::identity : Bit::scale);
  // Skew rows of equal length do not keep it in a product, so orthogonalize must not be led to restore it.
  append(basis, kind, are_orthogonal(row0, row1, row2, length) ? length : 0);
}

// None of the three sizes may be zero, since each is a divisor. In perspective, w becomes 1 + z /
// distance: a point at z = distance gets w = 2, which halves its x and y, while a point at z = 0
// keeps its size.
template <class T>
void Matrix_Data<T>::project(T width, T height, T distance, bool perspective) {
  using namespace matrix_edits;
  const T x = 2 / width;
  const T y = 2 / height;
  const T z = 1 / distance;
  Elements projection = {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}};
  if (perspective) {
    projection[2][3] = z;
    // The block test does not look at the w column, so the perspective bit is added by hand. The
    // scale factor 0 keeps orthogonalize away from the result.
    append(projection, kind_of_block(projection) | Bit::perspective, 0);
  } else {
    append(projection, kind_of_block(projection), common_magnitude(x, y, z));
  }
}

template <class T>
void Matrix_Data<T>::rotate(const Basic_Vector<T>& axis, T angle) {
  using namespace matrix_edits;
  // Without an axis the formula below is no rotation but a scaling by the cosine.
  if (axis.length() == 0) {
    return;
  }
  const auto [x, y, z] = normalized(axis);
  const T s = std::sin(angle);
  const T c = std::cos(angle);
  const T t = 1 - c;
  // The angle is in radians. A quarter turn about z makes the first row (0, 1, 0), so x moves to
  // y.
  const Elements rotation = {{{t * x * x + c, t * x * y + z * s, t * x * z - y * s, 0},
                              {t * x * y - z * s, t * y * y + c, t * y * z + x * s, 0},
                              {t * x * z + y * s, t * y * z - x * s, t * z * z + c, 0},
                              {0, 0, 0, 1}}};
  // A turn about the z axis leaves z alone and needs no z bit. The scale bit can be missing
  // although the diagonal changes, because affine_coordinate reads the diagonal along with the
  // mixing terms.
  append(rotation, x == 0 && y == 0 ? Bit::mixing : Bit::mixing | Bit::z, 1);
  orthogonalize();
}

/// Rotates in the plane of two axes, `from` towards `to`.
template <class T>
void Matrix_Data<T>::turn_columns(unsigned from, unsigned to, T angle, bool then_orthogonalize) {
  const T s = std::sin(angle);
  const T c = std::cos(angle);
  if (c == 1 && s == 0) {
    return;
  }
  for (auto& row : elements_) {
    // Kept because the second assignment still needs the value that the first one overwrites.
    const T old_from = row[from];
    row[from] = old_from * c - row[to] * s;
    row[to] = row[to] * c + old_from * s;
  }
  this->kind_ |= matrix_edits::kind_linking(from, to);
  if (then_orthogonalize) {
    orthogonalize();
  }
  invalidate_adjoint();
}

template <class T>
void Matrix_Data<T>::rotate_x(T angle, bool then_orthogonalize) {
  turn_columns(matrix_edits::y_axis, matrix_edits::z_axis, angle, then_orthogonalize);
}

// Taking z before x matches rotate about the axis (0, 1, 0), which also moves z towards x.
template <class T>
void Matrix_Data<T>::rotate_y(T angle, bool then_orthogonalize) {
  turn_columns(matrix_edits::z_axis, matrix_edits::x_axis, angle, then_orthogonalize);
}

template <class T>
void Matrix_Data<T>::rotate_z(T angle, bool then_orthogonalize) {
  turn_columns(matrix_edits::x_axis, matrix_edits::y_axis, angle, then_orthogonalize);
}

template <class T>
void Matrix_Data<T>::scale(T x, T y, T z) {
  using namespace matrix_edits;
  if (x == 1 && y == 1 && z == 1) {
    return;
  }
  // The last row is included, so an earlier translation is scaled as well.
  for (auto& row : elements_) {
    row[0] *= x;
    row[1] *= y;
    row[2] *= z;
  }
  this->kind_ |= z == 1 ? Bit::scale : Bit::scale | Bit::z;
  // Scaling by (-2, 2, 2) doubles the length of each row and the factor with it. Scaling by (2, 2,
  // 1) leaves no common length and sets the factor to 0.
  scale_factor_ *= common_magnitude(x, y, z);
  invalidate_adjoint();
}

/// Adds tan(angle) times coordinate `from` to coordinate `to`.
template <class T>
void Matrix_Data<T>::shear_column(unsigned from, unsigned to, T angle) {
  invalidate_adjoint();
  const T cosine = std::cos(angle);
  // With a cosine of 0 the tangent does not exist, and the matrix keeps its elements.
  if (angle == 0 || cosine == 0) {
    return;
  }
  const T slope = std::sin(angle) / cosine;
  for (auto& row : elements_) {
    row[to] += slope * row[from];
  }
  this->kind_ |= KT_Matrix_Bit::scale | matrix_edits::kind_linking(from, to);
  scale_factor_ = 0;
}

// Both steps read the x column and neither writes it, so their order does not matter. The other
// two shears work the same way on their own columns.
template <class T>
void Matrix_Data<T>::shear_x(T y_angle, T z_angle) {
  shear_column(matrix_edits::x_axis, matrix_edits::y_axis, y_angle);
  shear_column(matrix_edits::x_axis, matrix_edits::z_axis, z_angle);
}

template <class T>
void Matrix_Data<T>::shear_y(T x_angle, T z_angle) {
  shear_column(matrix_edits::y_axis, matrix_edits::x_axis, x_angle);
  shear_column(matrix_edits::y_axis, matrix_edits::z_axis, z_angle);
}

template <class T>
void Matrix_Data<T>::shear_z(T x_angle, T y_angle) {
  shear_column(matrix_edits::z_axis, matrix_edits::x_axis, x_angle);
  shear_column(matrix_edits::z_axis, matrix_edits::y_axis, y_angle);
}

template <class T>
void Matrix_Data<T>::translate(T x, T y, T z) {
  using namespace matrix_edits;
  if (x == 0 && y == 0 && z == 0) {
    return;
  }
  // Each row moves by its own w term, and in an affine matrix only the last row has one.
  const bool projective = (this->kind_ & Bit::perspective) != 0;
  for (unsigned i = projective ? 0 : 3; i < 4; ++i) {
    auto& row = elements_[i];
    row[0] += row[3] * x;
    row[1] += row[3] * y;
    row[2] += row[3] * z;
  }
  this->kind_ |= z == 0 ? Bit::translation : Bit::translation | Bit::z;
  // A projective move has changed the first three rows, so their common length is gone. An affine
  // one touches only the last row and keeps the scale factor valid.
  if (projective) {
    scale_factor_ = 0;
  }
  invalidate_adjoint();
}

}  // namespace korvo
