/*
 * Checks the color cube, the gray ramp and the palette that holds them. Cube and ramp are index
 * arithmetic and are tested alone first; the palette tests then combine them with 256 entries that
 * carry use counts. A palette lookup may be answered by the ramp, the cube, a remembered exact
 * answer or the used entries, so the order of queries within a test matters. The last test applies
 * random installs and removals and compares the exact answers with a plain search.
 */
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/scene/palette.h>

#include "support/counting_heap.h"

namespace korvo::test {
namespace {

constexpr KT_RGB32 red{255, 0, 0}, blue{0, 0, 255};

// Entries are set in list order, so an index that occurs twice, as the random guests below may
// produce, reaches set_entry twice.
KT_Palette palette_of(std::initializer_list<std::pair<int, KT_RGB32>> entries) {
  KT_Palette palette;
  for (const auto& [index, color] : entries) {
    palette.set_entry(index, color);
  }
  return palette;
}

TEST(ColorCube, ColoursAndMatches) {
  const KT_Color_Cube cube({6, 6, 6}, 1, 16);
  // An index is base + red * 36 + green * 6 + blue for six levels each; full red is level 5, so 16
  // + 5 * 36 = 196.
  EXPECT_EQ(cube.closest_match(red), 196);
  EXPECT_EQ(cube.color(196), red);
  for (int index = 16; index < 16 + 216; ++index) {
    EXPECT_EQ(cube.closest_match(cube.color(index)), index);
  }

  // 255 x sqrt(1/4) and 255 x sqrt(1/2); a channel of one level is 0.
  const KT_Color_Cube uneven({5, 1, 3}, 2, 10);
  EXPECT_EQ(uneven.color(10 + 1 * 3 + 1), KT_RGB32(127, 0, 180));
  // Matching rounds the plain channel value and leaves the exponent out: 32 / 255 * 4 = 0.502
  // gives red level 1, 63 / 255 * 2 = 0.494 gives blue level 0. By displayed colour, red 32 would
  // be nearer to 0 than to 127.
  EXPECT_EQ(uneven.closest_match({32, 255, 63}), 10 + 1 * 3 + 0);
  EXPECT_EQ(KT_Color_Cube().total, 8);
  // A channel with no levels at all must still yield 0 instead of a division by zero.
  EXPECT_EQ(KT_Color_Cube({2, 0, 2}, 1, 0).color(1), KT_RGB32(0, 0, 0));
}

TEST(ColorCube, DitheringStepsAlongFallingFractions) {
  const struct {
    KT_RGB32 color;
    std::vector<int> indices, patterns;
  } cases[] = {
      {{0, 3, 0}, {10}, {}},
      {{0, 130, 0}, {10, 12}, {128}},
      {{40, 0, 203}, {10, 11, 15}, {200, 40}},
      {{40, 100, 200}, {10, 11, 13, 17}, {200, 100, 40}},
      {{100, 103, 0}, {10, 16}, {100}},
      {{100, 40, 100}, {10, 15, 17}, {100, 40}},
      {{40, 100, 40}, {10, 12, 17}, {100, 40}},
      {{255, 255, 255}, {10, 17}, {252}},
  };
  for (const auto& [color, expected_indices, expected_patterns] : cases) {
    int indices[KT_Color_Cube::max_dither_indices];
    KT_Face_Pattern patterns[KT_Color_Cube::max_dither_indices - 1];
    // The walk starts at the lower corner, index 10, and adds the stride of each channel (4, 2, 1)
    // from the largest fraction to the smallest. Patterns are rounded down to a multiple of 4:
    // {40, 0, 203} goes 10, 11, 15 with 200 and 40. Equal patterns share one step, as {100, 103,
    // 0} does from 10 to 16, and a fraction that rounds to 0 adds none.
    const int count = KT_Color_Cube({2, 2, 2}, 1, 10).dithered_match(color, indices, patterns);
    EXPECT_EQ(std::vector<int>(indices, indices + count), expected_indices);
    EXPECT_EQ(std::vector<int>(patterns, patterns + count - 1), expected_patterns);
  }

  int corner = 0;
  // With five levels these channels fall almost exactly on levels 1, 2 and 3, so a single index
  // comes back. There is always one pattern fewer than indices, hence none is written and the null
  // array is acceptable.
  EXPECT_EQ(KT_Color_Cube({5, 5, 5}, 1, 1).dithered_match({64, 128, 192}, &corner, nullptr), 1);
  EXPECT_EQ(corner, 1 + 25 + 10 + 3);
}

TEST(GrayRamp, ColoursAndMatches) {
  const KT_Gray_Ramp ramp(16, 1, 4);
  EXPECT_EQ(ramp.color(4 + 3), KT_RGB32(51, 51, 51));
  // Channels weigh differently: full red lands on step 5, full blue on step 3.
  EXPECT_EQ(ramp.closest_match(red), 4 + 5);
  EXPECT_EQ(ramp.closest_match(blue), 4 + 3);
  EXPECT_EQ(KT_Gray_Ramp(256, 1, 0).closest_match({255, 255, 255}), 254);  // Full intensity is 256.
  EXPECT_EQ(KT_Gray_Ramp(5, 2, 0).color(1), KT_RGB32(127, 127, 127));
  // One step leaves no interval to divide by, and the answer is black.
  EXPECT_EQ(KT_Gray_Ramp(1, 1, 0).color(0), KT_RGB32(0, 0, 0));
}

TEST(Palette, ABlankOneMatchesNothingAndRemembersNothing) {
  const KT_Palette palette;
  // Declared after the palette, so that the count of zero below is about the lookups.
  Counting_Heap heap;
  EXPECT_EQ(palette.closest_match(red, false), -1);
  EXPECT_EQ(palette.closest_match(blue, true), -1);
  EXPECT_EQ(heap.allocations, 0);
  EXPECT_EQ(palette.color(255), KT_RGB32(205, 205, 205, 205));
  EXPECT_EQ(palette.color(256), KT_RGB32{});

  // The palette is constructed while allocation fails. It must then behave as a blank one and
  // still accept entries once memory is available again.
  heap.fail_after(0);
  KT_Palette starved;
  heap.stop_failing();
  EXPECT_EQ(starved.closest_match(red, true), -1);
  EXPECT_TRUE(starved.set_entry(3, red));
  EXPECT_EQ(starved.closest_match(red, true), 3);
}

TEST(Palette, TheRampAnswersNearGrayAndTheCubeOtherwiseUntilAnExactAnswerIsKnown) {
  KT_Palette palette = palette_of({{250, {128, 129, 130}}, {251, {250, 3, 3}}});
  ASSERT_TRUE(palette.install(KT_Gray_Ramp(16, 1, 0)));
  // The channels differ by at most 3 here, so the ramp answers with step 8. A difference of 4 in
  // the next query is too much, and the search finds entry 250.
  EXPECT_EQ(palette.closest_match({128, 129, 131}, false), 8);
  EXPECT_EQ(palette.closest_match({128, 129, 132}, false), 250);

  ASSERT_TRUE(palette.install(KT_Color_Cube({6, 6, 6}, 1, 16)));
  // 250 / 51 rounds to level 5, so the cube offers pure red at 196, although entry 251 holds the
  // very colour.
  EXPECT_EQ(palette.closest_match({250, 3, 3}, false), 196);
  EXPECT_EQ(palette.closest_match({250, 3, 3}, true), 251);
  // The exact query before this one left its answer behind, and the inexact query now returns it.
  // An alpha of 0 does not prevent the hit.
  EXPECT_EQ(palette.closest_match({250, 3, 3, 0}, false), 251);

  // Any changed entry could be a better match, so remembered answers must be dropped even when the
  // new colour is far away.
  palette.set_entry(255, blue);
  EXPECT_EQ(palette.closest_match({250, 3, 3}, false), 196);
}

TEST(Palette, InstallAndRemoveCountUsesAndRefuseConflicts) {
  KT_Palette guest = palette_of({{5, red}});
  guest.install(KT_Gray_Ramp());
  KT_Palette host;
  EXPECT_TRUE(host.install(guest) && host.install(guest));
  EXPECT_EQ(host->entries[5].use_count, 2);
  EXPECT_TRUE(host->gray_ramp);

  const std::uint32_t id = host->change_id();
  const KT_Palette rival = palette_of({{4, blue}, {5, {255, 0, 0, 0}}});
  EXPECT_FALSE(host.is_equal_to(rival));
  EXPECT_FALSE(host.install(rival));
  // Two steps from base 4 reach entry 5, where red is already in use.
  EXPECT_FALSE(host.install(KT_Gray_Ramp(2, 1, 4)));
  EXPECT_FALSE(host.remove(rival));
  EXPECT_FALSE(host.remove(palette_of({{6, red}})));
  // Equality compares entries that both palettes use, and the host does not use 6. Removal is
  // stricter: it refuses an entry that has no use to give back.
  EXPECT_TRUE(host.is_equal_to(palette_of({{6, red}})));
  // An unchanged id shows that the refusals above left nothing half done.
  EXPECT_EQ(host->change_id(), id);

  const KT_Palette before = host;
  EXPECT_TRUE(host.remove(guest));
  EXPECT_EQ(host->entries[5].use_count, 1);
  // The ramp goes with the first removal, while entry 5 keeps its second use.
  EXPECT_FALSE(host->gray_ramp);
  EXPECT_EQ(before->entries[5].use_count, 2);
}

TEST(Palette, ItCanBeInstalledIntoAndRemovedFromItself) {
  KT_Palette palette;
  palette.install(KT_Color_Cube());
  EXPECT_TRUE(palette.install(palette));
  // The argument lies inside the data being modified, so it must stay readable until the
  // installation is complete.
  EXPECT_TRUE(palette.install(*palette->color_cube));
  EXPECT_EQ(palette->entries[7].use_count, 3);
  EXPECT_EQ(palette->color_cube->total, 8);
  // Removal takes one use from each entry, whatever the guest's own count: 3 becomes 2, not 0.
  EXPECT_TRUE(palette.remove(palette));
  EXPECT_EQ(palette->entries[7].use_count, 2);
}

TEST(Palette, TheCubeAndTheRampCanBeSetAloneAndCopyOnWrite) {
  KT_Palette palette = palette_of({{3, red}, {7, {128, 128, 128}}});
  // Leaves an exact answer in the palette before it is copied, which the setters below have to
  // forget.
  EXPECT_EQ(palette.closest_match({250, 3, 3}, true), 3);
  const KT_Palette sibling = palette;

  EXPECT_TRUE(palette.set_color_cube(KT_Color_Cube({6, 6, 6}, 1, 16)));
  EXPECT_TRUE(palette.set_gray_ramp(KT_Gray_Ramp(16, 1, 100)));
  EXPECT_EQ(palette.closest_match({250, 3, 3}, false), 196);  // The exact answer above was forgotten.
  EXPECT_EQ(palette.closest_match({128, 129, 130}, false), 108);
  EXPECT_EQ(palette.closest_match({128, 129, 130}, true), 7);
  // Setting a cube alone changes how lookups are answered; it neither fills nor counts the entries
  // it covers.
  EXPECT_FALSE(palette->entries[196].is_used());
  EXPECT_FALSE(sibling->color_cube || sibling->gray_ramp);
  EXPECT_EQ(sibling.closest_match({250, 3, 3}, false), 3);

  const std::uint32_t id = palette->change_id();
  // 249 + 8 is 257, one past the end. The other refusals are a cube and a ramp without colours,
  // and a ramp ending at 257.
  EXPECT_FALSE(palette.set_color_cube(KT_Color_Cube({2, 2, 2}, 1, 249)));
  EXPECT_FALSE(palette.set_color_cube(KT_Color_Cube({2, 0, 2}, 1, 0)));
  EXPECT_FALSE(palette.set_gray_ramp(KT_Gray_Ramp(2, 1, 255)));
  EXPECT_FALSE(palette.set_gray_ramp(KT_Gray_Ramp(0, 1, 0)));
  EXPECT_EQ(palette->color_cube->base, 16);
  EXPECT_EQ(palette->change_id(), id);

  EXPECT_TRUE(palette.set_color_cube(std::nullopt));
  EXPECT_TRUE(palette.set_gray_ramp(std::nullopt));
  EXPECT_FALSE(palette->color_cube || palette->gray_ramp);
  EXPECT_EQ(palette.closest_match({250, 3, 3}, false), 3);
}

TEST(Palette, ACubeOrRampMustHaveColoursAndFit) {
  KT_Palette palette;
  // Two negative levels give a positive product of 8, so each level needs its own check. The last
  // product would wrap to 1 in 32 bits and seem to fit.
  for (const KT_Color_Cube& cube :
       {KT_Color_Cube({2, 2, 2}, 1, 249), KT_Color_Cube({2, 2, 2}, 1, -1), KT_Color_Cube({2, 0, 2}, 1, 0),
        KT_Color_Cube({-2, -2, 2}, 1, 0), KT_Color_Cube({641, 6700417, 1}, 1, 0)}) {  // The product is 2^32 + 1.
    EXPECT_FALSE(palette.install(cube));
  }
  for (const KT_Gray_Ramp& ramp : {KT_Gray_Ramp(0, 1, 0), KT_Gray_Ramp(2, 1, 255), KT_Gray_Ramp(INT_MAX, 1, 1)}) {
    EXPECT_FALSE(palette.install(ramp));
  }
  // A refused cube or ramp must not have claimed any entry.
  EXPECT_EQ(palette.first_available_block(256), 0);
  EXPECT_TRUE(palette.install(KT_Color_Cube({2, 2, 2}, 1, 248)));
}

TEST(Palette, FirstAvailableBlock) {
  const KT_Palette palette = palette_of({{0, red}, {1, red}, {2, red}, {4, red}});
  // Entries 0, 1, 2 and 4 are taken, which leaves 3 alone and a run of 251 from 5 to 255. A length
  // below 1 is answered like 1, and INT_MAX must not overflow when added to a start.
  for (const auto& [length, start] : {std::pair{-1, 3}, {1, 3}, {2, 5}, {251, 5}, {252, -1}, {INT_MAX, -1}}) {
    EXPECT_EQ(palette.first_available_block(length), start) << "length " << length;
  }
}

int nearest_by_brute_force(const KT_Palette& palette, const KT_RGB32& color) {
  // Pairs compare by distance and then by index, so the lowest index wins a tie. With no used
  // entry the -1 survives.
  std::pair best{INT_MAX, -1};
  for (int index = 0; index < 256; ++index) {
    const KT_RGB32 entry = palette.color(index);
    const int r = entry.red - color.red, g = entry.green - color.green, b = entry.blue - color.blue;
    if (palette->entries[static_cast<std::size_t>(index)].use_count != 0) {
      best = std::min(best, {r * r + g * g + b * b, index});
    }
  }
  return best.second;
}

TEST(Palette, AnExactMatchIsTheNearestEntryAfterAnyHistory) {
  // The fixed seed and the plain modulo give the same sequence with every standard library, which
  // the standard distributions do not promise.
  std::mt19937 random(7);
  const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
  // Few distinct colours, so that queries repeat and distances tie.
  const auto channel = [&] { return static_cast<std::uint8_t>(below(4) * 85); };
  const auto any_color = [&] { return KT_RGB32{channel(), channel(), channel(), channel()}; };

  std::vector<KT_Palette> guests(12);
  for (KT_Palette& guest : guests) {
    guest = palette_of({{below(256), any_color()}, {below(256), any_color()}, {below(20), any_color()}});
  }
  guests[0].install(KT_Color_Cube({3, 2, 3}, 1, 100));
  guests[1].install(KT_Gray_Ramp(9, 2.2f, 200));

  KT_Palette palette;
  for (int step = 0; step < 600; ++step) {
    const KT_Palette& guest = guests[static_cast<std::size_t>(below(12))];
    below(3) == 0 ? palette.install(guest) : palette.remove(guest);
    for (int query = 0; query < 20; ++query) {
      // An inexact answer may come from a cube or ramp; it must not be remembered as the exact
      // one.
      palette.closest_match(any_color(), false);
      const KT_RGB32 color = any_color();
      ASSERT_EQ(palette.closest_match(color, true), nearest_by_brute_force(palette, color)) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace korvo::test
