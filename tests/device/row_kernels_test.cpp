#include <limits>

#include <korvo/device/row_kernels.h>

#include "span_fixtures.h"

namespace korvo::test::spans {
namespace {

// Runs a kernel at an odd address between two guard pixels, which are part of the result.
template <class Kernel, class... Arguments>
Colors run(Kernel kernel, int count, const Arguments&... arguments) {
  Colors row(count + 2, KT_RGB32(1, 2, 3, 4));
  kernel(row.data() + 1, count, arguments...);
  return row;
}

TEST(Row_Kernels, FillAndGouraudAgreeWithTheirPortableForms) {
  Dice dice;
  for (int trial = 0; trial < 1500; ++trial) {
    const int count = trial < 1490 ? trial % 300 + 1 : dice(60000, 65535);
    const KT_RGB32 left = dice.color(), right = dice.color();
    ASSERT_EQ(run(kernels::fill_row, count, left), run(kernels::portable::fill_row, count, left));
    ASSERT_EQ(run(kernels::gouraud_row, count, left, right), run(kernels::portable::gouraud_row, count, left, right));
  }
}

TEST(Row_Kernels, TexturingAgreesWithItsPortableFormOnAnyPath) {
  Dice dice;
  Colors pixels(std::size_t{16} * 8);
  for (KT_RGB32& pixel : pixels) pixel = dice.color();
  const KT_Shared_Image image(16, 8, KT_Image_Format::RGB32, 0, pixels.data(), false);
  const kernels::Texels texels{image->pixels, image->row_bytes, 16, 8};

  using Limits = std::numeric_limits<float>;
  const float extremes[] = {0, 3e9f, -3e9f, Limits::infinity(), Limits::quiet_NaN()};
  const auto number = [&] {
    return dice(0, 20) == 0 ? extremes[dice(0, 4)] : static_cast<float>(dice(-999, 999)) / 77;
  };
  for (int trial = 0; trial < 2000; ++trial) {
    const kernels::Texel_Path path{number(), number(), number(), number(), number(), number() / 50};
    const int count = trial % 40;
    ASSERT_EQ(run(kernels::perspective_texture_row, count, texels, path),
              run(kernels::portable::perspective_texture_row, count, texels, path));
  }
}

}  // namespace
}  // namespace korvo::test::spans
