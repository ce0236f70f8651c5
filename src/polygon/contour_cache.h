#pragma once

#include <optional>

#include <korvo/core/heap.h>

#include "polygon/contours.h"
#include "polygon/overlay/outline.h"

namespace korvo {

/// What operations have worked out about one contour set and keep for the next.
struct Contour_Cache : Heap_Allocated {
  std::optional<Self_Union> self_union;
  std::optional<overlay::Kept_Outline> outline;
};

}  // namespace korvo
