/*
 * Checks the built-in pattern and lookup tables by properties that a wrong entry would break, such
 * as the number of set bits, sums and symmetry. Codes index `KORVO.face_patterns`, whose entries
 * are pointers, so some checks compare addresses to show that two names share one bitmap, and
 * others compare the bytes.
 */
#include <bit>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/core/global.h>

namespace korvo::test {
namespace {

int set_bits(const std::uint8_t* bitmap, int bytes) {
  return std::accumulate(bitmap, bitmap + bytes, 0,
                         [](int sum, std::uint8_t byte) { return sum + std::popcount(byte); });
}

std::vector<std::uint8_t> large_pattern(int code) {
  // Copies the 128 bytes, so that patterns are compared by content and not by address.
  return {KORVO.face_patterns[code], KORVO.face_patterns[code] + 128};
}

TEST(GlobalTables, EachDitherLevelClearsOneMoreBit) {
  for (int level = 0; level <= 64; ++level) {
    EXPECT_EQ(KORVO.face_patterns[level], KORVO.dither_masks[level]);
    // Level 0 has all 64 bits set and level 64 none; at level 63 a single one is left, the 0x80
    // checked below.
    EXPECT_EQ(set_bits(KORVO.dither_masks[level], 8), 64 - level);
  }
  EXPECT_EQ(KORVO.dither_masks[63][0], 0x80);
  EXPECT_EQ(KORVO.face_patterns[69][0], 0x01);
  for (const int code : {73, 76, 190, 194}) EXPECT_EQ(KORVO.face_patterns[code][1], 0x38);
}

TEST(GlobalTables, LinePatternsAddUpToTheirPeriods) {
  for (int id = 1; id <= 20; ++id) {
    const std::int16_t* pattern = KORVO.line_patterns[id];
    // A pattern holds its period, the number of its lengths, the lengths themselves and then -1,
    // so the end lies two entries plus the count from the start.
    const std::int16_t* end = pattern + 2 + pattern[1];
    EXPECT_EQ(*end, -1);
    EXPECT_EQ(std::accumulate(pattern + 2, end, 0), id < 18 ? pattern[0] : 54) << id;
  }
  EXPECT_EQ(KORVO.line_patterns[18], KORVO.line_patterns[20]);
}

TEST(GlobalTables, LargeBitmapsHaveTheirInk) {
  // Set bits out of 1024 for codes 77 to 189, in order. The 0 that ends the fills is code 112, the
  // empty pattern, and the 1024 is code 128, the solid one.
  constexpr int ink[] = {
      640, 384, 384, 384, 384, 256, 480, 461, 512, 640, 384, 512, 256, 384, 384, 256,  256, 576,  // fills
      336, 352, 184, 384, 448, 320, 224, 128, 352, 176, 352, 192, 384, 224, 448, 352,  208, 0,    //
      64,  96,  112, 128, 160, 192, 256, 288, 320, 384, 416, 512, 576, 640, 768, 1024,            // screens
      32,  64,  96,  128, 192, 256, 320, 416, 480, 608, 704, 768, 832, 864, 896,                  //
      96,  128, 176, 192, 192, 256, 320, 384, 448, 512, 576, 640, 640, 704, 768, 832,  896, 960,  //
      96,  128, 144, 208, 272, 336, 400, 464, 528, 592, 624, 688, 752, 816,                       //
      80,  80,  112, 144, 176, 208, 264, 304, 304, 344, 392, 528, 680, 744};
  static_assert(std::size(ink) == 190 - 77);
  for (int code = 77; code < 190; ++code) EXPECT_EQ(set_bits(KORVO.face_patterns[code], 128), ink[code - 77]) << code;

  constexpr std::uint8_t diamond_rows[] = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
  for (int byte = 0; byte < 128; ++byte) {
    // A row is four bytes wide and the shape repeats every eight rows: byte 37 lies in row 9,
    // which is row 1 of the shape, 0x3C.
    EXPECT_EQ(KORVO.face_patterns[77][byte], diamond_rows[byte / 4 % 8]);
    EXPECT_EQ(KORVO.face_patterns[82][byte], byte / 4 % 8 < 4 ? 0 : 0x33);
  }

  std::set<std::vector<std::uint8_t>> fills;
  // `insert` reports false for a bitmap that is already in the set, so no two of these fills may
  // look alike. Code 112, which is empty, is left out.
  for (int code = 77; code <= 111; ++code) EXPECT_TRUE(fills.insert(large_pattern(code)).second) << code;
}

TEST(GlobalTables, PercentagesChooseTheirScreens) {
  struct Case {
    int family;
    float percent;
    int code;
  };
  constexpr int empty = 112;
  constexpr int solid = 128;
  // Neighbouring values such as 4.9 and 5, or 97.4 and 97.5, lie on either side of a switch.
  // Percentages past the top give solid, and so do the families 189 and 195 on either side of the
  // valid range, even at 0 percent.
  for (const Case& c : {Case{190, 4.9F, empty},
                        {190, 5, 113},
                        {190, 94.9F, 127},
                        {190, 95, solid},
                        {191, 2.5F, 129},
                        {191, 97.4F, 143},
                        {192, 97.4F, 161},
                        {192, 97.5F, solid},
                        {193, 97.4F, 175},
                        {194, 97.4F, 189},
                        {194, 101, solid},
                        {194, INFINITY, solid},
                        {189, 50, solid},
                        {195, 0, solid}}) {
    EXPECT_EQ(KORVO.pattern_for_percentage(c.family, c.percent), KORVO.face_patterns[c.code])
        << c.family << ' ' << c.percent;
  }
}

TEST(SharedTables, AgreeWithTheCRuntime) {
  // Entry `i` belongs to the cosine 1 - i / 250, so the table runs from 1 at entry 0 through 0 at
  // entry 250 to -1 at entry 500. The value is computed as a double and rounded to float once,
  // which the exact comparison relies on.
  for (int i = 0; i <= 500; ++i) EXPECT_EQ(SHARED.acos_table[i], static_cast<float>(std::acos(1 - i / 250.0))) << i;
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(SHARED.lower_case[byte], std::tolower(byte));
    EXPECT_EQ(SHARED.reversed_bits[SHARED.reversed_bits[byte]], byte);
  }
  // 0x13 is 00010011, which reads 11001000 backwards. The double reversal above would also hold
  // for a table that reverses nothing, so one known value is needed.
  EXPECT_EQ(SHARED.reversed_bits[0x13], 0xC8);
  EXPECT_EQ(SHARED.bit_counts[0x2D], 4U);
  // The unit values stop short of 1, while the signed ones may reach either end.
  for (const float value : SHARED.random_unit) EXPECT_TRUE(value >= 0 && value < 1);
  for (const float value : SHARED.random_signed) EXPECT_LE(std::abs(value), 1);
}

}  // namespace
}  // namespace korvo::test
