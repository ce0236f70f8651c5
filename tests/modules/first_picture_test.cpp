/*
 * Draws into a small Picture and checks that depth, not draw order, settles which of two crossing
 * triangles shows, and that repeating a draw takes nothing from the heap.
 */
#include <gtest/gtest.h>

#include "picture.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

TEST(FirstPicture, CrossingTrianglesHideEachOtherInEitherOrder) {
  for (const int bits : {16, 24}) {
    for (const bool red_first : {true, false}) {
      const Picture picture({41, 41}, bits);
      const int deep = (1 << bits) - 1;
      // Both recede by a fortieth of the range in a column, in opposite directions, and so cross at x = 20.
      const KT_DCI_Point receding[] = {{0, 0, 0}, {40, 0, deep}, {20, 40, deep / 2}};
      const KT_DCI_Point approaching[] = {{0, 0, deep}, {40, 0, 0}, {20, 40, deep / 2}};
      for (const bool is_red : {red_first, !red_first}) {
        picture.draw<KT_Action::Draw_DCI_Polytriangle>(picture.rendition(is_red ? red : blue), 3,
                                                       is_red ? receding : approaching);
      }
      for (int y = 0; y < 30; ++y) {
        for (int x = y / 2 + 1; x < 39 - y / 2; ++x) {
          // The smaller depth wins: at x = 10 red lies near deep / 4 and blue near 3 * deep / 4,
          // so red shows. At x = 20 both lie near deep / 2, so depth names no clear winner there.
          if (x == 19 || x == 20) continue;
          ASSERT_EQ(picture.pixel(x, y), x < 20 ? red : blue) << x << ", " << y << " in " << bits << " bits";
        }
      }
    }
  }
}

TEST(FirstPicture, AWarmDrawAllocatesNothing) {
  const Picture picture({41, 41}, 24);
  const KT_Rendition rendition = picture.rendition();
  const KT_DCI_Point points[] = {{0, 0, 0}, {40, 0, 900}, {20, 40, 500}};
  const auto draw = [&] {
    picture.draw<KT_Action::Draw_DCI_Polytriangle>(rendition, 3, +points);
    picture.draw<KT_Action::Draw_DCI_Polyline>(rendition, 3, +points);
  };
  // Anything allocated once and then kept is taken here, before the counter exists.
  draw();
  const Counting_Heap heap;
  draw();
  EXPECT_EQ(heap.allocations, 0);
}

}  // namespace
}  // namespace korvo::test
