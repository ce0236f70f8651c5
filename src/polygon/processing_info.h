#pragma once

#include <optional>

#include <korvo/core/heap.h>

#include "polygon/contours.h"
#include "polygon/overlay/outline.h"

namespace korvo {

/// What operations have worked out about one contour set and keep for the next. The state of a single operation
/// is not here but in its arena, so that small sets need none of this.
struct KT_Contour_Processing_Info : Heap_Allocated {
  std::optional<Self_Union> self_union;
  std::optional<overlay::Kept_Outline> outline;
};

}  // namespace korvo
