/*
 * Looks up the arc cosine in a shared table, interpolating linearly between entries.
 */
#include <numbers>

#include <korvo/core/global.h>
#include <korvo/math/arc_cosine.h>
#include <korvo/math/convert.h>

float KD_ACos(float x) {
  constexpr float entries_per_unit = 250;
  constexpr float lowest_cosine = -1.0001f;

  if (x >= -1 && x <= 1) {
    // Cosine 1 maps to entry 0, 0.5 to 125 and -1 to 500, so the table needs 501 entries.
    const float place = entries_per_unit - x * entries_per_unit;
    const int index = korvo::to_int(place);
    const float fraction = place - static_cast<float>(index);
    const float entry = SHARED.acos_table[index];
    // The last entry has no successor, and is only ever reached exactly.
    return fraction > 0 ? entry + (SHARED.acos_table[index + 1] - entry) * fraction : entry;
  }
  // Slight undershoot counts as -1; everything else out of range, NaN included, gives 0.
  return x < -1 && x > lowest_cosine ? std::numbers::pi_v<float> : 0;
}
