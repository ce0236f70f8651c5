/*
 * Tests the matrices with which a rendition takes points from object space to the device, and the
 * clip codes that come with the points. The camera, modelling matrix, handedness, viewport and
 * device options all feed into them, and a change to one must bring the derived values up to date.
 * The first tests check worked positions and depths, while the random ones at the end compare long
 * runs of changes with a rendition set up afresh or with a calculation in world space. Changes to
 * the device reach a rendition that already exists only through renew_renderer().
 */
#include <climits>
#include <cmath>
#include <new>
#include <random>

#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>

#include "support/counting_heap.h"
#include "support/recording_device.h"

namespace {

using korvo::test::Recording_Device;

// The depth takes effect on the device with establish(); a rendition built earlier keeps its old
// depth until it is renewed.
void set_depth(Recording_Device& device, int bits) {
  device.requested_renderer_options().set_buffer_depth(bits);
  device.establish();
}

KT_Point_D on_device(const KT_Rendition& rendition, const KT_Point_D& point, KT_Clip_Code* code = nullptr) {
  KT_Point_D result;
  float w;
  KD_Transform_And_Clip(&rendition, 1, &point, &result, &w, code, nullptr);
  return result;
}

void expect_near(const KT_Point_D& actual, const KT_Point_D& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  // Depths can be large, so z gets a relative tolerance as well: a value of a million may be off
  // by about one.
  EXPECT_NEAR(actual.z, expected.z, 1e-3 + 1e-6 * std::abs(expected.z));
}

void expect_equal(const KT_Matrix& actual, const KT_Matrix& expected) {
  // The index runs through the rows, so a reported 7 means row 1, column 3. Equality is exact on
  // purpose, without a tolerance.
  for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(actual.element(i / 4, i % 4), expected.element(i / 4, i % 4)) << i;
}

TEST(Rendition_Transform, FitsTheFieldIntoTheViewport) {
  // The corner is where the field's upper right end lands. In the first case, 100 rows for a
  // height of 2 give 50 pixels per unit, so it lies at 100 + 50 = 150 and 50 + 50 = 100. In the
  // last, the 4 by 2 field in a square halves the 20 rows above the centre to 10.
  const struct {
    KT_Camera_Field field;
    bool stretched;
    float pixel_aspect;
    KT_Int_Rectangle viewport;
    double corner_x, corner_y;
  } cases[] = {
      {{2, 2}, false, 1, {0, 200, 0, 100}, 150, 100},  // A narrow field shrinks x.
      {{8, 2}, false, 1, {0, 200, 0, 100}, 200, 75},   // A wide one shrinks y.
      {{2, 2}, true, 1, {0, 200, 0, 100}, 200, 100},   // A stretched one fills the viewport.
      {{2, 2}, false, 2, {0, 100, 0, 100}, 75, 100},   // Wide pixels take fewer columns.
      {{4, 2}, false, 1, {10, 10, -20, 20}, 10, 10},   // No width counts as square.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Recording_Device device;
    device.requested_renderer_options().set_pixel_aspect(c.pixel_aspect);
    device.establish();
    KT_Camera camera;
    camera.set_field(c.field);
    camera.set_stretched(c.stretched);
    KT_Rendition rendition(&device);
    rendition.set_camera(camera);
    rendition.set_viewport(c.viewport);
    expect_near(on_device(rendition, {c.field.width / 2, c.field.height / 2, 0}), {c.corner_x, c.corner_y, 0});
  }
}

// Without a buffer, depth is scaled like x and y, here by 50, so 5 gives 250. In perspective it is
// 1 - 0.25 / distance from the eye at -5: 0.95 at z = 0 and 0.5 at -4.5. Orthographic depth runs
// evenly from -20 to 20, so 10 lies at 0.75. A depth of 64 bits gives the same range as 32.
TEST(Rendition_Transform, MapsDepthByTheBufferAndTheProjection) {
  const struct {
    int bits;
    KT_Camera_Projection projection;
    double world_z, device_z;
  } cases[] = {
      {0, KT_Camera_Projection::Perspective, 5, 250},
      {16, KT_Camera_Projection::Perspective, 0, 0.95 * 65535},
      {16, KT_Camera_Projection::Perspective, -4.5, 0.5 * 65535},
      {16, KT_Camera_Projection::Orthographic, -20, 0},
      {16, KT_Camera_Projection::Orthographic, 10, 0.75 * 65535},
      {32, KT_Camera_Projection::Orthographic, 20, 4294967296.0},
      {64, KT_Camera_Projection::Orthographic, 20, 4294967296.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Recording_Device device(101, 101);
    set_depth(device, c.bits);
    KT_Camera camera;
    camera.set_projection(c.projection);
    KT_Rendition rendition(&device);
    rendition.set_camera(camera);
    EXPECT_EQ(rendition.transform().has_z_buffer, c.bits > 0);
    // At 32 bits the relative part allows an error of about 429, which leaves room for rounding in
    // single precision.
    EXPECT_NEAR(on_device(rendition, {0, 0, c.world_z}).z, c.device_z, 0.05 + 1e-7 * c.device_z);
  }
}

TEST(Rendition_Transform, TakesTheLargestViewport) {
  const Recording_Device device;
  KT_Rendition rendition(&device);
  // The width exceeds the range of int, so it must not be computed in int. With a height of 1, the
  // square field gets 0.5 pixels per unit in both directions, and the centre row 2147483646.5
  // rounds to the float 2147483648.
  rendition.set_viewport({INT_MIN, INT_MAX, INT_MAX - 1, INT_MAX});
  EXPECT_EQ(rendition.transform().projected_to_device.element(0, 0), 0.5);
  EXPECT_EQ(rendition.transform().projected_to_device.element(3, 1), 2147483648.0);
}

TEST(Rendition_Transform, ARightHandedWorldIsMirroredOnTheDeviceOnly) {
  const Recording_Device device(101, 101);
  KT_Rendition rendition(&device);
  rendition.set_handedness(KT_Handedness::Right);
  // The mirrored x lands at 50 - 25 = 25, while y stays at 50 + 25 = 75.
  expect_near(on_device(rendition, {0.5, 0.5, 0}), {25, 75, 0});
  EXPECT_EQ(rendition.object_to_projected().element(0, 0), 1);
}

TEST(Rendition_Transform, FollowsACameraThatIsChangedInPlace) {
  const Recording_Device device(101, 101);
  KT_Pointer<KT_Camera_Single_Data> data = korvo::make_object<KT_Camera_Single_Data>();
  const KT_Camera camera(data);
  KT_Rendition rendition(&device);
  rendition.set_camera(camera);

  data.make_writable(/*modify_in_place=*/true)->zoom(2);
  // The handle is the same as before and only its contents have changed, so comparing handles
  // would wrongly find nothing to do.
  rendition.set_camera(camera);
  expect_near(on_device(rendition, {0.5, 0, 0}), {100, 50, 0});
}

TEST(Rendition_Transform, SettingACameraCanBeRepeatedAfterMemoryRanOut) {
  const Recording_Device device(101, 101);
  // As the number of granted allocations grows, set_camera() fails at each of its allocations in
  // turn.
  for (int granted = 0;; ++granted) {
    KT_Rendition rendition(&device);
    KT_Camera camera;
    camera.zoom(2);
    korvo::test::Counting_Heap heap;
    heap.fail_after(granted);
    try {
      rendition.set_camera(camera);
    } catch (const std::bad_alloc&) {
      heap.stop_failing();
      // A failed call must not leave the new camera stored beside old matrices, or this repeat
      // would take the camera as already set and skip the update.
      rendition.set_camera(camera);
    }
    SCOPED_TRACE(granted);
    expect_near(on_device(rendition, {0.5, 0, 0}), {100, 50, 0});
    // No allocation was refused in this round, so every point of failure has been tried.
    if (heap.failures == 0) break;
  }
}

TEST(Rendition_Transform, BuildsObjectToProjectedOnDemandWithoutCopying) {
  KT_Rendition rendition(nullptr);
  EXPECT_EQ(rendition.object_to_projected().element(3, 0), 0);
  KT_Matrix shift;
  shift.translate(3, 0, 0);
  rendition.set_modelling_matrix(shift);
  // Setting the modelling matrix leaves this product unbuilt until someone asks for it.
  EXPECT_FALSE(rendition.transform().object_to_projected);

  const KT_Rendition copy = rendition;
  const auto id = copy.transform().change_id();
  // The getter fills in the record that both renditions share, even through a const copy. The
  // other one therefore sees the product as well, and the record gets a new change id.
  EXPECT_EQ(copy.object_to_projected().element(3, 0), 3);
  EXPECT_TRUE(rendition.transform().object_to_projected);
  EXPECT_NE(rendition.transform().change_id(), id);
}

TEST(Rendition_Transform, WithoutARendererPointsStayWhereTheyAre) {
  KT_Rendition rendition(nullptr);
  // The limit is still 0 in a new rendition without a renderer; the first setter that derives the
  // matrices brings it to 0.05.
  EXPECT_EQ(rendition.transform().scaled_wlimit, 0);
  rendition.set_modelling_matrix({});
  EXPECT_EQ(rendition.transform().scaled_wlimit, 0.05f);
  expect_near(on_device(rendition, {1, 2, 3}), {1, 2, 3});
}

TEST(Rendition_Transform, RenewingTheRendererKeepsOnlyAChosenViewport) {
  Recording_Device device(50, 40);
  KT_Rendition following(&device);
  KT_Rendition chosen = following;
  // Setting a viewport marks it as chosen, so renewing no longer replaces it with the window.
  chosen.set_viewport({0, 9, 0, 9});

  device.requested_renderer_options().set_window_extent({10, 109, 20, 69});
  set_depth(device, 16);
  following.renew_renderer(&device);
  chosen.renew_renderer(&device);
  EXPECT_EQ(following.transform().viewport, (KT_Int_Rectangle{10, 109, 20, 69}));
  EXPECT_EQ(chosen.transform().viewport, (KT_Int_Rectangle{0, 9, 0, 9}));
  // The hard clip follows the new window even where the viewport was chosen.
  EXPECT_EQ(chosen.hard_clip(), (KT_Int_Rectangle{10, 109, 20, 69}));
  EXPECT_TRUE(chosen.transform().has_z_buffer);

  device.requested_renderer_options().set_local_coordinates(true);
  device.establish();
  following.renew_renderer(&device);
  // In local coordinates the 100 by 50 window starts at 0 instead of at 10 and 20.
  EXPECT_EQ(following.hard_clip(), (KT_Int_Rectangle{0, 99, 0, 49}));
}

template <class In, class Out>
void expect_classified(const KT_Rendition& rendition) {
  // The first point is inside. The second lands at 50 + 25 = 75, right of the clip at 60. The
  // third is 0.125 from the eye, nearer than the limit of 0.25.
  const In in[] = {{0, 0, 0}, {0.5, 0, 0}, {0, 0, -4.875}};
  Out out[3];
  float w[3];
  KT_Clip_Code codes[3], code_union;
  EXPECT_EQ(KD_Transform_And_Clip(&rendition, 3, in, out, w, codes, &code_union), 1);
  EXPECT_EQ(out[1].x, 75);
  EXPECT_EQ(codes[1], KT_Clip::right);
  EXPECT_EQ(codes[2], KT_Clip::behind);
  EXPECT_EQ(code_union, KT_Clip::right | KT_Clip::behind);
}

TEST(Rendition_Transform, ClassifiesAgainstTheHardClipAndTheWLimit) {
  const Recording_Device device(101, 101);
  KT_Rendition rendition(&device);
  rendition.set_hard_clip({0, 60, 0, 100});
  expect_classified<KT_Point, KT_Point>(rendition);
  expect_classified<KT_Point_D, KT_Point_D>(rendition);
  expect_classified<KT_Point_D, KT_Point>(rendition);
}

TEST(Rendition_Transform, AFlatteningMatrixLeavesTheNearLimitWhereItIs) {
  const Recording_Device device(101, 101);
  // The eye is at z = -5, so the near limit is at -4.75. The object's origin lies far ahead, at the eye or behind it.
  for (const double origin_z : {500.0, -5.0, -50.0}) {
    for (const double roll : {0.0, 0.7}) {
      KT_Matrix flatten;
      flatten.rotate_z(roll);
      // Scaling y to 0 leaves a matrix without an inverse, so the near limit has to be found
      // without inverting it. The roll tilts the flattened direction away from the axes.
      flatten.scale(1, 0, 1);
      flatten.rotate_z(-roll);
      flatten.translate(0, -1, origin_z);
      KT_Rendition rendition(&device);
      rendition.set_modelling_matrix(flatten);
      for (const double world_z : {-5.5, -4.8, -4.7, 0.0}) {
        KT_Clip_Code code;
        // Subtracting the origin cancels the translation, so the point ends up at world_z for each
        // matrix.
        on_device(rendition, {0, 0, world_z - origin_z}, &code);
        EXPECT_EQ(code == KT_Clip::behind, world_z < -4.75) << origin_z << ' ' << roll << ' ' << world_z;
      }
    }
  }
}

// Supplies random changes to a rendition from a fixed seed. The framework builds a new fixture for
// each test, so a run does not depend on the test before it, and a failing step can be reached
// again.
class Random_Transforms : public ::testing::Test {
protected:
  double between(double low, double high) { return std::uniform_real_distribution(low, high)(engine_); }
  int below(int limit) { return static_cast<int>(engine_() % static_cast<unsigned>(limit)); }
  KT_Point_D point() { return {between(-3, 3), between(-3, 3), between(-3, 3)}; }
  KT_Precision precision() { return below(2) ? KT_Precision::Double : KT_Precision::Single; }

  // Applies one of five kinds of change: camera, modelling matrix, viewport, device window with
  // pixel aspect, or handedness.
  void change(KT_Rendition& rendition) {
    switch (below(5)) {
      case 0: {
        KT_Camera camera;
        camera.allocate(precision());
        camera.set_projection(below(3) ? KT_Camera_Projection::Perspective : KT_Camera_Projection::Orthographic);
        camera.orbit(between(-3, 3), between(-1, 1));
        camera.dolly(KT_Vector_D(between(-2, 2), between(-2, 2), between(-8, 8)));
        return rendition.set_camera(camera);
      }
      case 1: {
        KT_Matrix matrix;
        matrix.allocate(precision(), true);
        // Half of the matrices mirror z, which also covers transforms that reverse orientation.
        matrix.scale(between(0.5, 2), between(0.5, 2), below(2) ? 1 : -1);
        matrix.rotate_y(between(-3, 3));
        matrix.translate(between(-2, 2), between(-2, 2), between(-8, 8));
        return rendition.set_modelling_matrix(matrix);
      }
      // The minima lie between -49 and 0 and the maxima between 20 and 219, so the viewport keeps
      // a positive size.
      case 2: return rendition.set_viewport({-below(50), 20 + below(200), -below(50), 20 + below(200)});
      case 3: {
        // The window and the pixel aspect reach a rendition only when it is renewed.
        KT_Renderer_Options& options = device_.requested_renderer_options();
        options.set_window_extent({-below(50), 20 + below(200), -below(50), 20 + below(200)});
        options.set_pixel_aspect(static_cast<float>(between(0.5, 2)));
        device_.establish();
        return rendition.renew_renderer(&device_);
      }
      default: return rendition.set_handedness(below(2) ? KT_Handedness::Right : KT_Handedness::Left);
    }
  }

  Recording_Device device_;

private:
  std::mt19937 engine_{1};
};

TEST_F(Random_Transforms, DependOnlyOnTheFinalState) {
  set_depth(device_, 16);
  KT_Rendition rendition(&device_);
  for (int step = 0; step < 200 && !HasFailure(); ++step) {
    change(rendition);
    KT_Rendition fresh(&device_);
    // The state is set in a fixed order, whatever order the changes came in. Matrices that kept
    // something from an earlier state, or gathered rounding errors on the way, would differ from
    // these.
    fresh.set_modelling_matrix(rendition.modelling_matrix());
    fresh.set_handedness(rendition.handedness());
    fresh.set_viewport(rendition.transform().viewport);
    fresh.set_camera(rendition.camera());

    expect_equal(rendition.transform().world_to_device, fresh.transform().world_to_device);
    expect_equal(rendition.transform().object_to_device, fresh.transform().object_to_device);
    expect_equal(rendition.object_to_projected(), fresh.object_to_projected());
    EXPECT_EQ(rendition.transform().scaled_wlimit, fresh.transform().scaled_wlimit);
  }
}

TEST_F(Random_Transforms, KeepTheNearLimitAndTheSideOfACuttingPlane) {
  KT_Rendition rendition(&device_);
  for (int step = 0; step < 2000 && !HasFailure(); ++step) {
    // The depth steps through 0, 8, 16 and 24 bits. The rendition picks it up when a later change
    // renews the renderer.
    if (step % 500 == 0) set_depth(device_, step / 500 * 8);
    change(rendition);
    const KT_Point_D object = point();
    KT_Point_D world;
    rendition.modelling_matrix().transform(object, world);
    KT_Clip_Code code;
    const KT_Point_D screen = on_device(rendition, object, &code);

    const KT_Camera& camera = rendition.camera();
    // Dividing by 5, the default distance of the eye, puts the depth in the units of wlimit(): the
    // near limit at 0.25 becomes 0.05.
    const double depth = dot(world - camera.position_d(), camera.dir_d()) / 5;
    // An orthographic camera has no near limit, so any positive constant will do.
    const double clearance = camera.projection() == KT_Camera_Projection::Perspective ? depth - camera.wlimit() : 1;
    // This close to the limit, rounding alone could decide the code.
    if (std::abs(clearance) < 1e-3) continue;
    EXPECT_EQ(code == KT_Clip::behind, clearance < 0) << step;

    const KT_Point_D normal = point();
    const KT_Cutting_Plane plane(KT_Plane_D(normal.x, normal.y, normal.z, between(-5, 5)));
    const double side = dot(plane->plane_d.normal(), as_vector(world)) + plane->plane_d.d;
    // Points behind the limit have no usable screen position, and for points almost on the plane
    // the sign is open to rounding.
    if (clearance < 0 || std::abs(side) < 0.05) continue;
    // This derives screen_plane from the world plane. The temporary set shares the plane's data,
    // so the result can be read through the handle below.
    KT_Cutting_Plane_Set(plane).validate_screen_planes(rendition.transform().world_to_device);
    const KT_Plane_D screen_plane(plane->screen_plane);
    // Only the signs are compared, because the transformed plane need not keep its scale.
    EXPECT_EQ(dot(screen_plane.normal(), as_vector(screen)) + screen_plane.d > 0, side > 0) << step;
  }
}

}  // namespace
