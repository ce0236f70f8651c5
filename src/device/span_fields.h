// The fields of a span edge as colours and vectors.
#pragma once

#include <cstdint>

#include <korvo/device/span.h>
#include <korvo/math/color.h>

namespace korvo {

/// Names one of the fields that hold three floats.
using Span_Triple = KT_Float_Stepper (KT_Span_Edge::*)[3];

inline KT_Vector read_triple(const KT_Span_Edge& edge, Span_Triple field) {
  return {(edge.*field)[0].value, (edge.*field)[1].value, (edge.*field)[2].value};
}

inline void write_triple(KT_Span_Edge& edge, Span_Triple field, const KT_Vector& value) {
  (edge.*field)[0].value = value.x;
  (edge.*field)[1].value = value.y;
  (edge.*field)[2].value = value.z;
}

inline KT_RGB32 read_color(const KT_Span_Edge& edge) {
  const auto byte = [](const KT_Fixed_Stepper& channel) { return static_cast<std::uint8_t>(channel.integer()); };
  return {byte(edge.red), byte(edge.green), byte(edge.blue), byte(edge.alpha)};
}

}  // namespace korvo
