#pragma once

#include <korvo/platform/api.h>
#include <korvo/polygon/contour_set.h>

/// Moves a clip region by a viewport origin.
///
/// Only an origin with a negative coordinate moves it: the result is then a single-precision copy with the same fill
/// rule. Otherwise, and when `source` is empty, the result shares `source`.
KORVO_API KT_Contour_Set KD_Shift_Contour_Set(int dx, int dy, const KT_Contour_Set& source);
