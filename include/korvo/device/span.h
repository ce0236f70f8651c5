/// @file
/// Spans: the rows into which triangles, thin lines and rectangles are cut on their way to a rasterizer.
#pragma once

#include <cstdint>

#include <korvo/math/vector.h>
#include <korvo/renderer/driver_color.h>
#include <korvo/renderer/patterns.h>

/// A number in 16.16 fixed point and what it gains with each row or pixel. It wraps round instead of overflowing.
struct KT_Fixed_Stepper {
  static constexpr int fraction_bits = 16;

  constexpr int integer() const { return value >> fraction_bits; }
  constexpr void set_integer(int number) { value = number << fraction_bits; }
  constexpr void advance() {
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(step));
  }

  std::int32_t value, step;
};

/// An integer that moves evenly between two values without drift: each step is the quotient, or one more.
struct KT_Edge_Stepper {
  constexpr void advance() {
    const bool short_step = error < 0;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                      static_cast<std::uint32_t>(short_step ? quotient : long_step));
    error += short_step ? twice_remainder : error_decrement;
  }

  std::int32_t value, error, quotient, twice_remainder, long_step, error_decrement;
};

/// A float and what it gains with each row.
struct KT_Float_Stepper {
  float value, step;
};

/// One end of a span. Rasterizers read only the values; the steps and `count` are room for a driver that walks its
/// edges in these records. Nothing is initialised: a writer fills the fields that its rasterizer reads.
struct KT_Span_Edge {
  /// The pixel column: the integer part of `x`, without a sign.
  constexpr int column() const { return static_cast<std::uint16_t>(x.integer()); }

  std::int32_t count;
  KT_Fixed_Stepper x;
  KT_Edge_Stepper z;
  KT_Fixed_Stepper red, green, blue, alpha;  ///< Each channel is the low byte of its integer part.
  KT_Float_Stepper parameters[3];            ///< Texture u, v and w.
  KT_Float_Stepper point[3];                 ///< The position that is shaded, in world space.
  KT_Float_Stepper normal[3];                ///< Of any length.
  KT_Float_Stepper diffuse[3];               ///< Factors on the material's red, green and blue.
  KT_Float_Stepper additive[3];              ///< Terms added after the factors.
  KT_Float_Stepper w;                        ///< Homogeneous w, for perspective correction; not 0.
};

/// One row. It covers the columns from the left edge's up to, but not including, the right edge's; so the right edge's
/// attributes are those one past the last pixel, except its depth, which is the last pixel's.
struct KT_Span {
  /// The number of pixels; a span of 0 or less draws nothing.
  constexpr int width() const { return right.column() - left.column(); }

  KT_Span_Edge left, right;
};

/// What is the same for all spans of a primitive.
struct KT_Span_Data {
  KT_Driver_Color color;           ///< Of flat spans, and of any span under a transparent pattern.
  KT_Driver_Color contrast_color;  ///< Of the set bits of an opaque pattern.
  KT_Fill_Pattern fill_pattern;    ///< Empty means solid.
  KT_Vector shading_vector{};      ///< The view vector with which each pixel is lit.
  int parameter_width = 0;         ///< The number of texture parameters that the material is given.
};
