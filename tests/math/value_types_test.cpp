/*
 * Pins down the memory layout of the small value types and the edge cases of their arithmetic. The
 * layout is checked at compile time; the tests then cover conversion to integers, colours as bytes
 * and floats, normalizing, and the arc cosine. Most expectations are exact, so a change of
 * rounding, of saturation or of what happens to NaN shows up here.
 */
#include <climits>
#include <cstring>
#include <type_traits>

#include <korvo/math/arc_cosine.h>
#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/plane.h>

#include "math/round_to_dci.h"
#include "math_support.h"

namespace korvo::test {
namespace {

// Trivial, standard layout and exactly Size bytes: an array of such values is tightly packed
// numbers, for instance three floats to a KT_Point.
template <class Type, std::size_t Size>
constexpr bool is_plain = std::is_trivial_v<Type>&& std::is_standard_layout_v<Type> && sizeof(Type) == Size;

static_assert(is_plain<KT_Point, 12> && is_plain<KT_Point_D, 24> && is_plain<KT_DCI_Point, 12>);
static_assert(is_plain<KT_Vector, 12> && is_plain<KT_Plane, 16> && is_plain<KT_Parameter, 12>);
static_assert(is_plain<KT_RGB32, 4> && is_plain<KT_CMYK32, 4> && is_plain<KT_RGBA, 16> && is_plain<KT_RGB, 12>);

TEST(Conversion, TruncatesAndSaturates) {
  // 2147483520 is the largest float below 2^31, so it converts exactly in both precisions, while
  // 2^31 itself is one past INT_MAX and saturates.
  const struct {
    double value;
    int expected;
  } cases[] = {{2.9, 2},
               {-2.9, -2},
               {2147483520.0, 2147483520},
               {2147483648.0, INT_MAX},
               {-2147483648.0, INT_MIN},
               {-1e30, INT_MIN},
               {INFINITY, INT_MAX},
               {NAN, 0}};
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(to_int(value), expected) << value;
    EXPECT_EQ(to_int(static_cast<float>(value)), expected) << value;
  }
  EXPECT_EQ(truncate_to<std::uint32_t>(4294967296.0f), UINT32_MAX);
  // 3e9 fits a uint32 but not an int, so the conversion may not pass through int.
  EXPECT_EQ(truncate_to<std::uint32_t>(3e9), 3000000000u);
  EXPECT_EQ(truncate_to<std::uint32_t>(-1.0f), 0u);
  EXPECT_EQ(truncate_to<std::int64_t>(0x1p63), INT64_MAX);
}

TEST(Conversion, RoundsHalvesUpwardsOnBothSidesOfZero) {
  // The rule is floor(x + 0.5): -0.5 gives 0, -1.5 gives -1 and -1.6 gives -2. Values out of range
  // saturate and NaN gives 0.
  const KT_Point floats[] = {{0.5f, -0.5f, 2.4999f}, {-0.50001f, -1.5f, -1.6f}, {4294967296.0f, -1e20f, NAN}};
  KT_DCI_Point out[3] = {};
  KD_Round_To_DCI(floats, 0, out);
  EXPECT_EQ(out[0], KT_DCI_Point(0, 0, 0));
  KD_Round_To_DCI(floats, 3, out);
  EXPECT_EQ(out[0], KT_DCI_Point(1, 0, 2));
  EXPECT_EQ(out[1], KT_DCI_Point(-1, -1, -2));
  EXPECT_EQ(out[2], KT_DCI_Point(INT_MAX, INT_MIN, 0));

  // 16777217 is 2^24 + 1, which no float holds, so doubles must be rounded without a detour
  // through float.
  const KT_Point_D doubles[] = {{2.5, -2.5, -2.6}, {-0.5, -0.5000001, 16777217}};
  KD_Round_To_DCI(doubles, 2, out);
  EXPECT_EQ(out[0], KT_DCI_Point(3, -2, -3));
  EXPECT_EQ(out[1], KT_DCI_Point(0, -1, 16777217));
}

TEST(Color, LiesInMemoryAsBlueGreenRedAlpha) {
  const KT_RGB32 color(KT_RGBA(1, 0.5f, 0.25f, 0));
  const unsigned char expected[] = {63, 127, 255, 0};
  EXPECT_EQ(std::memcmp(&color, expected, 4), 0);
  EXPECT_NE(color, KT_RGB32(255, 127, 63, 1));
}

TEST(Color, ChannelsOutOfRangeWrapUnlessClamped) {
  const KT_RGBA wild(1.5f, -0.25f, 1.00004f, NAN);
  // The scale is just under 256: 1 gives 255, but 1.00004 reaches 256 and wraps to 0. Likewise 1.5
  // gives 383, which wraps to 127, and -0.25 gives -63, which wraps to 193.
  EXPECT_EQ(KT_RGB32(wild), KT_RGB32(383 - 256, 256 - 63, 0, 0));
  EXPECT_EQ(KT_RGB32::clamped(wild), KT_RGB32(255, 0, 255, 0));
}

TEST(Color, EveryByteSurvivesTheWayThroughFloats) {
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    // The xor gives the four channels different values, so swapped channels would be noticed,
    // while each still runs through all 256 bytes.
    const KT_RGB32 color = KT_RGB32::from_word(byte * 0x01010101 ^ 0x00FF55AA);
    ASSERT_EQ(KT_RGB32(KT_RGBA(color)), color) << byte;
  }
}

TEST(Normalize, VectorsSurviveExtremeLengths) {
  // The squares of these lengths overflow their type. The square of 1e-30f underflows to 0
  // instead, and that vector comes back unchanged, as the zero vector does.
  EXPECT_TRUE(is_near(normalized(KT_Vector(3e30f, -4e30f, 0)), KT_Vector(0.6f, -0.8f, 0)));
  EXPECT_TRUE(is_near(normalized(KT_Vector_D(0, 3e200, 4e200)), KT_Vector_D(0, 0.6, 0.8), 1e-15));
  EXPECT_EQ(normalized(KT_Vector(0, 0, 0)), KT_Vector(0, 0, 0));
  EXPECT_EQ(normalized(KT_Vector(1e-30f, 0, 0)), KT_Vector(1e-30f, 0, 0));
}

TEST(Normalize, OnlyTheDoublePlanePrescales) {
  const auto normal_form = [](auto plane) {
    plane.normalize();
    return plane;
  };
  EXPECT_EQ(normal_form(KT_Plane(0, -4, 0, 2)), KT_Plane(0, -1, 0, 0.5f));
  EXPECT_EQ(normal_form(KT_Plane(0, 0, 0, 5)), KT_Plane(0, 0, 0, 5));
  EXPECT_EQ(normal_form(KT_Plane_D(0, 0, 0x1p600, 0x1p601)), KT_Plane_D(0, 0, 1, 2));
  // The float plane squares 1e30 to infinity, and dividing by that length turns all four
  // coefficients into 0, d included.
  EXPECT_EQ(normal_form(KT_Plane(0, 0, 1e30f, 1)), KT_Plane(0, 0, 0, 0));
}

TEST(ArcCosine, InterpolatesItsTable) {
  for (int i = 0; i <= 200; ++i) {
    const float x = static_cast<float>(i - 100) / 125;
    ASSERT_NEAR(KD_ACos(x), std::acos(x), 1e-6) << x;
  }
  // 0.998 lies halfway between 0.996 and 1, where linear interpolation gives the mean of
  // acos(0.996) and 0: about 0.0447, against a true 0.0633.
  EXPECT_NEAR(KD_ACos(0.998f), std::acos(0.996) / 2, 1e-5);
}

TEST(ArcCosine, ForgivesOnlyAHairBelowMinusOne) {
  for (const float x : {-1.0f, -1.00005f}) {
    EXPECT_EQ(KD_ACos(x), 3.1415927f) << x;
  }
  // Input out of range gives 0, the same as for 1, so a caller cannot tell the two apart by the
  // result.
  for (const float x : {1.0f, 1.5f, -1.0001f, -2.0f, NAN}) {
    EXPECT_EQ(KD_ACos(x), 0) << x;
  }
}

}  // namespace
}  // namespace korvo::test
