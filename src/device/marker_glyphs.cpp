// The glyphs of the built-in marker symbols, put together from their figures at compile time.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "device/marker_painter.h"

namespace {

/// A run of glyph bytes. What follows it is zero, which is the command that ends a glyph.
struct Bytes {
  // A negative figure is kept as its low byte and read back as std::int8_t, so coordinates must
  // stay within -128 to 127.
  constexpr Bytes(std::initializer_list<int> values) {
    for (const int value : values) bytes[size++] = static_cast<KT_Marker_Glyph>(value);
  }

  friend constexpr Bytes operator+(Bytes head, const Bytes& tail) {
    for (std::size_t i = 0; i < tail.size; ++i) head.bytes[head.size++] = tail.bytes[i];
    // The end command is not counted in `size`, so the next + overwrites it. A glyph that leaves
    // no room for it in the 32 bytes does not compile; the diamond with a plus takes 5 + 11 + 10 =
    // 26.
    head.bytes[head.size] = KT_Glyph_Command::end;
    return head;
  }

  std::array<KT_Marker_Glyph, 32> bytes{};
  std::size_t size = 0;
};

/// The header of a glyph in which (x, y) lands on the marked point and 64 is the marker size.
constexpr Bytes anchored_at(int x, int y) {
  // For a marker size of 10, anchored_at(0, 64) puts the tip (0, 64) on the marked point and the
  // corner (-55, -32) about (-8.6, -15) away from it.
  return {1, x, y, 64, 64};
}

constexpr Bytes centered = anchored_at(0, 0);
// Has to stand between the header and the figure, since it acts only on the commands after it.
constexpr Bytes filled{KT_Glyph_Command::fill_on};

constexpr Bytes dot{KT_Glyph_Command::dot, 0, 0};
constexpr Bytes plus = Bytes{2, -64, 0, 64, 0} + Bytes{2, 0, -64, 0, 64};
// 45 is about 64 / sqrt(2), so the diagonal arms are as long as those of the plus.
constexpr Bytes cross = Bytes{2, -45, -45, 45, 45} + Bytes{2, -45, 45, 45, -45};
constexpr Bytes circle{KT_Glyph_Command::ellipse, -64, -64, 64, 64};
constexpr Bytes inner_circle{KT_Glyph_Command::ellipse, -22, -22, 22, 22};
// The first corner is repeated to close the outline when it is stroked; a fill drops the repeat.
constexpr Bytes square{5, -45, -45, -45, 45, 45, 45, 45, -45, -45, -45};
constexpr Bytes diamond{5, -64, 0, 0, 64, 64, 0, 0, -64, -64, 0};
constexpr Bytes triangle_up{4, 0, 64, -55, -32, 55, -32, 0, 64};
constexpr Bytes triangle_down{4, 0, -64, -55, 32, 55, 32, 0, -64};
constexpr Bytes triangle_left{4, -64, 0, 32, -55, 32, 55, -64, 0};
constexpr Bytes triangle_right{4, 64, 0, -32, -55, -32, 55, 64, 0};

// In the order of KT_Marker_Symbol.
constexpr std::array<Bytes, KT_Marker_Symbol::built_in_count> glyphs = {
    centered + dot,
    centered + plus,
    centered + cross,
    centered + cross + plus,

    centered + circle,
    centered + circle + dot,
    centered + circle + plus,
    centered + circle + cross,
    centered + circle + inner_circle,
    centered + filled + circle,

    centered + square,
    centered + square + dot,
    centered + square + cross,
    centered + filled + square,

    centered + diamond,
    centered + diamond + dot,
    centered + diamond + plus,
    centered + filled + diamond,

    centered + triangle_up,
    centered + triangle_up + dot,
    centered + filled + triangle_up,
    anchored_at(0, 64) + triangle_up,
    anchored_at(0, 64) + filled + triangle_up,

    centered + triangle_down,
    centered + triangle_down + dot,
    centered + filled + triangle_down,
    anchored_at(0, -64) + triangle_down,
    anchored_at(0, -64) + filled + triangle_down,

    centered + triangle_left,
    centered + triangle_left + dot,
    centered + filled + triangle_left,
    anchored_at(-64, 0) + triangle_left,
    anchored_at(-64, 0) + filled + triangle_left,

    centered + triangle_right,
    centered + triangle_right + dot,
    centered + filled + triangle_right,
    anchored_at(64, 0) + triangle_right,
    anchored_at(64, 0) + filled + triangle_right,
};

}  // namespace

// The code is the index into the table, so a new symbol needs its glyph at the matching place. A
// glyph missing at the end would still compile, as all zeros, and draw nothing because its unit is
// 0. The result points into static storage.
const KT_Marker_Glyph* korvo::built_in_glyph(int symbol) {
  if (symbol < 0 || symbol >= KT_Marker_Symbol::built_in_count) return nullptr;
  return glyphs[static_cast<std::size_t>(symbol)].bytes.data();
}
