#pragma once

#include <korvo/math/point.h>

/// Rounds `count` float or double device points to integers, each coordinate by `korvo::round_to_int`.
template <std::floating_point T>
void KD_Round_To_DCI(const korvo::Basic_Point<T>* in, int count, KT_DCI_Point* out) {
  for (int i = 0; i < count; ++i) {
    out[i] = korvo::rounded(in[i]);
  }
}
