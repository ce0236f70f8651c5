#pragma once

#include <optional>

#include "polygon/arena.h"
#include "polygon/overlay/arrangement.h"

namespace korvo::overlay {

/// The contours of a result, one after another. The sites lie in the job's arena or in its outlines.
struct Traced_Contours {
  explicit Traced_Contours(Arena& arena) : counts(arena), sites(arena) { sites.reserve(16); }

  /// Makes one contour of the sites that were added since the last.
  void end_contour() {
    counts.push_back(static_cast<int>(sites.size() - contour_start));
    contour_start = sites.size();
  }

  Arena_Vector<int> counts;
  Arena_Vector<const Site*> sites;
  std::size_t contour_start = 0;
};

/// Joins the kept pieces into closed contours. Gives nothing when they lead into a dead end.
std::optional<Traced_Contours> trace_closed_contours(const Arrangement& arrangement, Arena& arena);

/// Joins the kept pieces of each line into open contours.
Traced_Contours trace_open_lines(const Arrangement& arrangement, Arena& arena);

}  // namespace korvo::overlay
