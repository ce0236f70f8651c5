/// @file
/// Positions in float, double and integer device coordinates.
#pragma once

#include <concepts>

#include <korvo/math/convert.h>
#include <korvo/math/vector.h>

namespace korvo {

/// A position in any coordinate space. Like a built-in number it is uninitialised by default and zero after `{}`.
template <class T>
struct Basic_Point {
  using Scalar = T;

  T x, y, z;

  Basic_Point() = default;
  constexpr Basic_Point(T x_value, T y_value, T z_value) : x(x_value), y(y_value), z(z_value) {}

  /// Converts any point to float or double. The way to integers is `rounded`.
  template <class U>
  requires std::floating_point<T>
  constexpr explicit Basic_Point(const Basic_Point<U>& other)
      : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z)) {}

  friend constexpr bool operator==(const Basic_Point&, const Basic_Point&) = default;
};

template <std::floating_point T>
constexpr Basic_Vector<T> operator-(const Basic_Point<T>& to, const Basic_Point<T>& from) {
  return {to.x - from.x, to.y - from.y, to.z - from.z};
}

template <std::floating_point T>
constexpr Basic_Point<T> operator+(const Basic_Point<T>& point, const Basic_Vector<T>& offset) {
  return {point.x + offset.x, point.y + offset.y, point.z + offset.z};
}

template <std::floating_point T>
constexpr Basic_Point<T> operator-(const Basic_Point<T>& point, const Basic_Vector<T>& offset) {
  return {point.x - offset.x, point.y - offset.y, point.z - offset.z};
}

/// The vector from the origin to `point`.
template <std::floating_point T>
constexpr Basic_Vector<T> as_vector(const Basic_Point<T>& point) {
  return {point.x, point.y, point.z};
}

/// The integer device point nearest to `point`: `round_to_int` of x, y and z.
template <std::floating_point T>
constexpr Basic_Point<int> rounded(const Basic_Point<T>& point) {
  return {round_to_int(point.x), round_to_int(point.y), round_to_int(point.z)};
}

}  // namespace korvo

using KT_Point = korvo::Basic_Point<float>;
using KT_Point_D = korvo::Basic_Point<double>;

/// Integer device coordinates: x and y name a pixel, z is its depth value.
using KT_DCI_Point = korvo::Basic_Point<int>;
