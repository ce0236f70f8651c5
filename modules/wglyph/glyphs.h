#pragma once

#include <string_view>

namespace wglyph {

/// A character as strokes on a grid whose y grows upward from the baseline. Capitals and digits reach to 18, small
/// letters to 12 and descenders to -6. At the smallest legible size a pixel is two units, which is why stems and bars
/// lie on even coordinates.
struct Glyph {
  static constexpr int capital_height = 18;
  static constexpr int gap = 6;  ///< Between one character and the next.

  /// The strokes lie between x = 0 and this.
  int width;

  /// Points "x,y", joined by straight lines; a semicolon lifts the pen. A point in parentheses is a corner that the
  /// stroke rounds off, by a curve from the point before to the point after it. Between two such corners the stroke
  /// passes through their middle.
  std::string_view strokes;
};

/// The glyph of a printable ASCII character, and a box for any other.
const Glyph& glyph_of(char32_t character);

}  // namespace wglyph
