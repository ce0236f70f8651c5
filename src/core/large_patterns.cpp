#include "core/large_patterns.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

// Every bitmap is a motif and an amount of ink. A motif says how late each pixel is inked; the ink goes to the earliest
// pixels, so a motif's strokes or dots grow evenly as the amount rises.

namespace korvo {
namespace {

constexpr int side = 32;
constexpr int pixel_count = side * side;

using Motif = int (*)(int x, int y);

/// Twice the distance from `position` to the middle of its period.
constexpr int from_middle(int position, int period) {
  const int offset = 2 * ((position + 2 * side) % period) - (period - 1);
  return offset < 0 ? -offset : offset;
}

constexpr int squared(int value) {
  return value * value;
}

/// `x`, moved by half a period in every other course of that height, as in a brick wall.
constexpr int staggered(int x, int y, int period, int course) {
  return x + y / course % 2 * period / 2;
}

template <int Period>
int horizontal_lines(int /*x*/, int y) {
  return y % Period;
}

template <int Period>
int vertical_lines(int x, int /*y*/) {
  return x % Period;
}

template <int Period>
int rising_lines(int x, int y) {
  return (x + y) % Period;
}

template <int Period>
int falling_lines(int x, int y) {
  return (x - y + side) % Period;
}

template <int Period>
int grid(int x, int y) {
  return std::min(x % Period, y % Period);
}

template <int Period>
int trellis(int x, int y) {
  return std::min(rising_lines<Period>(x, y), falling_lines<Period>(x, y));
}

template <int Width, int Course>
int bricks(int x, int y) {
  return std::min(staggered(x, y, Width, Course) % Width, y % Course);
}

template <int Period>
int diamonds(int x, int y) {
  return from_middle(x, Period) + from_middle(y, Period);
}

template <int Period>
int squares(int x, int y) {
  return std::max(from_middle(x, Period), from_middle(y, Period));
}

template <int Period>
int dots(int x, int y) {
  return squared(from_middle(x, Period)) + squared(from_middle(y, Period));
}

template <int Period>
int staggered_dots(int x, int y) {
  return dots<Period>(staggered(x, y, Period, Period), y);
}

/// Dots on a lattice turned by 45 degrees, the usual halftone screen.
template <int Period>
int diagonal_dots(int x, int y) {
  return std::min(dots<Period>(x, y), dots<Period>(x + Period / 2, y + Period / 2));
}

template <int Period>
int rings(int x, int y) {
  return std::abs(dots<Period>(x, y) - squared(Period) / 2);
}

template <int Period>
int checks(int x, int y) {
  return (x / Period + y / Period) % 2;
}

template <int Period, int Pitch>
int zigzags(int x, int y) {
  return (y + from_middle(x, Period) / 2) % Pitch;
}

template <int Period>
int basket_weave(int x, int y) {
  return checks<Period>(x, y) ? x % 4 : y % 4;
}

template <int Period>
int crosses(int x, int y) {
  const int across = from_middle(x, Period);
  const int down = from_middle(y, Period);
  return std::max(across, down) + Period * std::min(across, down);
}

int upright_dashes(int x, int y) {
  return y % 8 < 4 || x % 4 < 2;
}

int speckles(int x, int y) {
  unsigned hash = static_cast<unsigned>(y * side + x + 1) * 2654435761U;
  hash = (hash ^ hash >> 15) * 2246822519U;
  return static_cast<int>(hash >> 20);
}

/// No preference, which leaves the order to the dispersion alone.
int dispersed(int /*x*/, int /*y*/) {
  return 0;
}

/// The pixel's rank in a 32 x 32 ordered dither. It breaks a motif's ties without forming clumps.
int dispersion(int x, int y) {
  int rank = 0;
  for (int bit = 1; bit < side; bit *= 2) rank = rank * 4 + ((x ^ y) & bit ? 2 : 0) + (y & bit ? 1 : 0);
  return rank;
}

/// The pixels in the order in which a motif inks them.
class Ink_Order {
public:
  explicit Ink_Order(Motif motif) {
    for (int pixel = 0; pixel < pixel_count; ++pixel) {
      const int x = pixel % side;
      const int y = pixel / side;
      keys_[pixel] = (std::int64_t{motif(x, y)} * pixel_count + dispersion(x, y)) * pixel_count + pixel;
    }
  }

  /// The bitmap of the first `ink` pixels.
  Large_Bitmap bitmap(int ink) {
    std::nth_element(keys_.begin(), keys_.begin() + ink, keys_.end());
    Large_Bitmap bits{};
    for (int i = 0; i < ink; ++i) {
      const auto pixel = static_cast<std::size_t>(keys_[i] % pixel_count);
      bits[pixel / 8] |= 0x80U >> pixel % 8;
    }
    return bits;
  }

private:
  std::array<std::int64_t, pixel_count> keys_;
};

struct Fill {
  Motif motif;
  int ink;
};

constexpr Fill fills[] = {
    {diamonds<8>, 640},
    {horizontal_lines<8>, 384},
    {vertical_lines<8>, 384},
    {rising_lines<8>, 384},
    {falling_lines<8>, 384},
    {upright_dashes, 256},
    {bricks<16, 8>, 480},
    {speckles, 461},
    {checks<4>, 512},
    {rings<16>, 640},
    {zigzags<8, 8>, 384},
    {basket_weave<8>, 512},
    {squares<8>, 256},
    {diamonds<8>, 384},
    {zigzags<16, 8>, 384},
    {rising_lines<4>, 256},
    {falling_lines<4>, 256},
    {squares<8>, 576},
    {diamonds<16>, 336},
    {bricks<16, 4>, 352},
    {bricks<16, 8>, 184},
    {rings<8>, 384},
    {grid<4>, 448},
    {crosses<8>, 320},
    {trellis<8>, 224},
    {diagonal_dots<8>, 128},
    {staggered_dots<16>, 352},
    {crosses<16>, 176},
    {bricks<8, 4>, 352},
    {staggered_dots<8>, 192},
    {trellis<4>, 384},
    {rings<16>, 224},
    {grid<8>, 448},
    {trellis<16>, 352},
    {dots<16>, 208},
};

static_assert(std::size(fills) == Korvo_Global::empty_large_pattern - Korvo_Global::first_large_pattern);

}  // namespace

Large_Patterns make_large_patterns() {
  Large_Patterns patterns{};
  const auto pattern = [&](int code) -> Large_Bitmap& { return patterns[code - Korvo_Global::first_large_pattern]; };
  const auto add_screens = [&](int family, Motif motif, std::initializer_list<int> inks) {
    Ink_Order order(motif);
    int code = first_screen_of_family[family];
    for (const int ink : inks) pattern(code++) = order.bitmap(ink);
  };

  std::ranges::transform(fills, patterns.begin(),
                         [](const Fill& fill) { return Ink_Order(fill.motif).bitmap(fill.ink); });
  pattern(Korvo_Global::solid_large_pattern).fill(0xFF);

  add_screens(0, dispersed, {64, 96, 112, 128, 160, 192, 256, 288, 320, 384, 416, 512, 576, 640, 768});
  add_screens(1, diagonal_dots<8>, {32, 64, 96, 128, 192, 256, 320, 416, 480, 608, 704, 768, 832, 864, 896});
  add_screens(2, dots<4>, {96, 128, 176, 192, 192, 256, 320, 384, 448, 512, 576, 640, 640, 704, 768, 832, 896, 960});
  add_screens(3, dots<8>, {96, 128, 144, 208, 272, 336, 400, 464, 528, 592, 624, 688, 752, 816});
  add_screens(4, diagonal_dots<16>, {80, 80, 112, 144, 176, 208, 264, 304, 304, 344, 392, 528, 680, 744});
  return patterns;
}

}  // namespace korvo
