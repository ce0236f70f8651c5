/*
 * Yields the bitmap for a rendition's face, with an empty handle meaning a solid fill: a user
 * pattern is passed on as it stands, and a built-in one is wrapped at 8 or 32 pixels a side.
 */
#include "device/span_pattern.h"

#include <new>

#include <korvo/core/global.h>

KT_Fill_Pattern KD_Select_Span_Fill_Pattern(const KT_Rendition* rendition) {
  constexpr int small_side = 8, large_side = 32;

  const KT_Face_Data& face = rendition->face();
  const int code = face.pattern;
  // A code out of range becomes solid, so it can't index past the tables.
  if (code == KT_Face_Pattern::solid || code < 0 || code >= KT_Face_Pattern::count) return {};
  if (code == KT_Face_Pattern::user) {
    return face.user_pattern && !face.user_pattern->is_empty() ? face.user_pattern : KT_Fill_Pattern();
  }

  const int side = code < KT_Face_Pattern::first_large ? small_side : large_side;
  const std::uint8_t* bits = code < KT_Face_Pattern::first_screening
                                 ? KORVO.face_patterns[code]
                                 : KORVO.pattern_for_percentage(code, face.pattern_percentage);
  KT_Fill_Pattern pattern(side, side, bits, /*copy=*/false);
  // An empty handle would be drawn solid.
  if (!pattern) throw std::bad_alloc();
  return pattern;
}
