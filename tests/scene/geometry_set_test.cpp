/*
 * Checks how geometry sets borrow, copy, share and free the arrays that a host hands them, and how
 * they build index lists. A setter on shared data first splits off a copy, in which borrowed
 * arrays become owned; on unshared data it edits in place and drops the driver's cache. The
 * ownership bits tell which arrays belong to the set. Besides fixed cases, Random_Host drives
 * random sequences of setters, contents() records the readable state, and Counting_Heap finds
 * leaks and makes allocations fail.
 */
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/scene/primitives.h>

#include "geometry_fixtures.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

constexpr KT_Point square[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
constexpr KT_RGBA rgba[] = {{0.5f, 1, 0, 1}, {0, 0, 1, 0.25f}, {1, 1, 1, 1}, {0, 0, 0, 0}};
constexpr KT_RGB32 rgb32[] = {{255, 0, 51, 255}, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};

TEST(GeometrySet, PointsAreBorrowedOnlyWhenGivenWithoutCopy) {
  const KT_Polyline borrowed(4, square, false);
  EXPECT_EQ(borrowed->points, square);
  EXPECT_EQ(borrowed->ownership(), 0u);

  const KT_Point_D wide[] = {{1e100, 2, 3}};
  const KT_Polygon owned(1, wide, true);
  EXPECT_FALSE(owned->points);
  EXPECT_NE(owned->points_d, wide);
  EXPECT_EQ(owned->points_d[0], wide[0]);
  EXPECT_EQ(owned->ownership(), 0x1u);
  EXPECT_TRUE(dynamic_cast<const KT_Polygon_Data*>(static_cast<KT_Point_Set>(clone_of(owned)).data()));

  // A null source makes the set allocate zeroed points of its own even without copy, for the host
  // to fill in.
  KT_Point_Set unfilled(2, no_points, false);
  unfilled.make_writable()->points.writable_data()[1] = square[3];
  EXPECT_THAT(first(2, unfilled->points), ElementsAre(KT_Point{}, square[3]));
  EXPECT_EQ(KT_Point_Set(-3, square, true)->count, 0);
}

TEST(GeometrySet, TheThreeCopyRulesDifferOnAMissingSource) {
  const KT_Vector* const none = nullptr;
  KT_Shell shell(4, square, false);
  // With a null source and no copy, segment normals still get storage for two of their own, while
  // the index list and the materials become null.
  shell.set_segment_normals(2, none, false);
  shell.set_vertex_color_indices(nullptr, false);
  shell.set_materials(2, nullptr, false);
  EXPECT_EQ(shell->ownership(), KT_Ownership::segment_normals);
  EXPECT_FALSE(shell->vertex_color_indices);
  EXPECT_FALSE(shell->materials);

  // With copy, a null source gives the index list and the materials owned storage, the materials
  // as empty handles. A count of 0 removes the segment normals and their bit.
  shell.set_segment_normals(0, none, true);
  shell.set_vertex_color_indices(nullptr, true);
  shell.set_materials(2, nullptr, true);
  EXPECT_EQ(shell->ownership(), KT_Ownership::vertex_color_indices | KT_Ownership::materials);
  EXPECT_FALSE(shell->segment_normals);
  EXPECT_FALSE(shell->materials[1]);
}

TEST(GeometrySet, EverySetterCopiesOnWriteOwnsItsBitAndDeletesTheCache) {
  const int list[] = {3, 2, 1, 0};
  const int length = 4;
  const KT_Vector normals[4]{};
  const KT_Parameter parameters[4]{};
  const KT_Basic_Material material;
  // Each row pairs a setter with the ownership bits that it must set. The rows with a
  // KT_Vertex_Set parameter reach the base class's setters on the same shell. Setting runs gives
  // 0x300, because indices and run lengths come together.
  const std::pair<std::uint32_t, std::function<void(KT_Shell&)>> setters[] = {
      {0x1, [&](KT_Shell& s) { s.set_points(square, true); }},
      {0x2, [&](KT_Shell& s) { s.set_vertex_colors(2, rgba, true); }},
      {0x4, [&](KT_Shell& s) { s.set_vertex_colors(2, rgb32, true); }},
      {0x8, [&](KT_Shell& s) { s.set_vertex_normals(2, normals, true); }},
      {0x10, [&](KT_Shell& s) { s.set_vertex_parameters(2, parameters, 2, true); }},
      {0x2, [&](KT_Vertex_Set& s) { s.set_vertex_colors(rgba, true); }},
      {0x4, [&](KT_Vertex_Set& s) { s.set_vertex_colors(rgb32, true); }},
      {0x8, [&](KT_Vertex_Set& s) { s.set_vertex_normals(normals, true); }},
      {0x10, [&](KT_Vertex_Set& s) { s.set_vertex_parameters(parameters, 1, true); }},
      {0x20, [&](KT_Shell& s) { s.set_segment_colors(2, rgba, true); }},
      {0x40, [&](KT_Shell& s) { s.set_segment_colors(2, rgb32, true); }},
      {0x80, [&](KT_Shell& s) { s.set_segment_normals(2, normals, true); }},
      {0x100, [&](KT_Vertex_Set& s) { s.set_connectivity(4, list, false, true); }},
      {0x300, [&](KT_Shell& s) { s.set_indices(1, &length, list, true); }},
      {0x300, [&](KT_Shell& s) { s.set_natural_connectivity(); }},
      {0x400, [&](KT_Shell& s) { s.set_vertex_color_indices(list, true); }},
      {0x800, [&](KT_Shell& s) { s.set_vertex_normal_indices(list, true); }},
      {0x1000, [&](KT_Shell& s) { s.set_vertex_parameter_indices(list, true); }},
      {0x2000, [&](KT_Shell& s) { s.set_segment_color_indices(list, true); }},
      {0x4000, [&](KT_Shell& s) { s.set_segment_normal_indices(list, true); }},
      {0x8000, [&](KT_Shell& s) { s.set_materials(1, &material, true); }},
      {0x10000, [&](KT_Shell& s) { s.set_material_indices(list, true); }},
  };
  for (const auto& [bits, set] : setters) {
    SCOPED_TRACE(bits);
    int deletions = 0;
    KT_Shell shell(4, square, false);
    shell->set_cached_data(new Watched_Cache(deletions));

    KT_Shell sibling = shell;
    set(sibling);
    // The sibling's edit has split off a copy, which owns the points that the shell only borrows.
    // The cache stays with the shell.
    EXPECT_EQ(sibling->ownership(), bits | KT_Ownership::points);
    EXPECT_EQ(shell->ownership(), 0u);
    EXPECT_EQ(deletions, 0);

    set(shell);
    // Now the shell is the only user of its data, so the edit is made in place: the points stay
    // borrowed unless they were the array set, and the stale cache goes.
    EXPECT_EQ(shell->ownership(), bits);
    EXPECT_EQ(deletions, 1);
  }
}

TEST(GeometrySet, AMissingColourFormIsBuiltThroughAConstHandle) {
  KT_Tristrip strip(4, square, false);
  strip.set_vertex_colors(rgb32, true);
  strip.set_vertex_colors(rgba, true);
  strip.set_segment_colors(1, rgb32, true);
  EXPECT_FALSE(strip.vertex_rgb32());

  const KT_Tristrip drawn = strip;
  drawn.validate_vertex_rgba();
  drawn.validate_segment_rgb32();
  EXPECT_EQ(drawn.data(), strip.data());

  // Building a missing form changes the data, so `drawn` splits off from `strip` even though it is
  // const.
  drawn.validate_vertex_rgb32();
  drawn.validate_segment_rgba();
  // Scaling cuts the fraction off: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives 63.
  EXPECT_THAT(first(4, drawn->vertex_colors_32), ElementsAre(KT_RGB32(127, 255, 0, 255), KT_RGB32(0, 0, 255, 63),
                                                             KT_RGB32(255, 255, 255, 255), KT_RGB32(0, 0, 0, 0)));
  EXPECT_EQ(drawn->segment_colors[0], KT_RGBA(1, 0, 51 * 0.003921569f, 1));
  EXPECT_FALSE(strip.vertex_rgb32());

  // Where both forms exist, a copy takes just the 32-bit one; the validate calls can build the
  // other again.
  const KT_Tristrip clone = clone_of(drawn);
  EXPECT_EQ(clone->ownership(),
            KT_Ownership::points | KT_Ownership::vertex_colors_32 | KT_Ownership::segment_colors_32);
}

TEST(GeometrySet, ABorrowedOtherColourFormStaysUntilTheCountGrows) {
  KT_Shell shell(4, square, false);
  shell.set_segment_colors(3, rgb32, false);
  shell.set_vertex_colors(3, rgba, false);
  shell.set_segment_colors(2, rgba, true);
  shell.set_vertex_colors(3, rgb32, true);
  EXPECT_EQ(shell.segment_rgb32(), rgb32);
  EXPECT_EQ(shell.vertex_rgba(), rgba);

  // The segment count is 2 by now, so 3 is growth even though the borrowed array was given with
  // three. Growth is judged by the current count, not by the length of the borrowed array, and the
  // pointer is dropped rather than read past its end.
  shell.set_segment_colors(3, rgba, true);
  shell.set_vertex_colors(4, rgb32, true);
  EXPECT_FALSE(shell.segment_rgb32());
  EXPECT_FALSE(shell.vertex_rgba());
}

TEST(GeometrySet, SettersAcceptTheSetsOwnArrays) {
  const int lengths[] = {1, 3};
  const int list[] = {3, 2, 1, ~0};
  for (const bool copy : {true, false}) {
    KT_Shell shell(4, square, true);
    shell.set_vertex_colors(4, rgba, true);
    shell.set_indices(2, lengths, list, true);
    // The source is memory that the set may be about to free. It must be read or kept before the
    // old array goes, also when it points into the middle, as `+ 1` does below.
    shell.set_points(shell->points, copy);
    shell.set_vertex_colors(2, shell.vertex_rgba() + 1, copy);
    shell.set_indices(1, shell->run_lengths + 1, shell->indices, copy);
    EXPECT_EQ(shell->points[3], square[3]);
    EXPECT_THAT(first(2, shell->vertex_colors), ElementsAre(rgba[1], rgba[2]));
    EXPECT_THAT(index_list(shell), ElementsAre(3, 2, 1));
    EXPECT_EQ(shell->run_lengths[0], 3);

    KT_Markerstrip markers(4, square, false);
    markers.set_connectivity(0, list, false, true);
    markers.set_connectivity(0, markers->indices + 1, false, copy);
    EXPECT_THAT(index_list(markers), ElementsAre(2, 1, ~0));
  }
}

TEST(Connectivity, NaturalLists) {
  // Each list opens with `width` points; then each further point is followed by a running number
  // from 0, and the last pair is complemented. Four points of width 1 give 0, then 1 0, 2 1, ~3
  // ~2. Width 0 or less gives points alone, the last one complemented. Widths 1 and 2 fill up a
  // set that has too few points, but at least one, by repeating its last point, as in 0 1 ~1 -1.
  // Three points of width 3 give no list.
  const std::tuple<int, int, std::vector<int>> cases[] = {
      {4, 1, {0, 1, 0, 2, 1, ~3, ~2}},
      {2, 1, {0, ~1, ~0}},
      {1, 1, {0, -1, -1}},
      {4, 2, {0, 1, 2, 0, ~3, ~1}},
      {3, 2, {0, 1, ~2, ~0}},
      {2, 2, {0, 1, ~1, -1}},
      {1, 2, {0, 0, ~0, -1}},
      {3, 0, {0, 1, ~2}},
      {1, -5, {~0}},
      {4, 3, {0, 1, 2, ~3, ~0}},
      {3, 3, {}},
      {0, 1, {}},
  };
  for (const auto& [count, width, expected] : cases) {
    const KT_Segment_Set set(count, no_points, true);
    set.set_natural_connectivity(width);
    EXPECT_EQ(index_list(set), expected) << count << " points, width " << width;
    EXPECT_TRUE(set->natural);
    // A segment set's copy leaves the natural list out and keeps just the flag, so the list has to
    // be made again.
    EXPECT_FALSE(clone_of(set)->indices);
  }
}

TEST(Connectivity, CompletingSharedDataKeepsTheNaturalList) {
  KT_Tristrip strip(3, square, false);
  strip.set_vertex_colors(rgba, false);
  strip.set_segment_colors(1, rgb32, false);
  strip.set_natural_connectivity(2);

  const KT_Tristrip drawn[] = {strip, strip, strip};
  drawn[0].validate_vertex_rgb32();
  drawn[1].validate_segment_rgba();
  drawn[2].generate_segment_normals(2);
  for (const KT_Tristrip& completed : drawn) {
    EXPECT_NE(completed.data(), strip.data());
    // A plain copy drops the natural list; a copy split off to complete colours or normals must
    // keep it.
    EXPECT_THAT(index_list(completed), ElementsAre(0, 1, ~2, ~0));
  }
}

TEST(Connectivity, AListIsMeasuredUpToItsEndMark) {
  // A count of 0 asks the set to find the end. With the flag false one negative entry ends the
  // list, here -3 in fourth place; with it true two in a row are needed, -8 and -3, so all ten
  // entries count.
  const int list[] = {0, 1, 0, -3, 1, 5, 6, 2, -8, -3};
  KT_Linestrip strip(8, no_points, true);
  strip.set_connectivity(0, list, false, true);
  EXPECT_THAT(index_list(strip), ElementsAre(0, 1, 0, -3));

  strip.set_connectivity(0, list, true, false);
  EXPECT_EQ(strip->indices, list);
  EXPECT_FALSE(strip->natural);
  EXPECT_THAT(index_list(clone_of(strip)), testing::ElementsAreArray(list));
}

TEST(Connectivity, RunsAreSummedAndUnusableOnesRemoveTheLists) {
  const int lengths[] = {3, 5, 5};
  // INT_MAX + 1 overflows an int, so this sum has to be refused before it sizes an array.
  const int too_long[] = {INT_MAX, 1};
  for (const auto& [runs, unusable] : {std::pair<int, const int*>{0, lengths}, {2, too_long}, {2, nullptr}}) {
    KT_Lattice lattice(4, square, false);
    lattice.set_indices(3, lengths, nullptr, false);
    EXPECT_EQ(lattice->index_count, 13);
    EXPECT_EQ(lattice->longest_run, 5);
    // With a null index list the set allocates 3 + 5 + 5 = 13 entries and owns the lengths too,
    // although copy is false.
    EXPECT_EQ(lattice->ownership(), KT_Ownership::indices | KT_Ownership::run_lengths);

    lattice.set_indices(runs, unusable, nullptr, true);
    EXPECT_FALSE(lattice->indices || lattice->run_lengths || lattice->natural);
    EXPECT_EQ(lattice->longest_run, 0);
  }
}

TEST(Connectivity, TheLengthsOfEmptyRunsAreCopiedToo) {
  int lengths[] = {0, 0};
  const int list[] = {0};
  KT_Shell shell(4, square, false);
  shell.set_indices(2, lengths, list, true);
  lengths[1] = 3;
  EXPECT_THAT(first(2, shell->run_lengths), ElementsAre(0, 0));
}

TEST(Connectivity, AttributeListsCoverTheNaturalRunAndGrowWithTheRuns) {
  const int list[] = {3, 2, 1, 0, 1, 2};
  KT_Shell shell(4, square, false);
  // No connectivity is set yet, so a copied attribute list takes one entry for each of the four
  // points, enough for the natural run.
  shell.set_vertex_color_indices(list, true);
  shell.set_vertex_normal_indices(list, false);
  shell.set_material_indices(list, true);
  shell.set_natural_connectivity();

  const KT_Shell clone = clone_of(shell);
  EXPECT_TRUE(clone->natural);
  EXPECT_THAT(index_list(clone), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(first(clone->run_count, clone->run_lengths), ElementsAre(4));
  EXPECT_THAT(first(4, clone->vertex_color_indices), ElementsAre(3, 2, 1, 0));

  const int lengths[] = {3, 3};
  // Six positions now need entries. The owned list grows from four and fills up with 0, as does
  // the material list, which has one entry per run. The borrowed normal list does not change, so
  // the host's array must itself hold all six.
  shell.set_indices(2, lengths, list, false);
  EXPECT_THAT(first(6, shell->vertex_color_indices), ElementsAre(3, 2, 1, 0, 0, 0));
  EXPECT_THAT(first(2, shell->material_indices), ElementsAre(3, 0));
  EXPECT_THAT(first(6, clone_of(shell)->vertex_normal_indices), testing::ElementsAreArray(list));
}

/// Calls random setters, each with a fresh array of exactly the size that it may read, or with null.
class Random_Host {
public:
  explicit Random_Host(unsigned seed) : random_(seed) {}

  void edit(KT_Shell& shell) {
    const int n = below(6);
    const int width = below(3) + 1;
    const bool copy = below(2) == 1;
    switch (below(19)) {
      case 0: return shell.set_points(array<KT_Point>(shell->count), copy);
      case 1: return shell.set_points(array<KT_Point_D>(shell->count), copy);
      case 2: return shell.set_vertex_colors(n, array<KT_RGBA>(n), copy);
      case 3: return shell.set_vertex_colors(n, array<KT_RGB32>(n), copy);
      case 4: return shell.set_vertex_normals(n, array<KT_Vector>(n), copy);
      case 5: return shell.set_vertex_parameters(n, array<KT_Parameter>(n * width), width, copy);
      case 6: return shell.set_segment_colors(n, array<KT_RGBA>(n), copy);
      case 7: return shell.set_segment_colors(n, array<KT_RGB32>(n), copy);
      case 8: return shell.set_segment_normals(n, array<KT_Vector>(n), copy);
      case 9: return shell.set_vertex_normal_indices(array<int>(most_positions), copy);
      case 10: return shell.set_segment_normal_indices(array<int>(most_positions), copy);
      case 11: return shell.set_vertex_color_indices(array<int>(most_positions), copy);
      case 12: return shell.set_vertex_parameter_indices(array<int>(most_positions), copy);
      case 13: return shell.set_segment_color_indices(array<int>(most_positions), copy);
      case 14: return shell.set_material_indices(array<int>(most_positions), copy);
      case 15: return shell.set_materials(n, array<KT_Material>(n), copy);
      // At most three runs of at most 6 indices each, 18 in all, which stays within
      // most_positions.
      case 16: return shell.set_indices(n % 4, array<int>(n % 4), array<int>(most_positions), copy);
      case 17: return shell.set_natural_connectivity();
      default: shell.generate_segment_normals(width), shell.validate_vertex_rgb32(), shell.validate_segment_rgba();
    }
  }

  void edit(KT_Tristrip& strip) {
    const int n = below(8);
    const int count = strip->count;
    const int width = below(3) + 1;
    const bool copy = below(2) == 1;
    switch (below(12)) {
      case 0: return strip.set_points(array<KT_Point_D>(count), copy);
      case 1: return strip.set_vertex_colors(array<KT_RGBA>(count), copy);
      case 2: return strip.set_vertex_colors(array<KT_RGB32>(count), copy);
      case 3: return strip.set_vertex_normals(array<KT_Vector>(count), copy);
      case 4: return strip.set_vertex_parameters(array<KT_Parameter>(count * width), width, copy);
      case 5: return strip.set_segment_colors(n, array<KT_RGBA>(n), copy);
      case 6: return strip.set_segment_colors(n, array<KT_RGB32>(n), copy);
      case 7: return strip.set_segment_normals(n, array<KT_Vector>(n), copy);
      // Passes either the exact length or 0, which makes the set search for the end mark. The two
      // extra entries leave room for that mark.
      case 8: return strip.set_connectivity(below(2) * (n + 2), marked_list(n + 2), below(2) == 1, copy);
      case 9: return strip.set_natural_connectivity(width);
      default: strip.generate_segment_normals(width), strip.validate_vertex_rgba(), strip.validate_segment_rgb32();
    }
  }

private:
  static constexpr int value_limit = 7;
  static constexpr int most_positions = 3 * value_limit;

  int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }

  template <class T>
  const T* array(int count) {
    const auto elements = std::make_shared<std::vector<T>>();
    elements->reserve(element_count(count));
    for (int i = 0; i < count; ++i) {
      const auto value = [&] { return static_cast<std::uint8_t>(below(value_limit)); };
      const auto real = [&] { return static_cast<float>(value()) / value_limit; };
      if constexpr (std::is_same_v<T, int>) {
        elements->push_back(value());
      } else if constexpr (std::is_same_v<T, KT_Material>) {
        elements->push_back(below(3) == 0 ? KT_Material() : KT_Basic_Material());
      } else if constexpr (std::is_same_v<T, KT_RGB32>) {
        elements->push_back({value(), value(), value()});
      } else {
        elements->push_back({real(), real(), real()});
      }
    }
    arrays_.push_back(elements);
    return below(5) == 0 ? nullptr : elements->data();
  }

  /// Indices, some of them complemented, that end in an end mark of either form: two negative entries.
  const int* marked_list(int length) {
    int* const list = const_cast<int*>(array<int>(length));
    for (int i = 0; list && i < length; ++i) {
      const bool marked = i + 2 >= length || below(3) == 0;
      // A complement turns an index negative, 2 into -3, without losing it, and 0 can be marked
      // too, as -1.
      list[i] = marked ? ~list[i] : list[i];
    }
    return list;
  }

  std::mt19937 random_;
  // shared_ptr<void> keeps the deleter of the real vector type, so arrays of different types lie
  // in one list and are freed together with the host.
  std::vector<std::shared_ptr<void>> arrays_;
};

/// What a draw could read, by the counts that the set states. A natural index list is built again where it is missing.
auto contents(const KT_Segment_Set_Data& s) {
  // The float colours are left out where 32-bit ones exist, since a copy keeps only the latter.
  return std::tuple(first(s.count, s.points), first(s.count, s.points_d),
                    first(s.vertex_colors_32 ? 0 : s.vertex_color_count, s.vertex_colors),
                    first(s.vertex_color_count, s.vertex_colors_32), first(s.vertex_normal_count, s.vertex_normals),
                    first(s.vertex_parameter_count * s.parameter_width, s.vertex_parameters),
                    first(s.segment_colors_32 ? 0 : s.segment_color_count, s.segment_colors),
                    first(s.segment_color_count, s.segment_colors_32), first(s.segment_normal_count, s.segment_normals),
                    first(s.natural ? 0 : s.index_count, s.indices), s.natural);
}

auto contents(const KT_Complex_Segment_Set_Data& s) {
  // Materials are compared by the address of their data, since a copy shares it.
  std::vector<const KT_Shader_Data*> materials;
  for (const KT_Material& material : first(s.material_count, s.materials)) materials.push_back(material.data());
  const auto per_position = [&](const Geometry_Array<int>& list) { return first(s.index_count, list); };
  // Unlike the base tuple, this one includes the index list even when it is natural, because a
  // shell's copy has that list built.
  return std::tuple_cat(
      contents(static_cast<const KT_Segment_Set_Data&>(s)),
      std::tuple(first(s.index_count, s.indices), first(s.run_count, s.run_lengths), s.longest_run,
                 per_position(s.vertex_color_indices), per_position(s.vertex_normal_indices),
                 per_position(s.vertex_parameter_indices), per_position(s.segment_color_indices),
                 per_position(s.segment_normal_indices), first(s.run_count, s.material_indices), materials));
}

TEST(GeometrySet, ACopyReadsTheSameOnceItsSourceAndTheHostsArraysAreGone) {
  const Counting_Heap heap;
  const auto check = [](auto set, unsigned seed) {
    auto host = std::make_unique<Random_Host>(seed);
    for (unsigned step = 0; step < 5 + seed % 30; ++step) {
      host->edit(set);
    }
    // The order matters: record the state, drop the source by assigning its clone, then free the
    // host's arrays. An array that the clone still borrowed would be read after it was freed.
    const auto expected = contents(*set.data());
    set = clone_of(set);
    host.reset();
    return contents(*set.data()) == expected;
  };
  for (unsigned seed = 0; seed < 1000; ++seed) {
    ASSERT_TRUE(check(KT_Shell(5, no_points, true), seed)) << "shell, seed " << seed;
    ASSERT_TRUE(check(KT_Tristrip(5, no_points, true), seed)) << "strip, seed " << seed;
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(GeometrySet, OwnedMaterialsAreHeldUntilTheLastCopyDies) {
  const KT_Basic_Material material;
  {
    KT_Shell shell(4, square, false);
    shell.set_materials(1, &material, false);
    EXPECT_EQ(material->reference_count(), 1u);
    // The clone owns its materials even though the shell just borrows the array, so it adds the
    // second reference; the shell adds the third once it owns them too.
    const KT_Shell clone = clone_of(shell);
    shell.set_materials(1, &material, true);
    EXPECT_EQ(material->reference_count(), 3u);
  }
  EXPECT_EQ(material->reference_count(), 1u);
}

TEST(GeometrySet, CopyingANaturalSetSurvivesEveryFailedAllocation) {
  const KT_Shell shell(4, square, true);
  shell.set_natural_connectivity();
  Counting_Heap heap;
  KT_Pointer<KT_Counted> clone;
  // Lets one more allocation succeed each time, so that each of them fails once before the copy
  // comes through. The count of 0 shows that a failed copy frees its parts; the shell was built
  // before the heap and is not counted.
  for (int successes = 0; !clone; ++successes) {
    EXPECT_EQ(heap.live_blocks(), 0);
    heap.fail_after(successes);
    clone = shell->copy();
  }
}

TEST(GeometrySet, ALackOfMemoryGivesAnEmptyHandleOrLeavesTheSetUnchanged) {
  Counting_Heap heap;
  KT_Shell shell(4, square, true);
  shell.set_vertex_colors(4, rgba, true);
  const auto before = contents(*shell.data());
  const long long blocks = heap.live_blocks();

  for (const int successes : {0, 1}) {
    heap.fail_after(successes);
    // Building a set with 4 copied points takes more than one allocation. A failure gives an empty
    // handle instead of an exception, and the calls that follow must put up with it.
    KT_Shell empty(4, square, true);
    EXPECT_FALSE(empty);
    empty.validate_vertex_rgb32();
    empty.validate_segment_rgba();
    EXPECT_FALSE(empty.vertex_normals() || empty.segment_normals());
    EXPECT_THROW(empty.set_natural_connectivity(), std::bad_alloc);
    heap.fail_after(successes);
    // Setters throw, and must not give up old arrays before the new ones are there, so that the
    // shell keeps its float colours.
    EXPECT_THROW(shell.set_natural_connectivity(), std::bad_alloc);
    EXPECT_THROW(shell.set_vertex_colors(2, rgb32, true), std::bad_alloc);
    heap.fail_after(successes);
    EXPECT_EQ(shell->copy(), nullptr);
  }
  EXPECT_TRUE(contents(*shell.data()) == before);
  EXPECT_EQ(heap.live_blocks(), blocks);
}

}  // namespace
}  // namespace korvo::test
