// Cuts segments where they meet. Cuts are placed and compared by their parameters along the input edges, never by
// their rounded points, so rounding can move a vertex of the result but cannot change what is connected to what.
#pragma once

#include "polygon/overlay/job.h"
#include "polygon/overlay/piece.h"

namespace korvo::overlay {

/// Cuts two collinear segments so that the pieces of their common stretch coincide, and groups those.
void cut_at_overlap(Segment& later, Segment& earlier, const Job& job);

/// Gives each of two crossing segments a vertex at the crossing, and joins their rings.
void cut_at_crossing(Segment& later, Segment& earlier, const Job& job);

}  // namespace korvo::overlay
