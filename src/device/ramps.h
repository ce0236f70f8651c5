// The float attributes of a span, pixel by pixel. `share` is always 1 / the span's width.
#pragma once

#include <korvo/math/point.h>

#include "device/span_fields.h"

namespace korvo {

class Color_Ramp {
public:
  Color_Ramp(const KT_Span& span, float share) : value_(read_color(span.left)) {
    const KT_RGBA end(read_color(span.right));
    step_ = {(end.red - value_.red) * share, (end.green - value_.green) * share, (end.blue - value_.blue) * share,
             (end.alpha - value_.alpha) * share};
  }

  const KT_RGBA& value() const { return value_; }
  void advance() {
    value_ = {value_.red + step_.red, value_.green + step_.green, value_.blue + step_.blue, value_.alpha + step_.alpha};
  }

private:
  KT_RGBA value_, step_;
};

/// The divisor that turns even steps on the screen into even steps in space: it runs from right w / left w to 1.
struct Perspective_Ramp {
  /// Without `wanted` the span's w, which nobody has then written, is not read.
  Perspective_Ramp(const KT_Span& span, float share, bool wanted)
      : value(wanted ? span.right.w.value / span.left.w.value : 1), step((1 - value) * share) {}

  void advance() { value += step; }

  float value, step;
};

class Triple_Ramp {
public:
  Triple_Ramp(const KT_Span& span, Span_Triple field, float share)
      : origin_(read_triple(span.left, field)),
        step_((read_triple(span.right, field) - origin_) * share),
        value_(origin_) {}

  const KT_Vector& value() const { return value_; }
  const KT_Vector& step() const { return step_; }
  KT_Point point() const { return {value_.x, value_.y, value_.z}; }

  void advance() { value_ += step_; }

  /// `perspective` has already advanced.
  void advance(bool corrected, const Perspective_Ramp& perspective) {
    if (!corrected) return advance();
    sum_ += step_;
    const float q = perspective.value;
    value_ = origin_ + KT_Vector(sum_.x / q, sum_.y / q, sum_.z / q);
  }

private:
  KT_Vector origin_, step_, value_;
  KT_Vector sum_{};
};

}  // namespace korvo
