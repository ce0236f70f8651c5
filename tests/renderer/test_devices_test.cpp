// The drawing tests stand on these two devices.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

constexpr KT_RGB32 red(255, 0, 0);
constexpr KT_RGB32 blue(0, 0, 255);

TEST(Recording_Device, CopiesTheArgumentsAndStopsOrContinues) {
  constexpr KT_Action slot = KT_Action::Draw_DCI_Colorized_Polyline;
  Recording_Device device;
  const KT_Rendition rendition(&device);
  const KT_DCI_Point points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const KT_RGB32 colors[] = {red, blue};
  int passed_on = 0;
  device.on<slot>([&](auto...) { ++passed_on; });

  device.spy({slot});
  device.action<slot>()(&rendition, 3, points, colors, false);
  device.spy(KT_Coordinates::In_DCI, Then::Continue);
  device.action<slot>()(&rendition, 3, points, colors, true);

  ASSERT_THAT(device.called(), ElementsAre(slot, slot));
  EXPECT_EQ(passed_on, 1);
  EXPECT_THAT(device.calls[0].points_as<KT_DCI_Point>(), testing::ElementsAreArray(points));
  EXPECT_THAT(device.calls[0].colors, ElementsAre(red, blue));
  EXPECT_THAT(device.calls[1].colors, ElementsAre(red));
}

template <KT_Action slot, class Pixel, class... Form>
KT_RGB32 shown(KT_Color_System system, Pixel pixel, Form... form) {
  Image_Device device(2, 2, system);
  const KT_Rendition rendition(&device);
  const KT_DCI_Point at(1, 0, 0);
  device.action<slot>()(&rendition, &at, &at, 0, &pixel, form...);
  EXPECT_THAT(device.mask(), ElementsAre("..", ".#"));
  return device.pixel(1, 0);
}

TEST(Image_Device, KeepsPixelsInEveryColourSystem) {
  using enum KT_Action;
  using System = KT_Color_System;
  const KT_Packing packing;
  const KT_Bitonal_Format format;
  EXPECT_EQ(shown<Draw_DCI_Index8_Image>(System::Mapped, std::uint8_t{180}), red);
  EXPECT_EQ(shown<Draw_DCI_RGB32_Image>(System::Direct, red, 256, &packing), red);
  EXPECT_EQ(shown<Draw_DCI_Bitonal_Image>(System::Bitonal, std::uint8_t{1}, &format), KT_RGB32(255, 255, 255));
  EXPECT_EQ(shown<Draw_DCI_Gray8_Image>(System::Gray, std::uint8_t{9}, 256), KT_RGB32(9, 9, 9));
  EXPECT_EQ(shown<Draw_DCI_CMYK32_Image>(System::CMYK32, KT_CMYK32{0, 255, 255, 0}, 256), red);
}

void draw_past_the_edge() {
  Image_Device device(2, 2, KT_Color_System::Gray);
  const KT_Rendition rendition(&device);
  const KT_DCI_Point start(1, 1, 0), end(2, 0, 0);
  const std::uint8_t rows[] = {1, 2, 0, 3, 4};
  device.spy({KT_Action::Draw_DCI_Gray8_Image}, Then::Continue);
  device.action<KT_Action::Draw_DCI_Gray8_Image>()(&rendition, &start, &end, 3, rows, 256);
  EXPECT_THAT(device.calls.at(0).bytes, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(device.raw(1, 0), 3u);
  EXPECT_FALSE(device.guards_intact());
}

TEST(Image_Device, FailsTheTestThatDrawsOutsideItsWindow) {
  EXPECT_NONFATAL_FAILURE(draw_past_the_edge(), "first at 2, 1");
}

}  // namespace
}  // namespace korvo::test
