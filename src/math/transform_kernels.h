/// @file
/// Points and normals moved by a matrix, four at a time, the four channels of a colour turned to bytes, and the light
/// that fixed lights send to a surface, its three channels abreast. Like the
/// row kernels of the devices, each loop is written plainly in `korvo::kernels::portable`, and the function of the same
/// name in `korvo::kernels` gives the same bits with the processor's vector unit, or is the portable one. (Which NaN
/// comes out of a NaN input is the compiler's choice of operand order in either form.)
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <korvo/math/clip.h>
#include <korvo/math/color.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/vector_unit.h>

namespace korvo::kernels {

/// The rows of a 4 x 4 matrix, four floats each.
struct Matrix_Rows {
  const float* rows[4];
};

/// The edges of a rectangle, each in float.
struct Bounds {
  float x_min, x_max, y_min, y_max;
};

/// A light that sends the same to every point, with its products with a surface's colours formed: ambient where
/// `is_ambient`, else distant, shining from `direction`.
struct Fixed_Light {
  KT_Vector direction;
  float by_base[4];      ///< Times the surface's ambient and diffuse colour, which are one: red, green, blue, then 0.
  float by_specular[4];  ///< Times its specular colour, in the same order.
  bool is_ambient;       ///< Its direction is 0, which meets no normal at a positive incidence.
};

namespace portable {

/// Each vector with coordinate k the product of row k and the vector, for k up to 2, normalised: normals moved by a
/// matrix, as lighting takes them.
inline void unit_vectors(const Matrix_Rows& m, int count, const KT_Vector* in, KT_Vector* out) {
  const auto dot3 = [](const float* row, const KT_Vector& v) { return row[0] * v.x + row[1] * v.y + row[2] * v.z; };
  for (int i = 0; i < count; ++i) {
    out[i] = normalized(KT_Vector(dot3(m.rows[0], in[i]), dot3(m.rows[1], in[i]), dot3(m.rows[2], in[i])));
  }
}

/// Each point times the matrix, rows 0 to 2 taking x, y and z and row 3 added, column k giving x, y, z and w: divided
/// by w where w lies above `w_limit`, and left as it is elsewhere. `w_out` receives every w.
inline void project_points(const Matrix_Rows& m, int count, const KT_Point* in, KT_Point* out, float* w_out,
                           float w_limit) {
  for (int i = 0; i < count; ++i) {
    const KT_Point p = in[i];
    const auto column = [&](int j) {
      return p.x * m.rows[0][j] + p.y * m.rows[1][j] + p.z * m.rows[2][j] + m.rows[3][j];
    };
    const float w = column(3);
    const float factor = w > w_limit ? 1 / w : 1;
    out[i] = KT_Point(column(0) * factor, column(1) * factor, column(2) * factor);
    w_out[i] = w;
  }
}

/// The clip code of each device point against the bounds of a rectangle, in float: `KT_Clip::behind` where its w is
/// at or below `w_limit`, else the code of its x and y.
inline void clip_codes(const Bounds& bounds, int count, const KT_Point* points, const float* w, float w_limit,
                       KT_Clip_Code* codes) {
  for (int i = 0; i < count; ++i) {
    const KT_Point p = points[i];
    const KT_Clip_Code x_part = p.x < bounds.x_min   ? KT_Clip::left
                                : p.x > bounds.x_max ? KT_Clip::right
                                                     : KT_Clip::inside;
    const KT_Clip_Code y_part = p.y < bounds.y_min   ? KT_Clip::below
                                : p.y > bounds.y_max ? KT_Clip::above
                                                     : KT_Clip::inside;
    codes[i] = w[i] <= w_limit ? KT_Clip::behind : static_cast<KT_Clip_Code>(x_part | y_part);
  }
}

/// The bytes of a colour, as `KT_RGB32(const KT_RGBA&)` gives them: each channel times `channel_to_byte_scale`,
/// converted to an int, and its low eight bits.
inline KT_RGB32 color_bytes(const KT_RGBA& color) {
  return KT_RGB32(color);
}

/// The bytes of what `count` fixed lights send to a surface whose seen side has the normal `seen`, summed as the lit
/// materials sum it: an ambient term whole, a distant one times its incidence where that is positive, and then its
/// specular product times `highlight` of the reflection's alignment with `to_eye` where that lies above `faintest`.
/// Each channel, and `alpha`, is limited to 0..1 (NaN to 1) and turned to a byte as `color_bytes` does.
template <class Highlight>
KT_RGB32 lit_bytes(const Fixed_Light* lights, std::size_t count, const KT_Vector& seen, const KT_Vector& to_eye,
                   float faintest, float alpha, Highlight highlight) {
  float sum[3] = {0, 0, 0};
  for (std::size_t index = 0; index < count; ++index) {
    const Fixed_Light& light = lights[index];
    if (light.is_ambient) {
      for (int c = 0; c < 3; ++c) sum[c] = sum[c] + light.by_base[c];
    } else if (const float incidence = dot(light.direction, seen); incidence > 0) {
      for (int c = 0; c < 3; ++c) sum[c] = sum[c] + light.by_base[c] * incidence;
      const KT_Vector reflected = seen * (2 * incidence) - light.direction;
      if (const float alignment = dot(to_eye, reflected); alignment > faintest) {
        const float strength = highlight(alignment);
        for (int c = 0; c < 3; ++c) sum[c] = sum[c] + light.by_specular[c] * strength;
      }
    }
  }
  const auto limited = [](float channel) {
    const float at_most_one = channel < 1 ? channel : 1.0f;
    return at_most_one > 0 ? at_most_one : 0.0f;
  };
  return color_bytes(KT_RGBA(limited(sum[0]), limited(sum[1]), limited(sum[2]), limited(alpha)));
}

}  // namespace portable

#if KORVO_SSE2

namespace sse2 {

/// Four vectors or points, one coordinate to a register.
struct Four_Triples {
  __m128 x, y, z;

  /// Four triples lie in three registers as x0 y0 z0 x1, y1 z1 x2 y2, z2 x3 y3 z3; shuffles sort the coordinates.
  template <class Triple>
  static Four_Triples load(const Triple* from) {
    static_assert(sizeof(Triple) == 3 * sizeof(float));
    const auto* floats = reinterpret_cast<const float*>(from);
    const __m128 a = _mm_loadu_ps(floats), b = _mm_loadu_ps(floats + 4), c = _mm_loadu_ps(floats + 8);
    return {pick(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 0, 0)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2))),
            pick(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3))),
            pick(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)))};
  }

  template <class Triple>
  void store(Triple* to) const {
    static_assert(sizeof(Triple) == 3 * sizeof(float));
    auto* floats = reinterpret_cast<float*>(to);
    _mm_storeu_ps(floats, _mm_shuffle_ps(_mm_unpacklo_ps(x, y), _mm_shuffle_ps(z, x, _MM_SHUFFLE(1, 1, 0, 0)),
                                         _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(floats + 4,
                  pick(_mm_shuffle_ps(y, z, _MM_SHUFFLE(1, 1, 1, 1)), _mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 2, 2, 2))));
    _mm_storeu_ps(floats + 8,
                  pick(_mm_shuffle_ps(z, x, _MM_SHUFFLE(3, 3, 2, 2)), _mm_shuffle_ps(y, z, _MM_SHUFFLE(3, 3, 3, 3))));
  }

  /// Lanes 0 and 2 of `low`, then lanes 0 and 2 of `high`.
  static __m128 pick(__m128 low, __m128 high) { return _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)); }

  /// The sum x m[0] + y m[1] + z m[2], added in that order.
  __m128 times(const float* m0, const float* m1, const float* m2, int j) const {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(m0[j])), _mm_mul_ps(y, _mm_set1_ps(m1[j]))),
                      _mm_mul_ps(z, _mm_set1_ps(m2[j])));
  }
};

/// `when` where the mask is set, else `otherwise`.
inline __m128 select(__m128 mask, __m128 when, __m128 otherwise) {
  return _mm_or_ps(_mm_and_ps(mask, when), _mm_andnot_ps(mask, otherwise));
}

}  // namespace sse2

inline void unit_vectors(const Matrix_Rows& m, int count, const KT_Vector* in, KT_Vector* out) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const sse2::Four_Triples v = sse2::Four_Triples::load(in + i);
    // The rows of the matrix are the factors of one coordinate each.
    sse2::Four_Triples moved{
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.rows[0][0]), v.x), _mm_mul_ps(_mm_set1_ps(m.rows[0][1]), v.y)),
                   _mm_mul_ps(_mm_set1_ps(m.rows[0][2]), v.z)),
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.rows[1][0]), v.x), _mm_mul_ps(_mm_set1_ps(m.rows[1][1]), v.y)),
                   _mm_mul_ps(_mm_set1_ps(m.rows[1][2]), v.z)),
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.rows[2][0]), v.x), _mm_mul_ps(_mm_set1_ps(m.rows[2][1]), v.y)),
                   _mm_mul_ps(_mm_set1_ps(m.rows[2][2]), v.z))};
    // Vectors so long that normalising scales them down first go the portable way.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 limit = _mm_set1_ps(prescale_limit);
    const __m128 long_ones = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(_mm_and_ps(moved.x, magnitude), limit),
                                                 _mm_cmpgt_ps(_mm_and_ps(moved.y, magnitude), limit)),
                                       _mm_cmpgt_ps(_mm_and_ps(moved.z, magnitude), limit));
    if (_mm_movemask_ps(long_ones) != 0) {
      portable::unit_vectors(m, 4, in + i, out + i);
      continue;
    }
    const __m128 size = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(moved.x, moved.x), _mm_mul_ps(moved.y, moved.y)),
                                               _mm_mul_ps(moved.z, moved.z)));
    // A vector of length 0 keeps its coordinates, which times 1 are the same.
    const __m128 one = _mm_set1_ps(1);
    const __m128 factor = sse2::select(_mm_cmpneq_ps(size, _mm_setzero_ps()), _mm_div_ps(one, size), one);
    moved.x = _mm_mul_ps(moved.x, factor);
    moved.y = _mm_mul_ps(moved.y, factor);
    moved.z = _mm_mul_ps(moved.z, factor);
    moved.store(out + i);
  }
  portable::unit_vectors(m, count - i, in + i, out + i);
}

inline void project_points(const Matrix_Rows& m, int count, const KT_Point* in, KT_Point* out, float* w_out,
                           float w_limit) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const sse2::Four_Triples p = sse2::Four_Triples::load(in + i);
    const auto column = [&](int j) {
      return _mm_add_ps(p.times(m.rows[0], m.rows[1], m.rows[2], j), _mm_set1_ps(m.rows[3][j]));
    };
    const __m128 w = column(3);
    const __m128 one = _mm_set1_ps(1);
    const __m128 factor = sse2::select(_mm_cmpgt_ps(w, _mm_set1_ps(w_limit)), _mm_div_ps(one, w), one);
    const sse2::Four_Triples projected{_mm_mul_ps(column(0), factor), _mm_mul_ps(column(1), factor),
                                       _mm_mul_ps(column(2), factor)};
    projected.store(out + i);
    _mm_storeu_ps(w_out + i, w);
  }
  portable::project_points(m, count - i, in + i, out + i, w_out + i, w_limit);
}

inline void clip_codes(const Bounds& bounds, int count, const KT_Point* points, const float* w, float w_limit,
                       KT_Clip_Code* codes) {
  const auto bits = [](__m128 mask, KT_Clip_Code bit) {
    return _mm_and_si128(_mm_castps_si128(mask), _mm_set1_epi32(bit));
  };
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const sse2::Four_Triples p = sse2::Four_Triples::load(points + i);
    // A bound is tested only where the one before it on the same axis does not hold.
    const __m128 left = _mm_cmplt_ps(p.x, _mm_set1_ps(bounds.x_min));
    const __m128 right = _mm_andnot_ps(left, _mm_cmpgt_ps(p.x, _mm_set1_ps(bounds.x_max)));
    const __m128 below = _mm_cmplt_ps(p.y, _mm_set1_ps(bounds.y_min));
    const __m128 above = _mm_andnot_ps(below, _mm_cmpgt_ps(p.y, _mm_set1_ps(bounds.y_max)));
    const __m128i sides = _mm_or_si128(_mm_or_si128(bits(left, KT_Clip::left), bits(right, KT_Clip::right)),
                                       _mm_or_si128(bits(below, KT_Clip::below), bits(above, KT_Clip::above)));
    const __m128 behind = _mm_cmple_ps(_mm_loadu_ps(w + i), _mm_set1_ps(w_limit));
    const __m128i code = _mm_or_si128(bits(behind, KT_Clip::behind), _mm_andnot_si128(_mm_castps_si128(behind), sides));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(codes + i), _mm_packs_epi32(code, code));
  }
  portable::clip_codes(bounds, count - i, points + i, w + i, w_limit, codes + i);
}

namespace sse2 {

/// The bytes of red, green, blue and alpha in the lanes of `color`.
inline KT_RGB32 color_bytes(__m128 color) {
  static_assert(sizeof(KT_RGB32) == sizeof(std::uint32_t));
  const __m128 scaled = _mm_mul_ps(color, _mm_set1_ps(channel_to_byte_scale));
  // The conversion gives 0x80000000 for NaN and for whatever lies beyond an int, whose low byte, 0, is that of the
  // saturating conversion for NaN and below; at 2^31 and above that one gives the largest int, whose low byte is 255.
  const __m128i above = _mm_castps_si128(_mm_cmpge_ps(scaled, _mm_set1_ps(2147483648.0f)));
  const __m128i bytes = _mm_and_si128(_mm_or_si128(_mm_cvttps_epi32(scaled), above), _mm_set1_epi32(0xFF));
  // Red, green, blue and alpha become blue, green, red and alpha, the order of the bytes in memory.
  const __m128i ordered = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(ordered, ordered), _mm_setzero_si128());
  return std::bit_cast<KT_RGB32>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed)));
}

}  // namespace sse2

inline KT_RGB32 color_bytes(const KT_RGBA& color) {
  static_assert(sizeof(KT_RGBA) == 4 * sizeof(float));
  return sse2::color_bytes(_mm_loadu_ps(reinterpret_cast<const float*>(&color)));
}

/// Each product and sum of the portable form is taken on the three channels at once, in the same order.
template <class Highlight>
KT_RGB32 lit_bytes(const Fixed_Light* lights, std::size_t count, const KT_Vector& seen, const KT_Vector& to_eye,
                   float faintest, float alpha, Highlight highlight) {
  __m128 sum = _mm_setzero_ps();
  for (std::size_t index = 0; index < count; ++index) {
    const Fixed_Light& light = lights[index];
    if (light.is_ambient) {
      sum = _mm_add_ps(sum, _mm_loadu_ps(light.by_base));
    } else if (const float incidence = dot(light.direction, seen); incidence > 0) {
      sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(light.by_base), _mm_set1_ps(incidence)));
      const KT_Vector reflected = seen * (2 * incidence) - light.direction;
      if (const float alignment = dot(to_eye, reflected); alignment > faintest) {
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(light.by_specular), _mm_set1_ps(highlight(alignment))));
      }
    }
  }
  // Alpha takes the last lane. The minimum keeps its first operand only below 1, and the maximum only above 0, so NaN
  // gives 1 as in the portable form.
  const __m128 last_lane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
  const __m128 color = sse2::select(last_lane, _mm_set1_ps(alpha), sum);
  return sse2::color_bytes(_mm_max_ps(_mm_min_ps(color, _mm_set1_ps(1)), _mm_setzero_ps()));
}

#else

using portable::clip_codes;
using portable::color_bytes;
using portable::lit_bytes;
using portable::project_points;
using portable::unit_vectors;

#endif

}  // namespace korvo::kernels
