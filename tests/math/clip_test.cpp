/*
 * Checks the clip codes of points against an integer window, first for points already in window
 * coordinates, then for points that a matrix transforms and divides by w on the way. Both
 * functions give one code per point and a verdict on the whole list. The tests dwell on the edges,
 * where the precision of the comparison decides the outcome.
 */
#include <vector>

#include <gmock/gmock.h>

#include <korvo/math/clip.h>

#include "math/transform_and_clip.h"
#include "math_support.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

// Its edges count as inside.
constexpr KT_Int_Rectangle window{.x_min = 0, .x_max = 10, .y_min = -5, .y_max = 5};

template <class Point>
class Clip : public testing::Test {};
using Points = testing::Types<KT_DCI_Point, KT_Point, KT_Point_D>;
TYPED_TEST_SUITE(Clip, Points, );

TYPED_TEST(Clip, GivesCodesAndTheirVerdict) {
  // The codes add up 1 for left, 2 for y above the window, 4 for right and 8 for y below it. A
  // verdict of 0 means that the points share an outside bit, as 9, 8 and 12 share 8, or that there
  // are none. With the first point outside and no shared bit it is -1. The 2 counts the inside
  // points that lead the list.
  const struct {
    std::vector<TypeParam> points;
    std::vector<KT_Clip_Code> codes;
    int result;
  } cases[] = {
      {{}, {}, 0},
      {{{0, -5, 99}, {10, 5, -99}, {11, 0, 0}}, {0, 0, 4}, 2},
      {{{-1, 0, 0}, {11, 0, 0}}, {1, 4}, -1},
      {{{-1, -6, 0}, {3, -6, 0}, {11, -6, 0}}, {9, 8, 12}, 0},
      {{{-1, 6, 0}, {11, 6, 0}, {11, 0, 0}}, {3, 6, 4}, -1},
  };
  for (const auto& [points, expected_codes, result] : cases) {
    std::vector<KT_Clip_Code> codes(points.size());
    EXPECT_EQ(KD_Clip(window, static_cast<int>(points.size()), points.data(), codes.data()), result);
    EXPECT_EQ(codes, expected_codes);
  }
}

TEST(ClipCode, ComparesInThePointsOwnPrecision) {
  // 16777219 has no float of its own and rounds to 16777220, so the float point lies on the edge
  // while the double lies past it. Every comparison with NaN is false, so no bit is set.
  constexpr KT_Int_Rectangle wide{0, 16777219, 0, 0};
  EXPECT_EQ(clip_code(wide, KT_Point(16777220.0f, 0, 0)), KT_Clip::inside);
  EXPECT_EQ(clip_code(wide, KT_Point_D(16777220, 0, 0)), KT_Clip::right);
  EXPECT_EQ(clip_code(wide, KT_Point(NAN, NAN, 0)), KT_Clip::inside);
}

/// Gives w = 1 + z and leaves x, y and z as they are.
KT_Matrix unit_perspective(KT_Precision precision) {
  KT_Matrix matrix;
  matrix.allocate(precision, true);
  matrix.project(2, 2, 1, true);
  return matrix;
}

TEST(TransformAndClip, MarksThePointsAtOrBehindTheLimit) {
  const KT_Matrix matrix = unit_perspective(KT_Precision::Single);
  const KT_Point in[] = {{20, 0, 1}, {22, 0, 1}, {1, 1, -0.5f}, {99, 99, -3}};
  KT_Point out[4] = {};
  float w[4] = {};
  KT_Clip_Code codes[4] = {};
  // A mark that shows whether the call wrote here: an empty list and a call without codes both
  // leave it alone.
  KT_Clip_Code all = -1;

  EXPECT_EQ(transform_and_clip(matrix, 0.5f, window, 0, in, out, w, codes, &all), 0);
  EXPECT_EQ(transform_and_clip(matrix, 0.5f, window, 4, in, out, w, nullptr, &all), -1);
  EXPECT_EQ(all, -1);
  // w = 1 + z is 2 for the first two points, which are halved. The others have w at or below the
  // limit of 0.5 and keep their coordinates.
  EXPECT_THAT(out, ElementsAre(KT_Point(10, 0, 0.5f), KT_Point(11, 0, 0.5f), in[2], in[3]));
  EXPECT_THAT(w, ElementsAre(2, 2, 0.5f, -2));

  EXPECT_EQ(transform_and_clip(matrix, 0.5f, window, 4, in, out, w, codes, &all), 1);
  // A point behind gets 16 alone, even at x = 99, because its undivided position says nothing
  // about the window's sides.
  EXPECT_THAT(codes, ElementsAre(0, 4, 16, 16));
  // The union of the codes: 0, 4 and 16 give 20.
  EXPECT_EQ(all, 20);
  EXPECT_EQ(transform_and_clip(matrix, 0.5f, window, 3, in + 1, out, w, codes, nullptr), -1);
  EXPECT_EQ(transform_and_clip(matrix, 0.5f, window, 2, in + 2, out, w, codes, &all), 0);
  EXPECT_EQ(all, 16);
}

TEST(TransformAndClip, NeverDividesAPointThatItMarksAsBehind) {
  for (const KT_Precision precision : {KT_Precision::Single, KT_Precision::Double}) {
    // w is above the limit of 0.5 as a double, and equal to it as a float.
    const KT_Matrix matrix = unit_perspective(precision);
    const KT_Point_D in(3, 0, -0.5 + 1e-12);
    const auto check = [&](auto out) {
      float w;
      KT_Clip_Code code;
      transform_and_clip(matrix, 0.5f, window, 1, &in, &out, &w, &code, nullptr);
      EXPECT_EQ(code, KT_Clip::behind);
      // Dividing by w would have given 6.
      EXPECT_EQ(out.x, 3);
    };
    check(KT_Point{});
    check(KT_Point_D{});
  }
}

}  // namespace
}  // namespace korvo::test
