#pragma once

#include <concepts>
#include <limits>

#include <korvo/math/clip.h>
#include <korvo/math/matrix.h>

#include "math/clip_tally.h"
#include "math/transform_kernels.h"

namespace korvo {

/// Transforms `count` points to device coordinates and classifies them against `rectangle`.
///
/// `w` must be given. A point whose stored w is at or below `w_limit` is left undivided and gets `KT_Clip::behind`.
/// `codes` and `code_union`, the OR of all codes, may be null.
/// \return The clip result as `KD_Clip` gives it; `clip_undecided` when there are points but `codes` is null.
template <class In, class Out>
int transform_and_clip(const KT_Matrix& matrix, float w_limit, const KT_Int_Rectangle rectangle, int count,
                       const Basic_Point<In>* in, Basic_Point<Out>* out, float* w, KT_Clip_Code* codes,
                       KT_Clip_Code* code_union) {
  if (count < 1) {
    return clip_rejected;
  }
  matrix.transform(count, in, out, w, w_limit);

  // A double w just above the limit has been divided by, yet is stored as the limit itself. Later stages see only the
  // stored w and take the point for undivided, so it must be.
  if (std::same_as<In, double> || matrix.precision() != KT_Precision::Single) {
    for (int i = 0; i < count; ++i) {
      if (w[i] == w_limit) {
        matrix.transform(1, in + i, out + i, nullptr, std::numeric_limits<float>::infinity());
      }
    }
  }
  if (codes == nullptr) {
    return clip_undecided;
  }

  Clip_Tally tally;
  if constexpr (std::same_as<Out, float>) {
    const kernels::Bounds bounds{static_cast<float>(rectangle.x_min), static_cast<float>(rectangle.x_max),
                                 static_cast<float>(rectangle.y_min), static_cast<float>(rectangle.y_max)};
    kernels::clip_codes(bounds, count, out, w, w_limit, codes);
  } else {
    for (int i = 0; i < count; ++i) {
      codes[i] = w[i] <= w_limit ? KT_Clip::behind : clip_code(rectangle, out[i]);
    }
  }
  for (int i = 0; i < count; ++i) {
    tally.add(codes[i]);
  }
  if (code_union != nullptr) {
    *code_union = tally.code_union();
  }
  return tally.result();
}

}  // namespace korvo
