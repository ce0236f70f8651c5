/*
 * Computes the library's constant lookup tables at compile time: dither thresholds, bit counts,
 * reversed bytes, lower-case letters, arc cosines and two runs of pseudo-random numbers. The
 * helpers are constexpr, with a cosine series and a Newton iteration for the arc cosine, and
 * make_shared_tables gathers their results into one object.
 */
#include <bit>
#include <cstdint>
#include <iterator>
#include <numbers>

#include <korvo/core/global.h>

namespace {

// Each rank from 0 to 63 occurs once, so the thresholds made from them are evenly spaced: rank 0
// gives 512 and rank 63 gives 65024, which still fits in 16 bits.
constexpr int dither_ranks[8][8] = {
    {63, 15, 51, 3, 60, 12, 48, 0},    //
    {31, 47, 19, 35, 28, 44, 16, 32},  //
    {55, 7, 59, 11, 52, 4, 56, 8},     //
    {23, 39, 27, 43, 20, 36, 24, 40},  //
    {61, 13, 49, 1, 62, 14, 50, 2},    //
    {29, 45, 17, 33, 30, 46, 18, 34},  //
    {53, 5, 57, 9, 54, 6, 58, 10},     //
    {21, 37, 25, 41, 22, 38, 26, 42},
};

constexpr double cosine(double angle) {
  double term = 1;
  double sum = 1;
  for (int n = 2; n <= 32; n += 2) {
    // Each Taylor term comes from the one before, which avoids computing large powers and
    // factorials.
    term *= -angle * angle / (n * (n - 1));
    sum += term;
  }
  return sum;
}

/// By Newton's method from a right angle, since std::acos cannot run at compile time.
constexpr double arc_cosine(double value) {
  constexpr double right_angle = std::numbers::pi / 2;
  // The ends are answered directly because the sine, by which the iteration divides, is zero
  // there.
  if (value >= 1) return 0;
  if (value <= -1) return std::numbers::pi;
  double angle = right_angle;
  // The cosine of angle minus a right angle is the sine of angle. The slope of the cosine is minus
  // that sine, hence the plus sign in the step.
  for (int step = 0; step < 10; ++step) angle += (cosine(angle) - value) / cosine(angle - right_angle);
  return angle;
}

constexpr std::uint8_t reverse_bits(unsigned byte) {
  unsigned reversed = 0;
  for (int bit = 0; bit < 8; ++bit) reversed |= (byte >> bit & 1U) << (7 - bit);
  return static_cast<std::uint8_t>(reversed);
}

/// The next value in [0, 1) of a linear congruential sequence, from the 24 bits that a float holds exactly.
constexpr float next_random(std::uint32_t& state) {
  state = state * 1664525U + 1013904223U;
  return static_cast<float>(state >> 8) * 0x1p-24F;
}

constexpr Korvo_Shared make_shared_tables() {
  Korvo_Shared tables{};
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      tables.dither_thresholds[row][column] = static_cast<std::uint16_t>(dither_ranks[row][column] * 1024 + 512);
    }
  }
  for (unsigned i = 0; i < std::size(tables.bit_counts); ++i) tables.bit_counts[i] = std::popcount(i);
  for (unsigned byte = 0; byte < 256; ++byte) {
    tables.reversed_bits[byte] = reverse_bits(byte);
    tables.lower_case[byte] = static_cast<std::uint8_t>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
  }
  // Entry i holds the arc cosine of 1 - i / 250, so index 0 stands for 1, index 250 for 0 and
  // index 500 for -1.
  for (int i = 0; i <= 500; ++i) tables.acos_table[i] = static_cast<float>(arc_cosine(1 - i / 250.0));

  // The seed is fixed and both loops draw on one sequence, so changing the first table's size or
  // the order of the loops changes the second table's values.
  std::uint32_t state = 12;
  for (float& value : tables.random_unit) value = next_random(state);
  for (float& value : tables.random_signed) value = 2 * next_random(state) - 1;
  return tables;
}

}  // namespace

constinit const Korvo_Shared SHARED = make_shared_tables();
