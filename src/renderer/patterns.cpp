/*
 * Builds dash, fill and hatch patterns from callers' arrays, treating a null array or a negative
 * count as empty. The fill and hatch data can be told whether to copy the caller's array, and
 * cloning them always copies.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include <korvo/renderer/patterns.h>

namespace {

/// How many elements of a caller's array may be read.
int readable_count(int count, const void* array) {
  return array ? std::max(count, 0) : 0;
}

}  // namespace

KT_Dash_Pattern_Data::KT_Dash_Pattern_Data(int count, const short* lengths, short total) {
  count = readable_count(count, lengths);
  // A total that is not positive is replaced by the sum of the lengths, added up in 64 bits.
  if (total <= 0) total = static_cast<short>(std::accumulate(lengths, lengths + count, std::int64_t{0}));

  values_ = {total, static_cast<short>(count), end_mark};
  // Inserted just before the end mark. Lengths 4 and 2 with a total of 0 give 6, 2, 4, 2 and then
  // the mark.
  values_.insert(values_.end() - 1, lengths, lengths + count);
}

KT_Dash_Pattern::KT_Dash_Pattern(int count, const short* lengths, short total)
    : KT_Handle(korvo::make_object<KT_Dash_Pattern_Data>(count, lengths, total)) {}

KT_Fill_Pattern_Data::KT_Fill_Pattern_Data(int pattern_width, int pattern_height, const unsigned char* pattern_bits,
                                           bool copy)
    : width(pattern_width),
      height(pattern_height),
      bytes_per_row(static_cast<int>((std::int64_t{pattern_width} + 7) / 8)) {
  // Without bits or with an empty size nothing is stored, though the given width and height are
  // kept.
  if (!pattern_bits || width < 1 || height < 1) return;
  storage_.assign(pattern_bits, static_cast<std::size_t>(bytes_per_row) * static_cast<std::size_t>(height), copy);
  bits = storage_.data();
}

// Passing true gives the clone its own bits; otherwise it could depend on memory that belongs to
// the source or its caller.
KT_Fill_Pattern_Data::KT_Fill_Pattern_Data(const KT_Fill_Pattern_Data& source)
    : KT_Fill_Pattern_Data(source.width, source.height, source.bits, true) {}

KT_Fill_Pattern::KT_Fill_Pattern(int width, int height, const unsigned char* bits, bool copy)
    : KT_Handle(korvo::make_object<KT_Fill_Pattern_Data>(width, height, bits, copy)) {}

// dashes is built from dash_count and period from dashes, so the members must stay declared in
// that order. Dashes of 3 and 1.5 give a period of 4.5; without dashes it is 1, not 0.
KT_Parallel_Line_Set::KT_Parallel_Line_Set(float x, float y, float line_angle, float line_spacing, float line_shift,
                                           int count, const float* lengths)
    : origin_x(x),
      origin_y(y),
      angle(line_angle),
      spacing(line_spacing),
      shift(line_shift),
      dash_count(readable_count(count, lengths)),
      dashes(lengths, lengths + dash_count),
      period(dashes.empty() ? 1 : std::accumulate(dashes.begin(), dashes.end(), 0.0f)) {}

KT_Hatch_Pattern_Data::KT_Hatch_Pattern_Data(int family_count, const KT_Parallel_Line_Set* line_sets, bool copy)
    : count(readable_count(family_count, line_sets)) {
  // Uses the member count, already reduced to what may be read, and not the family_count that was
  // passed in.
  storage_.assign(line_sets, static_cast<std::size_t>(count), copy);
  families = storage_.data();
}

KT_Hatch_Pattern_Data::KT_Hatch_Pattern_Data(const KT_Hatch_Pattern_Data& source)
    : KT_Hatch_Pattern_Data(source.count, source.families, true) {}

KT_Hatch_Pattern::KT_Hatch_Pattern(int count, const KT_Parallel_Line_Set* families, bool copy)
    : KT_Handle(korvo::make_object<KT_Hatch_Pattern_Data>(count, families, copy)) {}
