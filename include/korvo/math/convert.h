/// @file
/// Floating-point numbers to integers. Every function here is defined for every input, which a cast is not.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace korvo {

/// Truncates towards zero. A value beyond the range of `Integer` gives the nearer end of it, and NaN gives 0.
template <std::integral Integer, std::floating_point Real>
constexpr Integer truncate_to(Real value) {
  using Limits = std::numeric_limits<Integer>;
  // A power of two, so exact in every floating-point type; the largest integer itself may not be.
  constexpr Real past_largest = static_cast<Real>(Integer{1} << (Limits::digits - 1)) * 2;
  constexpr Real smallest = static_cast<Real>(Limits::min());

  if (value >= smallest && value < past_largest) [[likely]] {
    return static_cast<Integer>(value);
  }
  if (value > 0) {
    return Limits::max();
  }
  return value < 0 ? Limits::min() : Integer{0};
}

/// Truncates towards zero into an int, saturating; NaN gives 0.
template <std::floating_point Real>
constexpr int to_int(Real value) {
  return truncate_to<int>(value);
}

/// Narrows to an int, saturating.
constexpr int saturate_to_int(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  return value < Limits::min() ? Limits::min() : value > Limits::max() ? Limits::max() : static_cast<int>(value);
}

/// Rounds a device coordinate to the nearest int, saturating; NaN gives 0. Halves go upwards on both sides of zero
/// (-1.5 gives -1), so a shape keeps its pixels when it moves across an axis.
constexpr int round_to_int(float value) {
  return to_int(value + (value >= 0 ? 0.5f : -0.499999f));
}

/// The same rule in double precision.
constexpr int round_to_int(double value) {
  return to_int(value + (value >= 0 ? 0.5 : -0.49999999999));
}

/// Takes a colour channel in 0..1 to a byte: 1 gives 255, and every byte gets nearly the same share of the range.
inline constexpr float channel_to_byte_scale = 255.99f;

/// The byte of a colour channel in 0..1. Channels outside that range give 0 or 255, and NaN gives 0.
constexpr std::uint8_t clamped_color_byte(float channel) {
  return truncate_to<std::uint8_t>(channel * channel_to_byte_scale);
}

/// The byte of a colour channel in 0..1. Channels outside that range keep the low eight bits of their value.
constexpr std::uint8_t wrapped_color_byte(float channel) {
  return static_cast<std::uint8_t>(to_int(channel * channel_to_byte_scale));
}

/// The colour channel, in 0..1, of a byte: the byte times the float nearest to 1/255.
constexpr float color_channel(std::uint8_t byte) {
  return static_cast<float>(byte) * 0.003921569f;
}

}  // namespace korvo
