/*
 * Checks products, adjoints and the sharing of data between matrix handles. Products are judged by
 * moving a point through both operands in turn, or by comparing data pointers where an operand
 * should be shared instead of copied. An empty handle stands for the identity, and several tests
 * depend on when it stays empty and when it gets filled. The last test makes allocation fail, to
 * show what a handle holds afterwards.
 */
#include "math_support.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// Allocating first fixes the precision. A factor of 1 gives an identity that has data, unlike an
// empty handle.
KT_Matrix scaling(KT_Precision precision, double factor) {
  KT_Matrix matrix;
  matrix.allocate(precision, true);
  matrix.scale(factor);
  return matrix;
}

template <class T>
class Matrix : public testing::Test {};
TYPED_TEST_SUITE(Matrix, Precisions, );

TYPED_TEST(Matrix, TimesItsAdjointIsAMultipleOfTheIdentity) {
  Dice dice;
  for (int i = 0; i < 200; ++i) {
    const bool perspective = i % 2 == 0;
    const Typed_Matrix<TypeParam> matrix = tangled_matrix<TypeParam>(dice, perspective);
    Matrix_Data<TypeParam> product(false);
    matrix->adjoin(product);
    ASSERT_EQ(product.kind(), 31u);
    // The adjoint is scaled to a corner of 1. For an affine matrix that makes it the inverse; with
    // perspective the product is some other multiple of the identity, read from its corner below.
    ASSERT_NEAR(product.elements()[3][3], 1, tolerance<TypeParam>);

    product.compose(*matrix.data());
    const double multiple = perspective ? product.elements()[3][3] : 1;
    for (unsigned j = 0; j < 16; ++j) {
      ASSERT_NEAR(product.elements()[j / 4][j % 4] / multiple, j / 4 == j % 4, tolerance<TypeParam>) << i;
    }
  }
}

TYPED_TEST(Matrix, ProductAppliesTheLeftOperandFirstWhereverItIsStored) {
  using Point = Basic_Point<TypeParam>;
  // Takes functions instead of matrices, so that each call starts from a fresh, equal operand. The
  // destination is in turn separate, the left operand, the right one and both, and must never be
  // written before its old elements have been used.
  const auto check = []<class Handle>(Handle (*first)(), Handle (*second)()) {
    const Point p(0.5, -0.25, 0.125);
    const Point expected = moved_by(second(), moved_by(first(), p));
    Handle apart, left = first(), right = second(), both = first();
    first().multiply(second(), apart);
    left.multiply(second(), left);
    first().multiply(right, right);
    both.multiply(both, both);
    for (const Handle& product : {apart, left, right}) {
      EXPECT_TRUE(is_near(moved_by(product, p), expected, tolerance<TypeParam>));
    }
    EXPECT_TRUE(is_near(moved_by(both, p), moved_by(first(), moved_by(first(), p)), tolerance<TypeParam>));
  };
  // The dice restart from the same seed on each call, so repeated calls return equal matrices.
  // Being static, it can be used in the lambdas below without a capture.
  static constexpr auto make = [](bool perspective) {
    Dice dice;
    return tangled_matrix<TypeParam>(dice, perspective);
  };
  // The plus turns each lambda into a function pointer, without which the handle type could not be
  // deduced.
  check(
      +[] { return make(false); }, +[] { return make(true); });
  check(
      +[] { return KT_Matrix(make(false)); }, +[] { return KT_Matrix(make(true)); });
}

TEST(MatrixProduct, SharesTheOperandThatIsNotTheIdentity) {
  const KT_Matrix empty, identity = scaling(KT_Precision::Double, 1), twice = scaling(KT_Precision::Single, 2);
  // The identity may be empty or allocated, and in another precision: the product is still the
  // very data of the other operand.
  EXPECT_EQ((empty * twice).data(), twice.data());
  EXPECT_EQ((twice * identity).data(), twice.data());
  // Two identities give an empty product, and multiplying does not fill an empty operand.
  EXPECT_FALSE(identity * empty);
  EXPECT_FALSE(empty);

  // Handles of fixed precision act differently: both operands get filled, and the result shares
  // the left one's data.
  KT_Matrix_Single left, right, result;
  left.multiply(right, result);
  EXPECT_TRUE(left && right);
  EXPECT_EQ(result.data(), left.data());
}

TEST(MatrixProduct, IsDoubleExactlyWhenAnOperandIs) {
  const KT_Matrix single = scaling(KT_Precision::Single, 2), wide = scaling(KT_Precision::Double, 0.1);
  KT_Matrix result = single;
  result.multiply(wide, result);
  // 0.2 comes out exactly only if 0.1 was never narrowed to float. The result began as a single
  // operand and had to change precision, without affecting the matrix it shared data with.
  EXPECT_EQ(result.element(0, 0), 0.2);
  EXPECT_EQ(single.precision(), KT_Precision::Single);

  single.multiply(single, result);
  EXPECT_EQ(result.precision(), KT_Precision::Single);
  EXPECT_EQ(result.element(0, 0), 4);
}

TEST(MatrixProduct, IsRescaledToAUnitCornerAndLosesItsAdjoint) {
  for (const float corner : {2.0f, -2.0f, 0.0f}) {
    const float rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, corner}};
    KT_Matrix matrix;
    matrix.set_as_4x4(rows);
    // Caches an adjoint, so that the product has one to lose.
    matrix.adjoint();
    matrix.multiply(scaling(KT_Precision::Single, 6), matrix);
    // The product has the diagonal 6, 6, 6, corner and is divided by the corner's magnitude, so -2
    // becomes -1 and 6 becomes 3. A corner of 0 cannot be divided by and leaves the product as it
    // is.
    EXPECT_EQ(matrix.element(3, 3), corner / 2);
    EXPECT_EQ(matrix.element(0, 0), corner == 0 ? 6 : 3);
    EXPECT_FALSE(matrix.single()->cached_adjoint());
  }
}

// Each product rounds, and over 10000 steps the errors would add up if the length of the rows were
// not kept in check.
TEST(MatrixProduct, OfManyRotationsKeepsItsScale) {
  KT_Matrix step, product = scaling(KT_Precision::Single, 3);
  step.rotate({1, 2, 3}, 0.01);
  for (int i = 0; i < 10000; ++i) {
    product.multiply(step, product);
  }
  EXPECT_NEAR(as_vector(moved_by(product, KT_Point(1, 0, 0))).length(), 3, 1e-6);
}

TEST(MatrixHandle, CopiesShareTheAdjointUntilOneChanges) {
  const KT_Matrix matrix = scaling(KT_Precision::Double, 2);
  KT_Matrix copy = matrix;
  const std::uint32_t id = matrix.change_id();
  const KT_Matrix adjoint = copy.adjoint();
  EXPECT_EQ(adjoint.element(1, 1), 0.5);
  // The adjoint was computed through the copy, yet the original returns the same data. Computing
  // it does not count as a change, so the id stays.
  EXPECT_EQ(matrix.adjoint().data(), adjoint.data());
  EXPECT_EQ(copy.change_id(), id);

  // The copy gets its own data with a scale of 4, hence 0.25, while the original keeps its
  // elements and its adjoint.
  copy.scale(2);
  EXPECT_EQ(copy.adjoint().element(1, 1), 0.25);
  EXPECT_EQ(matrix.adjoint().data(), adjoint.data());
  EXPECT_EQ(matrix.element(1, 1), 2);
  EXPECT_EQ(KT_Matrix().adjoint().kind(), 0u);
}

TEST(MatrixHandle, ConvertsBetweenPrecisions) {
  KT_Matrix matrix = scaling(KT_Precision::Single, 2);
  EXPECT_EQ(matrix.single().data(), matrix.data());
  matrix.convert_to_double();
  EXPECT_EQ(matrix.precision(), KT_Precision::Double);

  const KT_Matrix_Single narrowed = matrix.single();
  EXPECT_EQ(narrowed.element(2, 2), 2);
  // The kind and the scale factor survive the narrowing and need not be worked out again from the
  // elements.
  EXPECT_EQ(narrowed.kind(), 9u);
  EXPECT_EQ(narrowed->scale_factor(), 2);

  matrix.translate(0, -2e30, 0);
  // A float could hold 2e30, but the conversion stops short of that and returns an empty handle.
  EXPECT_FALSE(matrix.single());
  EXPECT_EQ(matrix.convert_to_adjoint().element(3, 1), -2e30f);
}

TEST(MatrixHandle, OutOfMemoryEmptiesOnAllocateAndThrowsOnEdit) {
  // The two share data, so editing one has to allocate. That is what makes the edit below fail.
  KT_Matrix matrix = scaling(KT_Precision::Single, 2), copy = matrix;
  Counting_Heap heap;
  heap.fail_after(0);
  EXPECT_THROW(copy.scale(2), std::bad_alloc);
  // The failed edit leaves the copy with its old value, whereas a failed allocate drops what the
  // handle held.
  EXPECT_EQ(copy.element(0, 0), 2);
  matrix.allocate(KT_Precision::Double, true);
  EXPECT_FALSE(matrix);
}

}  // namespace
}  // namespace korvo::test
