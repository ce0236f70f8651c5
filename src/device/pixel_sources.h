// Readers of the four image formats that can be converted.
//
// A source has `is_valid()`, `top()`, the value of a full channel, `operator()(row, column)`, which gives a Gray or a
// KT_RGB32, and `pixel_bytes`, the bytes that one pixel takes and nothing else reads, or 0 where pixels share a byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include <korvo/math/color.h>
#include <korvo/scene/image_format.h>
#include <korvo/scene/palette.h>

namespace korvo {

/// Whether a packing gives each channel one of the four bytes, and no two the same.
constexpr bool is_permutation(KT_Packing packing) {
  unsigned bytes_named = 0;
  for (const int offset :
       {packing.red_offset(), packing.green_offset(), packing.blue_offset(), packing.alpha_offset()}) {
    if (offset < 4) bytes_named |= 1u << offset;
  }
  return bytes_named == 0b1111;
}

struct Gray {
  /// Targets that have no rule of their own for gray treat it as three equal channels.
  constexpr operator KT_RGB32() const { return {level, level, level}; }

  std::uint8_t level;
};

/// A gray image of two levels.
struct Bitonal_Source {
  static constexpr int pixel_bytes = 0;

  bool is_valid() const { return format != nullptr; }
  int top() const { return 1; }
  Gray operator()(const std::uint8_t* row, int column) const {
    const int bit = format->msb_first() ? 7 - column % 8 : column % 8;
    const bool is_set = (row[column / 8] >> bit & 1) != 0;
    return {is_set != format->set_bits_black()};
  }

  const KT_Bitonal_Format* format;
};

struct Gray8_Source {
  static constexpr int pixel_bytes = 1;

  bool is_valid() const { return resolution >= 2; }
  int top() const { return resolution - 1; }
  Gray operator()(const std::uint8_t* row, int column) const { return {row[column]}; }

  int resolution;
};

struct Index8_Source {
  static constexpr int pixel_bytes = 1;

  bool is_valid() const { return true; }
  int top() const { return 255; }
  KT_RGB32 operator()(const std::uint8_t* row, int column) const { return palette->entries[row[column]].color; }

  const KT_Palette_Data* palette;
};

class RGB32_Source {
public:
  static constexpr int pixel_bytes = 4;

  RGB32_Source(int resolution, const KT_Packing* packing)
      : resolution_(resolution), packing_(packing ? *packing : KT_Packing(0)) {}

  bool is_valid() const { return resolution_ >= 2 && is_permutation(packing_); }
  int top() const { return resolution_ - 1; }
  KT_RGB32 operator()(const std::uint8_t* row, int column) const {
    const std::uint8_t* bytes = row + std::ptrdiff_t{column} * 4;
    return {bytes[packing_.red_offset()], bytes[packing_.green_offset()], bytes[packing_.blue_offset()],
            bytes[packing_.alpha_offset()]};
  }

private:
  int resolution_;
  KT_Packing packing_;
};

}  // namespace korvo
