// What travels along the edge of a triangle, or along a line, row by row. Each walk has `advance()`, and
// `store(edge)` to write its present value into a span.
#pragma once

#include <korvo/device/steppers.h>
#include <korvo/math/point.h>

#include "device/span_fields.h"

namespace korvo {

/// Several walks as one.
template <class... Walks>
struct Walk_Set : Walks... {
  explicit Walk_Set(const Walks&... walks) : Walks(walks)... {}

  void advance() { (Walks::advance(), ...); }
  void store(KT_Span_Edge& edge) const { (Walks::store(edge), ...); }
  template <class End>
  void store(End end) const {
    (Walks::store(end), ...);
  }
};

class Depth_Walk {
public:
  Depth_Walk(int from, int to, int rows) { KD_Init_Edge_Stepper(&z_, from, to, rows); }

  void advance() { z_.advance(); }
  void store(KT_Span_Edge& edge) const { edge.z.value = z_.value; }
  template <class End>
  void store(End end) const {
    end.z = z_.value;
  }

private:
  KT_Edge_Stepper z_;
};

/// The depth of an edge whose two ends lie at one depth. It is what a Depth_Walk gives there, whose error then never
/// reaches 0, without the stepping.
class Level_Depth {
public:
  Level_Depth(int from, int /*to*/, int /*rows*/) : z_(from) {}

  void advance() {}
  void store(KT_Span_Edge& edge) const { edge.z.value = z_; }
  template <class End>
  void store(End end) const {
    end.z = z_;
  }

private:
  int z_;
};

class Color_Walk {
public:
  Color_Walk(KT_RGB32 from, KT_RGB32 to, int rows) {
    KD_Init_Color_Stepper(&red_, from.red, to.red, rows);
    KD_Init_Color_Stepper(&green_, from.green, to.green, rows);
    KD_Init_Color_Stepper(&blue_, from.blue, to.blue, rows);
    KD_Init_Color_Stepper(&alpha_, from.alpha, to.alpha, rows);
  }

  void advance() {
    red_.advance();
    green_.advance();
    blue_.advance();
    alpha_.advance();
  }
  void store(KT_Span_Edge& edge) const {
    edge.red.value = red_.value;
    edge.green.value = green_.value;
    edge.blue.value = blue_.value;
    edge.alpha.value = alpha_.value;
  }

private:
  KT_Fixed_Stepper red_, green_, blue_, alpha_;
};

/// The colours between two points, or `fallback` throughout when there are none.
inline Color_Walk color_walk(const KT_RGB32* colors, KT_RGB32 fallback, int from, int to, int rows) {
  return colors ? Color_Walk(colors[from], colors[to], rows) : Color_Walk(fallback, fallback, rows);
}

inline KT_Vector step_between(const KT_Vector& from, const KT_Vector& to, int rows) {
  const auto divisor = static_cast<float>(rows);
  return {(to.x - from.x) / divisor, (to.y - from.y) / divisor, (to.z - from.z) / divisor};
}

/// Three floats that move evenly on the screen.
template <Span_Triple field>
class Linear_Walk {
public:
  Linear_Walk(const KT_Vector& from, const KT_Vector& to, int rows)
      : value_(from), step_(step_between(from, to, rows)) {}

  void advance() { value_ += step_; }
  void store(KT_Span_Edge& edge) const { write_triple(edge, field, value_); }

private:
  KT_Vector value_, step_;
};

using Normal_Walk = Linear_Walk<&KT_Span_Edge::normal>;

/// Three floats that move evenly in space when `corrected`, and else on the screen. A Perspective_Walk drives it.
template <Span_Triple field>
class Spatial_Walk {
public:
  Spatial_Walk(const KT_Vector& from, const KT_Vector& to, int rows, bool corrected)
      : origin_(from), step_(step_between(from, to, rows)), value_(from), corrected_(corrected) {}

  void advance(float factor) {
    sum_ += step_;
    value_ = corrected_ ? sum_ * factor + origin_ : value_ + step_;
  }
  void store(KT_Span_Edge& edge) const { write_triple(edge, field, value_); }

private:
  KT_Vector origin_, step_, value_;
  KT_Vector sum_{};
  bool corrected_;
};

using Position_Walk = Spatial_Walk<&KT_Span_Edge::point>;
using Parameter_Walk = Spatial_Walk<&KT_Span_Edge::parameters>;

/// Homogeneous w, and the spatial walks that share its one reciprocal for each row.
template <class... Spatial>
class Perspective_Walk : Spatial... {
public:
  Perspective_Walk(float from, float to, int rows, const Spatial&... walks)
      : Spatial(walks)...,
        origin_(from),
        step_((to - from) / static_cast<float>(rows)),
        w_(from),
        denominator_(to / from),
        denominator_step_((1 - denominator_) / static_cast<float>(rows)) {}

  void advance() {
    denominator_ += denominator_step_;
    const float factor = 1 / denominator_;
    sum_ += step_;
    w_ = sum_ * factor + origin_;
    (Spatial::advance(factor), ...);
  }
  void store(KT_Span_Edge& edge) const {
    edge.w.value = w_;
    (Spatial::store(edge), ...);
  }

private:
  float origin_, step_, w_, denominator_, denominator_step_;
  float sum_ = 0;
};

}  // namespace korvo
