/// @file
/// The counted data behind matrices.
///
/// Points are row vectors: p' = p M. The translation sits in row 3, the perspective terms in column 3, and a product
/// A x B applies A first.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/plane.h>
#include <korvo/math/point.h>
#include <korvo/math/precision.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

/// A set of the bits in `KT_Matrix_Bit`. A clear bit promises that its elements are those of the identity; a set bit
/// only allows them to differ.
using KT_Matrix_Kind = std::uint32_t;

/// The bits of a matrix kind.
struct KT_Matrix_Bit {
  static constexpr KT_Matrix_Kind identity = 0;
  static constexpr KT_Matrix_Kind scale = 1;         ///< [0][0] and [1][1]
  static constexpr KT_Matrix_Kind mixing = 2;        ///< the upper 2x2 block
  static constexpr KT_Matrix_Kind translation = 4;   ///< [3][0] and [3][1]
  static constexpr KT_Matrix_Kind z = 8;             ///< widens the three bits above to the z row and column
  static constexpr KT_Matrix_Kind perspective = 16;  ///< any element
  static constexpr KT_Matrix_Kind general = 31;
};

/// What matrix data of both precisions has in common.
class KORVO_API KT_Matrix_Data : public KT_Counted {
public:
  KT_Precision precision() const { return precision_; }
  KT_Matrix_Kind kind() const { return kind_; }

protected:
  explicit KT_Matrix_Data(KT_Precision precision) : precision_(precision) {}

  KT_Precision precision_;
  KT_Matrix_Kind kind_ = KT_Matrix_Bit::identity;
};

namespace korvo {

/// A 4x4 matrix of floats or doubles. Its operations work in place and never copy; `KT_Matrix` is the handle.
template <class T>
class Matrix_Data final : public Cloneable<Matrix_Data<T>, KT_Matrix_Data> {
public:
  using Scalar = T;
  using Elements = std::array<std::array<T, 4>, 4>;  ///< indexed [row][column]

  /// The identity, or all zero.
  explicit Matrix_Data(bool identity = true);

  /// Widens or narrows data of the other precision. The adjoint is not carried over.
  template <class U>
  explicit Matrix_Data(const Matrix_Data<U>& other) : Matrix_Data(false) {
    assign(other.elements());
    this->kind_ = other.kind();
    scale_factor_ = static_cast<T>(other.scale_factor());
  }

  const Elements& elements() const { return elements_; }

  /// The uniform scale: the length that the three orthogonal rows of the upper 3x3 block are known to share, or 0.
  T scale_factor() const { return scale_factor_; }

  /// \name Setting
  /// \{
  void set_identity();

  /// Takes an affine matrix from `m`, whose column 3 is ignored, and works out its kind and uniform scale.
  void set(const T m[4][4]);

  /// Takes all sixteen elements as a general matrix.
  void set_as_4x4(const float m[4][4]) requires std::same_as<T, float>;
  /// \}

  /// \name Products
  /// These leave the cached adjoint of their result alone: the caller releases it.
  /// \{

  /// out = this x other. `out` may be one of the operands.
  void multiply(const Matrix_Data& other, Matrix_Data& out) const;

  /// this = this x other.
  void compose(const Matrix_Data& other);

  /// Multiplies all sixteen elements and the uniform scale by `factor`.
  void uniform_scale(T factor);

  /// Brings the rows of the upper 3x3 block back to the length of the uniform scale, if there is one. Their
  /// directions do not change.
  void orthogonalize();
  /// \}

  /// \name The adjoint
  /// The adjugate scaled so that its [3][3] is 1 (unless that is 0): the inverse of an invertible affine matrix, and
  /// a multiple of the inverse of a projective one.
  /// \{
  void adjoin(Matrix_Data& out) const;

  /// Builds the cached adjoint if there is none. It takes no lock.
  void validate_adjoint() const;
  void invalidate_adjoint();

  /// Null until `validate_adjoint`, and again after an edit. Copies of this data share it.
  const KT_Pointer<Matrix_Data>& cached_adjoint() const { return adjoint_; }
  /// \}

  /// \name Edits
  /// Each multiplies by an elementary matrix on the right, so it acts after all that the matrix already does.
  /// Angles are in radians, and rotations are right-handed.
  /// \{

  /// Takes the x, y and z axes to the three vectors.
  void change_basis(const Basic_Vector<T>& row0, const Basic_Vector<T>& row1, const Basic_Vector<T>& row2);

  /// x' = 2 x / width, y' = 2 y / height, z' = z / distance; with perspective, w = 1 + z / distance.
  void project(T width, T height, T distance, bool perspective);

  /// The axis may have any length; a zero axis turns nothing.
  void rotate(const Basic_Vector<T>& axis, T angle);
  void rotate_x(T angle, bool then_orthogonalize = true);
  void rotate_y(T angle, bool then_orthogonalize = true);
  void rotate_z(T angle, bool then_orthogonalize = true);

  void scale(T x, T y, T z);
  void scale(T factor) { scale(factor, factor, factor); }

  /// y' = y + x tan(y_angle), z' = z + x tan(z_angle).
  void shear_x(T y_angle, T z_angle);
  /// x' = x + y tan(x_angle), z' = z + y tan(z_angle).
  void shear_y(T x_angle, T z_angle);
  /// x' = x + z tan(x_angle), y' = y + z tan(y_angle).
  void shear_z(T x_angle, T y_angle);

  void translate(T x, T y, T z);
  /// \}

  /// \name Transforming points
  /// A point is divided by its w only when w exceeds `w_limit`. `w`, unless null, receives the w of each point.
  ///
  /// In every transform the outputs must not overlap the inputs, a count below 1 does nothing, and the arithmetic is
  /// float only when both the matrix and the input are.
  /// \{
  void transform(const KT_Point& in, KT_Point& out, float* w, float w_limit) const;
  void transform(const KT_Point_D& in, KT_Point_D& out, float* w, float w_limit) const;
  void transform(const KT_Point_D& in, KT_Point& out, float* w, float w_limit) const;
  void transform(int count, const KT_Point* in, KT_Point* out, float* w, float w_limit) const;
  /// With double data this form rounds w to float before it compares and divides.
  void transform(int count, const KT_Point_D* in, KT_Point_D* out, float* w, float w_limit) const;
  void transform(int count, const KT_Point_D* in, KT_Point* out, float* w, float w_limit) const;
  /// \}

  /// \name Transforming normals and planes
  /// They are taken as columns and come out normalised; a plane that loses its normal comes out all zero. To move
  /// them along with points, use the adjoint of the points' matrix.
  /// \{
  void transform(int count, const KT_Vector* in, KT_Vector* out) const;
  void transform(int count, const KT_Vector_D* in, KT_Vector_D* out) const;
  void transform(int count, const KT_Vector_D* in, KT_Vector* out) const;
  void transform(int count, const KT_Plane* in, KT_Plane* out) const;
  void transform(int count, const KT_Plane_D* in, KT_Plane_D* out) const;
  void transform(int count, const KT_Plane_D* in, KT_Plane* out) const;

  template <class In, class Out>
  void transform(const Basic_Vector<In>& in, Basic_Vector<Out>& out) const {
    transform(1, &in, &out);
  }
  template <class In, class Out>
  void transform(const Basic_Plane<In>& in, Basic_Plane<Out>& out) const {
    transform(1, &in, &out);
  }
  /// \}

  /// \name Facing values
  /// The c coefficient, not normalised, of a transformed plane, which may be given as a normal and a point. With the
  /// adjoint of an object-to-projected matrix, its sign tells which side of a face is seen.
  /// \{
  void transform(int count, const KT_Plane* planes, float* out) const;
  void transform(int count, const KT_Plane_D* planes, float* out) const;
  void transform(int count, const KT_Vector* normals, const KT_Point* points, float* out) const;
  void transform(int count, const KT_Vector* normals, const KT_Point_D* points, float* out) const;
  void transform(int count, const KT_Vector_D* normals, const KT_Point* points, float* out) const;
  void transform(int count, const KT_Vector_D* normals, const KT_Point_D* points, float* out) const;

  template <class In>
  void transform(const Basic_Plane<In>& plane, float& out) const {
    transform(1, &plane, &out);
  }
  template <class N, class P>
  void transform(const Basic_Vector<N>& normal, const Basic_Point<P>& point, float& out) const {
    transform(1, &normal, &point, &out);
  }
  /// \}

private:
  template <class Rows>
  void assign(const Rows& rows) {
    for (unsigned row = 0; row < 4; ++row) {
      for (unsigned column = 0; column < 4; ++column) {
        elements_[row][column] = static_cast<T>(rows[row][column]);
      }
    }
  }

  static Elements product(const Elements& a, const Elements& b);

  void append(const Elements& elementary, KT_Matrix_Kind kind, T scale_factor);
  void turn_columns(unsigned from, unsigned to, T angle, bool then_orthogonalize);
  void shear_column(unsigned from, unsigned to, T angle);

  Elements elements_{};
  T scale_factor_ = 0;
  mutable KT_Pointer<Matrix_Data> adjoint_;
};

extern template class KORVO_TEMPLATE_API Matrix_Data<float>;
extern template class KORVO_TEMPLATE_API Matrix_Data<double>;

}  // namespace korvo

using KT_Matrix_Single_Data = korvo::Matrix_Data<float>;
using KT_Matrix_Double_Data = korvo::Matrix_Data<double>;
