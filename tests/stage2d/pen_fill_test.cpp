/*
 * Checks pen fills by the polylines they draw and the pixels these leave. strokes() turns a flat
 * list of coordinates into points, fills them as a polygon or a triangle strip, and returns the
 * recorded polylines as flat lists again, so that the expected strokes can be written as plain
 * numbers. It empties the record and the image first, as tests call it repeatedly on one device.
 * The shrinking of polygons is tested directly at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "support/image_device.h"

namespace korvo::test {
namespace {

/// x, y, x, y, ...
using Path = std::vector<int>;
using Paths = std::vector<Path>;

std::vector<KT_DCI_Point> points_of(const Path& path) {
  std::vector<KT_DCI_Point> points;
  for (std::size_t i = 0; i < path.size(); i += 2) points.emplace_back(path[i], path[i + 1], 0);
  return points;
}

Path rectangle(int x0, int y0, int x1, int y1) {
  return {x0, y0, x1, y0, x1, y1, x0, y1};
}

// Weight times scale is the spacing of rows and columns. Only polygons can shrink; a strip ignores
// that member.
struct Style {
  int pattern;
  int weight = 1, scale = 1;
  bool horizontal = true, shrink = false, strip = false;
};

class Pen_Fill : public testing::Test {
protected:
  // Continue is needed because some tests look at the image, which a polyline that was only
  // recorded would leave empty.
  Pen_Fill() { device.spy({KT_Action::Draw_2DI_Polyline}, Then::Continue); }

  Paths strokes(const Path& area, const Style& style) {
    const auto points = points_of(area);
    const int count = static_cast<int>(points.size());
    rendition.set_face_pattern(style.pattern);
    device.calls.clear();
    device.clear();
    if (style.strip) {
      KD_Fill_2DI_Polytriangle(&device, &rendition, count, points.data(), style.weight, style.scale, style.horizontal);
    } else {
      KD_Fill_2DI_Polygon(&device, &rendition, count, points.data(), style.weight, style.scale, style.horizontal,
                          style.shrink);
    }
    return recorded();
  }

  Paths recorded() const {
    Paths paths;
    for (const Call& call : device.calls) {
      Path& path = paths.emplace_back();
      for (const KT_DCI_Point& p : call.points_as<KT_DCI_Point>()) path.insert(path.end(), {p.x, p.y});
    }
    return paths;
  }

  Image_Device device{120, 120};
  KT_Rendition rendition{&device};
};

TEST_F(Pen_Fill, PatternsLieOnTheGridAndAlternate) {
  using P = KT_Pen_Pattern;
  struct Case {
    Path area;
    Style style;
    Paths expected;
  };
  // The grid goes through the origin, not the area's corner: with spacing 4, columns from x = 1 to
  // 9 stand at 4 and 8. A diagonal has x + y at a multiple of twice the spacing, so weight 4 gives
  // 8 (1 + 7) and 16 (9 + 7). An unknown pattern, a zero weight or scale and an empty area give no
  // strokes.
  const Case cases[] = {
      {rectangle(0, 0, 100, 9), {P::rows, 2, 2}, {{0, 0, 100, 0}, {100, 4, 0, 4}, {0, 8, 100, 8}}},
      {rectangle(0, -5, 9, 10), {P::rows, 4}, {{0, 0, 9, 0}, {9, 4, 0, 4}, {0, 8, 9, 8}}},
      {rectangle(1, 1, 9, 7), {P::rows_and_columns, 4}, {{1, 4, 9, 4}, {4, 1, 4, 7}, {8, 7, 8, 1}}},
      {rectangle(-13, -7, -5, -1), {P::columns, 1, 4}, {{-8, -7, -8, -1}}},
      {rectangle(1, 1, 9, 9), {P::diagonals, 4}, {{1, 7, 7, 1}, {9, 7, 7, 9}}},
      {rectangle(-9, -9, -1, -1), {P::diagonals, 4}, {{-9, -7, -7, -9}, {-1, -7, -7, -1}}},
      {rectangle(0, 0, 10, 10), {P::antidiagonals, 4}, {{8, 0, 10, 2}, {10, 10, 0, 0}, {0, 8, 2, 10}}},
      {rectangle(1, 1, 7, 7), {P::both_diagonals, 4}, {{1, 7, 7, 1}, {1, 1, 7, 7}}},
      {rectangle(5, 5, 15, 15),
       {P::small_squares, 2, 5},
       {{10, 10, 12, 10}, {10, 12, 12, 12}, {10, 10, 10, 12}, {12, 10, 12, 12}}},
      {rectangle(-9, 9, 1, 11), {P::large_squares, 1, 10}, {{-9, 10, -6, 10}, {0, 10, 1, 10}, {0, 10, 0, 11}}},
      {rectangle(0, 0, 50, 50), {P::columns + 1}, {}},
      {rectangle(0, 0, 50, 50), {P::solid, 0}, {}},
      {rectangle(0, 0, 50, 50), {P::rows, 1, 0}, {}},
      {{}, {P::solid}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(strokes(c.area, c.style), c.expected) << "case " << &c - cases;
}

TEST_F(Pen_Fill, SolidAreasAreZigzagsAndAnOutline) {
  constexpr int solid = KT_Pen_Pattern::solid;
  struct Case {
    Path area;
    Style style;
    Paths inside;
  };
  // In case 7 the edge from (88, 6) to (32, 16) loses 5.6 in x with each row, so at y = 8 it
  // stands at 76.8 and the stroke ends at 77. A triangle whose grid rows only touch its top edge
  // and its tip gets just the outline.
  const Case cases[] = {
      {{0, 0, 100, 0, 100, 9, 0, 9, 0, 0}, {solid, 4}, {{0, 0, 100, 0, 100, 4, 0, 4, 0, 8, 100, 8}}},
      {{0, 0, 0, 9, 7, 0, 7, 9}, {solid, 4, 1, false, false, true}, {{0, 0, 0, 9, 4, 9, 4, 0}}},
      // A U: the pen is lifted between its arms.
      {{0, 0, 30, 0, 30, 11, 20, 11, 20, 2, 10, 2, 10, 11, 0, 11},
       {solid, 4},
       {{0, 0, 30, 0, 30, 4, 20, 4}, {10, 4, 0, 4, 0, 8, 10, 8}, {20, 8, 30, 8}}},
      {{0, 0, 60, 0, 30, 12}, {solid, 4}, {{50, 4, 10, 4, 20, 8, 40, 8}}},
      {{30, 12, 60, 0, 0, 0}, {solid, 6}, {{45, 6, 15, 6}}},
      {{0, 0, 60, 0, 30, 4}, {solid, 4}, {}},
      {{0, 0, 20, 0, 60, 0, 30, 12}, {solid, 6}, {{15, 6, 45, 6}}},
      {{0, 0, 100, 0, 88, 6, 32, 16}, {solid, 4}, {{8, 4, 92, 4, 77, 8, 16, 8, 24, 12, 54, 12}}},
      {{0, 0, 60, 0}, {solid}, {}},
  };
  for (const Case& c : cases) {
    Paths expected = c.inside;
    // The outline comes last and repeats the first point, even where the area already ends with
    // it, as in case 0.
    expected.push_back(c.area);
    expected.back().insert(expected.back().end(), {c.area[0], c.area[1]});
    EXPECT_EQ(strokes(c.area, c.style), expected) << "case " << &c - cases;
  }
}

TEST_F(Pen_Fill, ADartKeepsItsNotchWhereverItStarts) {
  Path dart{50, 40, 100, 0, 50, 100, 0, 0};
  for (int start = 0; start < 4; ++start) {
    strokes(dart, {KT_Pen_Pattern::solid});
    // The notch is open above (50, 40): at y = 25 its edges stand at x = 31.25 and 68.75, so
    // columns 40 to 60 must stay blank. A row of the mask is 60 - 40 + 1 = 21 characters.
    EXPECT_THAT(device.mask({40, 60, 0, 25}), testing::Each(std::string(21, '.'))) << start;
    EXPECT_GT(device.drawn().size(), 2500u);
    std::rotate(dart.begin(), dart.begin() + 2, dart.end());
  }
}

TEST_F(Pen_Fill, OverlappingRunsAreUnited) {
  // The strip doubles back: its last triangle contains the run of its first.
  const Path strip{40, 1, 40, 9, 50, 9, 0, 9, 100, 9, 50, 1};
  // At y = 5 the first triangle spans 40 to 45 and the last one 25 to 75; the two between have no
  // height. Drawn separately, 40 to 45 would be stroked twice.
  EXPECT_EQ(strokes(strip, {KT_Pen_Pattern::rows, 5, 1, true, false, true}), (Paths{{25, 5, 75, 5}}));
}

TEST_F(Pen_Fill, StrokesAreThinSolidAndInset) {
  rendition.set_line_pattern(KT_Line_Pattern::dashed);
  rendition.writable_line().weight = 9;
  const Paths inset = strokes(rectangle(0, 0, 20, 20), {KT_Pen_Pattern::solid, 5, 1, true, true});
  EXPECT_EQ(inset.back(), (Path{2, 2, 18, 2, 18, 18, 2, 18, 2, 2}));
  EXPECT_EQ(device.calls[0].rendition->line().weight, 0);
  EXPECT_EQ(device.calls[0].rendition->line().pattern, KT_Line_Pattern::solid);
  EXPECT_EQ(rendition.line().weight, 9);

  const KT_Point floats[] = {{-0.4f, 0, 0}, {20.4f, 0, 0}, {20.4f, 20, 0}, {-0.4f, 20, 0}};
  device.calls.clear();
  KD_Fill_2D_Polygon(&device, &rendition, 4, floats, 5, 1, true, true);
  EXPECT_EQ(recorded(), inset);
  device.calls.clear();
  KD_Fill_2D_Polytriangle(&device, &rendition, 4, floats, 5, 1, true);
  EXPECT_EQ(recorded().back(), (Path{0, 0, 20, 0, 20, 20, 0, 20, 0, 0}));
}

TEST_F(Pen_Fill, AFarAreaLooksLikeANearOneAndCostsNoMore) {
  // Both sizes are whole double periods, so that the lines have the same directions.
  const auto area = [](int reach) {
    return Path{-reach, -reach, reach, -reach, reach, 70, 60, 70, 60, 200, -reach, 200};
  };
  const auto directions = [](const Paths& paths) {
    std::vector<std::pair<int, bool>> result;
    for (const Path& p : paths) {
      if (p[1] == p[3] && p[1] >= 0 && p[1] < 120) result.emplace_back(p[1], p[0] < p[2]);
    }
    return result;
  };
  for (int pattern = KT_Pen_Pattern::solid; pattern <= KT_Pen_Pattern::columns; ++pattern) {
    const Paths close_by = strokes(area(256), {pattern, 2, 4});
    const auto picture = device.mask();
    const Paths distant = strokes(area(1 << 22), {pattern, 2, 4});
    EXPECT_EQ(device.mask(), picture) << pattern;
    EXPECT_LE(distant.size(), close_by.size()) << pattern;
    if (pattern == KT_Pen_Pattern::rows) {
      EXPECT_EQ(directions(distant), directions(close_by));
    }
  }
}

TEST_F(Pen_Fill, HiddenSquaresAreDrawnUnlessThereAreMillions) {
  int dashes = 0;
  device.on<KT_Action::Draw_2DI_Polyline>([&](auto...) { ++dashes; });
  strokes(rectangle(0, 0, 1200, 1200), {KT_Pen_Pattern::small_squares, 1, 4});
  // 1200 / 4 = 300 squares in each direction with four dashes each, though the image has room for
  // only 30 by 30 of them.
  EXPECT_EQ(dashes, 4 * 300 * 300);

  dashes = 0;
  strokes(rectangle(0, 0, 60000, 60000), {KT_Pen_Pattern::small_squares, 1, 4});
  // Here 15000 by 15000 squares would need 900 million dashes. The bound allows for the 30 visible
  // squares in each direction and one more on either side.
  EXPECT_LT(dashes, 4 * 32 * 32);
}

TEST_F(Pen_Fill, HugeTrianglesAndQuadrilateralsKeepTheirSpacing) {
  // With r = 2^30 the width 2 * r is 2^31, which no longer fits a 32-bit int, so this also covers
  // overflow in the edge arithmetic.
  for (const int r : {1 << 15, 1 << 30}) {
    for (const Path& area : {Path{-r, -r / 2, r, -r / 2, 0, r / 2}, rectangle(-r, -r / 2, r, r / 2)}) {
      strokes(area, {KT_Pen_Pattern::solid, 8});
      for (int y = 0; y < 120; ++y) ASSERT_EQ(device.hits(60, y), y % 8 == 0 ? 1 : 0) << r << " " << y;
    }
  }
}

TEST_F(Pen_Fill, NegativeCoordinatesRoundToTheNearestPixel) {
  // A sliver below the origin: its diagonals end where the line x + y = c crosses its edges, rounded.
  const Path sliver{-600, -600, -1, -10, -10, -1};
  const auto exact_ends = [&](int c) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, ax = sliver[2 * i], ay = sliver[2 * i + 1], bx = sliver[2 * j], by = sliver[2 * j + 1];
      // An edge counts only if its ends lie on different sides of c. This also keeps the divisor
      // below from being zero.
      if ((c < ax + ay) == (c < bx + by)) continue;
      const double x = ax + double(c - ax - ay) / (bx + by - ax - ay) * (bx - ax);
      low = std::min(low, x), high = std::max(high, x);
    }
    return std::pair(low, high);
  };
  const Paths diagonals = strokes(sliver, {KT_Pen_Pattern::diagonals, 1, 1});
  ASSERT_GT(diagonals.size(), 500u);
  int c = diagonals[0][0] + diagonals[0][1];
  for (const Path& d : diagonals) {
    ASSERT_EQ(d[0] + d[1], c);
    ASSERT_EQ(d[2] + d[3], c);
    const auto [low, high] = exact_ends(c);
    // A stroke may run either way, hence min and max. Rounding to nearest is off by at most 0.5,
    // while truncation would turn -3.7 into -3, which is off by 0.7.
    EXPECT_LE(std::abs(std::min(d[0], d[2]) - low), 0.5) << c;
    EXPECT_LE(std::abs(std::max(d[0], d[2]) - high), 0.5) << c;
    c += 2;
  }
  EXPECT_EQ(c, -10) << "the top row is left out";
}

TEST(Shrink_Polygon, MovesEveryEdgeInwards) {
  struct Case {
    Path polygon;
    int distance;
    Path expected;
  };
  // The second rectangle is wound the other way and still shrinks, while a negative distance lets
  // a polygon grow. Repeated and collinear points move along with their edges, and a polygon
  // without area stays as it is.
  const Case cases[] = {
      {rectangle(0, 0, 10, 10), 2, rectangle(2, 2, 8, 8)},
      {rectangle(10, 0, 0, 10), 2, rectangle(8, 2, 2, 8)},
      {rectangle(0, 0, 10, 10), -1, rectangle(-1, -1, 11, 11)},
      {{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}, 2, {2, 2, 8, 2, 8, 8, 2, 8, 2, 8}},
      {{0, 0, 5, 0, 10, 0, 10, 10, 10, 10, 0, 10}, 2, {2, 2, 5, 2, 8, 2, 8, 8, 8, 8, 2, 8}},
      {{0, 0, 5, 5, 9, 9}, 2, {0, 0, 5, 5, 9, 9}},
      {{3, 3, 3, 3, 3, 3}, 2, {3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    std::vector<KT_Point> points;
    for (const KT_DCI_Point& p : points_of(c.polygon)) points.emplace_back(KT_DCI_Point(p.x, p.y, int(points.size())));
    KD_Shrink_DC_Polygon(static_cast<int>(points.size()), points.data(), c.distance);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const KT_Point expected(KT_DCI_Point(c.expected[2 * i], c.expected[2 * i + 1], static_cast<int>(i)));
      EXPECT_LT((points[i] - expected).length(), 1e-5) << "case " << &c - cases << ", point " << i;
    }
  }

  // The long edges are nearly parallel, so their shifted lines meet only near x = 2000. The corner
  // is held at x = 10 instead, the end of its short edge.
  KT_Point needle[] = {{0, 0, 0}, {10, 0, 0}, {1000, 1, 0}, {1000, 2, 0}};
  KD_Shrink_DC_Polygon(4, needle, 2);
  EXPECT_EQ(needle[0], KT_Point(10, 2, 0));
}

}  // namespace
}  // namespace korvo::test
