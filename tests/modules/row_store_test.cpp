/*
 * Checks the kernels that store rows of pixels under a depth test, mostly by running two
 * implementations on the same random rows. Such a test fills a row and its depths, copies both,
 * lets each form work on its own copy and then compares the whole buffers, including guard cells
 * outside the drawn range. The last two tests instead compare depth ramps and source-over blending
 * with the ideal value in floating point. Seeds are fixed, so a failing round printed by an
 * assertion can be repeated.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/device/row_kernels.h>

namespace korvo::test {
namespace {

using kernels::Alpha;
using kernels::Depth_Ramp;

template <Alpha alpha>
void expect_both_forms_to_agree() {
  std::mt19937 random(1);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  constexpr int guard = 5, farthest = 1000;

  for (int round = 0; round < 4000; ++round) {
    // Zero is a valid length, and odd rounds stay at 12 or less, where pixels left over from
    // groups of four weigh most.
    const int count = between(0, round % 2 ? 12 : 100);
    std::vector<KT_RGB32> pixels(count), row(count + 2 * guard);
    std::vector<std::int32_t> depths(row.size());
    for (KT_RGB32& pixel : row) pixel = KT_RGB32::from_word(random());
    for (std::int32_t& depth : depths) depth = between(0, farthest);
    for (KT_RGB32& pixel : pixels) {
      pixel = KT_RGB32::from_word(random());
      // About half a pixel per row keeps its random alpha and about half a one gets 0; the rest
      // are opaque. For 100 pixels each chance is near 1 in 201, so opaque runs are long but
      // broken in places.
      if (between(0, 2 * count) > 0) pixel.alpha = between(0, 2 * count) > 0 ? 255 : 0;
    }
    const int first = between(-100, farthest + 100);
    // The ramp takes steps, not pixels: count - 1 puts the last pixel on the last depth. That is 0
    // for one pixel and -1 for an empty row, so the constructor has to take both.
    const Depth_Ramp ramp(first, between(-100, farthest + 100), count - 1);

    auto expected_row = row;
    auto expected_depths = depths;
    kernels::store_nearer<alpha>(&row[guard], {&depths[guard], farthest}, pixels.data(), count, ramp);
    kernels::portable::store_nearer<alpha>(&expected_row[guard], {&expected_depths[guard], farthest}, pixels.data(),
                                           count, ramp);
    ASSERT_TRUE(row == expected_row && depths == expected_depths) << round;

    kernels::store_row<alpha>(&row[guard], pixels.data(), count);
    kernels::portable::store_row<alpha>(&expected_row[guard], pixels.data(), count);
    ASSERT_TRUE(row == expected_row) << round;
  }
}

TEST(RowStore, VectorAndPortableFormsAgree) {
  expect_both_forms_to_agree<Alpha::Copied>();
  expect_both_forms_to_agree<Alpha::Blended>();
}

// One pass over a Gouraud row, vector and portable, against the row of colours stored with the depth test.
template <Alpha alpha>
void expect_one_pass_to_store_the_two_pass_bytes() {
  std::mt19937 random(3);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  constexpr int guard = 5, farthest = 1000;

  for (int round = 0; round < 4000; ++round) {
    // The final ten rows are tens of thousands of pixels long, where a small error in the colour
    // step would add up to a difference.
    const int count = round < 3990 ? between(1, round % 2 ? 12 : 150) : between(60000, 65535);
    std::vector<KT_RGB32> row(count + 2 * guard), colors(count);
    std::vector<std::int32_t> depths(row.size());
    for (KT_RGB32& pixel : row) pixel = KT_RGB32::from_word(random());
    for (std::int32_t& depth : depths) depth = between(0, farthest);
    // Rows that begin behind what is there, as most rows of a scene do, over any length.
    if (between(0, 2) == 0) std::fill_n(depths.begin(), guard + between(0, count), 0);
    KT_RGB32 left = KT_RGB32::from_word(random()), right = KT_RGB32::from_word(random());
    // Mostly opaque rows, which the vector form stores four at a time, and rows that fade out to nothing.
    if (between(0, 3) > 0) left.alpha = right.alpha = 255;
    if (between(0, 5) == 0) right.alpha = 0;
    const int first = between(-100, farthest + 100), last = between(0, 3) ? between(0, farthest) : between(-100, 1100);
    const Depth_Ramp ramp(first, last, count - 1);

    auto fused_row = row, portable_row = row;
    auto fused_depths = depths, portable_depths = depths;
    // The reference takes two passes: all colours are worked out first, then stored under the
    // depth test into the original row, which is why the copies are taken above.
    kernels::portable::gouraud_row(colors.data(), count, left, right);
    kernels::portable::store_nearer<alpha>(&row[guard], {&depths[guard], farthest}, colors.data(), count, ramp);
    const auto ends = [&] { return kernels::Color_Ends{left, right}; };
    kernels::gouraud_nearer<alpha>(&fused_row[guard], {&fused_depths[guard], farthest}, count, ends, ramp);
    kernels::portable::gouraud_nearer<alpha>(&portable_row[guard], {&portable_depths[guard], farthest}, count, ends,
                                             ramp);
    ASSERT_TRUE(fused_row == row && fused_depths == depths) << round;
    ASSERT_TRUE(portable_row == row && portable_depths == depths) << round;
  }
}

TEST(RowStore, OnePassGouraudStoresTheBytesOfTheRowAndTheDepthTest) {
  expect_one_pass_to_store_the_two_pass_bytes<Alpha::Copied>();
  expect_one_pass_to_store_the_two_pass_bytes<Alpha::Blended>();
}

// Rows of one colour, vector and portable, against the row of that colour stored with the depth test: those of one to
// four pixels by the short form too, whose vector form reads four depths, all of which lie in the buffer. The guards on
// both sides must stay as they were.
TEST(RowStore, RowsOfOneColourStoreTheBytesOfTheDepthTest) {
  std::mt19937 random(4);
  const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  constexpr int guard = 5;

  for (int round = 0; round < 40000; ++round) {
    const int count = round % 2 == 0 ? between(1, 4) : between(0, 3) == 0 ? between(1, 40) : between(1, 9);
    const std::int32_t farthest = between(0, 3) == 0 ? 0x7FFFFFFF : 1000;
    std::vector<KT_RGB32> row(std::max(count, 4) + 2 * guard);
    std::vector<std::int32_t> depths(row.size());
    for (KT_RGB32& pixel : row) pixel = KT_RGB32::from_word(random());
    // Depths near those of the ramp, so that rows are hidden, seen and crossed, with ends now and then past the range.
    const int base = between(-30, 1030);
    // A base of -30 gives depths of 0 throughout and a base of 1030 gives 1000, while the ends of
    // the ramp are not clamped here.
    for (std::int32_t& depth : depths) depth = std::clamp(base + between(-20, 20), 0, 1000);
    const int spread = between(0, 2) == 0 ? 0 : 40;
    const Depth_Ramp ramp(base + between(-spread, spread), base + between(-spread, spread), count - 1);
    const KT_RGB32 color = KT_RGB32::from_word(random());
    const std::vector<KT_RGB32> colors(count, color);
    // Saved before the reference overwrites them, so that each fill starts from the same state.
    const auto before_row = row;
    const auto before_depths = depths;
    kernels::portable::store_nearer<Alpha::Copied>(&row[guard], {&depths[guard], farthest}, colors.data(), count, ramp);

    using Fill = void(KT_RGB32*, kernels::Depth_Row, KT_RGB32, int, Depth_Ramp);
    std::vector<Fill*> fills = {&kernels::fill_nearer, &kernels::portable::fill_nearer};
    // The short forms are called only for up to four pixels. In a failure message, fills 0 and 1
    // are the general forms and 2 and 3 the short ones.
    if (count <= 4) fills.insert(fills.end(), {&kernels::fill_short_nearer, &kernels::portable::fill_short_nearer});
    for (std::size_t i = 0; i < fills.size(); ++i) {
      auto filled_row = before_row;
      auto filled_depths = before_depths;
      fills[i](&filled_row[guard], {&filled_depths[guard], farthest}, color, count, ramp);
      ASSERT_TRUE(filled_row == row && filled_depths == depths) << round << ", fill " << i;
    }
  }
}

TEST(RowStore, ARampStaysWithinHalfAUnitOfTheLineOverTheWholeRangeOfAnInt) {
  for (const int first : {INT_MIN, -7, 0, 70000, INT_MAX}) {
    for (const int last : {INT_MIN, 0, 3, 16777215, INT_MAX}) {
      for (const int steps : {1, 2, 7, 4999}) {
        for (int i = 0; i <= steps; ++i) {
          // Widening before the subtraction matters: INT_MAX - INT_MIN does not fit an int. From 0
          // to 3 in 2 steps the middle is 1.5, so 1 and 2 both pass.
          const double ideal = first + (static_cast<double>(last) - first) * i / steps;
          ASSERT_NEAR(Depth_Ramp(first, last, steps).advanced(i).depth(), ideal, 0.5001);
        }
      }
    }
  }
}

TEST(RowStore, SourceOverIsTheRoundedCompositeOfStraightColours) {
  std::mt19937 random(2);
  for (int round = 0; round < 10000; ++round) {
    const KT_RGB32 top = KT_RGB32::from_word(random()), bottom = KT_RGB32::from_word(random());
    // The bottom shows through what the top leaves. Alphas of 51 over 102 give 0.2 and 0.4 * 0.8 =
    // 0.32, a sum of 0.52 and a stored alpha of 133.
    const double above = top.alpha / 255.0, beneath = bottom.alpha / 255.0 * (1 - above);
    const KT_RGB32 result = kernels::source_over(top, bottom);
    ASSERT_NEAR(result.alpha, 255 * (above + beneath), 0.5001);
    // A result of 0 means that both alphas are 0, and the division below would then be 0 / 0.
    if (result.alpha == 0) continue;
    for (const auto channel : {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue}) {
      ASSERT_NEAR(result.*channel, (top.*channel * above + bottom.*channel * beneath) / (above + beneath), 0.5001);
    }
  }
}

}  // namespace
}  // namespace korvo::test
