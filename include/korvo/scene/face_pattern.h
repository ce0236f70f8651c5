#pragma once

/// The code that says how a face is filled.
///
/// Codes below `first_large` select an 8 x 8 bitmap of the global face-pattern table, 0 to 64 being the ordered-dither
/// levels. Codes from `first_large` select a 32 x 32 bitmap, and codes from `first_screening` a family of 32 x 32
/// bitmaps of which the face record's percentage picks one.
struct KT_Face_Pattern {
  static constexpr int solid = 64;
  static constexpr int user = 74;   ///< The face record's own bitmap.
  static constexpr int hatch = 75;  ///< The face record's hatch pattern.
  static constexpr int shape = 76;  ///< The face record's fill shape.
  static constexpr int first_large = 77;
  static constexpr int first_screening = 190;
  static constexpr int count = 195;  ///< One past the last code.

  constexpr KT_Face_Pattern(int value = solid) : code(value) {}
  constexpr operator int() const { return code; }

  int code;
};
