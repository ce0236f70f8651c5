/*
 * Fills the tables of line patterns, dither masks, face patterns and screen thresholds when a
 * `Korvo_Global` is constructed, and picks a screen for a percentage from them. Most tables hold
 * pointers to constant arrays, but the dither entries point into the object itself. On destruction
 * the library's own object runs the registered cleanup before it deletes the module list, which
 * the cleanup may still need.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include <korvo/core/dynamic_load.h>
#include <korvo/core/global.h>

#include "core/at_unload.h"
#include "core/large_patterns.h"

namespace {

/// The array {period, count, lengths..., -1}.
template <std::int16_t Period, std::int16_t... Lengths>
constexpr std::int16_t dashes[] = {Period, sizeof...(Lengths), Lengths..., -1};

// Has a length although its count is 0, which `dashes` cannot express: dashes<0, 0> would be {0,
// 1, 0, -1}.
constexpr std::int16_t solid_line[] = {0, 0, 0, -1};

// Its lengths add up to 54, not to its period; drawings rely on both.
constexpr const std::int16_t* swelling_dashes = dashes<100, 1, 7, 3, 5, 5, 3, 7, 3, 5, 5, 3, 7>;

// A pattern's number is its position here, so the order must stay. As an example, dashes<50, 30,
// 20> is {50, 2, 30, 20, -1}.
constexpr const std::int16_t* line_pattern_table[Korvo_Global::line_pattern_count] = {
    solid_line,
    dashes<50, 30, 20>,
    dashes<20, 0, 20>,
    dashes<50, 26, 12, 0, 12>,
    dashes<100, 25, 75>,
    dashes<100, 50, 50>,
    dashes<100, 75, 25>,
    dashes<200, 50, 150>,
    dashes<200, 100, 100>,
    dashes<200, 150, 50>,
    dashes<100, 60, 40>,
    dashes<100, 40, 12, 12, 12, 12, 12>,
    dashes<100, 70, 10, 10, 10>,
    dashes<100, 70, 10, 0, 10, 0, 10>,
    dashes<100, 80, 10, 0, 10>,
    dashes<100, 50, 10, 0, 10, 10, 10, 0, 10>,
    dashes<100, 0, 100>,
    dashes<12, 6, 6>,
    swelling_dashes,
    swelling_dashes,
    swelling_dashes,
};

/// The face patterns that follow the dither levels.
constexpr std::uint8_t small_bitmaps[][8] = {
    {0x0F, 0x09, 0x09, 0x0F, 0x00, 0x00, 0x00, 0x00},  // boxes
    {0x10, 0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10},  // grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // trellis
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // rising lines
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // falling lines
    {0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00},  // dots
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},  // vertical lines
};

/// Stands at the codes that are not drawn from a fixed bitmap.
constexpr std::uint8_t default_bitmap[8] = {0xFF, 0x38, 0x38, 0x10, 0x11, 0x01, 0x83, 0x83};

// Ends each row of thresholds. It lies above 100, so no percentage passes it, and the zeros that
// fill up a shorter row are never reached.
constexpr float threshold_end = 101;

constexpr float thresholds[Korvo_Global::screening_family_count][20] = {
    {5, 12.5, 17.5, 27.5, 37.5, 42.5, 47.5, 52.5, 57.5, 62.5, 67.5, 72.5, 77.5, 82.5, 87.5, 95, threshold_end},
    {2.5, 7.5, 12.5, 17.5, 22.5, 30, 37.5, 42.5, 47.5, 57.5, 67.5, 75, 82.5, 87.5, 92.5, 97.5, threshold_end},
    {2.5, 7.5,  12.5, 17.5, 22.5, 27.5, 32.5, 37.5, 42.5, 47.5,
     55,  62.5, 67.5, 72.5, 77.5, 82.5, 87.5, 92.5, 97.5, threshold_end},
    {2.5, 7.5, 12.5, 17.5, 22.5, 27.5, 35, 45, 55, 65, 72.5, 80, 87.5, 92.5, 97.5, threshold_end},
    {2.5, 7.5, 15, 25, 35, 45, 55, 62.5, 67.5, 72.5, 77.5, 82.5, 87.5, 92.5, 97.5, threshold_end},
};

constexpr const float* threshold_table[] = {thresholds[0], thresholds[1], thresholds[2], thresholds[3], thresholds[4]};

// Initialised as a constant, before any constructor runs, so a cleanup that another static object
// registers early is not overwritten.
void (*unload_cleanup)() = nullptr;

}  // namespace

void korvo::run_at_unload(void (*cleanup)()) {
  // A later registration replaces an earlier one.
  unload_cleanup = cleanup;
}

Korvo_Global KORVO;

Korvo_Global::Korvo_Global() {
  build_dither_masks();
  set_line_patterns();
  build_face_patterns();
  set_screen_thresholds();
}

Korvo_Global::~Korvo_Global() {
  // Other objects of this type leave the cleanup alone.
  if (this == &KORVO && unload_cleanup) unload_cleanup();
  delete std::exchange(modules, nullptr);
}

const std::uint8_t* Korvo_Global::pattern_for_percentage(int family, float percent) const {
  if (family < first_screening_family || family >= first_screening_family + screening_family_count) {
    return face_patterns[solid_large_pattern];
  }
  const int index = family - first_screening_family;
  const float* threshold = screen_thresholds[index];

  // Counts the thresholds at or below the percentage. In the first family 20 passes 5, 12.5 and
  // 17.5, which makes 3 and picks the family's third screen. Below 5 the result is the empty
  // pattern, and from 95 on all 16 are passed and it is the solid one. A row of 16 thresholds thus
  // needs 15 screens, and a further threshold would need a further screen.
  int passed = 0;
  while (threshold[passed] != threshold_end && threshold[passed] <= percent) ++passed;

  if (passed == 0) return face_patterns[empty_large_pattern];
  if (threshold[passed] == threshold_end) return face_patterns[solid_large_pattern];
  return face_patterns[korvo::first_screen_of_family[index] + passed - 1];
}

void Korvo_Global::build_dither_masks() {
  for (int level = 0; level < dither_level_count; ++level) {
    // Falls from 65536 by 1024 a level, so each level sets a subset of the bits of the one before.
    const int intensity = 65536 - 1024 * level;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Bits are only ever added, so the masks must start at zero. Column 0 is the lowest bit.
        if (intensity > SHARED.dither_thresholds[row][column]) dither_masks[level][row] |= 1U << column;
      }
    }
  }
}

void Korvo_Global::set_line_patterns() {
  line_patterns = line_pattern_table;
}

void Korvo_Global::build_face_patterns() {
  // Static because the table keeps pointers to the bitmaps' data. It is complete before the
  // constructor of `KORVO` ends, and therefore outlives `KORVO`.
  static const korvo::Large_Patterns large_patterns = korvo::make_large_patterns();

  // Must come first: it gives every code a bitmap, and the steps below overwrite those that have
  // their own.
  std::ranges::fill(face_pattern_table_, default_bitmap);
  // Stores pointers to the rows of this object's masks, not copies of them.
  std::ranges::copy(dither_masks, face_pattern_table_);
  std::ranges::copy(small_bitmaps, face_pattern_table_ + dither_level_count);
  std::ranges::transform(large_patterns, face_pattern_table_ + first_large_pattern,
                         [](const korvo::Large_Bitmap& bitmap) { return bitmap.data(); });
  face_patterns = face_pattern_table_;
}

void Korvo_Global::set_screen_thresholds() {
  screen_thresholds = threshold_table;
}
