/*
 * Checks the cutting of 2D lines at two levels. The Preclip tests call the functions that turn
 * clip codes and two end points into whole device pixels, with KD_Clip supplying the codes. The
 * Clipped_Line tests draw through KD_Draw_Clipped_2D_Line and examine the recorded calls. The
 * levels differ in one respect that is easy to miss: the first rounds the color of a cut end, the
 * second truncates it.
 */
#include <array>
#include <optional>

#include <korvo/stage2d/line_clipping.h>

#include "stage2d/clipping_fixture.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr KT_Int_Rectangle box{-10, 10, -10, 10};
// Black to white, so the gray of a cut end tells how far along the line the cut is.
constexpr KT_RGB32 ramp[] = {gray(0), gray(255)};

using Ends = std::array<KT_DCI_Point, 2>;

template <class Point>
std::optional<Ends> preclip(const KT_Point_D& start, const KT_Point_D& end) {
  const Point points[] = {Point(start), Point(end)};
  KT_Clip_Code codes[2];
  KD_Clip(box, 2, points, codes);
  // Starts at zero, so that a write on a miss is noticed.
  Ends ends{};
  if (KD_Preclip_Ends(codes, box, points, ends.data(), nullptr, nullptr)) return ends;
  EXPECT_EQ(ends, Ends{}) << "a miss writes nothing";
  return std::nullopt;
}

TEST(Preclip, CutsAndRoundsBothEndsInEitherPrecision) {
  // From (-20, -4, 0) to (20, 4, 400) the line enters at x = -10, a quarter of the way, which
  // gives (-10, -2, 100). A line that merely touches the border or a corner from outside is a
  // miss. Halves round up, so -2.5 becomes -2.
  const struct {
    const char* name;
    KT_Point_D start, end;
    std::optional<Ends> expected;
  } cases[] = {
      {"inside: halves go up", {2.5, -2.5, -0.5}, {-2.6, 1, 7.5}, Ends{{{3, -2, 0}, {-3, 1, 8}}}},
      {"left to right", {-20, -4, 0}, {20, 4, 400}, Ends{{{-10, -2, 100}, {10, 2, 300}}}},
      {"the y sides come later and sooner", {20, 40, 0}, {-20, -40, 80}, Ends{{{5, 10, 30}, {-5, -10, 50}}}},
      {"past a corner", {-30, 0, 0}, {0, 30, 0}, std::nullopt},
      {"through a corner", {-20, 0, 0}, {0, 20, 0}, std::nullopt},
      {"ends on the border", {-20, 0, 0}, {-10, 0, 0}, std::nullopt},
      {"beside a side", {-20, -5, 0}, {-20, 5, 0}, std::nullopt},
      {"a difference beyond float", {-0x1p30, 3, 0}, {5, 3, 0}, Ends{{{-10, 3, 0}, {5, 3, 0}}}},
      {"from far away", {1e30, 1e30, 0}, {2, 3, 9}, Ends{{{9, 10, 9}, {2, 3, 9}}}},
      {"between two far ends", {4, -1e30, 0}, {4, 1e30, 0}, Ends{{{4, -10, 0}, {4, 10, 0}}}},
      {"not a number", {not_a_number, 0, 0}, {20, 0, 0}, std::nullopt},
      {"infinite", {0, 0, 0}, {0, infinity, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(preclip<KT_Point>(c.start, c.end), c.expected) << c.name;
    EXPECT_EQ(preclip<KT_Point_D>(c.start, c.end), c.expected) << c.name;
  }
}

TEST(Preclip, RoundsTheColourOfACutEnd) {
  const KT_Point entering[] = {{-20, 0, 0}, {0, 8, 0}};
  const KT_Point_D leaving[] = {{0, 0, 0}, {8, -40, 0}};
  KT_DCI_Point point;
  KT_RGB32 color;
  // The cut at x = -10 is halfway, and 127.5 rounds to 128. For the tail below, y = -10 is a
  // quarter of the way, and 63.75 rounds to 64.
  KD_Preclip_Head(KT_Clip::left, box, entering, &point, ramp, &color);
  EXPECT_EQ(point, KT_DCI_Point(-10, 4, 0));
  EXPECT_EQ(color, gray(128));
  KD_Preclip_Tail(KT_Clip::below, box, leaving, &point, ramp, &color);
  EXPECT_EQ(point, KT_DCI_Point(2, -10, 0));
  EXPECT_EQ(color, gray(64));
}

class Clipped_Line : public Clipping_Fixture {
protected:
  template <class Point = KT_Point>
  std::vector<Points> clip(Point start, Point end, bool keep_direction = false) {
    // Makes calls.at(0) belong to the latest line.
    calls.clear();
    KD_Draw_Clipped_2D_Line(&device, &rendition, &start, &end, &ramp[0], &ramp[1], keep_direction);
    return pieces();
  }
};

TEST_F(Clipped_Line, TruncatesColoursAndHasDepthOnlyWithAZBuffer) {
  // The line enters at x = 0, halfway, where 127.5 is truncated to 127. The cut end gets depth 0
  // instead of 150, while the end that is not cut keeps its 200.
  EXPECT_THAT(clip({-10, 10, 100}, {10, 20, 200}), ElementsAre(Points{{0, 15, 0}, {10, 20, 200}}));
  EXPECT_EQ(calls.at(0).action, KT_Action::Draw_DC_Gouraud_Polyline);
  EXPECT_EQ(calls.at(0).colors, (Colors{gray(127), gray(255)}));

  rendition.writable_transform(false).has_z_buffer = true;
  EXPECT_THAT(clip({10, 39, 100}, {20, 59, 200}), ElementsAre(Points{{10, 39, 100}, {15, 49, 150}}));
}

TEST_F(Clipped_Line, IsReversedWhenOnlyItsLastHundredthShows) {
  // Only 4 of 1024 columns show, so the line starts from its visible end. At x = 0 the gray is 255
  // * 1020 / 1024, about 254.
  EXPECT_THAT(clip({-1020, 5, 0}, {4, 5, 0}), ElementsAre(Points{{4, 5, 0}, {0, 5, 0}}));
  EXPECT_EQ(calls.at(0).colors, (Colors{gray(255), gray(254)}));
  EXPECT_THAT(clip({-1020, 5, 0}, {4, 5, 0}, /*keep_direction=*/true), ElementsAre(Points{{0, 5, 0}, {4, 5, 0}}));
}

TEST_F(Clipped_Line, FarEndsAreCutExactly) {
  // A float near this size cannot hold the extra 7. The exact line is x = y + 7, which enters at
  // (7, 0) and leaves at (56, 49).
  constexpr int reach = 1 << 30;
  EXPECT_THAT(clip({-0x1p30f, 10, 0}, {0x1p30f, 10, 0}), ElementsAre(Points{{0, 10, 0}, {99, 10, 0}}));
  // As floats these two would lie on the diagonal through the origin.
  EXPECT_THAT(clip<KT_DCI_Point>({7 - reach, -reach, 0}, {7 + reach, reach, 0}),
              ElementsAre(Points{{7, 0, 0}, {56, 49, 0}}));
}

TEST_F(Clipped_Line, DrawsNothingThatMissesTheClip) {
  EXPECT_THAT(clip({-5, 0, 0}, {-5, 40, 0}), IsEmpty());
  // Reaches column 0 at row 60, above the top row 49, so it passes the corner outside.
  EXPECT_THAT(clip({-20, 40, 0}, {10, 70, 0}), IsEmpty());
  EXPECT_THAT(clip({5, not_a_number, 0}, {5, 5, 0}), IsEmpty());
  // x_max is below x_min, so this clip holds no pixel, though the line crosses column 0.
  rendition.set_hard_clip_unrestricted({0, -1, 0, 49});
  EXPECT_THAT(clip({-5, 5, 0}, {5, 5, 0}), IsEmpty());
}

}  // namespace
}  // namespace korvo::test
