#pragma once

#include <array>

#include "polygon/overlay/job.h"

namespace korvo::overlay {

/// Copies of the job's closed outlines in which a site that lies closer than `distance` to an edge of any loop, and
/// not beyond its ends, is also a vertex of that edge, as a made site. So an edge moves by less than `distance`.
std::array<const Outline*, 2> tidied_outlines(const Job& job, double distance);

}  // namespace korvo::overlay
