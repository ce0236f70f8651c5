/*
 * Gives every point of an array its clip code against an integer rectangle and merges the codes
 * into one result for the whole set.
 */
#include <korvo/math/clip.h>

#include "math/clip_tally.h"

namespace {

template <class Point>
int clip(const KT_Int_Rectangle rectangle, int count, const Point* points, KT_Clip_Code* codes) {
  korvo::Clip_Tally tally;
  for (int i = 0; i < count; ++i) {
    codes[i] = korvo::clip_code(rectangle, points[i]);
    tally.add(codes[i]);
  }
  // A count of zero or below skips the loop, so codes stays untouched and the fresh tally answers
  // clip_rejected.
  return tally.result();
}

}  // namespace

int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_DCI_Point* points, KT_Clip_Code* codes) {
  return clip(rectangle, count, points, codes);
}

int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point* points, KT_Clip_Code* codes) {
  return clip(rectangle, count, points, codes);
}

int KD_Clip(const KT_Int_Rectangle& rectangle, int count, const KT_Point_D* points, KT_Clip_Code* codes) {
  return clip(rectangle, count, points, codes);
}
