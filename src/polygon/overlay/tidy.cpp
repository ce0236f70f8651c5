// Near-coincidences are what a trace cannot get past: a vertex a hair off an edge, or a hair from another vertex, is on
// it by one test and off it by another. Put into the edge, it is on it for every test. Vertices are not merged: that
// collapses slivers narrower than the tolerance, which the operations can otherwise combine.

#include "polygon/overlay/tidy.h"

#include <algorithm>
#include <tuple>

namespace korvo::overlay {
namespace {

/// A site to be put into the edge that starts at site `edge`, `parameter` of the way along it.
struct Insertion {
  std::size_t edge;
  double parameter;
  Planar point;

  friend bool operator<(const Insertion& a, const Insertion& b) {
    return std::tie(a.edge, a.parameter) < std::tie(b.edge, b.parameter);
  }
};

/// One operand's outline, with the sites to be put into its edges.
struct Draft {
  Draft(const Outline& original, Arena& arena) : outline(original), insertions(arena) {}

  std::size_t index_of(const Site* site) const { return static_cast<std::size_t>(site - outline.sites.data()); }

  /// Calls `visit` with the index of every site that starts an edge.
  template <class Visit>
  void for_each_vertex(Visit visit) const {
    for (const Loop loop : outline.loops) {
      const std::size_t first = index_of(loop.data());
      for (std::size_t i = first; i + 1 < first + loop.size(); ++i) visit(i);
    }
  }

  const Outline& outline;
  Arena_Vector<Insertion> insertions;
};

template <class Visit>
void for_each_edge_near(const Edge_Tree& tree, const Box& reach, Visit visit) {
  if (!tree.box.meets(reach)) return;
  if (!tree.is_leaf()) {
    for_each_edge_near(*tree.left, reach, visit);
    for_each_edge_near(*tree.right, reach, visit);
    return;
  }
  for (const Site* site = tree.first; site != tree.last; ++site) visit(site);
}

// Both operands' sites go into both operands' edges, also their own loops' other edges.
void put_sites_into_edges(const std::array<Draft*, 2>& drafts, double distance) {
  for (const Draft* vertices : drafts) {
    vertices->for_each_vertex([&](std::size_t i) {
      const Planar point = vertices->outline.sites[i];
      const Box reach{{point.u - distance, point.v - distance}, {point.u + distance, point.v + distance}};
      for (Draft* edges : drafts) {
        for_each_edge_near(*edges->outline.tree, reach, [&](const Site* start) {
          const Planar from = start[0];
          const Planar to = start[1];
          if (from == point || to == point) return;
          const Planar direction = to - from;
          const double length_squared = dot(direction, direction);
          const double parameter = dot(point - from, direction) / length_squared;
          const double offset = cross(direction, point - from);
          if (parameter > 0 && parameter < 1 && offset * offset < distance * distance * length_squared) {
            edges->insertions.push_back({edges->index_of(start), parameter, point});
          }
        });
      }
    });
  }
}

const Outline* rebuilt(Draft& draft, Arena& arena) {
  const std::span<const Site> original = draft.outline.sites;
  std::sort(draft.insertions.begin(), draft.insertions.end());
  Site* const sites = arena.array<Site>(original.size() + draft.insertions.size());
  Loop* const loops = arena.array<Loop>(draft.outline.loops.size());
  std::size_t site_count = 0;
  std::size_t loop_count = 0;
  auto insertion = draft.insertions.begin();

  for (const Loop loop : draft.outline.loops) {
    const std::size_t start = site_count;
    const auto add = [&](const Site& site) {
      if (site_count == start || !(static_cast<const Planar&>(sites[site_count - 1]) == site)) {
        sites[site_count++] = site;
      }
    };
    const std::size_t first = draft.index_of(loop.data());
    for (std::size_t i = first; i + 1 < first + loop.size(); ++i) {
      const Site& from = original[i];
      add(from);
      for (; insertion != draft.insertions.end() && insertion->edge == i; ++insertion) {
        add({insertion->point, from.depth + insertion->parameter * (original[i + 1].depth - from.depth)});
      }
    }
    sites[site_count++] = sites[start];
    loops[loop_count++] = {sites + start, site_count - start};
  }

  Outline* const outline = arena.make<Outline>(arena);
  outline->sites = {sites, site_count};
  outline->loops = {loops, loop_count};
  outline->isolated_points = draft.outline.isolated_points;
  outline->tree = Edge_Tree::build(outline->loops, arena);
  return outline;
}

}  // namespace

std::array<const Outline*, 2> tidied_outlines(const Job& job, double distance) {
  Draft first(*job.outlines[first_operand], job.arena);
  Draft second(*job.outlines[second_operand], job.arena);
  const std::array<Draft*, 2> drafts{&first, &second};
  put_sites_into_edges(drafts, distance);
  return {rebuilt(first, job.arena), rebuilt(second, job.arena)};
}

}  // namespace korvo::overlay
