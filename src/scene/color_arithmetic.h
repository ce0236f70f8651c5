/*
 * Sums and products run unclamped through the operators, so a channel may pass 1 or fall below 0
 * on the way; the limiting functions bring a result back into range when a caller asks for it.
 */
#pragma once

/// @file
/// Channel-by-channel arithmetic for shading.

#include <korvo/math/color.h>

namespace korvo {

constexpr KT_RGB operator+(const KT_RGB& a, const KT_RGB& b) {
  return {a.red + b.red, a.green + b.green, a.blue + b.blue};
}

constexpr KT_RGB operator*(const KT_RGB& a, const KT_RGB& b) {
  return {a.red * b.red, a.green * b.green, a.blue * b.blue};
}

constexpr KT_RGB operator*(const KT_RGB& color, float factor) {
  return {color.red * factor, color.green * factor, color.blue * factor};
}

/// `from` at weight 0 and `to` at weight 1.
constexpr KT_RGB mix(const KT_RGB& from, const KT_RGB& to, float weight) {
  return from * (1 - weight) + to * weight;
}

/// NaN gives 1.
constexpr float at_most_one(float channel) {
  return channel < 1 ? channel : 1.0f;
}

constexpr KT_RGB at_most_one(const KT_RGB& color) {
  return {at_most_one(color.red), at_most_one(color.green), at_most_one(color.blue)};
}

/// Limits to 0..1; NaN gives 1.
constexpr float saturated(float channel) {
  // Capping first matters for NaN: the cap turns it into 1, which then passes the lower test.
  // Testing against 0 first would give 0 instead.
  const float limited = at_most_one(channel);
  return limited > 0 ? limited : 0.0f;
}

constexpr KT_RGBA saturated(const KT_RGB& color, float alpha) {
  return {saturated(color.red), saturated(color.green), saturated(color.blue), saturated(alpha)};
}

}  // namespace korvo
