// The members of Matrix_Data that apply a matrix to geometry.
//
// Each loop works on its own copy of the elements: no store to the output can alias it, so it stays in registers.
#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include <korvo/math/matrix_data.h>

#include "math/transform_kernels.h"

namespace korvo {
namespace matrix_transforms {

using Bit = KT_Matrix_Bit;

template <class T>
using Elements = std::array<std::array<T, 4>, 4>;

/// The product of a row's first three elements with a vector: float when both are, else double.
template <class T, class U>
auto dot3(const std::array<T, 4>& row, const Basic_Vector<U>& v) {
  return row[0] * v.x + row[1] * v.y + row[2] * v.z;
}

// Planes are multiplied by the rows of the matrix, whereas points are multiplied by its columns.
// For a plane to follow its points, the matrix given here must therefore be the adjoint of the one
// that moves the points.
template <class T, class U>
auto dot4(const std::array<T, 4>& row, const Basic_Plane<U>& plane) {
  return dot3(row, plane.normal()) + row[3] * plane.d;
}

/// The full product. `W` is the type to which w is rounded before it is compared and divided by.
template <class W, class T, class In, class Out>
void general_points(const Elements<T> m, int count, const Basic_Point<In>* in, Basic_Point<Out>* out, float* w_out,
                    float w_limit) {
  using Work = std::common_type_t<T, In>;
  for (int i = 0; i < count; ++i) {
    // The copy is complete before the output is written, so a point may be transformed in place.
    const Basic_Point<Work> p(in[i]);
    const auto column = [&](unsigned j) { return p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j]; };
    const Work w = static_cast<W>(column(3));
    // With a limit of 0, w = 2 gives the factor 0.5. A w at or below the limit, or a NaN, leaves
    // the point undivided, and an infinite limit turns the division off altogether, which
    // transform_and_clip makes use of.
    const Work factor = w > w_limit ? 1 / w : 1;
    out[i] = Basic_Point<Out>(Basic_Point<Work>(column(0) * factor, column(1) * factor, column(2) * factor));
    if (w_out != nullptr) {
      w_out[i] = static_cast<float>(w);
    }
  }
}

/// One coordinate of a point under an affine matrix, from just the terms that `Kind` allows.
template <KT_Matrix_Kind Kind, unsigned Column, class T>
T affine_coordinate(const Elements<T>& m, const Basic_Point<T>& p) {
  constexpr bool with_z = (Kind & Bit::z) != 0;
  T value = Column == 0 ? p.x : Column == 1 ? p.y : p.z;
  // Without the z bit the third coordinate passes through unchanged. A plain translation in x and
  // y thus costs two additions and no multiplication.
  if constexpr (Column < 2 || with_z) {
    // Mixing is tested ahead of scale because its sum already contains the diagonal element;
    // applying both would scale twice.
    if constexpr ((Kind & Bit::mixing) != 0) {
      value = p.x * m[0][Column] + p.y * m[1][Column];
      if constexpr (with_z) {
        value += p.z * m[2][Column];
      }
    } else if constexpr ((Kind & Bit::scale) != 0) {
      value *= m[Column][Column];
    }
    if constexpr ((Kind & Bit::translation) != 0) {
      value += m[3][Column];
    }
  }
  return value;
}

// Kind is a template argument, so the choice of terms is settled at compile time and the loop
// itself has no branches on it.
template <KT_Matrix_Kind Kind, class T>
void affine_points(const Elements<T>& elements, int count, const Basic_Point<T>* in, Basic_Point<T>* out) {
  const Elements<T> m = elements;
  for (int i = 0; i < count; ++i) {
    const Basic_Point<T> p = in[i];
    out[i] = {affine_coordinate<Kind, 0>(m, p), affine_coordinate<Kind, 1>(m, p), affine_coordinate<Kind, 2>(m, p)};
  }
}

template <class T, KT_Matrix_Kind... Kind>
constexpr auto loops_for(std::integer_sequence<KT_Matrix_Kind, Kind...> /*kinds*/) {
  // Slot k holds the loop for kind k, which lets points index the table with the kind itself. The
  // table ends just below Bit::perspective, so larger kinds must be handled before the lookup.
  return std::array{&affine_points<Kind, T>...};
}

/// One loop for each affine kind.
template <class T>
constexpr auto affine_loops = loops_for<T>(std::make_integer_sequence<KT_Matrix_Kind, Bit::perspective>());

// The result points into m and copies nothing, so it must not outlive m.
template <class T>
kernels::Matrix_Rows rows_of(const Elements<T>& m) {
  return {{m[0].data(), m[1].data(), m[2].data(), m[3].data()}};
}

// Chooses the cheapest loop that suits the types and the kind. Mixed types take the full product
// in double, perspective takes the kernel or the full product, and the remaining kinds use their
// own affine loop.
template <class T, class In, class Out>
void points(const Matrix_Data<T>& matrix, int count, const Basic_Point<In>* in, Basic_Point<Out>* out, float* w,
            float w_limit) {
  if constexpr (!std::same_as<T, In> || !std::same_as<T, Out>) {
    // Here w is compared in double but stored as float. With a limit of 0, w = 1e-50 is divided by
    // and yet stored as 0, a case that transform_and_clip looks for afterwards.
    general_points<double>(matrix.elements(), count, in, out, w, w_limit);
  } else if (std::same_as<T, float> && w != nullptr && matrix.kind() >= Bit::perspective) {
    // The condition above is an ordinary one, so its body is compiled for double as well; this
    // test keeps the float kernel out of that instantiation.
    if constexpr (std::same_as<T, float>) {
      kernels::project_points(rows_of(matrix.elements()), count, in, out, w, w_limit);
    }
  } else if (matrix.kind() >= Bit::perspective) {
    // Rounding w to float first makes the comparison use the very value that is stored.
    general_points<float>(matrix.elements(), count, in, out, w, w_limit);
  } else {
    affine_loops<T>[matrix.kind()](matrix.elements(), count, in, out);
    if (w != nullptr) {
      // An affine matrix leaves w at 1, so there is no division and the limit plays no part.
      std::fill_n(w, count, 1.0f);
    }
  }
}

// Uses the rows, as for planes, so normals need the adjoint. The translation has no influence, and
// the results are normalized whatever the length of the input.
template <class T, class In, class Out>
void vectors(const Matrix_Data<T>& matrix, int count, const Basic_Vector<In>* in, Basic_Vector<Out>* out) {
  if constexpr (std::same_as<T, float> && std::same_as<In, float> && std::same_as<Out, float>) {
    return kernels::unit_vectors(rows_of(matrix.elements()), count, in, out);
  }
  const Elements<T> m = matrix.elements();
  for (int i = 0; i < count; ++i) {
    const Basic_Vector moved(dot3(m[0], in[i]), dot3(m[1], in[i]), dot3(m[2], in[i]));
    out[i] = Basic_Vector<Out>(normalized(moved));
  }
}

template <class T, class In, class Out>
void planes(const Matrix_Data<T>& matrix, int count, const Basic_Plane<In>* in, Basic_Plane<Out>* out) {
  const Elements<T> m = matrix.elements();
  for (int i = 0; i < count; ++i) {
    const Basic_Plane moved(dot4(m[0], in[i]), dot4(m[1], in[i]), dot4(m[2], in[i]), dot4(m[3], in[i]));
    const auto length = moved.normal().length();
    // Dividing d along with the normal keeps the plane where it is: (0, 0, 2, 6) becomes (0, 0, 1,
    // 3). A normal of length 0 cannot be normalized and yields a default plane.
    out[i] = length != 0 ? Basic_Plane<Out>(moved * (1 / length)) : Basic_Plane<Out>{};
  }
}

// Needs just the third row of the adjoint. The values are not normalized, so they have the sign of
// the third coefficient that planes computes, but not its size.
template <class T, class In>
void facing_values(const Matrix_Data<T>& matrix, int count, const Basic_Plane<In>* in, float* out) {
  const auto row = matrix.elements()[2];
  for (int i = 0; i < count; ++i) {
    out[i] = static_cast<float>(dot4(row, in[i]));
  }
}

/// The third coefficient of the plane through `p` with normal `n`, moved by a matrix whose third row is `row`.
template <class T, class N, class P>
float facing_value(const std::array<T, 4>& row, const Basic_Vector<N>& n, const Basic_Point<P>& p) {
  // The plane's d is minus the dot product of normal and point. For the normal (0, 0, 1), the
  // point (0, 0, 5) and the row (0, 0, 1, 0.1), the result is 1 - 5 * 0.1 = 0.5.
  return static_cast<float>(dot3(row, n) - (n.x * p.x + n.y * p.y + n.z * p.z) * row[3]);
}

template <class T, class N, class P>
void facing_values(const Matrix_Data<T>& matrix, int count, const Basic_Vector<N>* normals,
                   const Basic_Point<P>* positions, float* out) {
  const auto row = matrix.elements()[2];
  for (int i = 0; i < count; ++i) {
    out[i] = facing_value(row, normals[i], positions[i]);
  }
}

}  // namespace matrix_transforms

// Runs as an array of one, so a single point gets the same result as it would in a batch.
template <class T>
void Matrix_Data<T>::transform(const KT_Point& in, KT_Point& out, float* w, float w_limit) const {
  transform(1, &in, &out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(const KT_Point_D& in, KT_Point_D& out, float* w, float w_limit) const {
  // Takes the full product whatever the kind, and compares w in double. The array overload rounds
  // w to float first when the matrix is double and has perspective.
  matrix_transforms::general_points<double>(elements_, 1, &in, &out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(const KT_Point_D& in, KT_Point& out, float* w, float w_limit) const {
  transform(1, &in, &out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Point* in, KT_Point* out, float* w, float w_limit) const {
  matrix_transforms::points(*this, count, in, out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Point_D* in, KT_Point_D* out, float* w, float w_limit) const {
  matrix_transforms::points(*this, count, in, out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Point_D* in, KT_Point* out, float* w, float w_limit) const {
  matrix_transforms::points(*this, count, in, out, w, w_limit);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector* in, KT_Vector* out) const {
  matrix_transforms::vectors(*this, count, in, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector_D* in, KT_Vector_D* out) const {
  matrix_transforms::vectors(*this, count, in, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector_D* in, KT_Vector* out) const {
  matrix_transforms::vectors(*this, count, in, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Plane* in, KT_Plane* out) const {
  matrix_transforms::planes(*this, count, in, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Plane_D* in, KT_Plane_D* out) const {
  matrix_transforms::planes(*this, count, in, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Plane_D* in, KT_Plane* out) const {
  matrix_transforms::planes(*this, count, in, out);
}

// The float output selects facing values in place of moved planes.
template <class T>
void Matrix_Data<T>::transform(int count, const KT_Plane* planes, float* out) const {
  matrix_transforms::facing_values(*this, count, planes, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Plane_D* planes, float* out) const {
  matrix_transforms::facing_values(*this, count, planes, out);
}

// This overload and the three after it differ only in the precision of normals and points; a
// double in either, or in the matrix, moves the affected products to double before the result is
// rounded to float.
template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector* normals, const KT_Point* points, float* out) const {
  matrix_transforms::facing_values(*this, count, normals, points, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector* normals, const KT_Point_D* points, float* out) const {
  matrix_transforms::facing_values(*this, count, normals, points, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector_D* normals, const KT_Point* points, float* out) const {
  matrix_transforms::facing_values(*this, count, normals, points, out);
}

template <class T>
void Matrix_Data<T>::transform(int count, const KT_Vector_D* normals, const KT_Point_D* points, float* out) const {
  matrix_transforms::facing_values(*this, count, normals, points, out);
}

}  // namespace korvo
