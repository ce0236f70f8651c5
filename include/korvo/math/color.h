/// @file
/// Colours. Like built-in numbers they are uninitialised by default and all zero after `{}`.
#pragma once

#include <bit>
#include <cstdint>

#include <korvo/core/rgb.h>
#include <korvo/math/convert.h>

struct KT_RGB32;

/// A colour with alpha; the channels run from 0 to 1, and alpha 1 is opaque.
struct KT_RGBA {
  float red, green, blue, alpha;

  KT_RGBA() = default;
  constexpr KT_RGBA(float r, float g, float b, float a = 1) : red(r), green(g), blue(b), alpha(a) {}
  constexpr explicit KT_RGBA(const KT_RGB& color, float a = 1) : KT_RGBA(color.red, color.green, color.blue, a) {}

  /// Each channel is its byte times 1/255.
  constexpr explicit KT_RGBA(const KT_RGB32& color);

  constexpr KT_RGB rgb() const { return {red, green, blue}; }

  friend constexpr bool operator==(const KT_RGBA&, const KT_RGBA&) = default;
};

/// A pixel: the bytes blue, green, red and alpha, in that order in memory. Alpha 255 is opaque.
struct KT_RGB32 {
  std::uint8_t blue, green, red, alpha;

  KT_RGB32() = default;

  /// Takes red first, unlike the order in memory.
  constexpr KT_RGB32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
      : blue(b), green(g), red(r), alpha(a) {}

  /// Each byte is trunc(channel x 255.99). Channels outside 0..1 wrap; `clamped` is the form that saturates.
  constexpr explicit KT_RGB32(const KT_RGBA& color)
      : KT_RGB32(korvo::wrapped_color_byte(color.red), korvo::wrapped_color_byte(color.green),
                 korvo::wrapped_color_byte(color.blue), korvo::wrapped_color_byte(color.alpha)) {}

  /// Each byte is trunc(channel x 255.99), limited to 0..255.
  static constexpr KT_RGB32 clamped(const KT_RGBA& color) {
    return {korvo::clamped_color_byte(color.red), korvo::clamped_color_byte(color.green),
            korvo::clamped_color_byte(color.blue), korvo::clamped_color_byte(color.alpha)};
  }

  /// The four bytes as one word of the machine: 0xAARRGGBB on a little-endian one.
  constexpr std::uint32_t word() const { return std::bit_cast<std::uint32_t>(*this); }
  static constexpr KT_RGB32 from_word(std::uint32_t word) { return std::bit_cast<KT_RGB32>(word); }

  friend constexpr bool operator==(const KT_RGB32& a, const KT_RGB32& b) { return a.word() == b.word(); }
};

constexpr KT_RGBA::KT_RGBA(const KT_RGB32& color)
    : KT_RGBA(korvo::color_channel(color.red), korvo::color_channel(color.green), korvo::color_channel(color.blue),
              korvo::color_channel(color.alpha)) {}

/// One int for each of red, green and blue, such as the levels of a colour cube.
struct KT_Int_RGB {
  int red, green, blue;

  friend constexpr bool operator==(const KT_Int_RGB&, const KT_Int_RGB&) = default;
};

/// A pixel of a CMYK32 row: four bytes of ink, in this order in memory.
struct KT_CMYK32 {
  std::uint8_t cyan, magenta, yellow, black;

  friend constexpr bool operator==(const KT_CMYK32&, const KT_CMYK32&) = default;
};
