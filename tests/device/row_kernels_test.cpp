/*
 * Checks row kernels against their namesakes in kernels::portable on random input, mixed with
 * values at which rounding, wrapping or overflow would tell them apart. Several tests also work
 * out the right answer on their own, so that two forms that agree on a wrong one do not pass.
 * Sizes cycle through small counts, which covers short rows and uneven tails. Where an outcome
 * could be rare, tests count how often it came up and require a minimum, so that the agreement
 * means something.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <korvo/device/row_kernels.h>

#include "span_fixtures.h"

namespace korvo::test::spans {
namespace {

// Runs a kernel at an odd address between two guard pixels, which are part of the result.
template <class Kernel, class... Arguments>
Colors run(Kernel kernel, int count, const Arguments&... arguments) {
  // At a count of 5 the row has 7 pixels and the kernel owns indices 1 to 5. Both forms start from
  // the same fill, so a write to either guard, or a pixel left out, shows when the rows are
  // compared.
  Colors row(count + 2, KT_RGB32(1, 2, 3, 4));
  kernel(row.data() + 1, count, arguments...);
  return row;
}

TEST(Row_Kernels, FillAndGouraudAgreeWithTheirPortableForms) {
  Dice dice;
  for (int trial = 0; trial < 1500; ++trial) {
    // The counts go from 1 to 300 and round again; the last ten trials use rows of 60000 to 65535
    // pixels, where an error in the color step adds up most.
    const int count = trial < 1490 ? trial % 300 + 1 : dice(60000, 65535);
    const KT_RGB32 left = dice.color(), right = dice.color();
    ASSERT_EQ(run(kernels::fill_row, count, left), run(kernels::portable::fill_row, count, left));
    ASSERT_EQ(run(kernels::gouraud_row, count, left, right), run(kernels::portable::gouraud_row, count, left, right));
  }
}

TEST(Row_Kernels, RoundingPointsAgreesWithItsPortableFormAndRoundsHalvesUpwards) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  // Halves go up and not away from zero: -0.5 becomes 0 and -1.5 becomes -1. NaN becomes 0, and
  // values beyond int stop at its limits. 2147483520 is the largest float below 2^31 and converts
  // exactly.
  const std::vector<KT_Point> known = {{-0.5f, 2.5f, -1.5f}, {nan, 1e10f, -1e10f}, {0x1p31f, -0x1p31f, 2147483520.0f}};
  const Pixels expected = {{0, 3, -1},
                           {0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
                           {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 2147483520}};
  Pixels rounded(known.size());
  kernels::round_points(known.data(), static_cast<int>(known.size()), rounded.data());
  EXPECT_EQ(rounded, expected);

  Dice dice;
  const float specials[] = {nan, infinity, -infinity, 0.5f, -0.5f, -0.499999f, -0.0f, 0x1p31f, -0x1p31f, 2147483520.0f};
  for (int trial = 0; trial < 2000; ++trial) {
    const int count = trial % 9;
    std::vector<KT_Point> points(count);
    for (KT_Point& point : points) {
      for (float* coordinate : {&point.x, &point.y, &point.z}) {
        // Kind 0 picks a special value, kind 1 a multiple of one half, so that ties are common,
        // and kinds 2 and 3 a broad range up to about 103 million, which still fits an int.
        const int kind = dice(0, 3);
        *coordinate = kind == 0 ? specials[dice(0, 9)]
                      : kind == 1
                          ? static_cast<float>(dice(-4000, 4000)) / 2
                          : static_cast<float>(dice(-1'000'000, 1'000'000)) * static_cast<float>(dice(1, 9999)) / 97;
      }
    }
    // A guard point past the end shows that nothing else is written.
    Pixels fast(count + 1, {7, 7, 7}), portable(count + 1, {7, 7, 7});
    kernels::round_points(points.data(), count, fast.data());
    kernels::portable::round_points(points.data(), count, portable.data());
    ASSERT_EQ(fast, portable) << trial;
    ASSERT_EQ(fast.back(), KT_DCI_Point(7, 7, 7));
  }
}

TEST(Row_Kernels, NearlyFlatColorsAgreeWithTheirPortableFormAndEachChannel) {
  Dice dice;
  int flat = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    // Each channel of the other two lies a few steps from the first's, or anywhere; bytes near 0 and 255 show a
    // difference that wraps.
    const KT_RGB32 first = dice(0, 3) == 0 ? KT_RGB32(0, 255, dice(0, 2), dice(253, 255)) : dice.color();
    KT_RGB32 colors[3] = {first, first, first};
    for (KT_RGB32* other : {&colors[1], &colors[2]}) {
      for (std::uint8_t KT_RGB32::*channel : {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue, &KT_RGB32::alpha}) {
        // The cast wraps: 255 + 4 becomes 3, which is 252 away and not 4. A difference taken in 8
        // bits would miss that, and the int arithmetic in the check below does not.
        if (dice(0, 5) != 0) other->*channel = static_cast<std::uint8_t>(first.*channel + dice(-4, 4));
      }
      if (dice(0, 30) == 0) *other = dice.color();
    }
    bool close = true;
    for (const KT_RGB32& other : {colors[1], colors[2]}) {
      for (std::uint8_t KT_RGB32::*channel : {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue, &KT_RGB32::alpha}) {
        // Both other colors are measured against the first and not against each other, so 97 and
        // 103 are close to 100 although they lie 6 apart.
        close = close && std::abs(other.*channel - first.*channel) <= 3;
      }
    }
    ASSERT_EQ(kernels::is_nearly_flat(colors), close) << trial;
    ASSERT_EQ(kernels::portable::is_nearly_flat(colors), close) << trial;
    flat += close;
  }
  EXPECT_GT(flat, 1500);
  EXPECT_LT(flat, 18000);
}

TEST(Row_Kernels, RoundingPointsWithinALimitAgreesWithItsPortableForm) {
  constexpr float limit = 0x1p30f, nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float infinity = std::numeric_limits<float>::infinity();
  // The floats next to 2^30 are 128 above it and 64 below it, the closest a test can come to the
  // limit on either side.
  const float specials[] = {nan,
                            infinity,
                            -infinity,
                            limit,
                            -limit,
                            std::nextafter(limit, infinity),
                            -std::nextafter(limit, infinity),
                            std::nextafter(limit, 0.0f),
                            -0.5f,
                            2.5f,
                            -0.0f,
                            0x1p31f};
  constexpr int special_count = static_cast<int>(std::size(specials));
  Dice dice;
  int within = 0, beyond = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const int count = trial % 14;
    // Most points are plain, so that many strips pass; a special one, in any coordinate, tells x and y from z.
    std::vector<KT_Point> points(count);
    for (KT_Point& point : points) {
      for (float* coordinate : {&point.x, &point.y, &point.z}) {
        *coordinate =
            dice(0, 12) == 0 ? specials[dice(0, special_count - 1)] : static_cast<float>(dice(-4000, 4000)) / 4;
      }
    }
    // A guard point past the end shows that nothing else is written, whether the points fit or not.
    const KT_DCI_Point guard(7, 7, 7);
    Pixels fast(count + 1, guard), portable(count);
    const bool fits = kernels::round_points_within(points.data(), count, limit, fast.data());
    ASSERT_EQ(fits, kernels::portable::round_points_within(points.data(), count, limit, portable.data())) << trial;
    ASSERT_EQ(fast.back(), guard) << trial;
    fast.pop_back();
    // Only a strip that fits has points worth comparing. When it does not, the two forms need to
    // agree just on the answer, and the fast one must still leave the guard alone.
    if (fits) {
      ASSERT_EQ(fast, portable) << trial;
    }
    if (count == 3) {
      // The triangle kernel takes no count, so it joins in on trials with three points and must
      // match the general one.
      Pixels triangle(count + 1, guard);
      ASSERT_EQ(kernels::round_triangle_within(points.data(), limit, triangle.data()), fits) << trial;
      ASSERT_EQ(triangle.back(), guard) << trial;
      triangle.pop_back();
      if (fits) {
        ASSERT_EQ(triangle, portable) << trial;
      }
    }
    ++(fits ? within : beyond);
  }
  EXPECT_GT(within, 5000);
  EXPECT_GT(beyond, 5000);
}

TEST(Row_Kernels, RoundingASegmentIntoAClipAgreesWithItsPortableForm) {
  using Limits = std::numeric_limits<float>;
  constexpr float nan = Limits::quiet_NaN(), infinity = Limits::infinity(), largest = Limits::max();
  constexpr float tiny = Limits::denorm_min();
  // Under a clip of all of the integers an infinity rounds inside it, as the largest float does, and only the test of
  // finiteness tells them apart.
  const float specials[] = {nan,   -nan,    infinity, -infinity, -0.5f,    -0.500001f, 9.5f,  9.499999f,
                            10.5f, 0x1p31f, -0x1p31f, largest,   -largest, tiny,       -tiny, -0.0f};
  constexpr int special_count = static_cast<int>(std::size(specials));
  constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
  Dice dice;
  int inside = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    // The smaller clips have bounds between -3 and 10, and the plain coordinates below run from -5
    // to 15 in sixteenths, so ends fall on both sides of the bounds and at times on a rounding
    // tie.
    const KT_Int_Rectangle clip = trial % 4 == 0 ? KT_Int_Rectangle{least, most, least, most}
                                                 : KT_Int_Rectangle{dice(-3, 0), dice(5, 10), dice(-3, 0), dice(5, 10)};
    KT_Point ends[2];
    for (KT_Point& end : ends) {
      for (float* coordinate : {&end.x, &end.y, &end.z}) {
        *coordinate = dice(0, 9) == 0 ? specials[dice(0, special_count - 1)] : static_cast<float>(dice(-80, 240)) / 16;
      }
    }
    KT_DCI_Point fast[2], portable[2];
    const bool fits = kernels::round_segment_into(ends, clip, fast);
    ASSERT_EQ(fits, kernels::portable::round_segment_into(ends, clip, portable)) << trial;
    if (fits) {
      ASSERT_EQ(fast[0], portable[0]) << trial;
      ASSERT_EQ(fast[1], portable[1]) << trial;
      ++inside;
    }
  }
  EXPECT_GT(inside, 500);
}

// Rectangles from empty to all of the integers, and points on and about their bounds. The fill reach lies one column
// and row further, but no further than an int goes.
TEST(Row_Kernels, PointsInARectangleOrItsFillReachAgreeWithThePortableFormAndEachPoint) {
  constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
  Dice dice;
  int inside = 0, outside = 0, only_in_reach = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    // Every fiftieth rectangle spans all ints. Those at other multiples of 7 draw x_min from 0 to
    // 4 and x_max from -2 to 2, so many are empty, and the rest hold the point (2, 2).
    const KT_Int_Rectangle rectangle = trial % 50 == 0 ? KT_Int_Rectangle{least, most, least, most}
                                       : trial % 7 == 0
                                           ? KT_Int_Rectangle{dice(0, 4), dice(-2, 2), 0, 4}
                                           : KT_Int_Rectangle{dice(-3, 0), dice(5, 8), dice(-3, 0), dice(5, 8)};
    const auto near_bound = [&] {
      const int kind = dice(0, 30);
      return kind == 0 ? least : kind == 1 ? most : dice(-4, 9);
    };
    const auto within = [](int value, int low, std::int64_t high) { return value >= low && value <= high; };
    // With no points both answers are true, even for an empty rectangle.
    Pixels points(trial % 12);
    bool each_inside = true, each_in_reach = true;
    for (KT_DCI_Point& point : points) {
      // A z anywhere, which no bound reads.
      point = {dice(0, 3) == 0 ? near_bound() : 2, dice(0, 3) == 0 ? near_bound() : 2, near_bound()};
      each_inside = each_inside && within(point.x, rectangle.x_min, rectangle.x_max) &&
                    within(point.y, rectangle.y_min, rectangle.y_max);
      // The sum is made in 64 bits, since a bound at the largest int has no int above it: a bound
      // of 5 reaches to 6, and the largest int stays as it is.
      const auto further = [&](int bound) { return std::min<std::int64_t>(std::int64_t{bound} + 1, most); };
      each_in_reach = each_in_reach && within(point.x, rectangle.x_min, further(rectangle.x_max)) &&
                      within(point.y, rectangle.y_min, further(rectangle.y_max));
    }
    const int count = static_cast<int>(points.size());
    ASSERT_EQ(kernels::points_lie_in(rectangle, count, points.data()), each_inside) << trial;
    ASSERT_EQ(kernels::portable::points_lie_in(rectangle, count, points.data()), each_inside) << trial;
    ASSERT_EQ(kernels::points_lie_in_fill_reach(rectangle, count, points.data()), each_in_reach) << trial;
    ASSERT_EQ(kernels::portable::points_lie_in_fill_reach(rectangle, count, points.data()), each_in_reach) << trial;
    ++(each_inside ? inside : outside);
    only_in_reach += each_in_reach && !each_inside;
  }
  EXPECT_GT(std::min(inside, outside), 5000);
  EXPECT_GT(only_in_reach, 500);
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
    // Braces evaluate the six throws from left to right, so the path does not depend on the
    // compiler. The last number is divided by 50 and stays, extremes apart, within about 0.26.
    const kernels::Texel_Path path{number(), number(), number(), number(), number(), number() / 50};
    const int count = trial % 40;
    ASSERT_EQ(run(kernels::perspective_texture_row, count, texels, path),
              run(kernels::portable::perspective_texture_row, count, texels, path));
  }
}

// any_nearer is checked against what store_nearer does with the same depths: whether it stores any pixel.
TEST(Row_Kernels, AnyNearerAgreesWithItsPortableFormAndWithTheStore) {
  Dice dice;
  for (int trial = 0; trial < 3000; ++trial) {
    const int count = trial % 37 + 1;
    const std::int32_t farthest = dice(0, 3) == 0 ? 65535 : 0x7FFFFFFF;
    // Depths near those present, so that rows are hidden, seen and crossed; now and then past the buffer's range.
    const int base = dice(-5, 65540);
    std::vector<std::int32_t> present(count);
    for (std::int32_t& depth : present) depth = std::clamp(base + dice(-40, 40), 0, 65535);
    const int spread = dice(0, 2) == 0 ? 0 : 60;
    // At a spread of 0 the ramp is level at base + 20, amid the present depths, which reach up to
    // 40 to each side of base before clamping. A row of one pixel gives a ramp of 0 steps.
    const kernels::Depth_Ramp ramp(base + dice(-spread, spread) + 20, base + dice(-spread, spread) + 20, count - 1);

    const kernels::Depth_Row depths{present.data(), farthest};
    const bool fast = kernels::any_nearer(depths, count, ramp);
    ASSERT_EQ(fast, kernels::portable::any_nearer(depths, count, ramp)) << trial;

    std::vector<std::int32_t> stored_depths = present;
    Colors row(count, KT_RGB32(1, 2, 3, 255));
    const Colors pixels(count, KT_RGB32(9, 8, 7, 255));
    kernels::portable::store_nearer<kernels::Alpha::Copied>(row.data(), {stored_depths.data(), farthest}, pixels.data(),
                                                            count, ramp);
    // The store copies a pixel with its alpha, so one equal to pixels[0] can only have been
    // stored; the others keep the (1, 2, 3) they started with.
    ASSERT_EQ(fast, std::ranges::count(row, pixels[0]) > 0) << trial;
  }
}

TEST(Row_Kernels, DepthRampsOfOneAndTwoStepsStepAsTheDivisionDoes) {
  constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
  Dice dice;
  for (int trial = 0; trial < 3000; ++trial) {
    const auto depth = [&] {
      return trial % 5 == 0 ? (dice(0, 1) == 0 ? least : most) : static_cast<int>(dice.engine());
    };
    const int first = depth(), steps = 1 + trial % 2;
    // Every seventh trial puts the ends within 3 of each other, equal at times; the sum is made in
    // 64 bits and clamped because first may already be a limit of int.
    const int last = trial % 7 == 0
                         ? static_cast<int>(std::clamp<std::int64_t>(first + std::int64_t{dice(-3, 3)}, least, most))
                         : depth();
    // The step has 32 fractional bits. A difference can reach 2^32 - 1, which shifted by 32 would
    // overflow a signed 64-bit number, so it is shifted by 31, divided and then doubled. Nothing
    // is lost with one or two steps: a rise of 3 in 2 steps gives 3 * 2^30, doubled to 3 * 2^31,
    // which is 1.5.
    const auto quotient = static_cast<std::uint64_t>(((std::int64_t{last} - first) << 31) / steps) << 1;
    ASSERT_EQ(kernels::Depth_Ramp(first, last, steps).step, last == first ? 0 : quotient)
        << first << " to " << last << " in " << steps;
  }
}

}  // namespace
}  // namespace korvo::test::spans
