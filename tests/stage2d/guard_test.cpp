// Whatever the 2D stage is given, no pixel lands outside the hard clip.

#include <iterator>

#include <gtest/gtest.h>

#include "stage2d/hostile_host.h"
#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

/// Rounding differs on the two sides of 0, so the clips lie across it and on each side. Columns cannot be negative.
constexpr KT_Int_Rectangle window{0, 63, -20, 27};
// Bounds read x_min, x_max, y_min, y_max. The first clip spans rows -13 to 20, the second lies
// above 0, the third below it, and the last is the single pixel (7, 5). They all fit in the
// window, which has room around them where a stray pixel can show up.
constexpr KT_Int_Rectangle clips[] = {{9, 52, -13, 20}, {0, 29, 3, 24}, {6, 33, -18, -2}, {7, 7, 5, 5}};

// has_standard is required because Hostile_Host::draw takes its function from the standard() of
// the action.
constexpr bool is_unclipped(const KT_Action_Info& info) {
  using enum KT_Coordinates;
  return (info.coordinates == In_2D || info.coordinates == In_2DI || info.coordinates == In_2DD) && info.has_standard;
}

class Hard_Clip : public testing::Test {
protected:
  Hard_Clip() { set_line_thickness(1); }

  // Runs establish() after both options are set; the constructor goes through here too, so a test
  // starts with thickness 1.
  void set_line_thickness(float thickness) {
    device.requested_renderer_options().set_window_extent(window);
    device.requested_renderer_options().set_line_thickness(thickness);
    device.establish();
  }

  /// A quarter of the rounds have a line thickness that makes every line wide, those of markers and hatches too.
  void expect_guarded(const char* name, unsigned rounds, void (Hostile_Host::*draw)()) {
    // A run that draws nothing would pass the pixel loop unchecked, so at least one pixel must
    // turn up.
    bool drew = false;
    unsigned seed = 0;
    for (const float thickness : {1.0f, 1.0f, 1.0f, 3.5f}) {
      set_line_thickness(thickness);
      // Seeds run on across the thicknesses: 400 rounds use seeds 0 to 299 at 1.0 and 300 to 399
      // at 3.5. A seed in a failure message thus also tells the clip and the thickness.
      for (const unsigned end = seed + rounds / 4; seed < end; ++seed) {
        const KT_Int_Rectangle& clip = clips[seed % std::size(clips)];
        Hostile_Host host(device, clip, seed);
        host.choose_attributes();
        (host.*draw)();
        ASSERT_TRUE(device.guards_intact()) << name << ", seed " << seed;
        for (const auto [x, y] : device.drawn()) {
          ASSERT_TRUE(clip.contains(x, y)) << name << ", seed " << seed << ": " << x << ", " << y;
          drew = true;
        }
        // Without this the next seed, which has another clip, would be blamed for these pixels.
        device.clear();
      }
    }
    EXPECT_TRUE(drew) << name;
  }

  /// Runs every 2D, 2DD and 2DI action of the primitives.
  template <KT_Primitive... primitives>
  void expect_guarded(unsigned rounds) {
    for_each_action([&]<KT_Action slot>() {
      constexpr KT_Action_Info info = action_info(slot);
      // The test must be if constexpr, so that draw is instantiated just for the chosen
      // primitives. The rounds count for each action, not for the primitive as a whole.
      if constexpr (is_unclipped(info) && ((info.primitive == primitives) || ...)) {
        expect_guarded(info.name, rounds, &Hostile_Host::draw<slot>);
      }
    });
  }

  Image_Device device;
};

using enum KT_Primitive;

TEST_F(Hard_Clip, HoldsForLines) {
  expect_guarded<Polyline>(400);
}

TEST_F(Hard_Clip, HoldsForAreas) {
  expect_guarded<Polytriangle, Polygon>(240);
}

TEST_F(Hard_Clip, HoldsForCurves) {
  expect_guarded<Ellipse, Elliptical_Arc>(160);
}

TEST_F(Hard_Clip, HoldsForMarkersDotsAndImages) {
  expect_guarded<Polymarker, Dot, KT_Primitive::Image>(200);
}

TEST_F(Hard_Clip, HoldsForPenFills) {
  // The host picks one of four pen functions per round, so each gets about 200 of the 800.
  expect_guarded("pen", 800, &Hostile_Host::fill_with_a_pen);
}

TEST_F(Hard_Clip, HoldsForVectorFills) {
  expect_guarded("vectors", 800, &Hostile_Host::fill_with_vectors);
}

TEST_F(Hard_Clip, IsFilledExactlyByACoveringTriangle) {
  // At row 0 the triangle still reaches from -5e11 to 5e11, so it covers the whole window.
  const KT_Point triangle[] = {{-1e12f, -1e12f, 0}, {1e12f, -1e12f, 0}, {0, 1e12f, 0}};
  for (const KT_Int_Rectangle& clip : clips) {
    KT_Rendition rendition(&device);
    rendition.set_hard_clip(clip);
    device.clear();
    device.action<KT_Action::Draw_2D_Polytriangle>()(&rendition, 3, triangle);
    for (int y = window.y_min; y <= window.y_max; ++y) {
      for (int x = window.x_min; x <= window.x_max; ++x) {
        // A count of exactly 1 also catches a pixel that is left out or drawn twice.
        ASSERT_EQ(device.hits(x, y), clip.contains(x, y) ? 1 : 0) << x << ", " << y;
      }
    }
  }
}

TEST_F(Hard_Clip, CutsThinLinesAndStripsWithoutAllocating) {
  for_each_action([&]<KT_Action slot>() {
    constexpr KT_Coordinates coordinates = action_info(slot).coordinates;
    // With the device-level actions replaced, the count covers the clipping and not the drawing
    // behind it.
    if (coordinates == KT_Coordinates::In_DC || coordinates == KT_Coordinates::In_DCI) device.set_action<slot>(&no_op);
  });
  for (unsigned seed = 0; seed < 20; ++seed) {
    // The host is built before the counter, so its own setup is not counted.
    Hostile_Host host(device, clips[0], seed);
    const Counting_Heap heap;
    for_each_action([&]<KT_Action slot>() {
      constexpr KT_Action_Info info = action_info(slot);
      if constexpr (is_unclipped(info) && (info.primitive == Polyline || info.primitive == Polytriangle)) {
        host.draw<slot>();
      }
    });
    ASSERT_EQ(heap.allocations, 0) << seed;
  }
}

}  // namespace
}  // namespace korvo::test
