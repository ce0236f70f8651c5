/// @file
/// Directions and normals.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

namespace korvo {

/// Coordinates beyond this magnitude are scaled down before they are squared for normalising.
inline constexpr float prescale_limit = 1e10f;

/// A direction of any length. Like a built-in number it is uninitialised by default and zero after `{}`.
template <std::floating_point T>
struct Basic_Vector {
  using Scalar = T;

  T x, y, z;

  Basic_Vector() = default;
  constexpr Basic_Vector(T x_value, T y_value, T z_value) : x(x_value), y(y_value), z(z_value) {}

  /// Widens or narrows a vector of the other precision.
  template <class U>
  constexpr explicit Basic_Vector(const Basic_Vector<U>& other)
      : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z)) {}

  T length() const { return std::sqrt(x * x + y * y + z * z); }

  /// Scales the vector to unit length. One that is zero, or so short that its squares underflow, stays as it is.
  void normalize() {
    if (std::abs(x) > prescale_limit || std::abs(y) > prescale_limit || std::abs(z) > prescale_limit) [[unlikely]] {
      *this *= 1 / std::max({std::abs(x), std::abs(y), std::abs(z)});
    }
    if (const T size = length(); size != 0) {
      *this *= 1 / size;
    }
  }

  constexpr Basic_Vector& operator+=(const Basic_Vector& other) { return *this = *this + other; }
  constexpr Basic_Vector& operator-=(const Basic_Vector& other) { return *this = *this - other; }
  constexpr Basic_Vector& operator*=(T factor) { return *this = *this * factor; }

  friend constexpr Basic_Vector operator+(const Basic_Vector& a, const Basic_Vector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Basic_Vector operator-(const Basic_Vector& a, const Basic_Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Basic_Vector operator-(const Basic_Vector& v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Basic_Vector operator*(const Basic_Vector& v, T factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
  }
  friend constexpr Basic_Vector operator*(T factor, const Basic_Vector& v) { return v * factor; }
  friend constexpr bool operator==(const Basic_Vector&, const Basic_Vector&) = default;
};

template <class T>
constexpr T dot(const Basic_Vector<T>& a, const Basic_Vector<T>& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The right-handed cross product.
template <class T>
constexpr Basic_Vector<T> cross(const Basic_Vector<T>& a, const Basic_Vector<T>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// A copy of `vector` after `normalize`.
template <class T>
Basic_Vector<T> normalized(Basic_Vector<T> vector) {
  vector.normalize();
  return vector;
}

}  // namespace korvo

using KT_Vector = korvo::Basic_Vector<float>;
using KT_Vector_D = korvo::Basic_Vector<double>;
