// The facing value of one element: which way the plane through a point with a given normal faces once moved.
#pragma once

#include <array>

#include <korvo/math/point.h>
#include <korvo/math/vector.h>

namespace korvo {

/// The third coefficient of the plane through `p` with normal `n`, moved by the adjoint whose third row is `row`.
/// Float where all three are float; the products with a double point are taken in double.
template <class T, class N, class P>
float facing_value(const std::array<T, 4>& row, const Basic_Vector<N>& n, const Basic_Point<P>& p) {
  return static_cast<float>(row[0] * n.x + row[1] * n.y + row[2] * n.z - (n.x * p.x + n.y * p.y + n.z * p.z) * row[3]);
}

}  // namespace korvo
