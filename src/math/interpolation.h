// Attributes at a point `t` of the way along an edge.
#pragma once

#include <concepts>
#include <cstdint>

#include <korvo/math/color.h>
#include <korvo/math/convert.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>

namespace korvo {

template <std::floating_point Real>
Real between(Real from, Real to, Real t) {
  return from + t * (to - from);
}

template <class Real>
Basic_Point<Real> between(const Basic_Point<Real>& from, const Basic_Point<Real>& to, Real t) {
  return from + (to - from) * t;
}

inline KT_Vector between(const KT_Vector& from, const KT_Vector& to, float t) {
  return from + (to - from) * t;
}

inline KT_Parameter between(const KT_Parameter& from, const KT_Parameter& to, float t) {
  return {between(from.u, to.u, t), between(from.v, to.v, t), between(from.w, to.w, t)};
}

/// Applies `mix` to each pair of channels, and keeps the low byte of its result.
template <class Mix>
KT_RGB32 mix_channels(KT_RGB32 from, KT_RGB32 to, Mix mix) {
  const auto channel = [&](int a, int b) { return static_cast<std::uint8_t>(mix(a, b)); };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
          channel(from.alpha, to.alpha)};
}

/// Each channel is rounded down.
template <std::floating_point Real>
KT_RGB32 between(KT_RGB32 from, KT_RGB32 to, Real t) {
  return mix_channels(from, to,
                      [t](int a, int b) { return to_int(static_cast<Real>(b - a) * t + static_cast<Real>(a)); });
}

/// Each channel is rounded toward its value in `from`.
template <std::floating_point Real>
KT_RGB32 stepped_toward(KT_RGB32 from, KT_RGB32 to, Real t) {
  return mix_channels(from, to, [t](int a, int b) { return std::int64_t{a} + to_int(static_cast<Real>(b - a) * t); });
}

/// The share of an edge in object space that projects to the share `t` of it on the screen.
template <std::floating_point Real>
Real perspective_share(Real t, Real w_from, Real w_to) {
  const Real ratio = w_to / w_from;
  return t / ((1 - ratio) * t + ratio);
}

}  // namespace korvo
