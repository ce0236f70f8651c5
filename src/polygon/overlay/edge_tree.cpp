/*
 * Builds a tree of bounding boxes over closed loops and counts with it how often they wind round a
 * point. Each loop is halved into chains of edges, and the loops' trees are then joined by
 * position under one root. A query goes down from there, and settles a box without the ray's
 * origin from the ends of its chain.
 */
#include "polygon/overlay/edge_tree.h"

#include <algorithm>
#include <cmath>

namespace korvo::overlay {
namespace {

const Edge_Tree* join(const Edge_Tree* left, const Edge_Tree* right, const Site* first, const Site* last,
                      Heap_Arena& arena) {
  Box box = left->box;
  box.add(right->box);
  return arena.make<Edge_Tree>(box, first, last, left, right);
}

const Edge_Tree* build_chain(const Site* first, const Site* last, Heap_Arena& arena) {
  // Rounds up, so 20 edges need 3 leaves. There must be at least one edge, or the unsigned
  // subtraction wraps round.
  const std::size_t leaves = (static_cast<std::size_t>(last - first) - 1) / Edge_Tree::leaf_edges + 1;
  if (leaves == 1) {
    Box box;
    for (const Site* site = first; site != last; ++site) box.add(Box::around({site}));
    return arena.make<Edge_Tree>(box, first, last);
  }
  // Every leaf but the last is full: 20 edges split into 8 and 12, then the 12 into 8 and 4. Both
  // halves hold the middle site, so no edge is lost between them.
  const Site* const middle = first + leaves / 2 * Edge_Tree::leaf_edges;
  const Edge_Tree* const left = build_chain(first, middle, arena);
  return join(left, build_chain(middle, last, arena), first, last, arena);
}

struct Placed_Tree {
  Planar centre;
  const Edge_Tree* tree;
};

// A centre that is not a number would break the ordering that the selection below relies on.
Planar centre_of(const Box& box) {
  const Planar centre{(box.low.u + box.high.u) / 2, (box.low.v + box.high.v) / 2};
  return std::isnan(centre.u) || std::isnan(centre.v) ? Planar{} : centre;
}

const Edge_Tree* gather(std::span<Placed_Tree> trees, Heap_Arena& arena) {
  if (trees.size() == 1) return trees[0].tree;

  Box centres;
  for (const Placed_Tree& placed : trees) centres.add({placed.centre, placed.centre});
  const Axis axis = major_axis(centres.high - centres.low);
  const std::size_t half = trees.size() / 2;
  // Only membership of the halves matters, so a full sort is not needed.
  std::nth_element(trees.data(), trees.data() + half, trees.data() + trees.size(),
                   [axis](const Placed_Tree& a, const Placed_Tree& b) { return a.centre.*axis < b.centre.*axis; });

  const Edge_Tree* const left = gather(trees.first(half), arena);
  return join(left, gather(trees.subspan(half), arena), nullptr, nullptr, arena);
}

}  // namespace

int Ray::crossing(Edge edge) const {
  const int sense = passage(edge.start(), edge.end());
  if (sense == 0) return 0;

  // These two tests come first so that the answer always agrees with the one that a bounding box gives.
  const bool starts_ahead = edge.start().*along < origin.*along;
  const bool ends_ahead = edge.end().*along < origin.*along;
  if (starts_ahead == ends_ahead) return starts_ahead ? sense : 0;

  const Planar direction = edge.direction();
  const Planar offset = origin - edge.start();
  // The sign tells on which side of the origin the edge meets the line. With the origin at (0, 0),
  // `along` u and an edge from (-3, -1) to (1, 1), it is 3 * 2 - 4 * 1 = 2, so the crossing at u =
  // -1 counts. An origin exactly on the edge gives 0 and does not count.
  return sense * (offset.*along * direction.*across - direction.*along * offset.*across) > 0 ? sense : 0;
}

const Edge_Tree* Edge_Tree::build(std::span<const Loop> loops, Heap_Arena& arena) {
  // The default box is empty and holds no origin, so every winding number is 0.
  if (loops.empty()) return arena.make<Edge_Tree>();
  const std::span<Placed_Tree> trees(arena.array<Placed_Tree>(loops.size()), loops.size());
  std::transform(loops.begin(), loops.end(), trees.begin(), [&](Loop loop) {
    const Edge_Tree* const tree = build_chain(&loop.front(), &loop.back(), arena);
    return Placed_Tree{centre_of(tree->box), tree};
  });
  return gather(trees, arena);
}

int Edge_Tree::winding_number(const Ray& ray) const {
  if (!box.contains(ray.origin)) {
    // However a chain winds about ahead of the origin, its ends tell the net count; for whole loops that is 0.
    return first && box.high.*ray.along < ray.origin.*ray.along ? ray.passage(*first, *last) : 0;
  }
  if (!is_leaf()) return left->winding_number(ray) + right->winding_number(ray);

  int sum = 0;
  for (const Site* site = first; site != last; ++site) sum += ray.crossing({site});
  return sum;
}

}  // namespace korvo::overlay
