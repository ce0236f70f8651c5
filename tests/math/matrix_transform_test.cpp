/*
 * Checks what transform() does to points, planes, normals and facing values, for matrices that
 * hold floats and matrices that hold doubles. matrix_of_kind builds a matrix from a set of kind
 * bits, and check_points compares its results with the written-out product of a row vector and the
 * matrix. Planes and normals go through the adjoint of the matrix that moves the points, so
 * check_plane_and_normal moves both and tests that the points still lie on the plane.
 */
#include "math_support.h"

namespace korvo::test {
namespace {

/// A matrix of the given kind, as far as edits can reach it, with no allowed element left at its identity value.
template <class T>
Typed_Matrix<T> matrix_of_kind(KT_Matrix_Kind kind) {
  // Without the z bit the first three edits leave z alone: a scale of 1, a turn about (0, 0, 3)
  // and a shift of 0.
  const bool with_z = (kind & KT_Matrix_Bit::z) != 0;
  Typed_Matrix<T> matrix;
  if ((kind & KT_Matrix_Bit::scale) != 0) matrix.scale(2, -3, with_z ? 4 : 1);
  if ((kind & KT_Matrix_Bit::mixing) != 0) matrix.rotate({with_z ? 1.0 : 0, with_z ? 2.0 : 0, 3}, 1);
  if ((kind & KT_Matrix_Bit::translation) != 0) matrix.translate(0.5, 0.25, with_z ? 0.75 : 0);
  if ((kind & KT_Matrix_Bit::perspective) != 0) matrix.project(2, 2, 1, true);
  return matrix;
}

template <class In, class Out>
void check_points(const KT_Matrix& matrix) {
  constexpr float w_limit = 0.5f;
  // Under the perspective-only matrix w is 1 + z, so these points have w 4, -1 and 1.125: two
  // above w_limit, which are divided, and one below it, which is not.
  const Basic_Point<In> in[] = {{1, 2, 3}, {-1, 0.5, -2}, {0.25, -1, 0.125}};
  Basic_Point<Out> out[3], without_w[3];
  float w[3];
  // out and w are still unset after a count of -1, so the values compared below come from the next
  // call.
  matrix.transform(-1, in, out, w, w_limit);
  matrix.transform(3, in, out, w, w_limit);
  matrix.transform(3, in, without_w, nullptr, w_limit);

  for (unsigned i = 0; i < 3; ++i) {
    const auto column = [&](unsigned j) {
      // The point is a row vector with an implied fourth coordinate of 1, which is why row 3 is
      // added unscaled.
      return in[i].x * matrix.element(0, j) + in[i].y * matrix.element(1, j) + in[i].z * matrix.element(2, j) +
             matrix.element(3, j);
    };
    const double divisor = column(3) > w_limit ? column(3) : 1;
    const Basic_Point<Out> expected(KT_Point_D(column(0) / divisor, column(1) / divisor, column(2) / divisor));
    Basic_Point<Out> alone;
    float w_alone;
    matrix.transform(in[i], alone, &w_alone, w_limit);

    EXPECT_TRUE(is_near(out[i], expected));
    EXPECT_TRUE(is_near(alone, expected));
    // Exact equality, because passing no w array must not change a point. The reported w is
    // column(3) itself, even where it was too small to divide by.
    EXPECT_EQ(without_w[i], out[i]);
    EXPECT_NEAR(w[i], column(3), 1e-5);
    EXPECT_EQ(w_alone, w[i]);
  }
}

template <class T>
class MatrixTransform : public testing::Test {};
// The trailing comma passes an empty variadic argument, which leaves the default names for the
// types.
TYPED_TEST_SUITE(MatrixTransform, Precisions, );

TYPED_TEST(MatrixTransform, PointsFollowTheFullProductForEveryKind) {
  for (KT_Matrix_Kind kind = 0; kind <= KT_Matrix_Bit::general; ++kind) {
    SCOPED_TRACE(kind);
    const KT_Matrix matrix = matrix_of_kind<TypeParam>(kind);
    // No edit sets the z bit alone.
    ASSERT_EQ(matrix.kind(), kind % 16 == 8 ? kind - 8 : kind);
    check_points<float, float>(matrix);
    check_points<double, double>(matrix);
    check_points<double, float>(matrix);
  }
}

TYPED_TEST(MatrixTransform, DividesOnlyAboveTheLimit) {
  const Typed_Matrix<TypeParam> matrix = matrix_of_kind<TypeParam>(KT_Matrix_Bit::perspective);
  KT_Point out;
  // Here w is 1 - 0.75 = 0.25 exactly. With a limit of 0.25 it is not above the limit and x stays
  // 1; with 0.2499 x becomes 1 / 0.25 = 4.
  matrix.transform(KT_Point(1, 0, -0.75f), out, nullptr, 0.25f);
  EXPECT_EQ(out.x, 1);
  matrix.transform(KT_Point(1, 0, -0.75f), out, nullptr, 0.2499f);
  EXPECT_EQ(out.x, 4);
}

TEST(MatrixTransforms, OnlyDoubleArraysUnderDoubleDataRoundTheirDivisor) {
  const KT_Point_D in(1, 0, 0.1);
  // Calls the array form even for one point, since that is where the divisor is rounded: w is 1.1,
  // and 1 / 1.1f is about 0.90909089 against 0.90909091 for 1 / 1.1.
  const auto x_from = [&](const KT_Matrix& matrix) {
    KT_Point_D out;
    matrix.transform(1, &in, &out);
    return out.x;
  };
  const KT_Matrix wide = matrix_of_kind<double>(KT_Matrix_Bit::perspective);
  EXPECT_EQ(x_from(wide), 1.0 / 1.1f);
  EXPECT_EQ(moved_by(wide, in).x, 1 / 1.1);
  EXPECT_EQ(x_from(matrix_of_kind<float>(KT_Matrix_Bit::perspective)), 1 / 1.1);
}

template <class In, class Out>
void check_plane_and_normal(const KT_Matrix& matrix, Dice& dice) {
  using Point = Basic_Point<In>;
  // The fixed x and y keep the corners from ever being in line: z of the cross product is (-1)(-1)
  // - (1)(-2) = 3 whatever the dice give.
  const Point corners[] = {{1, 0, dice.between(-1, 1)}, {0, 1, dice.between(-1, 1)}, {-1, -1, 0.5}};
  const Basic_Vector<In> normal = cross(corners[1] - corners[0], corners[2] - corners[0]);
  const Basic_Plane<In> plane(normal.x, normal.y, normal.z, -dot(normal, as_vector(corners[0])));
  const KT_Matrix adjoint = matrix.adjoint();

  Basic_Plane<Out> moved;
  adjoint.transform(plane, moved);
  EXPECT_NEAR(moved.normal().length(), 1, 1e-6);
  for (const Point& corner : corners) {
    const Basic_Point<Out> p(moved_by(matrix, corner));
    EXPECT_NEAR(dot(moved.normal(), as_vector(p)) + moved.d, 0, 1e-5);
  }
  // With perspective the moved plane's normal also depends on d, which a normal by itself does not
  // carry, so the two agree only for the kinds below it.
  if (matrix.kind() < KT_Matrix_Bit::perspective) {
    Basic_Vector<Out> moved_normal;
    adjoint.transform(normal, moved_normal);
    EXPECT_TRUE(is_near(moved_normal, moved.normal()));
  }
}

TYPED_TEST(MatrixTransform, TheAdjointMovesPlanesAndNormalsWithTheirPoints) {
  Dice dice;
  for (int i = 0; i < 20; ++i) {
    const KT_Matrix matrix = tangled_matrix<TypeParam>(dice, i % 2 == 0);
    check_plane_and_normal<float, float>(matrix, dice);
    check_plane_and_normal<double, double>(matrix, dice);
    check_plane_and_normal<double, float>(matrix, dice);
  }
}

TYPED_TEST(MatrixTransform, WhatHasNoDirectionComesOutZero) {
  const Matrix_Data<TypeParam> identity;
  KT_Plane plane;
  KT_Vector vector;
  // With no normal to scale to length 1, the whole plane becomes zero, its d of 5 included.
  identity.transform(KT_Plane(0, 0, 0, 5), plane);
  identity.transform(KT_Vector(0, 0, 0), vector);
  EXPECT_EQ(plane, KT_Plane(0, 0, 0, 0));
  EXPECT_EQ(vector, KT_Vector(0, 0, 0));
}

TYPED_TEST(MatrixTransform, FacingValueIsTheThirdCoefficientOfThePlane) {
  // The facing value is row 2 times the plane's coefficients; the nines would show up if another
  // row were read.
  const float rows[4][4] = {{9, 9, 9, 9}, {9, 9, 9, 9}, {2, 3, 5, 7}, {9, 9, 9, 9}};
  KT_Matrix matrix;
  matrix.set_as_4x4(rows);
  if (std::same_as<TypeParam, double>) matrix.convert_to_double();

  const auto facing = [&](const auto&... plane) {
    float value;
    matrix.transform(plane..., value);
    return value;
  };
  // This is -35. The normal and point forms below describe the same plane, as d is -(1 * 3 + 2 *
  // -1 + 4 * 2) = -9.
  constexpr float expected = 2 * 1 + 3 * 2 + 5 * 4 - 7 * 9;
  EXPECT_EQ(facing(KT_Plane(1, 2, 4, -9)), expected);
  EXPECT_EQ(facing(KT_Plane_D(1, 2, 4, -9)), expected);
  EXPECT_EQ(facing(KT_Vector(1, 2, 4), KT_Point(3, -1, 2)), expected);
  EXPECT_EQ(facing(KT_Vector_D(1, 2, 4), KT_Point(3, -1, 2)), expected);
  // Far from the origin, where floats would lose the point.
  EXPECT_EQ(facing(KT_Vector(1, 2, 4), KT_Point_D(3 + 2e9, -1 - 1e9, 2)), expected);
  // The offset (2e9, -1e9, 0) runs along the plane, 1 * 2e9 - 2 * 1e9 = 0, so d is still -9.
  EXPECT_EQ(facing(KT_Vector_D(1, 2, 4), KT_Point_D(3 + 2e9, -1 - 1e9, 2)), expected);
}

}  // namespace
}  // namespace korvo::test
