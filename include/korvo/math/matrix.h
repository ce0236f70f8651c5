/// @file
/// Matrix handles. Copies share their data until one of them changes; an empty handle stands for the identity.
///
/// Points are row vectors, p' = p M, so the product A x B applies A first. Each edit multiplies the matrix on the right
/// by the matrix of the edit, which therefore acts after all that the matrix already does: edits apply to points in the
/// order in which they are made. After `m.scale(2)` and then `m.translate(1, 0, 0)`, m takes (1, 0, 0) to (3, 0, 0);
/// made the other way round, to (4, 0, 0).
#pragma once

#include <korvo/math/matrix_data.h>
#include <korvo/math/precision_handle.h>
#include <korvo/platform/api.h>

class KT_Matrix;

namespace korvo {

/// The operations of every matrix handle. `Matrix_Data` describes them; arguments are converted to the precision of
/// the data.
template <class Data>
class Matrix_Handle : public Precision_Handle<Data, Matrix_Data> {
public:
  using Precision_Handle<Data, Matrix_Data>::Precision_Handle;

  KT_Matrix_Kind kind() const { return *this ? this->data()->kind() : KT_Matrix_Bit::identity; }

  /// One element; `row` and `column` run from 0 to 3.
  double element(unsigned row, unsigned column) const {
    return this->visit([&](const auto& m) -> double { return m.elements()[row][column]; });
  }

  /// \name Edits
  /// \{
  void set_identity() {
    this->edit([](auto& m) { m.set_identity(); });
  }
  template <class U>
  void set(const U (*rows)[4]) {
    this->edit([&]<class T>(Matrix_Data<T>& m) {
      T converted[4][4];
      for (int i = 0; i < 16; ++i) {
        converted[i / 4][i % 4] = T(rows[i / 4][i % 4]);
      }
      m.set(converted);
    });
  }
  template <class U = double>
  void change_basis(const Basic_Vector<U>& row0, const Basic_Vector<U>& row1, const Basic_Vector<U>& row2) {
    this->edit([&]<class T>(Matrix_Data<T>& m) {
      m.change_basis(Basic_Vector<T>(row0), Basic_Vector<T>(row1), Basic_Vector<T>(row2));
    });
  }
  void project(double width, double height, double distance, bool perspective) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.project(T(width), T(height), T(distance), perspective); });
  }
  template <class U = double>
  void rotate(const Basic_Vector<U>& axis, double angle) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.rotate(Basic_Vector<T>(axis), T(angle)); });
  }
  void rotate_x(double angle, bool then_orthogonalize = true) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.rotate_x(T(angle), then_orthogonalize); });
  }
  void rotate_y(double angle, bool then_orthogonalize = true) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.rotate_y(T(angle), then_orthogonalize); });
  }
  void rotate_z(double angle, bool then_orthogonalize = true) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.rotate_z(T(angle), then_orthogonalize); });
  }
  void scale(double x, double y, double z) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.scale(T(x), T(y), T(z)); });
  }
  void scale(double factor) { scale(factor, factor, factor); }
  void shear_x(double y_angle, double z_angle) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.shear_x(T(y_angle), T(z_angle)); });
  }
  void shear_y(double x_angle, double z_angle) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.shear_y(T(x_angle), T(z_angle)); });
  }
  void shear_z(double x_angle, double y_angle) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.shear_z(T(x_angle), T(y_angle)); });
  }
  void translate(double x, double y, double z) {
    this->edit([&]<class T>(Matrix_Data<T>& m) { m.translate(T(x), T(y), T(z)); });
  }
  /// \}

  /// \name Transforming points
  /// \{
  template <class In, class Out>
  void transform(const Basic_Point<In>& in, Basic_Point<Out>& out, float* w = nullptr, float w_limit = 0) const {
    this->visit([&](const auto& m) { m.transform(in, out, w, w_limit); });
  }
  template <class In, class Out>
  void transform(int count, const Basic_Point<In>* in, Basic_Point<Out>* out, float* w = nullptr,
                 float w_limit = 0) const {
    this->visit([&](const auto& m) { m.transform(count, in, out, w, w_limit); });
  }
  /// \}

  /// \name Transforming normals and planes, and facing values
  /// \{
  template <class In, class Out>
  void transform(const In& in, Out& out) const {
    this->visit([&](const auto& m) { m.transform(in, out); });
  }
  template <class In, class Out>
  void transform(int count, const In* in, Out* out) const {
    this->visit([&](const auto& m) { m.transform(count, in, out); });
  }
  template <class N, class P>
  void transform(const Basic_Vector<N>& normal, const Basic_Point<P>& point, float& out) const {
    transform(1, &normal, &point, &out);
  }
  template <class N, class P>
  void transform(int count, const Basic_Vector<N>* normals, const Basic_Point<P>* points, float* out) const {
    this->visit([&](const auto& m) { m.transform(count, normals, points, out); });
  }
  /// \}
};

/// A matrix whose data always has precision `T`.
template <class T>
class Typed_Matrix : public Matrix_Handle<Matrix_Data<T>> {
public:
  using Matrix_Handle<Matrix_Data<T>>::Matrix_Handle;

  /// Gives the handle new data, the identity or all zero. Out of memory leaves it empty.
  void allocate(bool identity);

  /// Takes all sixteen elements as a general matrix. Single precision only.
  template <std::same_as<float> U = T>
  void set_as_4x4(const U (*m)[4]) {
    this->edit([&](auto& data) { data.set_as_4x4(m); });
  }

  /// As `KT_Matrix::multiply`, except that the product of two identities shares this one, not `other`.
  void multiply(const Typed_Matrix& other, Typed_Matrix& result) const;

private:
  friend class ::KT_Matrix;
};

extern template class KORVO_TEMPLATE_API Typed_Matrix<float>;
extern template class KORVO_TEMPLATE_API Typed_Matrix<double>;

}  // namespace korvo

using KT_Matrix_Single = korvo::Typed_Matrix<float>;
using KT_Matrix_Double = korvo::Typed_Matrix<double>;

/// A single-precision matrix that is meant for normals and planes.
class KT_Adjoint_Matrix : public KT_Matrix_Single {
public:
  using Typed_Matrix::Typed_Matrix;
};

/// A matrix of either precision. An empty one gets single-precision data when it first needs any.
class KORVO_API KT_Matrix : public korvo::Matrix_Handle<KT_Matrix_Data> {
public:
  using Matrix_Handle::Matrix_Handle;
  KT_Matrix() = default;

  /// Shares the data of a typed matrix.
  template <class T>
  KT_Matrix(const korvo::Typed_Matrix<T>& typed) {
    share(typed);
  }

  /// Gives the handle new data, the identity or all zero. Out of memory leaves it empty.
  void allocate(const KT_Precision& precision, bool identity);

  /// Takes all sixteen elements as a general matrix, in single precision whatever the handle held.
  void set_as_4x4(const float m[4][4]);

  /// The adjoint, through which normals and planes move. It is built once for each value of the matrix and cached in
  /// the data, shared or not.
  KT_Matrix adjoint() const;

  /// Widens single data; an empty handle gets the double identity.
  void convert_to_double();

  /// This matrix in single precision, or an empty handle when an element is beyond 1e30 in magnitude.
  KT_Matrix_Single single() const;

  /// This matrix with its elements narrowed to float, unchecked. An empty handle first gets the double identity.
  KT_Adjoint_Matrix convert_to_adjoint() const;

  /// result = this x other, scaled so that [3][3] is 1, -1 or 0. It is double when either operand is. When one operand
  /// is the identity, `result` shares the data of the other. `result` may be one of the operands.
  void multiply(const KT_Matrix& other, KT_Matrix& result) const;

  /// The product that applies `first` and then `second`.
  friend KT_Matrix operator*(const KT_Matrix& first, const KT_Matrix& second) {
    KT_Matrix product;
    first.multiply(second, product);
    return product;
  }
};
