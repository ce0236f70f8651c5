#include <algorithm>
#include <cstdlib>
#include <vector>

#include <korvo/device/span_sink.h>

#include "span_fixtures.h"

namespace korvo::test::spans {
namespace {

/// Keeps what a walk hands over: the size and first row of each batch, and the ends of each row with pixels as the
/// standard rows give them.
struct Recording_Sink {
  static void store(void* context, const KT_Span* spans, int count, int first_y) {
    auto& sink = *static_cast<Recording_Sink*>(context);
    sink.batches.push_back({count, first_y});
    for (int i = 0; i < count; ++i) {
      const KT_Span& span = spans[i];
      if (span.width() <= 0) continue;
      sink.rows.push_back({span.left.column(), first_y + i, span.left.z.value});
      sink.rows.push_back({span.right.column() - 1, first_y + i, span.right.z.value});
      sink.left_reds.push_back(span.left.red.integer() & 0xFF);
    }
  }

  static void start(void* context, int first, bool shaded) {
    static_cast<Recording_Sink*>(context)->triangles.push_back({first, shaded ? 1 : 0});
  }

  /// Rows as columns and depths; without `depths`, each row's z is recorded as 0.
  static void store_rows(void* context, const KT_Line_Row* rows, int count, int first_y) {
    auto& sink = *static_cast<Recording_Sink*>(context);
    sink.batches.push_back({count, first_y});
    for (int i = 0; i < count; ++i) {
      const KT_Line_Row& row = rows[i];
      if (row.right <= row.left) continue;
      sink.rows.push_back({row.left, first_y + i, sink.depths ? row.left_z : 0});
      sink.rows.push_back({row.right - 1, first_y + i, sink.depths ? row.right_z : 0});
    }
  }

  KT_Span_Sink sink() { return {&store, this, &start}; }
  KT_Line_Sink line_sink() { return {&store_rows, this, depths}; }

  bool depths = true;

  std::vector<KT_Int_XY> batches;    // count, first row
  std::vector<KT_Int_XY> triangles;  // first point, 1 if shaded
  Pixels rows;
  std::vector<int> left_reds;
};

TEST(Span_Sinks, GetTheSpansOfTheStandardLine) {
  Dice dice;
  for (int trial = 0; trial < 300; ++trial) {
    const int reach = trial % 3 == 0 ? 5 : 119;
    const Pixels ends = {{dice(0, reach), dice(0, reach), dice(0, 70000)},
                         {dice(0, reach), dice(0, reach), dice(0, 9)}};
    const Pixels standard = rows_of([&](Canvas& canvas) { canvas.line(ends); });
    Recording_Sink recorded;
    const KT_Span_Sink sink = recorded.sink();
    KD_Walk_DCI_Line(ends.data(), &sink);
    ASSERT_EQ(recorded.rows, standard) << trial;

    // The same rows and batches as columns and depths alone, and without the depths.
    for (const bool depths : {true, false}) {
      Recording_Sink compact;
      compact.depths = depths;
      const KT_Line_Sink line_sink = compact.line_sink();
      KD_Walk_DCI_Line_Rows(ends.data(), &line_sink);
      Pixels expected = standard;
      if (!depths) {
        for (KT_DCI_Point& end : expected) end.z = 0;
      }
      ASSERT_EQ(compact.rows, expected) << trial << (depths ? "" : " without depths");
      ASSERT_EQ(compact.batches, recorded.batches) << trial;
    }
  }
}

TEST(Span_Sinks, GetColumnsAsTheSpansGiveThem) {
  // Columns past 65535 wrap as KT_Span_Edge::column reads them, so this row ends left of where it begins.
  const Pixels ends = {{65530, 0, 0}, {65537, 0, 0}};
  Recording_Sink recorded;
  const KT_Line_Sink sink = recorded.line_sink();
  KD_Walk_DCI_Line_Rows(ends.data(), &sink);
  EXPECT_EQ(recorded.batches, (std::vector<KT_Int_XY>{{1, 0}}));
  EXPECT_TRUE(recorded.rows.empty());
}

TEST(Span_Sinks, ReceiveBatchesOfAtMost64FromTheLowestRow) {
  const struct {
    Pixels ends;
    std::vector<KT_Int_XY> batches;
  } cases[] = {
      {{{5, 100, 0}, {5, 36, 0}}, {{64, 37}, {1, 36}}},
      {{{5, 36, 0}, {5, 100, 0}}, {{64, 36}, {1, 100}}},
      {{{20, 20, 0}, {28, 22, 0}}, {{3, 20}}},
      {{{10, 3, 0}, {4, 3, 0}}, {{1, 3}}},
  };
  for (const auto& [ends, batches] : cases) {
    Recording_Sink recorded;
    const KT_Span_Sink sink = recorded.sink();
    KD_Walk_DCI_Line(ends.data(), &sink);
    EXPECT_EQ(recorded.batches, batches);
  }
}

TEST(Span_Sinks, GetTheColoursOfAGouraudLineAtEachBoundary) {
  const Pixels ends = {{0, 0, 0}, {100, 10, 0}};
  const KT_RGB32 colors[] = {black, {250, 0, 0}};
  Recording_Sink recorded;
  const KT_Span_Sink sink = recorded.sink();
  KD_Walk_DCI_Gouraud_Line(ends.data(), colors, &sink);
  EXPECT_EQ(recorded.left_reds, (std::vector<int>{0, 0, 25, 50, 75, 100, 125, 150, 175, 200, 225}));
}

TEST(Span_Sinks, GetTheSpansOfTheStandardStripAndHearOfEachTriangleThatHasRows) {
  Dice dice;
  for (int trial = 0; trial < 200; ++trial) {
    Pixels points;
    // Half of them at one depth, as the pieces of 2D primitives are, which their edges keep without stepping.
    const int level = trial % 2 == 0 ? dice(0, 70000) : -1;
    for (int i = 0; i < 3 + trial % 4; ++i) {
      points.push_back({dice(0, 119), dice(0, 119), level >= 0 ? level : dice(0, 70000)});
    }
    Recording_Sink recorded;
    const KT_Span_Sink sink = recorded.sink();
    const Canvas canvas(120, 120);
    const int count = static_cast<int>(points.size());
    KD_Walk_DCI_Polytriangle(&canvas.rendition, count, points.data(), nullptr, &sink);
    ASSERT_EQ(recorded.rows, rows_of([&](Canvas& canvas) { canvas.strip(points); })) << trial;

    // The same rows, batched the same, as columns with their depths or without.
    for (const bool depths : {true, false}) {
      Recording_Sink as_rows;
      as_rows.depths = depths;
      const KT_Line_Sink line_sink = as_rows.line_sink();
      ASSERT_TRUE(KD_Walk_DCI_Polytriangle_Rows(&canvas.rendition, count, points.data(), &line_sink));
      Pixels expected = recorded.rows;
      if (!depths) std::ranges::for_each(expected, [](KT_DCI_Point& end) { end.z = 0; });
      ASSERT_EQ(as_rows.rows, expected) << trial << (depths ? " with depths" : " without depths");
      ASSERT_EQ(as_rows.batches, recorded.batches) << trial;
    }
  }

  // The second triangle lies in one row, so has none; the third has corners of nearly one colour, and so no colour
  // walk.
  const Pixels strip = {{0, 40, 0}, {40, 0, 0}, {0, 0, 0}, {20, 0, 0}, {50, 50, 0}, {10, 60, 0}};
  const KT_RGB32 colors[] = {red, green, blue, white, {254, 253, 255}, {255, 255, 252}};
  Recording_Sink recorded;
  const KT_Span_Sink sink = recorded.sink();
  const Canvas canvas(120, 120);
  KD_Walk_DCI_Polytriangle(&canvas.rendition, 6, strip.data(), colors, &sink);
  EXPECT_EQ(recorded.triangles, (std::vector<KT_Int_XY>{{0, 1}, {2, 1}, {3, 0}}));
}

TEST(Span_Sinks, AreNotGivenAStripThatLeavesTheHardClip) {
  // An 8 by 8 window: corners may reach one past its right and top edges, as clipped pieces do, and no further.
  const Canvas canvas(8, 8);
  const struct {
    Pixels strip;
    bool walked;
  } cases[] = {
      {{{0, 0, 0}, {8, 0, 0}, {0, 8, 0}}, true},
      {{{0, 0, 0}, {9, 0, 0}, {0, 8, 0}}, false},
      {{{0, 0, 0}, {8, 0, 0}, {0, 9, 0}}, false},
      {{{-1, 0, 0}, {8, 0, 0}, {0, 8, 0}}, false},
      {{{0, 0, 0}, {4, 4, 0}, {0, 8, 0}, {4, -70000, 0}}, false},
  };
  for (const auto& [strip, walked] : cases) {
    Recording_Sink recorded;
    const KT_Span_Sink sink = recorded.sink();
    EXPECT_EQ(KD_Walk_DCI_Polytriangle(&canvas.rendition, static_cast<int>(strip.size()), strip.data(), nullptr, &sink),
              walked);
    EXPECT_EQ(recorded.rows.empty(), !walked);
    Recording_Sink as_rows;
    const KT_Line_Sink line_sink = as_rows.line_sink();
    EXPECT_EQ(
        KD_Walk_DCI_Polytriangle_Rows(&canvas.rendition, static_cast<int>(strip.size()), strip.data(), &line_sink),
        walked);
    EXPECT_EQ(as_rows.rows, recorded.rows);
  }
}

// Random strips at the edges of the fill reach of an 8 by 8 window, with corners of nearly one colour: the walk takes
// a strip exactly when each of its corners lies in that reach, and walks colours exactly where some channel of the
// second or third corner is more than 3 from the first's.
TEST(Span_Sinks, TakeStripsAndShadeTrianglesAsEachCornerAndChannelSays) {
  const Canvas canvas(8, 8);
  const KT_Int_Rectangle reach = {0, 8, 0, 8};
  const auto lies_in_reach = [&](const KT_DCI_Point& point) {
    return point.x >= reach.x_min && point.x <= reach.x_max && point.y >= reach.y_min && point.y <= reach.y_max;
  };
  const auto is_shaded = [](const KT_RGB32* corners) {
    const auto far = [&](KT_RGB32 other, std::uint8_t KT_RGB32::*channel) {
      return std::abs(other.*channel - corners[0].*channel) > 3;
    };
    for (const auto channel : {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue, &KT_RGB32::alpha}) {
      if (far(corners[1], channel) || far(corners[2], channel)) return true;
    }
    return false;
  };
  Dice dice;
  int walked = 0, shaded = 0, flat = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    Pixels strip;
    Colors colors;
    const KT_RGB32 base = dice.color();
    for (int i = 0; i < 3 + trial % 4; ++i) {
      const int far = trial % 5 == 0 ? 70000 : 0;
      strip.push_back({dice(-1, 9) + (dice(0, 9) == 0 ? far : 0), dice(-1, 9), dice(0, 70000)});
      KT_RGB32 color = base;
      for (std::uint8_t* channel : {&color.red, &color.green, &color.blue, &color.alpha}) {
        *channel = static_cast<std::uint8_t>(*channel + dice(-2, 2) + (dice(0, 40) == 0 ? 128 : 0));
      }
      colors.push_back(color);
    }
    std::vector<KT_Int_XY> expected;
    for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
      const int low = std::min({strip[i].y, strip[i + 1].y, strip[i + 2].y});
      const int high = std::max({strip[i].y, strip[i + 1].y, strip[i + 2].y});
      if (high > low) expected.push_back({static_cast<int>(i), is_shaded(&colors[i]) ? 1 : 0});
    }

    Recording_Sink recorded;
    const KT_Span_Sink sink = recorded.sink();
    const int count = static_cast<int>(strip.size());
    const bool takes = std::ranges::all_of(strip, lies_in_reach);
    ASSERT_EQ(KD_Walk_DCI_Polytriangle(&canvas.rendition, count, strip.data(), colors.data(), &sink), takes) << trial;
    ASSERT_EQ(recorded.triangles, takes ? expected : std::vector<KT_Int_XY>{}) << trial;
    walked += takes;
    for (const KT_Int_XY& triangle : recorded.triangles) (triangle.y ? shaded : flat)++;
  }
  // Each way is taken often enough to mean something.
  EXPECT_GT(std::min({walked, 3000 - walked}), 300);
  EXPECT_GT(std::min(shaded, flat), 300);
}

}  // namespace
}  // namespace korvo::test::spans
