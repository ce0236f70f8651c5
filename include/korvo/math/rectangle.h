/// @file
/// Integer positions, sizes and rectangles on a device.
#pragma once

/// A position, an offset or a size in pixels.
struct KT_Int_XY {
  int x, y;

  friend constexpr bool operator==(const KT_Int_XY&, const KT_Int_XY&) = default;
};

/// A rectangle of pixels. Both x bounds come first, and all four bounds belong to the rectangle.
struct KT_Int_Rectangle {
  int x_min, x_max, y_min, y_max;

  constexpr bool contains(int x, int y) const { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; }

  friend constexpr bool operator==(const KT_Int_Rectangle&, const KT_Int_Rectangle&) = default;
};
