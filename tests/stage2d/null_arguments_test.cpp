/*
 * Calls 2D and 2DI actions with a required pointer missing, expects nothing to reach the device,
 * and then repeats three of them complete to show that the spies do notice drawing.
 */
#include <gtest/gtest.h>

#include <korvo/korvo.h>

#include "support/recording_device.h"

namespace korvo::test {
namespace {

// The 2D stage is the guard of the device, and a null point is as much outside as an infinite one.
TEST(NullArguments, APrimitiveWithoutItsPointDrawsNothing) {
  Recording_Device device;
  // Output may arrive in either kind of device coordinates, so both are watched.
  device.spy(KT_Coordinates::In_DC);
  device.spy(KT_Coordinates::In_DCI);
  KT_Rendition rendition(&device);
  const KT_Point point(50, 50, 0), radii(10, 5, 0);
  const KT_DCI_Point pixel(50, 50, 0), pixel_radii(10, 5, 0);
  // Two rows of two pixels with 4 bytes each fill exactly 16 bytes.
  const std::uint8_t bytes[16] = {};
  const KT_Shared_Image image(2, 2, KT_Image_Format::RGB32, 4, bytes, false);

  device.action<KT_Action::Draw_2D_Dot>()(&rendition, nullptr, nullptr);
  device.action<KT_Action::Draw_2DI_Dot>()(&rendition, nullptr, nullptr);
  // Center and radii are left out in turn. The last null is allowed, as the complete call further
  // down passes it too.
  device.action<KT_Action::Draw_2D_Ellipse>()(&rendition, nullptr, &radii, 0, 1, 0, nullptr);
  device.action<KT_Action::Draw_2D_Ellipse>()(&rendition, &point, nullptr, 0, 1, 0, nullptr);
  device.action<KT_Action::Draw_2DI_Elliptical_Arc>()(&rendition, nullptr, &pixel_radii, 0, 1, 0, nullptr);
  device.action<KT_Action::Draw_2DI_Elliptical_Arc>()(&rendition, &pixel, nullptr, 0, 1, 0, nullptr);
  device.action<KT_Action::Draw_2D_Image>()(&rendition, nullptr, &image);
  device.action<KT_Action::Draw_2DI_Image>()(&rendition, nullptr, &image);
  device.action<KT_Action::Draw_2D_Text>()(&rendition, nullptr, "text", 4);
  device.action<KT_Action::Draw_2DI_Text_Wide>()(&rendition, nullptr, L"text", 4);
  EXPECT_TRUE(device.called().empty());

  // The same calls with their points draw.
  device.action<KT_Action::Draw_2D_Dot>()(&rendition, &point, nullptr);
  device.action<KT_Action::Draw_2D_Ellipse>()(&rendition, &point, &radii, 0, 1, 0, nullptr);
  device.action<KT_Action::Draw_2DI_Image>()(&rendition, &pixel, &image);
  // One recorded call for each of the three actions.
  EXPECT_EQ(device.called().size(), 3U);
}

}  // namespace
}  // namespace korvo::test
