// What drawing costs the heap on the real stack, entering at the 2D actions as a host does.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

constexpr int most_points = 64;
constexpr KT_Int_XY size{200, 200};

/// A star of `count` corners round the middle of the picture, every second one pulled in, so not convex.
std::vector<KT_Point> star(int count) {
  std::vector<KT_Point> points;
  for (int i = 0; i < count; ++i) {
    // Even corners lie at radius 90 and odd ones at 40, so the star spans 10 to 190 and stays
    // inside the 200 by 200 picture.
    const double angle = 2 * std::numbers::pi * i / count, radius = i % 2 ? 40 : 90;
    points.emplace_back(static_cast<float>(100 + radius * std::cos(angle)),
                        static_cast<float>(100 + radius * std::sin(angle)), 0.0f);
  }
  return points;
}

TEST(DrawingMemory, AWarmDrawOfASolidPrimitiveOfUpTo64PointsAllocatesNothing) {
  const Picture picture(size, 24);
  const KT_Rendition rendition = picture.rendition();
  // The star is built once with all 64 corners; a smaller count draws just the first corners of
  // it, so no case builds points while the heap is being counted.
  const std::vector<KT_Point> points = star(most_points);
  const std::vector<KT_RGB32> colors(most_points, green);
  // An inner corner of the star, at about (139.8, 103.9).
  const KT_Point& middle = points[1];

  struct Case {
    std::string name;
    std::function<void(int count)> draw;
  };
  const Case cases[] = {
      {"polyline", [&](int n) { picture.draw<KT_Action::Draw_2D_Polyline>(rendition, n, points.data()); }},
      {"polygon", [&](int n) { picture.draw<KT_Action::Draw_2D_Polygon>(rendition, n, points.data(), nullptr); }},
      {"polytriangle", [&](int n) { picture.draw<KT_Action::Draw_2D_Polytriangle>(rendition, n, points.data()); }},
      {"Gouraud polytriangle",
       [&](int n) {
         picture.draw<KT_Action::Draw_2D_Gouraud_Polytriangle>(rendition, n, points.data(), colors.data());
       }},
      {"colorized polyline",
       [&](int n) {
         picture.draw<KT_Action::Draw_2D_Colorized_Polyline>(rendition, n, points.data(), colors.data(), false);
       }},
      {"dot", [&](int) { picture.draw<KT_Action::Draw_2D_Dot>(rendition, &middle, nullptr); }},
  };
  for (const Case& test : cases) {
    for (const int count : {3, 17, most_points}) {
      // The first draw may allocate whatever is kept for later ones. The counter has to be created
      // after it, so that only the repeated draw with the same count is measured.
      test.draw(count);
      const Counting_Heap heap;
      test.draw(count);
      EXPECT_EQ(heap.allocations, 0) << test.name << " of " << count << " points";
    }
  }
}

// A dashed line makes its pieces' rendition, which costs the same blocks whatever its pattern; the walk itself keeps up
// to 64 lengths without the heap.
TEST(DrawingMemory, ADashPatternOfUpTo64LengthsCostsTheHeapNoMoreThanOneOfTwo) {
  const Picture picture(size, 24);
  const std::vector<KT_Point> points = star(most_points);
  // Draws the same star twice with a dash pattern of the given number of lengths, alternating 6
  // and 4, and returns the allocations of the second draw. The rendition is new in each call, so
  // each pattern needs its own warming draw before the counter starts.
  const auto allocations_for = [&](int lengths) {
    std::vector<short> pattern(static_cast<std::size_t>(lengths));
    for (int i = 0; i < lengths; ++i) pattern[static_cast<std::size_t>(i)] = i % 2 ? 4 : 6;
    KT_Rendition rendition = picture.rendition();
    rendition.writable_line().pattern = KT_Line_Pattern::user;
    rendition.writable_line().dash_pattern = KT_Dash_Pattern(lengths, pattern.data(), 0);
    picture.draw<KT_Action::Draw_2D_Polyline>(rendition, most_points, points.data());
    const Counting_Heap heap;
    picture.draw<KT_Action::Draw_2D_Polyline>(rendition, most_points, points.data());
    // Allocations are allowed here, but whatever the draw takes it must also give back.
    EXPECT_EQ(heap.live_blocks(), 0) << lengths << " lengths";
    return heap.allocations;
  };
  // The shortest pattern sets the measure. The longer ones must match it exactly, up to the 64
  // lengths that the walk keeps off the heap.
  const long long for_two = allocations_for(2);
  for (const int lengths : {17, 64}) EXPECT_EQ(allocations_for(lengths), for_two) << lengths << " lengths";
}

TEST(DrawingMemory, AMillionDistinctColoursOnADirectDeviceDoNotGrowTheHeap) {
  const Picture picture({64, 64});
  KT_Rendition rendition = picture.rendition();
  const KT_Point corners[] = {{1, 1, 0}, {5, 1, 0}, {1, 5, 0}};
  // Draws one small triangle in the given colour. The or sets the top byte, so the colours differ
  // only in the lower 24 bits.
  const auto draw_in = [&](std::uint32_t word) {
    rendition.set_color(KT_RGB32::from_word(0xFF000000 | word));
    picture.draw<KT_Action::Draw_2D_Polytriangle>(rendition, 3, +corners);
  };
  draw_in(0);
  const Counting_Heap heap;
  // The largest word is 16,000,000, below 2^24 = 16,777,216, so the million colours stay distinct
  // and never reach the top byte.
  for (std::uint32_t word = 1; word <= 1'000'000; ++word) draw_in(word * 16);
  EXPECT_EQ(heap.live_blocks(), 0);
  EXPECT_EQ(heap.allocations, 0);
  // Pixel (2, 2) is inside the triangle. That it has the last colour shows that the draws really
  // reached the picture, and did not stay off the heap by doing nothing.
  EXPECT_EQ(picture.pixel(2, 2), KT_RGB32::from_word(0xFF000000 | 1'000'000 * 16));
}

}  // namespace
}  // namespace korvo::test
