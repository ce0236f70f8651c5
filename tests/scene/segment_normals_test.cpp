/*
 * Checks the normals a segment set derives for its lines (width 1) or triangles (width 2) from
 * points and vertex normals. The generated array is stored in the set and has a slot for each
 * segment index, with zero where no segment writes. Strips and indexed sets take their slots from
 * different lists, so the tests trace both layouts. The last test covers the lifetime: generated
 * arrays are dropped when their sources change, while arrays set by the caller remain.
 */
#include <functional>

#include <gmock/gmock.h>

#include <korvo/scene/primitives.h>

#include "geometry_fixtures.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

constexpr KT_Vector zero{}, right{1, 0, 0}, ahead{0, 1, 0}, up{0, 0, 1}, down{0, 0, -1};
constexpr KT_Point square[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}};
constexpr KT_Vector all_up[] = {up, up, up, up};

// Works on a const set, since the result is cached behind it; the returned pointer must be the
// stored array. The normals are copied out, so a temporary set may be passed.
std::vector<KT_Vector> generated(const KT_Segment_Set& set, int strip_width) {
  const KT_Vector* const normals = set.generate_segment_normals(strip_width);
  EXPECT_EQ(normals, set.segment_normals());
  return first(set->segment_normal_count, set->segment_normals);
}

TEST(SegmentNormals, AFaceTakesTheSideOfItsLastCornerAndIsComputedOnce) {
  // The triangles are 0, 1, 2 and 1, 2, 3. Corner 2 leans slightly downward, which turns the first
  // one down; corner 3 turns the second one up.
  const KT_Vector normals[] = {up, up, {1, 1, -0.1f}, up};
  KT_Tristrip strip(4, square, false);
  // Without vertex normals there is no side to choose, and the result is null.
  EXPECT_FALSE(strip.generate_segment_normals(2));

  strip.set_vertex_normals(normals, false);
  const KT_Vector* const first_result = strip.generate_segment_normals(2);
  EXPECT_THAT(generated(strip, 2), ElementsAre(down, up));
  EXPECT_EQ(strip.segment_normals(), first_result);
}

TEST(SegmentNormals, ALineTakesThePerpendicularPartOfItsEndsNormals) {
  const KT_Point points[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  // The first line runs along x: the sum (8, 0, 2) loses its x part and becomes up. The second
  // runs along y: (4, 7, 0) loses its y part and becomes right.
  const KT_Vector normals[] = {{5, 0, 1}, {3, 0, 1}, {1, 7, -1}};
  KT_Linestrip strip(3, points, false);
  strip.set_vertex_normals(normals, false);
  EXPECT_THAT(generated(strip, 1), ElementsAre(up, right));
}

TEST(SegmentNormals, DoublePointsAreSubtractedInDouble) {
  // Near 1e12 neighbouring floats lie 65536 apart, so converting before subtracting would collapse
  // these points into one.
  const KT_Point_D points[] = {{1e12, 1e12, 0}, {1e12 + 1, 1e12, 0}, {1e12, 1e12 + 1, 0}};
  for (const int width : {1, 2}) {
    KT_Segment_Set set(3, points, false);
    set.set_vertex_normals(all_up, false);
    EXPECT_EQ(generated(set, width).front(), up);
  }
}

TEST(SegmentNormals, ThereIsASlotForEverySegmentIndexAndEveryColour) {
  // From the first complete triangle on, each vertex is followed by its slot. A complemented
  // vertex ends a strip and a complemented slot ends the list: 0, 1, 2 goes to slot 3, and 1, 2, 3
  // goes to slot 1.
  const int two_strips[] = {0, 1, ~2, 3, 1, 2, ~3, ~1};
  const KT_Vector normals[] = {up, up, up, down};
  const KT_RGB32* const no_colors = nullptr;
  for (const int colors : {0, 1, 6}) {
    KT_Tristrip strip(4, square, false);
    strip.set_vertex_normals(normals, false);
    strip.set_connectivity(0, two_strips, true, false);
    strip.set_segment_colors(colors, no_colors, true);

    std::vector expected{zero, down, zero, up};
    // The highest slot is 3, so four are needed; six colours stretch the array to six.
    expected.resize(colors == 6 ? 6 : 4, zero);
    EXPECT_EQ(generated(strip, 2), expected);
  }
}

TEST(SegmentNormals, TooFewPointsForASegmentGiveNone) {
  for (const auto& [count, width] : {std::pair{0, 1}, {1, 1}, {1, 2}, {2, 2}}) {
    KT_Segment_Set set(count, square, false);
    set.set_vertex_normals(all_up, false);
    EXPECT_FALSE(set.generate_segment_normals(width)) << count << " points, width " << width;
  }
}

TEST(SegmentNormals, BadIndicesAndAMissingEndMarkStayWithinTheArrays) {
  // Read as a strip, vertices 0, 1, 2 go to slot 0 and vertex 99 to slot 1, where the bad index
  // leaves zero. The final 3 has no slot after it and adds no face.
  const std::vector list{0, 1, 2, 0, 99, 1, 3};
  KT_Tristrip strip(4, square, true);
  strip.set_vertex_normals(all_up, true);
  strip.set_connectivity(7, list.data(), true, false);
  EXPECT_THAT(generated(strip, 2), ElementsAre(up, zero));

  // 6 and -2 sum to 4, the number of slots given. Position 2 sends its face to slot 4, which makes
  // five slots; the -1 at position 3 is ignored.
  const int lengths[] = {6, -2};
  const int slots[] = {0, 0, 4, -1};
  KT_Shell shell(4, square, true);
  shell.set_vertex_normals(1, all_up, true);
  shell.set_indices(2, lengths, list.data(), true);
  shell.set_segment_normal_indices(slots, true);
  EXPECT_THAT(generated(shell, 2), ElementsAre(zero, zero, zero, zero, up));
}

TEST(SegmentNormals, AComplexSetReadsItsVertexNormalsThroughTheirIndices) {
  const KT_Point corner[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector normals{down, ahead};
  const int lengths[] = {3, 3};
  const int list[] = {0, 1, 2, 0, 1, 3};
  // One normal index per corner: the first face uses down throughout, the second uses ahead.
  const int normal_indices[] = {0, 0, 0, 1, 1, 1};
  KT_Complex_Segment_Set set(4, corner, false);
  set.set_vertex_normals(2, normals.data(), false);
  set.set_indices(2, lengths, list, false);
  set.set_vertex_normal_indices(normal_indices, false);

  const KT_Lattice lattice = set;
  // A segment is stored at the list position of its last corner. Triangles therefore fill 2 and 5,
  // while the lines below fill all but the first position of each run.
  EXPECT_THAT(generated(KT_Shell(set), 2), ElementsAre(zero, zero, down, zero, zero, ahead));
  EXPECT_THAT(generated(lattice, 1), ElementsAre(zero, down, down, zero, ahead, ahead));
  // Without slot indices from the caller, each position becomes its own slot.
  EXPECT_THAT(first(6, lattice->segment_normal_indices), ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST(SegmentNormals, GeneratedArraysGoWithWhatTheyCameFromAndTheHostsStay) {
  const int length = 3;
  const int list[] = {0, 1, 2, 3};
  const struct {
    std::function<void(KT_Shell&)> change;
    bool keeps_normals, keeps_indices;
  } cases[] = {
      {[&](KT_Shell& s) { s.set_indices(1, &length, list, true); }, false, false},
      {[&](KT_Shell& s) { s.set_natural_connectivity(); }, false, false},
      {[&](KT_Shell& s) { s.set_points(square, true); }, false, true},
      {[&](KT_Shell& s) { s.set_vertex_normals(4, all_up, true); }, false, true},
      {[&](KT_Shell& s) { s.set_vertex_normal_indices(list, true); }, false, true},
      {[&](KT_Shell& s) { s.set_segment_normal_indices(list, true); }, false, true},
      {[&](KT_Shell& s) { s.set_vertex_color_indices(list, true); }, true, true},
  };
  for (const auto& [change, keeps_normals, keeps_indices] : cases) {
    KT_Shell original(4, square, false);
    original.set_vertex_normals(4, all_up, false);
    original.generate_segment_normals(2);

    // The copy shares the generated arrays until the change, so each case starts from the same
    // state.
    KT_Shell shell = original;
    change(shell);
    EXPECT_EQ(shell->segment_normals != nullptr, keeps_normals);
    EXPECT_EQ(shell->segment_normal_indices != nullptr, keeps_indices);

    // These arrays come from the caller, so the same change must leave them in place.
    original.set_segment_normals(4, all_up, true);
    original.set_segment_normal_indices(list, true);
    change(original);
    EXPECT_TRUE(original->segment_normals && original->segment_normal_indices);
  }
}

}  // namespace
}  // namespace korvo::test
