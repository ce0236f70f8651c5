/// @file
/// Planes.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

#include <korvo/math/vector.h>

namespace korvo {

/// The plane a x + b y + c z + d = 0. Like a built-in number it is uninitialised by default and zero after `{}`.
template <std::floating_point T>
struct Basic_Plane {
  using Scalar = T;

  T a, b, c, d;

  Basic_Plane() = default;
  constexpr Basic_Plane(T a_value, T b_value, T c_value, T d_value) : a(a_value), b(b_value), c(c_value), d(d_value) {}

  /// Widens or narrows a plane of the other precision.
  template <class U>
  constexpr explicit Basic_Plane(const Basic_Plane<U>& other)
      : a(static_cast<T>(other.a)),
        b(static_cast<T>(other.b)),
        c(static_cast<T>(other.c)),
        d(static_cast<T>(other.d)) {}

  constexpr Basic_Vector<T> normal() const { return {a, b, c}; }

  /// Scales all four coefficients so that the normal has unit length. A plane without a normal has no such form.
  /// Only the double plane guards against coefficients whose squares overflow.
  void normalize() {
    if constexpr (std::same_as<T, double>) {
      const T largest = std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
      if (largest > prescale_limit) {
        *this = *this * (1 / largest);
      }
    }
    if (const T size = normal().length(); size != 0) {
      *this = *this * (1 / size);
    }
  }

  friend constexpr Basic_Plane operator*(const Basic_Plane& plane, T factor) {
    return {plane.a * factor, plane.b * factor, plane.c * factor, plane.d * factor};
  }
  friend constexpr bool operator==(const Basic_Plane&, const Basic_Plane&) = default;
};

}  // namespace korvo

using KT_Plane = korvo::Basic_Plane<float>;
using KT_Plane_D = korvo::Basic_Plane<double>;
