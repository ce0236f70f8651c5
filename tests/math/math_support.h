#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include <korvo/math/matrix.h>

namespace korvo::test {

using Precisions = testing::Types<float, double>;

inline constexpr double pi = std::numbers::pi;

/// Room for the rounding errors of a few dozen operations on numbers near 1.
template <class T>
inline constexpr double tolerance = 200 * std::numeric_limits<T>::epsilon();

/// Seeded numbers that are the same with every standard library.
class Dice {
public:
  unsigned below(unsigned limit) { return static_cast<unsigned>(engine_() % limit); }

  /// A multiple of 1/1024, exact in both precisions.
  float between(float low, float high) {
    return low + static_cast<float>(below(static_cast<unsigned>((high - low) * 1024) + 1)) / 1024;
  }

  template <class Triple>
  Triple triple(float reach) {
    return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
  }

private:
  std::mt19937 engine_{1};
};

/// Compares two points or two vectors.
template <class Triple>
testing::AssertionResult is_near(const Triple& actual, const Triple& expected, double limit = 1e-5) {
  if ((actual - expected).length() <= limit) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

template <class Matrix, class T>
Basic_Point<T> moved_by(const Matrix& matrix, const Basic_Point<T>& point) {
  Basic_Point<T> result;
  matrix.transform(point, result, nullptr, 0);
  return result;
}

/// An invertible matrix in which every element counts.
template <class T>
Typed_Matrix<T> tangled_matrix(Dice& dice, bool perspective) {
  Typed_Matrix<T> matrix;
  matrix.scale(dice.between(1, 2), dice.between(1, 2), dice.between(1, 2));
  matrix.rotate(dice.triple<KT_Vector>(1), dice.between(-3, 3));
  matrix.translate(dice.between(-1, 1), dice.between(-1, 1), dice.between(-1, 1));
  matrix.project(2, 3, perspective ? 8 : 1, perspective);
  return matrix;
}

}  // namespace korvo::test
