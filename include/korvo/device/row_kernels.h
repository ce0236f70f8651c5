/// @file
/// The inner loops of drawing, for the library and for drivers. This file and src/math/transform_kernels.h, which moves
/// points and normals for the math area below the devices, are the only ones with vector intrinsics.
///
/// Each loop is written plainly in `korvo::kernels::portable`. The function of the same name in `korvo::kernels` gives
/// the same bytes with the processor's vector unit, or is the portable one. Rows need no alignment.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/vector_unit.h>

namespace korvo::kernels {

/// A repeating RGB32 texture whose width and height are powers of two.
struct Texels {
  /// The texel at a place measured in texels, v from the bottom. A coordinate that does not fit an int counts as 0.
  KT_RGB32 at(float u, float v) const {
    const auto index = [](float place) { return std::abs(place) < 0x1p31f ? to_int(place) : 0; };
    const std::size_t column = index(u) & (width - 1), row = ~index(v) & (height - 1);
    return at_byte(row * row_bytes + column * sizeof(KT_RGB32));
  }

  KT_RGB32 at_byte(std::size_t offset) const {
    KT_RGB32 texel;
    std::memcpy(&texel, pixels + offset, sizeof texel);
    return texel;
  }

  const std::uint8_t* pixels;  ///< Top row first.
  int row_bytes, width, height;
};

/// A path through a texture in perspective: pixel i lies at (u, v) + i (du, dv) / (q + i dq), in texels.
struct Texel_Path {
  float u, v, q;
  float du, dv, dq;
};

/// What alpha means to a pixel that is stored.
enum class Alpha {
  Copied,   ///< Nothing: it is stored like the other channels.
  Blended,  ///< How much the pixel covers of the one beneath. A pixel of alpha 0 is skipped altogether.
};

/// Depths that change evenly along a row, each rounded to the nearest int.
struct Depth_Ramp {
  static constexpr int fraction_bits = 32;

  /// From `first` to `last` in `steps` steps, which may be none.
  Depth_Ramp(std::int32_t first, std::int32_t last, std::int64_t steps)
      : value((static_cast<std::uint64_t>(first) << fraction_bits) + (std::uint64_t{1} << (fraction_bits - 1))) {
    // The difference has 33 bits, so the dividend has room for all but one bit of the fraction. Over one or two steps,
    // the most common in rows of thin lines, the quotient is exact and a shift gives it.
    if (last != first && steps > 0) {
      const std::int64_t difference = std::int64_t{last} - first;
      step = steps <= 2 ? static_cast<std::uint64_t>(difference) << (fraction_bits + 1 - steps)
                        : static_cast<std::uint64_t>((difference << (fraction_bits - 1)) / steps) << 1;
    }
  }

  std::int32_t depth() const { return static_cast<std::int32_t>(value >> fraction_bits); }

  Depth_Ramp advanced(std::int64_t pixels) const {
    Depth_Ramp rest = *this;
    rest.value += step * static_cast<std::uint64_t>(pixels);
    return rest;
  }

  // In two's complement. A step may wrap, but the sums between the two ends come out right.
  std::uint64_t value;
  std::uint64_t step = 0;
};

/// The colours of a row that blends evenly from its first pixel, `left`, towards `right`, which would be the pixel
/// after its last.
struct Color_Ends {
  KT_RGB32 left, right;
};

/// A place in a depth buffer whose values run from 0, the nearest, to `farthest`.
struct Depth_Row {
  Depth_Row advanced(int pixels) const { return {values + pixels, farthest}; }

  std::int32_t* values;
  std::int32_t farthest;
};

/// `source` laid over `target`, rounded to the nearest. Neither has its colours multiplied by its alpha.
inline KT_RGB32 source_over(KT_RGB32 source, KT_RGB32 target) {
  if (source.alpha == 0) return target;
  const unsigned above = source.alpha * 255U, beneath = target.alpha * (255U - source.alpha), both = above + beneath;
  const auto mix = [&](unsigned top, unsigned bottom) {
    return static_cast<std::uint8_t>((top * above + bottom * beneath + both / 2) / both);
  };
  return {mix(source.red, target.red), mix(source.green, target.green), mix(source.blue, target.blue),
          static_cast<std::uint8_t>((both + 127) / 255)};
}

namespace portable {

/// Sets `count` pixels to `color`.
inline void fill_row(KT_RGB32* row, int count, KT_RGB32 color) {
  std::fill_n(row, count, color);
}

/// Blends evenly from `left` towards `right`, which would be the pixel after the last. `count` is 1 to 65535.
inline void gouraud_row(KT_RGB32* row, int count, KT_RGB32 left, KT_RGB32 right) {
  for (const auto channel : {&KT_RGB32::blue, &KT_RGB32::green, &KT_RGB32::red, &KT_RGB32::alpha}) {
    const int step = ((right.*channel - left.*channel) << 16) / count;
    int value = (left.*channel << 16) + 0x8000;
    for (int i = 0; i < count; ++i, value += step) row[i].*channel = static_cast<std::uint8_t>(value >> 16);
  }
}

/// Copies the texels along a path. Its multiples of i are summed pixel by pixel, which decides how they round.
inline void perspective_texture_row(KT_RGB32* row, int count, const Texels& texels, const Texel_Path& path) {
  float sum_u = 0, sum_v = 0, q = path.q;
  for (int i = 0; i < count; ++i) {
    row[i] = texels.at(path.u + sum_u / q, path.v + sum_v / q);
    sum_u += path.du;
    sum_v += path.dv;
    q += path.dq;
  }
}

/// Rounds `count` device points to integers, as `rounded` does each of them.
inline void round_points(const KT_Point* points, int count, KT_DCI_Point* out) {
  for (int i = 0; i < count; ++i) out[i] = rounded(points[i]);
}

/// Rounds `count` points as round_points does, if the x and y of every one have a magnitude of at most `limit`, which
/// NaN has not. When false, `out` holds nothing of use.
inline bool round_points_within(const KT_Point* points, int count, float limit, KT_DCI_Point* out) {
  for (int i = 0; i < count; ++i) {
    if (!(std::abs(points[i].x) <= limit && std::abs(points[i].y) <= limit)) return false;
  }
  round_points(points, count, out);
  return true;
}

/// round_points_within for the three points of one triangle.
inline bool round_triangle_within(const KT_Point* points, float limit, KT_DCI_Point* out) {
  return round_points_within(points, 3, limit, out);
}

/// Rounds the two ends of a segment as round_points does. True when the x and y of both are finite and round to points
/// inside `clip`; when false, `out` holds nothing of use.
inline bool round_segment_into(const KT_Point* ends, const KT_Int_Rectangle& clip, KT_DCI_Point* out) {
  const auto finite = [](const KT_Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
  if (!finite(ends[0]) || !finite(ends[1])) return false;
  round_points(ends, 2, out);
  return clip.contains(out[0].x, out[0].y) && clip.contains(out[1].x, out[1].y);
}

/// Whether the x and y of every point lie in the rectangle, bounds included; true without points.
inline bool points_lie_in(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points) {
  for (int i = 0; i < count; ++i) {
    if (!rectangle.contains(points[i].x, points[i].y)) return false;
  }
  return true;
}

/// The same with x_max and y_max one further, where an int has room for it: where the corners of a fill that leaves
/// out its right and top edges may lie.
inline bool points_lie_in_fill_reach(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points) {
  constexpr int most = std::numeric_limits<int>::max();
  const auto further = [](int bound) { return bound < most ? bound + 1 : most; };
  return points_lie_in({rectangle.x_min, further(rectangle.x_max), rectangle.y_min, further(rectangle.y_max)}, count,
                       points);
}

/// Whether every channel of the second and third colour lies within 3 of the first's, tested for all eight channels at
/// once. Each channel takes a 16-bit lane of its own, where a difference cannot borrow from the next lane: there
/// 0x103 + other - first lies in 4..514, and the channel is close when that lies in 0x100..0x106, so that adding 0x7F00
/// sets the lane's top bit and so does taking it from 0x8106.
inline bool is_nearly_flat(const KT_RGB32* colors) {
  constexpr std::uint64_t lanes = 0x0001'0001'0001'0001, top_bits = 0x8000 * lanes, low_bytes = 0x00FF * lanes;
  std::uint32_t first_color;
  std::uint64_t other_colors;
  std::memcpy(&first_color, colors, sizeof first_color);
  std::memcpy(&other_colors, colors + 1, sizeof other_colors);
  const std::uint64_t first = first_color | std::uint64_t{first_color} << 32;
  const auto close_bits = [](std::uint64_t other, std::uint64_t base) {
    const std::uint64_t shifted = other + 0x103 * lanes - base;
    return (shifted + 0x7F00 * lanes) & (0x8106 * lanes - shifted);
  };
  const std::uint64_t close = close_bits(other_colors & low_bytes, first & low_bytes) &
                              close_bits(other_colors >> 8 & low_bytes, first >> 8 & low_bytes);
  return (close & top_bits) == top_bits;
}

/// Hints that `count` pixels or depths, at least one, will soon be needed. It changes nothing.
inline void prefetch_row(const void* /*row*/, int /*count*/) {}

/// Stores `count` pixels.
template <Alpha alpha>
void store_row(KT_RGB32* row, const KT_RGB32* pixels, int count) {
  for (int i = 0; i < count; ++i) {
    // Reading what an opaque pixel replaces would wait for memory, where a store does not.
    if (alpha == Alpha::Copied || pixels[i].alpha == 255) {
      row[i] = pixels[i];
    } else {
      row[i] = source_over(pixels[i], row[i]);
    }
  }
}

/// Whether store_nearer would find any of the `count` pixels no farther than what is there, whatever their colours.
inline bool any_nearer(Depth_Row depths, int count, Depth_Ramp ramp) {
  for (int i = 0; i < count; ++i, ramp = ramp.advanced(1)) {
    if (std::clamp(ramp.depth(), 0, depths.farthest) <= depths.values[i]) return true;
  }
  return false;
}

/// Stores, with its depth, each pixel that lies no farther than what is there. Depths are clamped to the buffer's
/// range.
template <Alpha alpha>
void store_nearer(KT_RGB32* row, Depth_Row depths, const KT_RGB32* pixels, int count, Depth_Ramp ramp) {
  for (int i = 0; i < count; ++i, ramp = ramp.advanced(1)) {
    const std::int32_t depth = std::clamp(ramp.depth(), 0, depths.farthest);
    if (depth > depths.values[i] || (alpha == Alpha::Blended && pixels[i].alpha == 0)) continue;
    depths.values[i] = depth;
    store_row<alpha>(row + i, pixels + i, 1);
  }
}

/// Stores `count` pixels of `color`, 1 to 4, as store_nearer stores a row of them. `color` must simply replace what is
/// beneath it. The vector form reads four depths from `depths.values` on, whatever `count`, so all four must be there.
inline void fill_short_nearer(KT_RGB32* row, Depth_Row depths, KT_RGB32 color, int count, Depth_Ramp ramp) {
  const KT_RGB32 pixels[] = {color, color, color, color};
  store_nearer<Alpha::Copied>(row, depths, pixels, count, ramp);
}

/// Stores `count` pixels of `color`, any number, as store_nearer stores a row of them. `color` must simply replace what
/// is beneath it.
inline void fill_nearer(KT_RGB32* row, Depth_Row depths, KT_RGB32 color, int count, Depth_Ramp ramp) {
  for (int i = 0; i < count; ++i, ramp = ramp.advanced(1)) {
    const std::int32_t depth = std::clamp(ramp.depth(), 0, depths.farthest);
    if (depth > depths.values[i]) continue;
    depths.values[i] = depth;
    row[i] = color;
  }
}

/// Stores, as store_nearer would, the row that gouraud_row would make of the two colours that `ends()` gives as a
/// Color_Ends, in one pass. The vector form calls `ends()` only if some pixel may be seen.
template <Alpha alpha, class Ends>
void gouraud_nearer(KT_RGB32* row, Depth_Row depths, int count, const Ends& ends, Depth_Ramp ramp) {
  const auto [left, right] = Color_Ends(ends());
  constexpr std::uint8_t KT_RGB32::*channels[] = {&KT_RGB32::blue, &KT_RGB32::green, &KT_RGB32::red, &KT_RGB32::alpha};
  int steps[4], values[4];
  for (int c = 0; c < 4; ++c) {
    steps[c] = ((right.*channels[c] - left.*channels[c]) << 16) / count;
    values[c] = (left.*channels[c] << 16) + 0x8000;
  }
  for (int i = 0; i < count; ++i) {
    KT_RGB32 pixel;
    for (int c = 0; c < 4; ++c) {
      pixel.*channels[c] = static_cast<std::uint8_t>(values[c] >> 16);
      values[c] += steps[c];
    }
    portable::store_nearer<alpha>(row + i, depths.advanced(i), &pixel, 1, ramp.advanced(i));
  }
}

}  // namespace portable

#if KORVO_SSE2

namespace sse2 {

inline __m128i load(const void* source) {
  return _mm_loadu_si128(static_cast<const __m128i*>(source));
}

inline void store(void* target, __m128i value) {
  _mm_storeu_si128(static_cast<__m128i*>(target), value);
}

/// The four channels of a pixel, one in each lane.
inline __m128i spread(KT_RGB32 color) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(color.word())), zero), zero);
}

/// Stores the first `count` of four pixels, `count` being 1 to 4, without a branch that depends on it.
inline void store_first(KT_RGB32* row, int count, __m128i pixels) {
  KT_RGB32 lanes[4];
  store(lanes, pixels);
  for (int i = 0; i < 4; ++i) {
    const int lane = std::min(i, count - 1);
    row[lane] = lanes[lane];
  }
}

/// Fills a row of at least one pixel from `next()`, which gives four pixels at a time.
template <class Next>
void generate_row(KT_RGB32* row, int count, Next next) {
  for (; count > 4; count -= 4, row += 4) store(row, next());
  store_first(row, count, next());
}

/// Whether four pixels simply replace what is beneath them.
template <Alpha alpha>
bool replace(__m128i pixels) {
  constexpr int alpha_bytes = 0x8888;
  return alpha == Alpha::Copied ||
         (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_set1_epi8(-1))) & alpha_bytes) == alpha_bytes;
}

/// The same for a row of at least sixteen pixels.
template <Alpha alpha>
bool all_replace(const KT_RGB32* pixels, int count) {
  if (alpha == Alpha::Copied) return true;
  const auto common_bits = [](const KT_RGB32* p) {
    return _mm_and_si128(_mm_and_si128(load(p), load(p + 4)), _mm_and_si128(load(p + 8), load(p + 12)));
  };
  __m128i bits = common_bits(pixels + count - 16);
  for (int i = 0; i < count - 16; i += 16) bits = _mm_and_si128(bits, common_bits(pixels + i));
  return replace<alpha>(bits);
}

/// Offers a row of at least four pixels to `store_four(index)`, four at a time, until it declines. Returns how many are
/// done. The last four overlap those before, so storing a pixel twice must do no harm.
template <class Store>
int store_in_fours(int count, Store store_four) {
  int done = 0;
  for (; done < count - 4; done += 4) {
    if (!store_four(done)) return done;
  }
  return store_four(count - 4) ? count : done;
}

/// The depths of four pixels of a ramp at a time, from its first pixel on.
class Four_Depths {
public:
  explicit Four_Depths(Depth_Ramp ramp)
      : ramp_(ramp),
        low_(pair(ramp.value, ramp.value + ramp.step)),
        high_(pair(ramp.value + 2 * ramp.step, ramp.value + 3 * ramp.step)),
        stride_(_mm_set1_epi64x(static_cast<long long>(4 * ramp.step))) {}

  /// The depths of the present four pixels.
  __m128i present() const { return depths(low_, high_); }
  /// Moves on to the next four.
  void advance() {
    low_ = _mm_add_epi64(low_, stride_);
    high_ = _mm_add_epi64(high_, stride_);
  }
  /// The depths of the four pixels after the present four.
  __m128i following() const { return depths(_mm_add_epi64(low_, stride_), _mm_add_epi64(high_, stride_)); }
  /// Moves on past those.
  void advance_twice() {
    const __m128i twice = _mm_add_epi64(stride_, stride_);
    low_ = _mm_add_epi64(low_, twice);
    high_ = _mm_add_epi64(high_, twice);
  }

  /// The depths of the four pixels from `index` on.
  __m128i at(int index) const {
    const Depth_Ramp start = ramp_.advanced(index);
    return depths(pair(start.value, start.value + start.step),
                  pair(start.value + 2 * start.step, start.value + 3 * start.step));
  }

private:
  static __m128i pair(std::uint64_t a, std::uint64_t b) {
    return _mm_set_epi64x(static_cast<long long>(b), static_cast<long long>(a));
  }
  // The upper halves of four 64-bit values.
  static __m128i depths(__m128i low, __m128i high) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(low), _mm_castsi128_ps(high), _MM_SHUFFLE(3, 1, 3, 1)));
  }

  Depth_Ramp ramp_;
  __m128i low_, high_, stride_;
};

/// Stores the lanes of `value` that are not set in `keep`, over `present`, what is there.
inline void store_unless(void* target, __m128i value, __m128i keep, __m128i present) {
  store(target, _mm_or_si128(_mm_and_si128(keep, present), _mm_andnot_si128(keep, value)));
}

/// Stores those of four pixels and their depths that lie no farther than what is there, unless some of the pixels do
/// not simply replace what is beneath them; then it stores nothing and returns false.
template <Alpha alpha>
bool store_four_nearer(KT_RGB32* row, std::int32_t* depths, __m128i four, __m128i depth) {
  if (!replace<alpha>(four)) return false;
  const __m128i present = load(depths);
  const __m128i hidden = _mm_cmpgt_epi32(depth, present);
  store_unless(depths, depth, hidden, present);
  store_unless(row, four, hidden, load(row));
  return true;
}

/// The low 32 bits of each lane times `factor`.
inline __m128i multiply(__m128i lanes, int factor) {
  const __m128i times = _mm_set1_epi32(factor);
  const __m128i even = _mm_mul_epu32(lanes, times), odd = _mm_mul_epu32(_mm_srli_si128(lanes, 4), times);
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

/// The colours of a blended row, four pixels at a time. The four advance side by side, so that no addition waits for
/// another.
class Four_Colors {
public:
  Four_Colors(int count, KT_RGB32 left, KT_RGB32 right) {
    const __m128i start = _mm_slli_epi32(spread(left), 16);
    const __m128i difference = _mm_sub_epi32(_mm_slli_epi32(spread(right), 16), start);
    // Dividend plus divisor stay below 2^24, so the float quotient never rounds up to the next integer.
    step_ = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(difference), _mm_set1_ps(static_cast<float>(count))));
    stride_ = _mm_slli_epi32(step_, 2);
    first_ = a_ = _mm_add_epi32(start, _mm_set1_epi32(0x8000));
    b_ = _mm_add_epi32(a_, step_);
    c_ = _mm_add_epi32(b_, step_);
    d_ = _mm_add_epi32(c_, step_);
  }

  /// The four pixels from the present one on.
  __m128i present() const { return pixels(a_, b_, c_, d_); }
  /// Moves on to the next four.
  void advance() {
    a_ = _mm_add_epi32(a_, stride_);
    b_ = _mm_add_epi32(b_, stride_);
    c_ = _mm_add_epi32(c_, stride_);
    d_ = _mm_add_epi32(d_, stride_);
  }
  /// Moves on by `pixels`.
  void skip(int pixels) {
    const __m128i by = multiply(step_, pixels);
    a_ = _mm_add_epi32(a_, by);
    b_ = _mm_add_epi32(b_, by);
    c_ = _mm_add_epi32(c_, by);
    d_ = _mm_add_epi32(d_, by);
  }
  /// The four pixels from `index` on.
  __m128i at(int index) const {
    const __m128i a = _mm_add_epi32(first_, multiply(step_, index));
    const __m128i b = _mm_add_epi32(a, step_), c = _mm_add_epi32(b, step_);
    return pixels(a, b, c, _mm_add_epi32(c, step_));
  }

private:
  static __m128i pixels(__m128i a, __m128i b, __m128i c, __m128i d) {
    const auto channels = [](__m128i value) { return _mm_srai_epi32(value, 16); };
    return _mm_packus_epi16(_mm_packs_epi32(channels(a), channels(b)), _mm_packs_epi32(channels(c), channels(d)));
  }

  __m128i step_, stride_, first_, a_, b_, c_, d_;
};

}  // namespace sse2

/// round_to_int of four floats. Outside the range of an int and for NaN the conversion gives the smallest int, which
/// the two masks turn into the largest, or 0.
inline __m128i round_four(__m128 values) {
  const __m128 non_negative = _mm_cmpge_ps(values, _mm_setzero_ps());
  // 0.5 where the mask is set, else -0.499999: the bits that tell the two apart, flipped in the second.
  const __m128 negative_half = _mm_set1_ps(-0.499999f);
  const __m128 half = _mm_xor_ps(negative_half, _mm_and_ps(non_negative, _mm_xor_ps(_mm_set1_ps(0.5f), negative_half)));
  const __m128 sum = _mm_add_ps(values, half);
  const __m128 too_large = _mm_cmpge_ps(sum, _mm_set1_ps(0x1p31f));
  const __m128 not_a_number = _mm_cmpunord_ps(sum, sum);
  const __m128i truncated = _mm_xor_si128(_mm_cvttps_epi32(sum), _mm_castps_si128(too_large));
  return _mm_andnot_si128(_mm_castps_si128(not_a_number), truncated);
}

inline void round_points(const KT_Point* points, int count, KT_DCI_Point* out) {
  static_assert(sizeof(KT_Point) == 3 * sizeof(float) && sizeof(KT_DCI_Point) == 3 * sizeof(std::int32_t));
  // The points are taken as one array of coordinates, four at a time.
  const int values = 3 * std::max(count, 0);
  const auto* from = reinterpret_cast<const std::byte*>(points);
  auto* to = reinterpret_cast<std::byte*>(out);
  const auto round_four_from = [&](int i) {
    const __m128 four = _mm_loadu_ps(reinterpret_cast<const float*>(from + sizeof(float) * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + sizeof(float) * i), round_four(four));
  };
  int i = 0;
  for (; i + 4 <= values; i += 4) round_four_from(i);
  // The last four again, which gives the ones already done the same values.
  if (i < values && values >= 4) return round_four_from(values - 4);
  for (; i < values; ++i) {
    float value;
    std::memcpy(&value, from + sizeof(float) * i, sizeof value);
    const std::int32_t result = round_to_int(value);
    std::memcpy(to + sizeof(float) * i, &result, sizeof result);
  }
}

// Inlined where the count is known, the loops and the short road fold away.
[[gnu::always_inline]] inline bool round_points_within_inline(const KT_Point* points, int count, float limit,
                                                              KT_DCI_Point* out) {
  // The points are taken as one array of coordinates, four at a time, as round_points takes them, and the magnitudes of
  // the four are compared with the limit on the way. Which of the four are x or y goes round with the blocks: a block
  // of x y z x, then y z x y, then z x y z; the last four, done again where the count leaves fewer, start at a z too.
  const int values = 3 * std::max(count, 0);
  if (values < 4) return portable::round_points_within(points, count, limit, out);
  const auto* from = reinterpret_cast<const float*>(points);
  auto* to = reinterpret_cast<std::byte*>(out);
  const __m128 bound = _mm_set1_ps(limit), sign = _mm_set1_ps(-0.0f);
  const auto lanes = [](int a, int b, int c, int d) { return _mm_castsi128_ps(_mm_setr_epi32(-a, -b, -c, -d)); };
  const __m128 x_y_z_x = lanes(1, 1, 0, 1), y_z_x_y = lanes(1, 0, 1, 1), z_x_y_z = lanes(0, 1, 1, 0);
  // Lanes of x and y whose magnitude is not within the limit, which NaN is not.
  __m128 beyond = _mm_setzero_ps();
  const auto round_four_from = [&](int i, __m128 planar) {
    const __m128 four = _mm_loadu_ps(from + i);
    beyond = _mm_or_ps(beyond, _mm_and_ps(_mm_cmpnle_ps(_mm_andnot_ps(sign, four), bound), planar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + sizeof(float) * i), round_four(four));
  };
  int i = 0;
  for (; i + 12 <= values; i += 12) {
    round_four_from(i, x_y_z_x);
    round_four_from(i + 4, y_z_x_y);
    round_four_from(i + 8, z_x_y_z);
  }
  if (i + 4 <= values) {
    round_four_from(i, x_y_z_x);
    i += 4;
    if (i + 4 <= values) {
      round_four_from(i, y_z_x_y);
      i += 4;
    }
  }
  if (i < values) round_four_from(values - 4, z_x_y_z);
  return _mm_movemask_ps(beyond) == 0;
}

inline bool round_points_within(const KT_Point* points, int count, float limit, KT_DCI_Point* out) {
  return round_points_within_inline(points, count, limit, out);
}

// A strip of one triangle is the common one, and its call would cost more than its checks. Its caller has most often
// just stored the points a point or a coordinate at a time, and a load that spans several such stores waits until they
// have all reached the cache: so each coordinate is loaded on its own. The points are stored as x0 y0 z0 x1, then
// x1 y1 z1 x2 and z1 x2 y2 z2 over the ends of the ones before, so that the x and y of each point, and each z, lie in
// one store, which is how the actions that take the triangle on read them.
[[gnu::always_inline]] inline bool round_triangle_within(const KT_Point* points, float limit, KT_DCI_Point* out) {
  static_assert(sizeof(KT_Point) == 3 * sizeof(float) && sizeof(KT_DCI_Point) == 3 * sizeof(std::int32_t));
  const auto* from = reinterpret_cast<const float*>(points);
  const auto pair = [from](int a, int b) { return _mm_unpacklo_ps(_mm_load_ss(from + a), _mm_load_ss(from + b)); };
  const __m128 x0_y0 = pair(0, 1), z0_x1 = pair(2, 3), x1_y1 = pair(3, 4), z1_x2 = pair(5, 6), y2_z2 = pair(7, 8);
  const __m128 first = _mm_movelh_ps(x0_y0, z0_x1), second = _mm_movelh_ps(x1_y1, z1_x2);
  const __m128 third = _mm_movelh_ps(z1_x2, y2_z2);

  const __m128 bound = _mm_set1_ps(limit), sign = _mm_set1_ps(-0.0f);
  const auto lanes = [](int a, int b, int c, int d) { return _mm_castsi128_ps(_mm_setr_epi32(-a, -b, -c, -d)); };
  // Lanes of x and y whose magnitude is not within the limit, which NaN is not.
  const auto beyond = [&](__m128 four, __m128 planar) {
    return _mm_and_ps(_mm_cmpnle_ps(_mm_andnot_ps(sign, four), bound), planar);
  };
  const __m128 x_y_z_x = lanes(1, 1, 0, 1), z_x_y_z = lanes(0, 1, 1, 0);
  const __m128 any = _mm_or_ps(_mm_or_ps(beyond(first, x_y_z_x), beyond(second, x_y_z_x)), beyond(third, z_x_y_z));

  auto* to = reinterpret_cast<std::int32_t*>(out);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), round_four(first));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 3), round_four(second));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 5), round_four(third));
  return _mm_movemask_ps(any) == 0;
}

inline bool round_segment_into(const KT_Point* ends, const KT_Int_Rectangle& clip, KT_DCI_Point* out) {
  static_assert(sizeof(KT_Int_Rectangle) == 4 * sizeof(std::int32_t));
  // The six coordinates as x0 y0 z0 x1 and z0 x1 y1 z1, and the two planes of the ends as x0 y0 x1 y1. Each is
  // loaded on its own: a caller has often just stored the ends a coordinate or a point at a time, and a wider load
  // that spans several such stores must wait until they have all reached the cache.
  const auto* from = reinterpret_cast<const float*>(ends);
  const __m128 z0_x1 = _mm_unpacklo_ps(_mm_load_ss(from + 2), _mm_load_ss(from + 3));
  const __m128 first = _mm_movelh_ps(_mm_unpacklo_ps(_mm_load_ss(from), _mm_load_ss(from + 1)), z0_x1);
  const __m128 last = _mm_movelh_ps(z0_x1, _mm_unpacklo_ps(_mm_load_ss(from + 4), _mm_load_ss(from + 5)));
  constexpr int planar = _MM_SHUFFLE(2, 1, 1, 0);
  // A finite number less itself is 0, and an infinite one or NaN gives NaN: no constant to load.
  const __m128 plane = _mm_shuffle_ps(first, last, planar);
  const __m128 differences = _mm_sub_ps(plane, plane);
  const int finite = _mm_movemask_ps(_mm_cmpord_ps(differences, differences));

  const __m128i rounded_first = round_four(first), rounded_last = round_four(last);
  auto* to = reinterpret_cast<std::int32_t*>(out);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), rounded_first);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2), rounded_last);

  const __m128i pixels =
      _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(rounded_first), _mm_castsi128_ps(rounded_last), planar));
  const __m128i bounds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&clip));  // x_min x_max y_min y_max
  const __m128i low = _mm_shuffle_epi32(bounds, _MM_SHUFFLE(2, 0, 2, 0));
  const __m128i high = _mm_shuffle_epi32(bounds, _MM_SHUFFLE(3, 1, 3, 1));
  const __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(low, pixels), _mm_cmpgt_epi32(pixels, high));
  return finite == 0xF && _mm_movemask_epi8(outside) == 0;
}

namespace sse2 {

/// Whether the x and y of every point lie between `low` and `high`, both x y x y. Two points at a time; for an odd
/// count the last point is taken twice.
inline bool points_lie_between(__m128i low, __m128i high, int count, const KT_DCI_Point* points) {
  static_assert(sizeof(KT_DCI_Point) == 3 * sizeof(std::int32_t));
  const auto plane = [points](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(points + i)); };
  const auto outside = [&](int first, int second) {
    const __m128i pair = _mm_unpacklo_epi64(plane(first), plane(second));
    return _mm_or_si128(_mm_cmpgt_epi32(low, pair), _mm_cmpgt_epi32(pair, high));
  };
  __m128i any = _mm_setzero_si128();
  for (int i = 0; i + 1 < count; i += 2) any = _mm_or_si128(any, outside(i, i + 1));
  // An odd count leaves the last point, which is paired with itself; named from the count, it needs no loop index.
  if (count > 0 && count % 2 != 0) any = _mm_or_si128(any, outside(count - 1, count - 1));
  return _mm_movemask_epi8(any) == 0;
}

/// The bounds of a rectangle as x y x y, the least and the greatest.
inline void bounds_of(const KT_Int_Rectangle& rectangle, __m128i& low, __m128i& high) {
  static_assert(sizeof(KT_Int_Rectangle) == 4 * sizeof(std::int32_t));
  const __m128i bounds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&rectangle));  // x_min x_max y_min y_max
  low = _mm_shuffle_epi32(bounds, _MM_SHUFFLE(2, 0, 2, 0));
  high = _mm_shuffle_epi32(bounds, _MM_SHUFFLE(3, 1, 3, 1));
}

}  // namespace sse2

inline bool points_lie_in(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points) {
  __m128i low, high;
  sse2::bounds_of(rectangle, low, high);
  return sse2::points_lie_between(low, high, count, points);
}

inline bool points_lie_in_fill_reach(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points) {
  __m128i low, high;
  sse2::bounds_of(rectangle, low, high);
  // One more where the bound lies below the largest int: the comparison's mask is -1 there.
  high = _mm_sub_epi32(high, _mm_cmpgt_epi32(_mm_set1_epi32(std::numeric_limits<int>::max()), high));
  return sse2::points_lie_between(low, high, count, points);
}

inline bool is_nearly_flat(const KT_RGB32* colors) {
  static_assert(sizeof(KT_RGB32) == sizeof(std::int32_t));
  // The byte differences both ways, each saturated at 0, of which one is the distance; 3 taken from it leaves 0 when
  // the channel is close.
  std::int32_t first;
  std::memcpy(&first, colors, sizeof first);
  const __m128i base = _mm_set1_epi32(first);
  const __m128i others = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(colors + 1));
  const __m128i distance = _mm_or_si128(_mm_subs_epu8(others, base), _mm_subs_epu8(base, others));
  const __m128i far = _mm_subs_epu8(distance, _mm_set1_epi8(3));
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(far, _mm_setzero_si128())) & 0xFF) == 0xFF;
}

// Unless it is inlined at once, GCC finds the function without effect and drops its calls.
[[gnu::always_inline]] inline void prefetch_row(const void* row, int count) {
  constexpr int pixels_per_line = 16, most_pixels = 128;  // Along a longer row the processor catches on by itself.
  const char* const bytes = static_cast<const char*>(row);
  const std::size_t last = sizeof(KT_RGB32) * static_cast<std::size_t>(std::min(count, most_pixels) - 1);
  for (std::size_t offset = 0; offset < last; offset += sizeof(KT_RGB32) * pixels_per_line) {
    _mm_prefetch(bytes + offset, _MM_HINT_T0);
  }
  _mm_prefetch(bytes + last, _MM_HINT_T0);
}

inline void fill_row(KT_RGB32* row, int count, KT_RGB32 color) {
  if (count < 4) return portable::fill_row(row, count, color);
  const __m128i pixels = _mm_set1_epi32(static_cast<int>(color.word()));
  for (int i = 0; i < count - 4; i += 4) sse2::store(row + i, pixels);
  sse2::store(row + count - 4, pixels);
}

inline void gouraud_row(KT_RGB32* row, int count, KT_RGB32 left, KT_RGB32 right) {
  sse2::Four_Colors colors(count, left, right);
  sse2::generate_row(row, count, [&colors] {
    const __m128i four = colors.present();
    colors.advance();
    return four;
  });
}

inline void perspective_texture_row(KT_RGB32* row, int count, const Texels& texels, const Texel_Path& path) {
  // The offset of a texel has to come from two shifts, in 32 bits.
  const Texels source = texels;
  const auto row_bytes = static_cast<std::uint32_t>(source.row_bytes);
  const bool fits = (row_bytes & (row_bytes - 1)) == 0 && std::int64_t{source.row_bytes} * source.height <= UINT32_MAX;
  if (count < 1 || !fits) return portable::perspective_texture_row(row, count, texels, path);

  const __m128i row_shift = _mm_cvtsi32_si128(std::countr_zero(row_bytes));
  const __m128 origin_u = _mm_set1_ps(path.u), origin_v = _mm_set1_ps(path.v);
  const __m128i column_mask = _mm_set1_epi32(source.width - 1), row_mask = _mm_set1_epi32(source.height - 1);
  const __m128 du = _mm_set1_ps(path.du), dv = _mm_set1_ps(path.dv), dq = _mm_set1_ps(path.dq);

  // Lane k holds the sums of pixel k of each four. Four additions of one step take a lane from pixel k to k + 4 by
  // the very additions that the portable loop makes, so the sums keep their bits.
  alignas(16) float first_u[4], first_v[4], first_q[4];
  float sum_u = 0, sum_v = 0, sum_q = path.q;
  for (int i = 0; i < 4; ++i, sum_u += path.du, sum_v += path.dv, sum_q += path.dq) {
    first_u[i] = sum_u;
    first_v[i] = sum_v;
    first_q[i] = sum_q;
  }
  __m128 sums_u = _mm_load_ps(first_u), sums_v = _mm_load_ps(first_v), q = _mm_load_ps(first_q);

  // The byte offsets of the next four texels.
  alignas(16) std::uint32_t offsets[4];
  const auto next_offsets = [&] {
    // What does not fit an int converts to 0x80000000, which the masks make 0.
    const __m128i columns = _mm_and_si128(_mm_cvttps_epi32(_mm_add_ps(origin_u, _mm_div_ps(sums_u, q))), column_mask);
    const __m128i rows = _mm_andnot_si128(_mm_cvttps_epi32(_mm_add_ps(origin_v, _mm_div_ps(sums_v, q))), row_mask);
    _mm_store_si128(reinterpret_cast<__m128i*>(offsets),
                    _mm_add_epi32(_mm_sll_epi32(rows, row_shift), _mm_slli_epi32(columns, 2)));
    for (int i = 0; i < 4; ++i) {
      sums_u = _mm_add_ps(sums_u, du);
      sums_v = _mm_add_ps(sums_v, dv);
      q = _mm_add_ps(q, dq);
    }
  };
  for (; count >= 4; count -= 4, row += 4) {
    next_offsets();
    for (int i = 0; i < 4; ++i) row[i] = source.at_byte(offsets[i]);
  }
  if (count == 0) return;
  next_offsets();
  for (int i = 0; i < count; ++i) row[i] = source.at_byte(offsets[i]);
}

template <Alpha alpha>
void store_row(KT_RGB32* row, const KT_RGB32* pixels, int count) {
  // From this length on the C library's wider vectors repay the call.
  constexpr int long_row = 64;
  if (count >= long_row && sse2::all_replace<alpha>(pixels, count)) {
    std::memmove(row, pixels, static_cast<std::size_t>(count) * sizeof *row);
    return;
  }

  // Lines are mostly rows of one to three pixels, which these three stores cover without a loop to mispredict.
  if (count >= 1 && count < 4) {
    const KT_RGB32 first = pixels[0], middle = pixels[count / 2], last = pixels[count - 1];
    if (alpha == Alpha::Copied || (first.alpha & middle.alpha & last.alpha) == 255) {
      row[0] = first;
      row[count / 2] = middle;
      row[count - 1] = last;
      return;
    }
  }

  const auto store_four = [&](int i) {
    const __m128i four = sse2::load(pixels + i);
    if (!sse2::replace<alpha>(four)) return false;
    sse2::store(row + i, four);
    return true;
  };
  const int done = count < 4 ? 0 : sse2::store_in_fours(count, store_four);
  if (done < count) portable::store_row<alpha>(row + done, pixels + done, count - done);
}

inline bool any_nearer(Depth_Row depths, int count, Depth_Ramp ramp) {
  const auto needs_no_clamp = [&](Depth_Ramp end) { return end.depth() >= 0 && end.depth() <= depths.farthest; };
  if (count < 4 || !needs_no_clamp(ramp) || !needs_no_clamp(ramp.advanced(count - 1))) {
    return portable::any_nearer(depths, count, ramp);
  }
  const auto any_of_four = [&](int i, __m128i depth) {
    const __m128i hidden = _mm_cmpgt_epi32(depth, sse2::load(depths.values + i));
    return _mm_movemask_epi8(hidden) != 0xFFFF;
  };
  // The last four overlap those before.
  sse2::Four_Depths four_depths(ramp);
  for (int done = 0; done < count - 4; done += 4, four_depths.advance()) {
    if (any_of_four(done, four_depths.present())) return true;
  }
  return any_of_four(count - 4, four_depths.at(count - 4));
}

namespace sse2 {

/// Stores pixels four at a time, `four(i)` giving those from pixel i on, while the depths need no clamping; returns how
/// many pixels it stored, all of them or the first few, and leaves the rest to the portable form.
template <Alpha alpha, class Four>
int store_nearer_in_fours(KT_RGB32* row, Depth_Row depths, int count, Depth_Ramp ramp, const Four& four) {
  const auto needs_no_clamp = [&](Depth_Ramp end) { return end.depth() >= 0 && end.depth() <= depths.farthest; };
  int done = 0;
  if (count >= 4 && needs_no_clamp(ramp) && needs_no_clamp(ramp.advanced(count - 1))) {
    Four_Depths four_depths(ramp);
    const auto store_four = [&](int i, __m128i depth) {
      return store_four_nearer<alpha>(row + i, depths.values + i, four(i), depth);
    };
    // The last four overlap those before, which stores some pixels twice to the same effect.
    for (; done < count - 4 && store_four(done, four_depths.present()); done += 4) four_depths.advance();
    if (done >= count - 4 && store_four(count - 4, four_depths.at(count - 4))) done = count;
  }
  return done;
}

}  // namespace sse2

template <Alpha alpha>
void store_nearer(KT_RGB32* row, Depth_Row depths, const KT_RGB32* pixels, int count, Depth_Ramp ramp) {
  const int done =
      sse2::store_nearer_in_fours<alpha>(row, depths, count, ramp, [pixels](int i) { return sse2::load(pixels + i); });
  portable::store_nearer<alpha>(row + done, depths.advanced(done), pixels + done, count - done, ramp.advanced(done));
}

/// As store_nearer does with a row of one colour, without the row.
inline void fill_nearer(KT_RGB32* row, Depth_Row depths, KT_RGB32 color, int count, Depth_Ramp ramp) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(color.word()));
  const int done = sse2::store_nearer_in_fours<Alpha::Copied>(row, depths, count, ramp, [four](int) { return four; });
  portable::fill_nearer(row + done, depths.advanced(done), color, count - done, ramp.advanced(done));
}

inline void fill_short_nearer(KT_RGB32* row, Depth_Row depths, KT_RGB32 color, int count, Depth_Ramp ramp) {
  // A single pixel, as many rows are, costs less on its own.
  if (count == 1) return portable::fill_short_nearer(row, depths, color, 1, ramp);
  // The depths of the first four pixels are the upper halves of the ramp's first four values, clamped to the buffer's
  // range, and those of the pixels past `count` are left out of the test.
  const __m128i step = _mm_set_epi64x(static_cast<long long>(ramp.step), 0);
  const __m128i first_two = _mm_add_epi64(_mm_set1_epi64x(static_cast<long long>(ramp.value)), step);
  const __m128i last_two =
      _mm_add_epi64(first_two, _mm_shuffle_epi32(_mm_add_epi64(step, step), _MM_SHUFFLE(3, 2, 3, 2)));
  __m128i depth = _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(first_two), _mm_castsi128_ps(last_two), _MM_SHUFFLE(3, 1, 3, 1)));
  depth = _mm_andnot_si128(_mm_cmplt_epi32(depth, _mm_setzero_si128()), depth);
  const __m128i farthest = _mm_set1_epi32(depths.farthest);
  const __m128i beyond = _mm_cmpgt_epi32(depth, farthest);
  depth = _mm_or_si128(_mm_and_si128(beyond, farthest), _mm_andnot_si128(beyond, depth));

  const __m128i hidden = _mm_cmpgt_epi32(depth, sse2::load(depths.values));
  unsigned seen = ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hidden))) & ((1U << count) - 1);
  if (seen == 0xF) {
    sse2::store(depths.values, depth);
    sse2::store(row, _mm_set1_epi32(static_cast<int>(color.word())));
    return;
  }
  alignas(16) std::int32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), depth);
  for (; seen != 0; seen &= seen - 1) {
    const int i = std::countr_zero(seen);
    depths.values[i] = lanes[i];
    row[i] = color;
  }
}

template <Alpha alpha, class Ends>
[[gnu::always_inline]] inline void gouraud_nearer(KT_RGB32* row, Depth_Row depths, int count, const Ends& ends,
                                                  Depth_Ramp ramp) {
  const auto needs_no_clamp = [&](Depth_Ramp end) { return end.depth() >= 0 && end.depth() <= depths.farthest; };
  // The rest from pixel `done` on, where `colors` stand, as store_nearer stores it, four colours at a time.
  const auto store_rest = [&](sse2::Four_Colors& colors, int done) {
    for (; done < count; done += 4) {
      KT_RGB32 four[4];
      sse2::store(four, colors.present());
      colors.advance();
      portable::store_nearer<alpha>(row + done, depths.advanced(done), four, std::min(4, count - done),
                                    ramp.advanced(done));
    }
  };
  if (count < 4 || !needs_no_clamp(ramp) || !needs_no_clamp(ramp.advanced(count - 1))) {
    const Color_Ends colors_at_ends = ends();
    sse2::Four_Colors colors(count, colors_at_ends.left, colors_at_ends.right);
    return store_rest(colors, 0);
  }

  sse2::Four_Depths four_depths(ramp);
  const auto hides_four = [&](int i, __m128i depth) {
    return _mm_movemask_epi8(_mm_cmpgt_epi32(depth, sse2::load(depths.values + i))) == 0xFFFF;
  };
  const auto store_four = [&](int i, __m128i pixels, __m128i depth) {
    return sse2::store_four_nearer<alpha>(row + i, depths.values + i, pixels, depth);
  };
  // Most rows of a scene lie behind what is drawn, from their start or wholly: their colours are made only from the
  // first four pixels of which one may be seen.
  const auto hides_eight = [&](int i) {
    const __m128i hidden = _mm_and_si128(_mm_cmpgt_epi32(four_depths.present(), sse2::load(depths.values + i)),
                                         _mm_cmpgt_epi32(four_depths.following(), sse2::load(depths.values + i + 4)));
    return _mm_movemask_epi8(hidden) == 0xFFFF;
  };
  int done = 0;
  for (; done < count - 8 && hides_eight(done); done += 8) four_depths.advance_twice();
  for (; done < count - 4 && hides_four(done, four_depths.present()); done += 4) four_depths.advance();
  if (done >= count - 4 && hides_four(count - 4, four_depths.at(count - 4))) return;

  const Color_Ends colors_at_ends = ends();
  sse2::Four_Colors colors(count, colors_at_ends.left, colors_at_ends.right);
  if (done > 0) colors.skip(done);
  // As in store_nearer, the last four overlap those before.
  for (; done < count - 4 && store_four(done, colors.present(), four_depths.present()); done += 4) {
    colors.advance();
    four_depths.advance();
  }
  if (done >= count - 4 && store_four(count - 4, colors.at(count - 4), four_depths.at(count - 4))) return;
  store_rest(colors, done);
}

#else

using portable::any_nearer;
using portable::fill_nearer;
using portable::fill_row;
using portable::fill_short_nearer;
using portable::gouraud_nearer;
using portable::gouraud_row;
using portable::is_nearly_flat;
using portable::perspective_texture_row;
using portable::points_lie_in;
using portable::points_lie_in_fill_reach;
using portable::prefetch_row;
using portable::round_points;
using portable::round_points_within;
using portable::round_segment_into;
using portable::round_triangle_within;
using portable::store_nearer;
using portable::store_row;

#endif

}  // namespace korvo::kernels
