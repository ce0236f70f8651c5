// Whatever lines and strips the 2D stage is given, the device sees no pixel outside the hard clip.

#include <array>

#include "polygon/oracle.h"
#include "stage2d/clipping_fixture.h"
#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

// The colors, normals and parameters below have this length too, since they are passed along with
// the points.
constexpr int point_count = 5;
// Within the 40 by 30 device this leaves 6 columns free on the left and right and 5 rows below and
// above, where a stray pixel is seen.
constexpr KT_Int_Rectangle clip{6, 33, 5, 24};

// The tests share one pattern: set attributes on the rendition, send random points through every
// matching slot, then look at the device. The clip is set once in the constructor and the random
// seed is fixed, so a failing round comes back on the next run.
class Hard_Clip_Guard : public testing::Test {
protected:
  Hard_Clip_Guard() { rendition.set_hard_clip(clip); }

  /// Mostly near the clip, and otherwise as bad as the type allows.
  template <class T>
  T coordinate() {
    const double sign = random.between(0, 1) ? 1 : -1;
    const double largest = std::numeric_limits<T>::max();
    const std::array wild{sign * random.uniform(0, 500),
                          sign * random.uniform(0, 2e6),
                          sign * safe_limit,
                          sign * largest,
                          sign * 1e30,
                          sign * infinity,
                          double{not_a_number}};
    // Integers take just the first four values, because converting 1e30, infinity or NaN to an
    // integer type is undefined.
    const int usable = std::is_integral_v<T> ? 4 : 7;
    // Three coordinates in four fall between -5 and 45, which passes the clip on both sides in x
    // and y; the fourth is one of the wild values.
    return static_cast<T>(random.between(0, 3) ? random.uniform(-5, 45) : wild[random.between(0, usable - 1)]);
  }

  template <KT_Action slot, class Point>
  void draw_points() {
    using Scalar = typename Point::Scalar;
    Point points[point_count];
    // Braces evaluate from left to right, so x, y and z take their random values in a fixed order.
    for (Point& p : points) p = {coordinate<Scalar>(), coordinate<Scalar>(), coordinate<Scalar>()};
    const auto draw = [&](auto... arrays) { device.action<slot>()(&rendition, point_count, points, arrays...); };

    constexpr KT_Shading shading = action_info(slot).shading;
    // The arguments after the points depend on the shading. These have to be if constexpr, since a
    // call with the wrong arguments would not compile for the slot.
    if constexpr (shading == KT_Shading::Plain) draw();
    if constexpr (shading == KT_Shading::Colorized) draw(colors, false);
    if constexpr (shading == KT_Shading::Gouraud) draw(colors);
    if constexpr (shading == KT_Shading::Phong) draw(normals, colors, nullptr, nullptr);
    if constexpr (shading == KT_Shading::Textured) draw(colors, parameters, 1, nullptr, normals);
  }

  /// Draws random points through each 2D, 2DD and 2DI slot of the primitive, and calls `then(slot)` after each.
  template <KT_Primitive primitive, class Then>
  void draw_every_kind(Then then) {
    for_each_action([&]<KT_Action slot>() {
      constexpr KT_Action_Info info = action_info(slot);
      if constexpr (info.primitive == primitive && info.has_standard) {
        // The point type follows the coordinates of the slot, which also decides how wild
        // coordinate() may get.
        if constexpr (info.coordinates == KT_Coordinates::In_2D) draw_points<slot, KT_Point>();
        if constexpr (info.coordinates == KT_Coordinates::In_2DD) draw_points<slot, KT_Point_D>();
        if constexpr (info.coordinates == KT_Coordinates::In_2DI) draw_points<slot, KT_DCI_Point>();
        then(slot);
      }
    });
  }

  template <KT_Primitive primitive>
  void expect_every_kind_inside() {
    // A region that reaches beyond the hard clip must not widen it.
    const KT_Point diamond[] = {{20, -9, 0}, {50, 15, 0}, {20, 39, 0}, {-10, 15, 0}};
    // One round in four gets the diamond; the others get an empty set, which also removes the
    // diamond of an earlier round. The rendition outlives the local array, hence the copy.
    rendition.set_complex_clip(random.between(0, 3) ? KT_Contour_Set() : KT_Contour_Set(4, diamond, /*copy=*/true));
    draw_every_kind<primitive>([&](KT_Action slot) {
      for (const auto [x, y] : device.drawn()) {
        ASSERT_TRUE(clip.contains(x, y)) << action_info(slot).name << " drew (" << x << ", " << y << ")";
        // Adds up over all slots and rounds, for the check at the end of the test.
        ++pixels;
      }
      // Each slot is judged by its own pixels, so that the name in the message is the right one.
      device.clear();
    });
  }

  static constexpr KT_RGB32 colors[point_count] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}, {255, 255, 0}};
  static constexpr KT_Vector normals[point_count] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, -1}};
  static constexpr KT_Parameter parameters[point_count] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {5, -5, 0}};

  // Must be declared before the rendition, which is built from its address.
  Image_Device device{40, 30};
  KT_Rendition rendition{&device};
  Random random{3};
  int pixels = 0;
};

TEST_F(Hard_Clip_Guard, HoldsForLinesOfEveryKindWidthAndPattern) {
  // An ASSERT in the callback leaves just the callback, so HasFailure() is what ends the rounds.
  for (int round = 0; round < 150 && !HasFailure(); ++round) {
    KT_Line_Data& line = rendition.writable_line();
    // The 1 appears twice, so about half of the rounds draw thin lines.
    line.weight = std::array{1, 1, 2, 7}[random.between(0, 3)];
    // The first factor makes the pattern 0 in about half of the rounds; otherwise it is 1 to 20.
    line.pattern = random.between(0, 1) * random.between(1, 20);
    line.start_cap = line.end_cap = line.dash_end_cap = random.between(0, 3);
    line.join = random.between(0, 4);
    SCOPED_TRACE(testing::Message() << "weight " << line.weight << ", pattern " << line.pattern);
    expect_every_kind_inside<KT_Primitive::Polyline>();
  }
  // Shows that the rounds did draw: 10000 is about 67 pixels for each of the 150.
  EXPECT_GT(pixels, 10000);
}

TEST_F(Hard_Clip_Guard, HoldsForStripsOfEveryKindAndPattern) {
  const KT_Parallel_Line_Set families[] = {{0, 0, 0, 1, 0}, {0, 0, 1, 3, 0}};
  rendition.writable_face().hatch_pattern = KT_Hatch_Pattern(2, families, /*copy=*/true);
  rendition.writable_face().hatch_scale = 1 / device.current_renderer_options().pattern_scale();  // In pixels.
  for (int round = 0; round < 150 && !HasFailure(); ++round) {
    // Cycles through the three patterns, which gives each of them 50 rounds.
    const int pattern = std::array<int, 3>{KT_Face_Pattern::solid, 20, KT_Face_Pattern::hatch}[round % 3];
    rendition.writable_face().pattern = pattern;
    rendition.writable_misc().rendering_flags = random.between(0, 7);
    SCOPED_TRACE(testing::Message() << "pattern " << pattern);
    expect_every_kind_inside<KT_Primitive::Polytriangle>();
  }
  EXPECT_GT(pixels, 10000);
}

TEST_F(Hard_Clip_Guard, ACoveringTriangleFillsExactlyTheClip) {
  const KT_Point triangle[] = {{-1e12f, -1e12f, 0}, {1e12f, -1e12f, 0}, {0, 1e12f, 0}};
  device.action<KT_Action::Draw_2D_Polytriangle>()(&rendition, 3, triangle);
  for (int y = 0; y < 30; ++y) {
    // The loops span the whole device, so gaps, double hits and strays all fail.
    for (int x = 0; x < 40; ++x) ASSERT_EQ(device.hits(x, y), clip.contains(x, y) ? 1 : 0) << x << ", " << y;
  }
}

TEST_F(Hard_Clip_Guard, ClippingAllocatesNothing) {
  for_each_action([&]<KT_Action slot>() {
    constexpr KT_Coordinates coordinates = action_info(slot).coordinates;
    if (coordinates == KT_Coordinates::In_DC || coordinates == KT_Coordinates::In_DCI) device.set_action<slot>(&no_op);
  });
  // Starts counting after the actions are replaced. draw_points keeps its points on the stack and
  // adds nothing to the count.
  const Counting_Heap heap;
  for (int round = 0; round < 20; ++round) {
    draw_every_kind<KT_Primitive::Polyline>([](KT_Action) {});
    draw_every_kind<KT_Primitive::Polytriangle>([](KT_Action) {});
  }
  EXPECT_EQ(heap.allocations, 0);
}

}  // namespace
}  // namespace korvo::test
