#pragma once

#include <optional>

#include <korvo/core/heap.h>

#include "polygon/contours.h"

namespace korvo {

/// What operations have worked out about one contour set and keep for the next.
struct Contour_Cache : Heap_Allocated {
  std::optional<Self_Union> self_union;
};

}  // namespace korvo
