/*
 * Tests the two clips of a rendition: the hard clip, a rectangle of device pixels, and the complex
 * clip, a set of contours. The hard clip is clamped to the device's window, the complex clip is
 * moved along with a viewport of negative origin, and hard_complex_clip() yields the intersection
 * of both. Several checks compare data pointers to tell a shared or remembered contour set from a
 * new one.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>

#include "support/recording_device.h"

namespace {

using korvo::test::Recording_Device;
using ::testing::ElementsAre;

template <class Point = KT_Point>
KT_Contour_Set triangle(typename Point::Scalar side, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  // The z of 7 has no part in the clipping; it shows whether conversions and shifts carry z along.
  const Point corners[] = {{0, 0, 7}, {side, 0, 7}, {0, side, 7}};
  KT_Pointer<KT_Contour_Set_Data> data = korvo::make_object<KT_Contour_Set_Data>(3, corners, true);
  data.make_writable()->set_fill_rule(rule);
  return KT_Contour_Set(data);
}

std::vector<KT_Point> points_of(const KT_Contour_Set& set) {
  return {set->points(), set->points() + set->total_points()};
}

TEST(Hard_Clip, IsClampedBoundByBound) {
  const Recording_Device device(100, 50);
  KT_Rendition rendition(&device);
  // The window spans 0 to 99 and 0 to 49, so -5 becomes 0 and 500 becomes 49.
  rendition.set_hard_clip({-5, 40, 10, 500});
  EXPECT_EQ(rendition.hard_clip(), (KT_Int_Rectangle{0, 40, 10, 49}));
  // Each old bound is clamped into the new range. The columns 0 to 40 miss 60 to 70 altogether, so
  // both bounds become 60 and the clip never turns inside out.
  rendition.restrict_hard_clip({60, 70, 0, 20});
  EXPECT_EQ(rendition.hard_clip(), (KT_Int_Rectangle{60, 60, 10, 20}));
  rendition.set_hard_clip_unrestricted({-5, 40, 10, 500});
  EXPECT_EQ(rendition.hard_clip(), (KT_Int_Rectangle{-5, 40, 10, 500}));
  rendition.reset_hard_clip();
  EXPECT_EQ(rendition.hard_clip(), (KT_Int_Rectangle{0, 99, 0, 49}));

  // Without a renderer there is no window to clamp to.
  KT_Rendition unbound(nullptr);
  unbound.set_hard_clip({-5, 40, 10, 500});
  EXPECT_EQ(unbound.hard_clip(), (KT_Int_Rectangle{-5, 40, 10, 500}));
}

TEST(Complex_Clip, IsShiftedOnlyByANegativeViewportOrigin) {
  KT_Rendition rendition(nullptr);
  const KT_Contour_Set region = triangle(10, KT_Fill_Rule::Self_Union);
  rendition.set_complex_clip(region);
  EXPECT_EQ(rendition.shifted_complex_clip().data(), region.data());
  rendition.set_viewport({30, 99, 20, 99});
  EXPECT_EQ(rendition.shifted_complex_clip().data(), region.data());

  // One negative minimum is enough to shift by both, here by -100 in x and 20 in y.
  rendition.set_viewport({-100, 99, 20, 99});
  const KT_Contour_Set shifted = rendition.shifted_complex_clip();
  EXPECT_THAT(points_of(shifted), ElementsAre(KT_Point(-100, 20, 7), KT_Point(-90, 20, 7), KT_Point(-100, 30, 7)));
  EXPECT_EQ(shifted->fill_rule(), KT_Fill_Rule::Self_Union);
  // A second request must return the remembered set, not build another.
  EXPECT_EQ(rendition.shifted_complex_clip().data(), shifted.data());

  // A new region must discard the remembered one: its corner at 5 now lands at 5 - 100 = -95.
  rendition.set_complex_clip(triangle(5));
  EXPECT_EQ(points_of(rendition.shifted_complex_clip())[1], KT_Point(-95, 20, 7));
  rendition.set_complex_clip(nullptr);
  EXPECT_FALSE(rendition.shifted_complex_clip());
}

TEST(Complex_Clip, ADoubleRegionIsHeldInFloat) {
  const KT_Contour_Set region = triangle<KT_Point_D>(10, KT_Fill_Rule::Contour_By_Contour);
  KT_Rendition rendition(nullptr);
  rendition.set_complex_clip(region);
  const KT_Contour_Set& held = rendition.transform().complex_clip;
  EXPECT_EQ(points_of(held), points_of(triangle(10)));
  EXPECT_EQ(held->fill_rule(), KT_Fill_Rule::Contour_By_Contour);
  EXPECT_EQ(points_of(KD_Shift_Contour_Set(0, -1, region))[2], KT_Point(0, 9, 7));
}

TEST(Complex_Clip, CombinesWithTheHardClip) {
  const Recording_Device device(100, 100);
  KT_Rendition rendition(&device);
  const auto covers = [&](float x, float y) { return rendition.hard_complex_clip()->point_inside(KT_Point(x, y, 0)); };
  EXPECT_THAT(points_of(rendition.hard_complex_clip()),
              ElementsAre(KT_Point(0, 0, 0), KT_Point(0, 99, 0), KT_Point(99, 99, 0), KT_Point(99, 0, 0)));

  // The triangle covers points whose x + y is below 80: (5, 5) is in, (45, 45) is out.
  rendition.set_complex_clip(triangle(80));
  EXPECT_TRUE(covers(5, 5));
  EXPECT_FALSE(covers(45, 45));

  rendition.set_hard_clip({10, 50, 10, 50});
  EXPECT_FALSE(covers(5, 5));
  EXPECT_TRUE(covers(20, 20));
  EXPECT_FALSE(covers(45, 45));

  // An empty region clips everything away, whereas a null one further down lifts the complex clip.
  rendition.set_complex_clip(KT_Contour_Set(0, static_cast<const KT_Point_D*>(nullptr), true));
  ASSERT_TRUE(rendition.hard_complex_clip());
  EXPECT_FALSE(covers(20, 20));

  rendition.set_complex_clip(nullptr);
  EXPECT_TRUE(covers(45, 45));
  // Renewing the renderer puts the hard clip back to the whole window, so (5, 5) is covered again.
  rendition.renew_renderer(&device);
  EXPECT_TRUE(covers(5, 5));
}

}  // namespace
