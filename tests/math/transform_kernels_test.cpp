#include "math/transform_kernels.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "math_support.h"
#include "support/least_float.h"

namespace korvo::test {
namespace {

/// The bits of a number, so that -0 differs from 0. Which NaN an operation gives is the compiler's choice of operand
/// order, so all NaNs are one.
std::uint32_t bits_of(float value) {
  return std::isnan(value) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(value);
}

template <class Triple>
std::vector<std::uint32_t> bits_of(const std::vector<Triple>& triples) {
  std::vector<std::uint32_t> bits;
  for (const Triple& triple : triples) {
    for (const float coordinate : {triple.x, triple.y, triple.z}) bits.push_back(bits_of(coordinate));
  }
  return bits;
}

TEST(Transform_Kernels, MovingNormalsAndPointsAgreesWithThePortableFormsBitForBit) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float specials[] = {nan, infinity, -infinity, 0.0f, -0.0f, 1e-30f, -3e-39f, 2e10f, -4e25f, 1.0f};
  Dice dice;
  const auto roll = [&](int least, int most) {
    return least + static_cast<int>(dice.below(static_cast<unsigned>(most - least + 1)));
  };
  const auto any = [&] { return static_cast<float>(roll(-1'000'000, 1'000'000)) / static_cast<float>(roll(1, 9999)); };
  const auto coordinate = [&] {
    const int kind = roll(0, 9);
    return kind == 0 ? specials[roll(0, 9)] : kind == 1 ? 0.0f : any();
  };
  for (int trial = 0; trial < 3000; ++trial) {
    float elements[4][4];
    for (auto& row : elements) {
      for (float& element : row) element = trial % 7 == 0 ? coordinate() : any();
    }
    const kernels::Matrix_Rows m{{elements[0], elements[1], elements[2], elements[3]}};
    const int count = trial % 13;
    std::vector<KT_Vector> vectors(count);
    std::vector<KT_Point> points(count);
    for (int i = 0; i < count; ++i) {
      vectors[i] = {coordinate(), coordinate(), coordinate()};
      points[i] = {coordinate(), coordinate(), coordinate()};
    }
    // A guard past the end shows that nothing else is written.
    std::vector<KT_Vector> fast(count + 1, {7, 7, 7}), portable = fast;
    kernels::unit_vectors(m, count, vectors.data(), fast.data());
    kernels::portable::unit_vectors(m, count, vectors.data(), portable.data());
    ASSERT_EQ(bits_of(fast), bits_of(portable)) << trial;
    ASSERT_EQ(fast.back(), KT_Vector(7, 7, 7));

    const float w_limit = trial % 3 == 0 ? 0.0f : any();
    std::vector<KT_Point> fast_points(count + 1, {7, 7, 7}), portable_points = fast_points;
    std::vector<float> fast_w(count + 1, 7), portable_w = fast_w;
    kernels::project_points(m, count, points.data(), fast_points.data(), fast_w.data(), w_limit);
    kernels::portable::project_points(m, count, points.data(), portable_points.data(), portable_w.data(), w_limit);
    ASSERT_EQ(bits_of(fast_points), bits_of(portable_points)) << trial;
    ASSERT_EQ(std::vector<KT_Point>(1, fast_points.back()), std::vector<KT_Point>(1, KT_Point(7, 7, 7)));
    for (int i = 0; i <= count; ++i) {
      ASSERT_EQ(bits_of(fast_w[i]), bits_of(portable_w[i])) << trial;
    }
  }
}

// Points and w at, beside and on the bounds, NaN among them, against bounds that may be crossed (minimum above
// maximum); the portable form is the code of each point as the clip functions give it.
TEST(Transform_Kernels, ClipCodesAgreeWithThePortableFormAndWithTheCodeOfEachPoint) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  Dice dice;
  const auto roll = [&](int least, int most) {
    return least + static_cast<int>(dice.below(static_cast<unsigned>(most - least + 1)));
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const KT_Int_Rectangle rectangle{roll(-20, 5), roll(-5, 20), roll(-20, 5), roll(-5, 20)};
    const kernels::Bounds bounds{static_cast<float>(rectangle.x_min), static_cast<float>(rectangle.x_max),
                                 static_cast<float>(rectangle.y_min), static_cast<float>(rectangle.y_max)};
    const float w_limit = static_cast<float>(roll(-2, 2));
    const auto near = [&](int bound) {
      const int kind = roll(0, 19);
      return kind == 0 ? nan : kind == 1 ? infinity : kind == 2 ? -infinity : static_cast<float>(bound + roll(-2, 2));
    };
    const int count = trial % 13;
    std::vector<KT_Point> points(count);
    std::vector<float> w(count);
    for (int i = 0; i < count; ++i) {
      points[i] = {near(roll(0, 1) == 0 ? rectangle.x_min : rectangle.x_max),
                   near(roll(0, 1) == 0 ? rectangle.y_min : rectangle.y_max), 0.5f};
      w[i] = near(static_cast<int>(w_limit));
    }
    std::vector<KT_Clip_Code> fast(count + 1, 99), portable = fast;
    kernels::clip_codes(bounds, count, points.data(), w.data(), w_limit, fast.data());
    kernels::portable::clip_codes(bounds, count, points.data(), w.data(), w_limit, portable.data());
    ASSERT_EQ(fast, portable) << trial;
    ASSERT_EQ(fast.back(), 99);
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(portable[i], w[i] <= w_limit ? KT_Clip::behind : clip_code(rectangle, points[i])) << trial;
    }
  }
}

// Channels in 0..1, beside it and far beyond it, at the ends of an int and NaN: each byte as the saturating
// conversion gives it, and in the order of the bytes in memory.
TEST(Transform_Kernels, ColourBytesAgreeWithThePortableForm) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float specials[] = {nan, infinity, -infinity, 0.0f, -0.0f, 1.0f, 0.999f, -0.004f, 1.5f, -1.5f, 8.4e6f,
                            2147483520.0f, 2147483648.0f, -2147483648.0f, -2.2e9f, 3e38f, 1e-40f, 0.5f,
                            // Times the scale, these give 2^31 and the float just below it, and -2^31 and the float
                            // just beyond it: where the conversion of an int stops and where it has to saturate.
                            8388936.0f, 8388935.0f, -8388936.0f, -8388937.0f};
  Dice dice;
  const auto channel = [&] {
    const unsigned kind = dice.below(4);
    if (kind == 0) return specials[dice.below(static_cast<unsigned>(std::size(specials)))];
    const float unit = static_cast<float>(dice.below(100'001)) / 100'000.0f;
    return kind == 1 ? unit : (unit - 0.5f) * static_cast<float>(dice.below(2'000'000));
  };
  const auto bytes = [](const KT_RGB32& color) { return std::bit_cast<std::uint32_t>(color); };
  for (int trial = 0; trial < 20'000; ++trial) {
    const KT_RGBA color(channel(), channel(), channel(), channel());
    ASSERT_EQ(bytes(kernels::color_bytes(color)), bytes(kernels::portable::color_bytes(color)))
        << color.red << ' ' << color.green << ' ' << color.blue << ' ' << color.alpha;
  }
  EXPECT_EQ(bytes(kernels::color_bytes(KT_RGBA(1.0f, 0.5f, 0.0f, 1.0f))), bytes(KT_RGB32(255, 127, 0, 255)));
}

// Ambient and distant lights of any number and colour, a highlight of either kind, sums past 1 and below 0, and now and
// then a NaN or an infinity among the normals, colours and alpha: the three channels abreast give the portable bytes.
TEST(Transform_Kernels, LightFromFixedLightsAgreesWithThePortableForm) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float specials[] = {nan, infinity, -infinity, -0.0f, 0.0f, 1.0f, 2.5f};
  Dice dice;
  const auto now_and_then = [&](float usual) {
    return dice.below(40) == 0 ? specials[dice.below(static_cast<unsigned>(std::size(specials)))] : usual;
  };
  const auto unit = [&] { return normalized(dice.triple<KT_Vector>(1)); };
  const auto square = [](float cosine) { return cosine * cosine; };
  const auto bytes = [](const KT_RGB32& color) { return std::bit_cast<std::uint32_t>(color); };
  for (int trial = 0; trial < 20'000; ++trial) {
    kernels::Fixed_Light lights[6];
    const auto count = dice.below(7);
    for (std::size_t i = 0; i < count; ++i) {
      kernels::Fixed_Light& light = lights[i];
      light.is_ambient = dice.below(3) == 0;
      light.direction = light.is_ambient ? KT_Vector{} : unit();
      for (int c = 0; c < 3; ++c) {
        light.by_base[c] = now_and_then(dice.between(-0.3f, 1.2f));
        light.by_specular[c] = now_and_then(dice.between(0, 1));
      }
      light.by_base[3] = light.by_specular[3] = 0;
    }
    KT_Vector seen = unit();
    seen.x = now_and_then(seen.x);
    const KT_Vector to_eye = unit();
    const float alpha = now_and_then(dice.between(-0.5f, 1.5f));
    const float faintest = trial % 2 == 0 ? 1e-6f : 0.5f;
    ASSERT_EQ(bytes(kernels::lit_bytes(lights, count, seen, to_eye, faintest, alpha, square)),
              bytes(kernels::portable::lit_bytes(lights, count, seen, to_eye, faintest, alpha, square)))
        << trial;
  }
  // An ambient light of (0.2, 0.4, 0.6) and a distant one of (0.5, 0.5, 0.5) straight on, with no highlight: 0.7, 0.9
  // and 1.1, which is limited to 1.
  kernels::Fixed_Light lights[2] = {
      {.direction = {}, .by_base = {0.2f, 0.4f, 0.6f, 0}, .by_specular = {}, .is_ambient = true},
      {.direction = {0, 0, 1}, .by_base = {0.5f, 0.5f, 0.5f, 0}, .by_specular = {}, .is_ambient = false}};
  const KT_RGB32 lit = kernels::lit_bytes(lights, 2, {0, 0, 1}, {0, 0, 1}, 1e-6f, 1.0f, square);
  EXPECT_EQ(bytes(lit), bytes(KT_RGB32(179, 230, 255, 255)));
}

// A byte keeps only the top eight bits of a channel, so a sum taken in another order, an ulp off, seldom shows in the
// bytes of random light. Here the last light is an ambient one whose colour puts each channel's sum on the first float
// that truncates to a new byte, as the portable form adds it: a sum an ulp lower by any other order of the terms then
// gives the byte below.
TEST(Transform_Kernels, LightFromFixedLightsAgreesWithThePortableFormWhereEachByteBegins) {
  Dice dice;
  const auto unit = [&] { return normalized(dice.triple<KT_Vector>(1)); };
  const auto square = [](float cosine) { return cosine * cosine; };
  const auto channel = [](const KT_RGB32& color, int c) {
    return c == 0 ? color.red : c == 1 ? color.green : color.blue;
  };
  const auto bytes = [](const KT_RGB32& color) { return std::bit_cast<std::uint32_t>(color); };
  int placed = 0;
  for (int trial = 0; trial < 4'000; ++trial) {
    kernels::Fixed_Light lights[7];
    const std::size_t count = 1 + dice.below(6);
    for (std::size_t i = 0; i + 1 < count; ++i) {
      kernels::Fixed_Light& light = lights[i];
      light.is_ambient = dice.below(4) == 0;
      light.direction = light.is_ambient ? KT_Vector{} : unit();
      for (int c = 0; c < 3; ++c) {
        light.by_base[c] = dice.between(0, 0.3f);
        light.by_specular[c] = dice.between(0, 0.3f);
      }
      light.by_base[3] = light.by_specular[3] = 0;
    }
    kernels::Fixed_Light& last = lights[count - 1];
    last = {.direction = {}, .by_base = {0, 0, 0, 0}, .by_specular = {}, .is_ambient = true};
    const KT_Vector seen = unit(), to_eye = unit();
    const auto portable = [&] {
      return kernels::portable::lit_bytes(lights, count, seen, to_eye, 1e-6f, 1.0f, square);
    };
    for (int c = 0; c < 3; ++c) {
      // The least colour of the last light, between 0 and 1, that lifts the channel to the byte above that at 0.
      const std::uint8_t below = channel(portable(), c);
      if (below == 255) continue;
      last.by_base[c] = least_float_where([&](float colour) {
        last.by_base[c] = colour;
        return channel(portable(), c) > below;
      });
      placed += channel(portable(), c) > below;
    }
    ASSERT_EQ(bytes(kernels::lit_bytes(lights, count, seen, to_eye, 1e-6f, 1.0f, square)), bytes(portable())) << trial;
  }
  EXPECT_GT(placed, 10'000);
}

}  // namespace
}  // namespace korvo::test
