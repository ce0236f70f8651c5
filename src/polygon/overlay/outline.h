#pragma once

#include <cstddef>
#include <span>

#include <korvo/core/allocator.h>
#include <korvo/polygon/contour_set.h>

#include "polygon/arena.h"
#include "polygon/overlay/edge_tree.h"

namespace korvo::overlay {

enum class Contour_Form { closed, open };

/// An operand as the operation sees it: projected, without repeated points, and indexed. It is never changed.
///
/// The last contour comes first. That is the order in which edges are cut and results are traced, so it decides
/// which crossing snaps to which, and where result contours start.
struct Outline {
  /// No contours at all.
  explicit Outline(Heap_Arena& arena) : tree(Edge_Tree::build({}, arena)) {}
  Outline(const KT_Contour_Set_Data& set, KT_Projection_Axes axes, Contour_Form form, Heap_Arena& arena);

  std::span<const Site> sites;  ///< Those of all loops.
  std::span<const Loop> loops;
  std::span<const Site> isolated_points;  ///< Open lines that have no length.
  const Edge_Tree* tree;
};

/// The closed outline that a set keeps between operations, so that a clip region is read and indexed only once.
class Kept_Outline {
public:
  Kept_Outline(const KT_Contour_Set_Data& set, KT_Projection_Axes axes);

  /// False when the axes differ, or when the owner of borrowed arrays has changed them.
  bool is_current(const KT_Contour_Set_Data& set, KT_Projection_Axes axes) const;
  const Outline& outline() const { return outline_; }

private:
  Heap_Arena arena_;
  KT_Projection_Axes axes_;
  Outline outline_;
  Vector<std::byte> borrowed_counts_;
  Vector<std::byte> borrowed_points_;
};

/// The outline of `set`, from its cache or in `arena`.
const Outline& outline_of(const KT_Contour_Set_Data& set, KT_Projection_Axes axes, Contour_Form form, Arena& arena);

}  // namespace korvo::overlay
