#pragma once

#include <cstdint>

/// What the pixels of an image hold. Codes 9 to 16 are free for drivers: one byte a pixel, never drawn.
enum class KT_Image_Format : std::int32_t {
  Bitonal = 0,  ///< One bit a pixel, laid out as a KT_Bitonal_Format says.
  Index8 = 1,   ///< Palette indices.
  RGB32 = 2,    ///< Four channel bytes, laid out as a KT_Packing says.
  Depth16 = 3,
  Depth32 = 4,
  Gray8 = 5,
  CMYK32 = 6,
  Block = 8,  ///< Opaque bytes without rows; never drawn.
};

/// Where the four channels lie in a 32-bit pixel. The default is the layout of KT_RGB32.
struct KT_Packing {
  static constexpr std::uint32_t native = 0x02010003;

  /// The byte offsets of red, green, blue and alpha, from the most significant byte down.
  std::uint32_t value = native;

  constexpr KT_Packing() = default;
  constexpr explicit KT_Packing(std::uint32_t offsets) : value(offsets) {}

  constexpr int red_offset() const { return static_cast<int>(value >> 24); }
  constexpr int green_offset() const { return static_cast<int>((value >> 16) & 0xFF); }
  constexpr int blue_offset() const { return static_cast<int>((value >> 8) & 0xFF); }
  constexpr int alpha_offset() const { return static_cast<int>(value & 0xFF); }

  constexpr bool operator==(const KT_Packing&) const = default;
};

/// How one-bit pixels are stored. By default the least significant bit is leftmost and set bits are white.
struct KT_Bitonal_Format {
  static constexpr std::int32_t msb_first_bit = 1;
  static constexpr std::int32_t set_bits_black_bit = 2;

  std::int32_t value = 0;

  constexpr KT_Bitonal_Format() = default;
  constexpr explicit KT_Bitonal_Format(std::int32_t bits) : value(bits) {}

  /// Whether the most significant bit of each byte is its leftmost pixel.
  constexpr bool msb_first() const { return (value & msb_first_bit) != 0; }
  constexpr bool set_bits_black() const { return (value & set_bits_black_bit) != 0; }

  constexpr bool operator==(const KT_Bitonal_Format&) const = default;
};
