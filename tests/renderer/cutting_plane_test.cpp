/*
 * Checks how a set turns its cutting planes into screen planes for a given matrix.
 * validate_screen_planes writes the result into the planes themselves, which several sets may
 * share, and repeats the work only when something has changed.
 */
#include <gtest/gtest.h>

#include <korvo/renderer/cutting_plane.h>

namespace {

// Builds a double precision matrix that moves points along x; the precision is chosen before the
// shift is stored.
KT_Matrix shift_in_x(double distance) {
  KT_Matrix matrix;
  matrix.allocate(KT_Precision::Double, true);
  matrix.translate(distance, 0, 0);
  return matrix;
}

TEST(Cutting_Planes, AreRecomputedOnlyForANewMatrix) {
  // 2x - 2 = 0 is the plane x = 1. Shifted by 10 it lies at x = 11, and scaled to a unit normal it
  // reads (1, 0, 0, -11).
  const KT_Cutting_Plane plane(KT_Plane(2, 0, 0, -2));
  const KT_Cutting_Plane_Set set(plane);
  KT_Matrix matrix = shift_in_x(10);

  const auto fresh_id = set->change_id();
  set.validate_screen_planes(matrix);
  EXPECT_EQ(plane->screen_plane, KT_Plane(1, 0, 0, -11));
  const auto validated_id = set->change_id();
  EXPECT_NE(validated_id, fresh_id);

  set.validate_screen_planes(matrix);
  EXPECT_EQ(set->change_id(), validated_id);

  // The same matrix object now shifts by 15, so the set has to compare contents and not addresses.
  // A matrix without contents, used further down, counts as no shift.
  matrix.translate(5, 0, 0);
  set.validate_screen_planes(matrix);
  EXPECT_EQ(plane->screen_plane, KT_Plane(1, 0, 0, -16));

  set.validate_screen_planes(KT_Matrix());
  EXPECT_EQ(plane->screen_plane, KT_Plane(1, 0, 0, -1));
}

TEST(Cutting_Planes, APlaneAddedLateOrSharedBetweenSetsIsStillRight) {
  const KT_Matrix first = shift_in_x(10);
  KT_Cutting_Plane_Set set(KT_Cutting_Plane(KT_Plane(0, 1, 0, 0)));
  const KT_Cutting_Plane_Set sharer = set;
  set.validate_screen_planes(first);

  const KT_Cutting_Plane late(KT_Plane(1, 0, 0, 0));
  // An empty plane is not added, so the count reaches two, and the sharer sees it because both
  // handles refer to one set.
  set.add(KT_Cutting_Plane());
  set.add(late);
  EXPECT_EQ(sharer->count(), 2);
  // The matrix is the one already validated, yet the late plane still has to be computed.
  set.validate_screen_planes(first);
  EXPECT_EQ(late->screen_plane.d, -10);

  KT_Cutting_Plane_Set(late).validate_screen_planes(shift_in_x(20));
  EXPECT_EQ(late->screen_plane.d, -20);
  // The other set has overwritten the shared plane for its own matrix, so an unchanged matrix
  // alone is no reason for this set to skip the work.
  set.validate_screen_planes(first);
  EXPECT_EQ(late->screen_plane.d, -10);
}

TEST(Cutting_Planes, KeepDoublePrecisionUntilTheyAreOnTheScreen) {
  // Near 1e9 a float moves in steps of 64. Narrowing before the shift would lose the 0.25 that is
  // left afterwards.
  const KT_Cutting_Plane plane(KT_Plane_D(1, 0, 0, -(1e9 + 0.25)));
  KT_Cutting_Plane_Set(plane).validate_screen_planes(shift_in_x(-1e9));
  EXPECT_EQ(plane->screen_plane, KT_Plane(1, 0, 0, -0.25f));
}

TEST(Cutting_Planes, ThePlaneThroughTheEyeKeepsItsSide) {
  KT_Matrix perspective;
  perspective.project(2, 2, 4, true);
  const KT_Cutting_Plane cuts_behind(KT_Plane(0, 0, -1, -4));
  const KT_Cutting_Plane cuts_ahead(KT_Plane(0, 0, 1, 4));
  KT_Cutting_Plane_Set set(cuts_behind);
  set.add(cuts_ahead);
  set.validate_screen_planes(perspective);

  // A plane through the eye has no finite place on the screen. With a zero normal the equation
  // yields d everywhere, so its sign alone tells which side all points are on.
  EXPECT_EQ(cuts_behind->screen_plane.normal(), KT_Vector{});
  EXPECT_LT(cuts_behind->screen_plane.d, 0);
  EXPECT_GT(cuts_ahead->screen_plane.d, 0);
}

}  // namespace
