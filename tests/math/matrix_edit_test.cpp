/*
 * Checks every matrix edit against plain arithmetic in long double. Random edits go to a matrix
 * and, as elementary matrices, into an exact product; after each step the elements, the kind bits,
 * the scale factor and the cached adjoint must agree with it. Fixed cases then pin the smallest
 * kind that each edit may claim, which a random check of upper bounds cannot do. The rest covers
 * edits without effect, perspective and extreme scales.
 */
#include <algorithm>
#include <span>

#include "math_support.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using Exact = std::array<std::array<long double, 4>, 4>;

constexpr Exact exact_identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// A triple loop in one counter: i / 16 is the row, i / 4 % 4 the inner index and i % 4 the column.
// For i = 27 it adds a[1][2] * b[2][3] to product[1][3].
Exact times(const Exact& a, const Exact& b) {
  Exact product{};
  for (unsigned i = 0; i < 64; ++i) {
    product[i / 16][i % 4] += a[i / 16][i / 4 % 4] * b[i / 4 % 4][i % 4];
  }
  return product;
}

/// Row i is unit vector i after Rodrigues' formula.
Exact exact_rotation(const KT_Vector& axis, long double angle) {
  using Vector = Basic_Vector<long double>;
  const Vector a = normalized(Vector(axis));
  Exact e = exact_identity;
  // Each row still holds its unit vector when it is read, and is overwritten only afterwards.
  for (auto& row : std::span(e).first(3)) {
    const Vector v(row[0], row[1], row[2]);
    const Vector r = v * std::cos(angle) + cross(a, v) * std::sin(angle) + a * dot(a, v) * (1 - std::cos(angle));
    row = {r.x, r.y, r.z, 0};
  }
  return e;
}

/// Makes one random edit, often of a special case, and returns its elementary matrix.
template <class T>
Exact edit_at_random(Typed_Matrix<T>& matrix, Dice& dice) {
  // Zero comes up at least a third of the time, to reach the shortcuts for edits that do nothing
  // or touch only one axis.
  const auto offset = [&] { return dice.below(3) == 0 ? 0 : dice.between(-1, 1); };
  // Never zero, so the rotation axis below has a length and the divisions by p, q and r are
  // defined.
  const auto factor = [&] { return std::array{1.0f, -1.0f, 2.0f, dice.between(0.5f, 2)}[dice.below(4)]; };
  const float a = offset(), b = offset(), c = offset();
  const float p = factor(), q = factor(), r = factor();
  const long double tan_a = std::tan(static_cast<long double>(a));
  const long double tan_b = std::tan(static_cast<long double>(b));

  Exact e = exact_identity;
  switch (dice.below(11)) {
    case 0: matrix.rotate(KT_Vector(b, c, r), 3 * a); return exact_rotation({b, c, r}, 3 * a);
    // The flag must not affect the result beyond rounding, so both of its values share one
    // expected matrix.
    case 1: matrix.rotate_x(a, b > 0); return exact_rotation({1, 0, 0}, a);
    case 2: matrix.rotate_y(a, b > 0); return exact_rotation({0, 1, 0}, a);
    case 3: matrix.rotate_z(a, b > 0); return exact_rotation({0, 0, 1}, a);
    case 4: matrix.scale(p, q, r); return {{{p, 0, 0, 0}, {0, q, 0, 0}, {0, 0, r, 0}, {0, 0, 0, 1}}};
    // Shears take angles, so the exact rows hold their tangents. Angles up to 1 stay well clear of
    // the pole at pi / 2.
    case 5:
      matrix.shear_x(a, b);
      e[0] = {1, tan_a, tan_b, 0};
      return e;
    case 6:
      matrix.shear_y(a, b);
      e[1] = {tan_a, 1, tan_b, 0};
      return e;
    case 7:
      matrix.shear_z(a, b);
      e[2] = {tan_a, tan_b, 1, 0};
      return e;
    case 8:
      matrix.translate(a, b, c);
      e[3] = {a, b, c, 1};
      return e;
    case 9:
      // The field is twice p by twice q because projection divides by half its size. Perspective
      // adds z / r to w.
      matrix.project(2 * p, 2 * q, r, a > 0);
      return {{{1.0L / p, 0, 0, 0}, {0, 1.0L / q, 0, 0}, {0, 0, 1.0L / r, a > 0 ? 1.0L / r : 0}, {0, 0, 0, 1}}};
    default:
      matrix.change_basis({p, a, 0}, {0, q, b}, {c, 0, r});
      return {{{p, a, 0, 0}, {0, q, b, 0}, {c, 0, r, 0}, {0, 0, 0, 1}}};
  }
}

// Reads the kind bits as promises about elements: 16 allows anything, 8 opens the third row and
// column, 4 the translation row, 2 the off-diagonal elements, and 1 or 2 the diagonal. Kind 4 thus
// allows element (3, 0) but not (3, 2), which takes 12.
bool may_differ_from_identity(KT_Matrix_Kind kind, unsigned row, unsigned column) {
  if ((kind & 16) != 0) {
    return true;
  }
  if (column == 3 || ((row == 2 || column == 2) && (kind & 8) == 0)) {
    return false;
  }
  return (kind & (row == 3 ? 4 : row == column ? 3 : 2)) != 0;
}

template <class T>
void check_against(const Matrix_Data<T>& data, const Exact& expected) {
  const auto& m = data.elements();
  long double largest = 1;
  for (unsigned i = 0; i < 16; ++i) {
    largest = std::max(largest, std::abs(expected[i / 4][i % 4]));
  }
  // Rounding errors grow with the elements, so the limit follows the largest one, but never drops
  // below that for 1.
  const double limit = tolerance<T> * static_cast<double>(largest);

  for (unsigned i = 0; i < 16; ++i) {
    const unsigned row = i / 4, column = i % 4;
    ASSERT_NEAR(m[row][column], static_cast<double>(expected[row][column]), limit) << row << column;
    if (!may_differ_from_identity(data.kind(), row, column)) {
      // The kind is a promise that other code may use to skip elements, so here the limit does not
      // grow with the matrix.
      ASSERT_NEAR(m[row][column], row == column, tolerance<T>) << row << column << " in kind " << data.kind();
    }
  }
  // A scale factor other than 0 promises that the first three rows have that length and are
  // perpendicular to each other; 0 promises nothing.
  if (const T scale = data.scale_factor(); scale != 0) {
    const auto row = [&](unsigned i) { return Basic_Vector<T>(m[i][0], m[i][1], m[i][2]); };
    for (unsigned i = 0; i < 3; ++i) {
      ASSERT_NEAR(row(i).length(), scale, limit);
      ASSERT_NEAR(dot(row(i), row((i + 1) % 3)), 0, limit * scale);
    }
  }
}

template <class T>
class MatrixEdit : public testing::Test {};
TYPED_TEST_SUITE(MatrixEdit, Precisions, );

TYPED_TEST(MatrixEdit, RandomSequencesEqualThePlainProductAndKeepTheirPromises) {
  Dice dice;
  for (int sequence = 0; sequence < 3000; ++sequence) {
    Typed_Matrix<TypeParam> matrix;
    Exact expected = exact_identity;
    for (int step = 0; step < 6; ++step) {
      // Caches an adjoint before each edit, so that there is one to go stale. It may survive only
      // an edit that left all elements as they were.
      matrix->validate_adjoint();
      const auto before = matrix->elements();
      // An edit applies after the earlier ones, so with row vectors its matrix goes on the right.
      expected = times(expected, edit_at_random(matrix, dice));
      // A fatal failure inside the helper only leaves the helper; without this wrapper the loop
      // would carry on.
      ASSERT_NO_FATAL_FAILURE(check_against(*matrix.data(), expected)) << sequence << "." << step;
      ASSERT_TRUE(matrix->elements() == before || !matrix->cached_adjoint()) << sequence << "." << step;
    }
  }
}

TYPED_TEST(MatrixEdit, ClaimsNoMoreKindThanItNeedsAndAllocatesNothing) {
  using Data = Matrix_Data<TypeParam>;
  using V = Basic_Vector<TypeParam>;
  // Static, so that a lambda without captures, which must convert to a function pointer, can use
  // it. The sevens in the last column have to be ignored, or the kind would include 16.
  static constexpr TypeParam doubled[4][4] = {{2, 0, 0, 7}, {0, 2, 0, 7}, {0, 0, 2, 7}, {1, 1, 0, 7}};
  // The scale factor needs perpendicular rows of equal length: (3, 4, 0), (-4, 3, 0), (0, 0, 5)
  // give 5, while (5, 0, 0), (3, 4, 0), (0, 0, 5) are as long but not perpendicular and give 0. A
  // mirrored axis does not matter.
  const struct {
    void (*edit)(Data&);
    KT_Matrix_Kind kind;
    TypeParam scale;
  } cases[] = {
      {[](Data& m) { m.rotate(V(0, 0, 5), 1); }, 2, 1},
      {[](Data& m) { m.rotate(V(1, 0, 0), 1); }, 10, 1},
      {[](Data& m) { m.rotate_z(1, true); }, 2, 1},
      {[](Data& m) { m.scale(2); }, 9, 2},
      {[](Data& m) { m.scale(2, 3, 1); }, 1, 0},
      {[](Data& m) { m.scale(-1, 1, 1); }, 1, 1},
      {[](Data& m) { m.shear_x(1, 0); }, 3, 0},
      {[](Data& m) { m.shear_x(0, 1); }, 11, 0},
      {[](Data& m) { m.translate(1, 2, 0); }, 4, 1},
      {[](Data& m) { m.translate(0, 0, 1); }, 12, 1},
      {[](Data& m) { m.project(2, 2, 1, false); }, 0, 1},
      {[](Data& m) { m.project(2, 2, 1, true); }, 16, 0},
      {[](Data& m) { m.project(2, 4, 1, false); }, 1, 0},
      {[](Data& m) { m.project(4, 4, -2, false); }, 9, 0.5},
      {[](Data& m) { m.change_basis(V(1, 0, 0), V(0, 1, 0), V(0.5, 0, 1)); }, 11, 0},
      {[](Data& m) { m.change_basis(V(3, 4, 0), V(-4, 3, 0), V(0, 0, 5)); }, 11, 5},
      {[](Data& m) { m.change_basis(V(5, 0, 0), V(3, 4, 0), V(0, 0, 5)); }, 11, 0},
      {[](Data& m) { m.set(doubled); }, 13, 2},
  };
  const Counting_Heap heap;
  for (const auto& test : cases) {
    Data matrix;
    test.edit(matrix);
    EXPECT_EQ(matrix.kind(), test.kind) << &test - cases;
    EXPECT_EQ(matrix.scale_factor(), test.scale) << &test - cases;
    // Once more on a matrix that is no longer the identity, for the allocation count alone.
    test.edit(matrix);
  }
  EXPECT_EQ(heap.allocations, 0);
}

TYPED_TEST(MatrixEdit, ThatChangesNothingKeepsEvenTheAdjoint) {
  Matrix_Data<TypeParam> matrix;
  matrix.validate_adjoint();
  matrix.translate(0, 0, 0);
  matrix.scale(1);
  matrix.rotate_z(0, true);
  // An axis without length has no direction, so the angle is ignored.
  matrix.rotate({0, 0, 0}, 2);
  EXPECT_EQ(matrix.kind(), 0u);
  EXPECT_TRUE(matrix.cached_adjoint());
}

TEST(MatrixEdits, SetIgnoresTheLastColumnAndSetAs4x4TakesIt) {
  const float rows[4][4] = {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 3, 1, 1}, {4, 5, 6, 1}};
  KT_Matrix matrix;
  // Gives the matrix something to lose, since setting must replace and not multiply.
  matrix.scale(9);
  matrix.set(rows);
  EXPECT_EQ(moved_by(matrix, KT_Point(1, 1, 1)), KT_Point(5, 11, 7));
  matrix.set_as_4x4(rows);
  EXPECT_EQ(matrix.kind(), 31u);
  // The last column now yields w = 0 + 0 + 1 + 1 = 2, which halves the point (5, 11, 7).
  EXPECT_EQ(moved_by(matrix, KT_Point(1, 1, 1)), KT_Point(2.5f, 5.5f, 3.5f));
}

TEST(MatrixEdits, TranslateReachesEveryRowOfAPerspectiveMatrix) {
  KT_Matrix matrix;
  matrix.rotate_y(pi / 2);
  matrix.project(2, 2, 1, true);
  matrix.translate(1, 0, 0);
  EXPECT_EQ(matrix.kind(), 30u);
  // The rotation takes (-1, 0, 0) to (0, 0, 1), where w is 2 and the depth 0.5. The shift is by 1
  // after the division, so each row must add its own w share to x.
  EXPECT_TRUE(is_near(moved_by(matrix, KT_Point(-1, 0, 0)), KT_Point(1, 0, 0.5f)));
}

TEST(MatrixEdits, RotationKeepsRowsWhoseSquaresLeaveTheFloatRange) {
  // In float, the square of 1e25 overflows, that of 1e-22 keeps only a few bits and that of 1e-25
  // is zero. Lengths computed from such squares must not spoil the rows.
  for (const double scale : {1e25, 1e-22, 1e-25}) {
    KT_Matrix matrix;
    matrix.scale(scale);
    matrix.rotate_z(pi / 2, true);
    EXPECT_NEAR(matrix.element(0, 1) / scale, 1, 1e-6);
  }
}

}  // namespace
}  // namespace korvo::test
