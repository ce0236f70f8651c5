/// @file
/// The integer walks of the span builders. Differences wrap, so no input overflows; counts are never negative.
#pragma once

#include <cstdint>

#include <korvo/device/span.h>

namespace korvo {

constexpr int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

constexpr int wrapping_difference(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

/// No device is higher than floats can count, so a higher primitive is garbage, and walking it would take minutes.
inline constexpr int most_rows = 1 << 24;

inline constexpr int fixed_one = 1 << KT_Fixed_Stepper::fraction_bits;

constexpr int to_fixed(int number) {
  return number << KT_Fixed_Stepper::fraction_bits;
}

constexpr int fixed_step(int difference, int count) {
  return count == 0 ? difference : to_fixed(difference) / count;
}

/// A depth with 15 bits of fraction, in 64 bits so that buffers deeper than 16 bits keep their order.
struct Z_Stepper {
  static constexpr int fraction_bits = 15;

  constexpr int depth() const { return static_cast<int>(value >> fraction_bits); }
  constexpr void advance() { value += step; }

  std::int64_t value, step;
};

}  // namespace korvo

/// Walks a colour channel or a column from the middle of `start` to the middle of `end` in `count` steps.
constexpr void KD_Init_Color_Stepper(KT_Fixed_Stepper* stepper, int start, int end, int count) {
  *stepper = {korvo::to_fixed(start) + korvo::fixed_one / 2,
              korvo::fixed_step(korvo::wrapping_difference(end, start), count)};
}

/// The same for a depth.
constexpr void KD_Init_Z_Stepper(korvo::Z_Stepper* stepper, int start, int end, int count) {
  constexpr std::int64_t one = 1 << korvo::Z_Stepper::fraction_bits;
  const std::int64_t difference = std::int64_t{end} - start;
  *stepper = {start * one + one / 2, count == 0 || difference == 0 ? difference : difference * one / count};
}

/// Walks the boundaries between the rows of a line that is wider than it is high; the first lies half a step from
/// `start`. `y_increases` decides which row gets a pixel whose centre is on a boundary.
constexpr void KD_Init_Line_X_Stepper(KT_Fixed_Stepper* stepper, int start, int delta, int count, bool y_increases) {
  const int step = korvo::fixed_step(delta, count);
  const int offset =
      delta > 0 ? korvo::fixed_one - (y_increases ? 1 : 0) + (step >> 1) : ((step + 1) >> 1) - (y_increases ? 0 : 1);
  *stepper = {korvo::wrapping_sum(korvo::to_fixed(start), offset), step};
}

/// Walks a depth to exactly `end` in `count` steps, rounding halves away from `start`. `count` is below 2^30.
constexpr void KD_Init_Edge_Stepper(KT_Edge_Stepper* stepper, int start, int end, int count) {
  const int steps = count == 0 ? 1 : count;
  const int difference = korvo::wrapping_difference(end, start);
  const int quotient = difference / steps;
  const int remainder = difference % steps;
  const int twice_remainder = 2 * (remainder < 0 ? -remainder : remainder);
  *stepper = {.value = start,
              .error = twice_remainder - steps,
              .quotient = quotient,
              .twice_remainder = twice_remainder,
              .long_step = korvo::wrapping_sum(quotient, difference >= 0 ? 1 : -1),
              .error_decrement = twice_remainder - 2 * steps};
}
