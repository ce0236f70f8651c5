/*
 * Checks the camera: how it projects, moves, refuses impossible views, and keeps its precision and
 * fields through copies. The typed tests run on a fresh camera in float and in double, and judge
 * the frame through the public getters or by sending points through the viewing and projection
 * matrices. The starting camera sits at (0, 0, -5) and looks at the origin, so the expected
 * numbers follow from a distance of 5. Long runs of moves check that the frame may trail the view
 * direction slightly, but by a bounded amount.
 */
#include <tuple>

#include <korvo/math/camera.h>

#include "math_support.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// Gathers the state as doubles, so that cameras of different precision can be compared with exact
// equality.
auto state_of(const KT_Camera& c) {
  return std::tuple(c.projection(), c.stretched(), c.wlimit(), c.position_d(), c.target_d(), c.right_d(), c.up_d(),
                    c.dir_d(), c.view_vector_d(), c.field_d(), c.obliquity_d(), c.ortho_range_d());
}

// Points are row vectors, so the left matrix applies first: viewing, then projection.
KT_Point_D projected(const KT_Camera& camera, const KT_Point_D& point) {
  return moved_by(camera.viewing_matrix() * camera.projection_matrix(), point);
}

template <class T>
class Camera : public testing::Test {
protected:
  Typed_Camera<T> camera_;
};
TYPED_TEST_SUITE(Camera, Precisions, );

TYPED_TEST(Camera, ProjectsByItsKindAndObliquity) {
  auto& camera = this->camera_;
  EXPECT_EQ(camera.viewing_matrix().kind(), 0u);
  EXPECT_EQ(camera.projection_matrix().precision(), precision_of<TypeParam>);
  // The field starts 2 wide and 2 high. The point lies 5 beyond the target, twice as far from the
  // camera, so w is 2 and x = 1 / 1 / 2 = 0.5.
  EXPECT_TRUE(is_near(projected(camera, {1, 2, 5}), {0.5, 1, 0.5}));

  camera.set_projection(KT_Camera_Projection::Orthographic);
  camera.set_field({4, 2});
  // Zooming by 2 halves the field to 2 x 1. Without perspective, x = 1 / 1 = 1 and y = 2 / 0.5 =
  // 4.
  camera.zoom(2);
  EXPECT_EQ(camera.field_aspect(), 0.5f);
  EXPECT_TRUE(is_near(projected(camera, {1, 2, 5}), {1, 4, 0.25}));

  // A 45 degree slant shifts a point by its depth beyond the target: x = 1 + 5 = 6, and y = (2 -
  // 5) / 0.5 = -6. Depth stays as it was.
  camera.set_obliquity({TypeParam(pi / 4), TypeParam(-pi / 4)});
  EXPECT_TRUE(is_near(projected(camera, {1, 2, 5}), {6, -6, 0.25}));
}

// In perspective the field grows with the distance to the target: from 5 to 10 it goes from 2 to
// 4, and at 20 it is 8. The orthographic move to a distance of 1 leaves it at 8.
TYPED_TEST(Camera, KeepsTheAngleOfItsFieldOnlyInPerspective) {
  auto& camera = this->camera_;
  camera.set_position({0, 0, -10}, {0, 0, 0});
  EXPECT_FLOAT_EQ(camera.field().width, 4);
  camera.set_target({0, 0, 10});
  EXPECT_FLOAT_EQ(camera.field().height, 8);
  camera.set_projection(KT_Camera_Projection::Orthographic);
  camera.set_position({0, 0, 9});
  EXPECT_FLOAT_EQ(camera.field().width, 8);
}

TYPED_TEST(Camera, MovesTheRightWayRoundWithoutAllocating) {
  using Handle = Typed_Camera<TypeParam>;
  using P = Basic_Point<TypeParam>;
  using V = Basic_Vector<TypeParam>;
  // Each move starts from the initial camera. An up vector loses its part along the view, so (3,
  // 0, 9) gives (1, 0, 0). A position straight above the target turns the old up vector into (0,
  // 0, 1). The target at y = 0.2 tilts the view by only about 0.04, and there up and right stay
  // put.
  const struct {
    void (*move)(Handle&);
    KT_Point position, target;
    KT_Vector up, right;
  } cases[] = {
      {[](Handle& c) { c.orbit(pi / 2, 0); }, {-5, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {[](Handle& c) { c.orbit(0, pi / 2); }, {0, -5, 0}, {0, 0, 0}, {0, 0, -1}, {1, 0, 0}},
      {[](Handle& c) { c.pan(pi / 2, 0); }, {0, 0, -5}, {-5, 0, -5}, {0, 1, 0}, {0, 0, 1}},
      {[](Handle& c) { c.pan(0, pi / 2); }, {0, 0, -5}, {0, -5, -5}, {0, 0, 1}, {1, 0, 0}},
      {[](Handle& c) { c.roll(pi / 2); }, {0, 0, -5}, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
      {[](Handle& c) { c.roll(pi / 2), c.dolly(V(1, 2, 3)); }, {-2, 1, -2}, {-2, 1, 3}, {-1, 0, 0}, {0, 1, 0}},
      {[](Handle& c) { c.set_up_vector(V(3, 0, 9)); }, {0, 0, -5}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
      {[](Handle& c) { c.set_position(P(0, 5, 0)); }, {0, 5, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {[](Handle& c) { c.set_position(P(0, 0, 5)); }, {0, 0, 5}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
      {[](Handle& c) { c.set_target(P(0, 0.2f, 0)); }, {0, 0, -5}, {0, 0.2f, 0}, {0, 1, 0}, {1, 0, 0}},
      {[](Handle& c) { c.set_position(P(0, 5, 0), P(0, 0, 0), V(2, 0, 0)); },
       {0, 5, 0},
       {0, 0, 0},
       {1, 0, 0},
       {0, 0, -1}},
      {[](Handle& c) { c.set_position(P(0, 5, -1e-6f), P(0, 0, 0)); }, {0, 5, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    Handle camera;
    // An empty handle allocates on first use, so this comes before the heap starts counting;
    // otherwise the move would be charged for it.
    camera.allocate();
    const Counting_Heap heap;
    test.move(camera);
    EXPECT_EQ(heap.allocations, 0);
    EXPECT_TRUE(is_near(camera.position(), test.position));
    EXPECT_TRUE(is_near(camera.target(), test.target));
    EXPECT_TRUE(is_near(camera.up(), test.up));
    EXPECT_TRUE(is_near(camera.right(), test.right));
    // The view vector points from the target back to the camera, against the direction of sight.
    EXPECT_TRUE(is_near(camera.view_vector(), normalized(test.position - test.target)));
  }
}

// A refused call must leave every field as it was, hence the exact comparison at the end. Refused
// are a zero distance, a zero up vector and an up vector along the view. With a target given, a
// position straight above or below is refused too, though the form that takes only a position
// accepts it.
TYPED_TEST(Camera, RefusesWhatWouldLeaveNoFrame) {
  auto& camera = this->camera_;
  const auto before = state_of(camera);
  camera.set_position({1, 1, 1}, {1, 1, 1});
  camera.set_position({0, 5, 0}, {0, 0, 0});
  camera.set_position({0, -5, 0}, {0, 0, 0});
  camera.set_position({0, 0, 0}, {1, 0, 0}, {0, 0, 0});
  // The up vector is antiparallel to the view at every length, but rounding can leave their cross
  // product slightly off zero. Many lengths make sure that such a remnant is not taken for a
  // direction.
  for (int step = 1; step < 50; ++step) {
    const auto length = static_cast<TypeParam>(step);
    camera.set_position({0, 0, 0}, {length, 2 * length, 3 * length}, {-7, -14, -21});
  }
  camera.set_up_vector({0, 0, -2});
  camera.set_position(camera.target());
  camera.set_target(camera.position());
  EXPECT_EQ(state_of(camera), before);
}

// The frame may lag behind a small turn, but the lag must be measured in total, not per step. Two
// steps of one degree may pile up to sin 2° = 0.035; a third would give 0.052, so the frame has to
// catch up by then.
TYPED_TEST(Camera, SmallTurnsDoNotAddUpToAFlatFrame) {
  auto& camera = this->camera_;
  for (int degrees = 1; degrees <= 90; ++degrees) {
    const double angle = degrees * pi / 180;
    camera.set_target(KT_Point_D(std::sin(angle), 0, std::cos(angle) - 5));
    ASSERT_LE(std::abs(dot(camera.dir(), camera.right())), 0.045) << degrees;
  }
}

template <class T>
void move_at_random(Typed_Camera<T>& camera, Dice& dice) {
  // Drawn before the switch, so every kind of move uses up these numbers, whether it needs them or
  // not.
  const auto point = dice.triple<Basic_Point<T>>(8);
  const auto vector = dice.triple<Basic_Vector<T>>(1);
  switch (dice.below(8)) {
    case 0: return camera.orbit(3 * vector.x, 3 * vector.y);
    case 1: return camera.pan(3 * vector.x, 3 * vector.y);
    case 2: return camera.roll(3 * vector.x);
    case 3: return camera.dolly(vector);
    case 4: return camera.set_position(point);
    // Half of the target moves are short ones, which reach the case where the frame is allowed to
    // lag.
    case 5: return camera.set_target(dice.below(2) == 0 ? point : camera->target() + T(0.25) * vector);
    case 6: return camera.set_up_vector(vector);
    default: return camera.set_position(point, dice.triple<Basic_Point<T>>(8), vector);
  }
}

// Refused moves are harmless here, since the old view still has to satisfy each check. The field
// is read anew at every step because perspective moves resize it.
TYPED_TEST(Camera, StillFramesItsFieldAfterThousandsOfMoves) {
  auto& camera = this->camera_;
  camera.set_field({3, 2});
  Dice dice;
  for (int step = 0; step < 5000; ++step) {
    SCOPED_TRACE(step);
    move_at_random(camera, dice);
    const KT_Point_D target = camera.target_d();
    ASSERT_TRUE(is_near(camera.dir_d(), normalized(target - camera.position_d()), 1e-4));
    ASSERT_TRUE(is_near(projected(camera, target), {0, 0, 0}, 1e-4));

    // A frame that lags behind a small turn tilts the field by as much.
    const double lag = std::max(std::abs(dot(camera.dir(), camera.right())), std::abs(dot(camera.dir(), camera.up())));
    // The limit of 0.045 on the lag, with a little room for rounding.
    ASSERT_LE(lag, 0.0451);
    // The corners lie half a field from the target along right and up, and must land on the
    // corners of the unit square at depth 0.
    for (const auto& [x, y] : {std::pair(1.0, 1.0), {-1, 1}, {1, -1}, {-1, -1}}) {
      const KT_Point_D corner =
          target + x * camera.field_d().width / 2 * camera.right_d() + y * camera.field_d().height / 2 * camera.up_d();
      ASSERT_TRUE(is_near(projected(camera, corner), {x, y, 0}, 1e-3 + lag));
    }
  }
}

// Even a const read fills an empty handle, and the getter's type picks the precision. A setter
// does likewise: 0.1 comes back exactly only if it was stored as a double.
TEST(CameraHandle, AnEmptyOneGetsThePrecisionOfItsFirstUse) {
  const KT_Camera read_single, read_double;
  EXPECT_EQ(read_single.view_vector(), KT_Vector(0, 0, -1));
  EXPECT_EQ(read_double.view_vector_d(), KT_Vector_D(0, 0, -1));
  EXPECT_EQ(read_single.precision(), KT_Precision::Single);
  EXPECT_EQ(read_double.precision(), KT_Precision::Double);

  KT_Camera placed;
  placed.set_target(KT_Point_D(0.1, 0, 0));
  EXPECT_EQ(placed.target_d().x, 0.1);
}

TEST(CameraHandle, KeepsEveryFieldThroughCopiesAndConversions) {
  KT_Camera camera;
  camera.set_position({1, 2, 3}, {4, 6, 8}, {1, 0, 0});
  camera.set_projection(KT_Camera_Projection::Orthographic);
  camera.set_stretched(true);
  camera.set_wlimit(0.25f);
  camera.set_obliquity({0.1f, 0.2f});
  camera.set_ortho_range(7);
  const auto expected = state_of(camera);
  // A camera that is already single hands out its own data instead of a copy.
  EXPECT_EQ(camera.single().data(), camera.data());

  KT_Camera copy = camera;
  // Setting the value it already has is still an edit, so the copy stops sharing.
  copy.set_stretched(true);
  EXPECT_NE(copy.data(), camera.data());
  copy.convert_to_double();
  EXPECT_EQ(copy.precision(), KT_Precision::Double);
  EXPECT_EQ(state_of(copy), expected);
  EXPECT_EQ(state_of(copy.single()), expected);

  // 2e30 would fit in a float, but lies beyond what the conversion accepts, so the result is an
  // empty handle.
  copy.set_ortho_range(2e30);
  EXPECT_FALSE(copy.single());
}

}  // namespace
}  // namespace korvo::test
