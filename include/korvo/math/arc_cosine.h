/// @file
/// A fast, coarse arc cosine.
#pragma once

#include <korvo/platform/api.h>

/// The arc cosine of `x` in radians, interpolated linearly in a table with steps of 1/250.
/// Between -1.0001 and -1, where rounding can leave a cosine, it is pi; for anything else outside -1..1 it is 0.
KORVO_API float KD_ACos(float x);
