#pragma once

#include <cstddef>
#include <span>

#include "polygon/arena.h"
#include "polygon/overlay/geometry.h"

namespace korvo::overlay {

/// The sites of one contour, with the first repeated at the end.
using Loop = std::span<const Site>;

/// A ray that runs towards decreasing values of one coordinate. A site exactly on its line counts as below it, so
/// that a contour which passes through the line at a vertex crosses once and one which touches it does not.
struct Ray {
  Planar origin;
  Axis along;
  Axis across;

  /// 1 when the way between two points leads upward over the ray's line, -1 when downward, else 0.
  int passage(Planar from, Planar to) const { return (to.*across > origin.*across) - (from.*across > origin.*across); }

  /// The same for the ray itself.
  int crossing(Edge edge) const;
};

/// A node of a tree of bounding boxes. The lower levels halve one loop into chains of consecutive edges, which lie
/// close together without any sorting; the upper levels sort whole loops by position.
struct Edge_Tree {
  static constexpr std::size_t leaf_edges = 8;

  Box box;
  const Site* first = nullptr;  ///< The ends of the chain; both null above the loops.
  const Site* last = nullptr;
  const Edge_Tree* left = nullptr;  ///< Both null in a leaf.
  const Edge_Tree* right = nullptr;

  static const Edge_Tree* build(std::span<const Loop> loops, Heap_Arena& arena);

  bool is_leaf() const { return left == nullptr; }

  /// The sum of `ray.crossing` over all edges. Only the boxes that hold the ray's origin are opened.
  int winding_number(const Ray& ray) const;
};

}  // namespace korvo::overlay
