#pragma once

#include "polygon/overlay/arrangement.h"
#include "polygon/overlay/job.h"

namespace korvo::overlay {

/// Marks as kept the pieces that bound the result, or those that are the wanted parts of the lines.
void classify(const Arrangement& arrangement, const Job& job);

}  // namespace korvo::overlay
