// The connectivity of any geometry set, read as runs of positions.
//
// A run is one triangle strip or polyline. Each position has an index into every attribute array, and an element
// (triangle or segment) is known by its last position, which also holds the indices of its segment data.
#pragma once

#include <cstddef>
#include <span>

#include <korvo/scene/complex_segment_set.h>

#include "stage3d/strip.h"

namespace korvo::stage3d {

/// An index for each position: stored in a list, or implied by a rule.
class Index_List {
public:
  /// Each position is its own index.
  constexpr Index_List() = default;

  static constexpr Index_List stored(const int* entries) { return {entries, 0, 0}; }
  static constexpr Index_List counting_from(int first) { return {nullptr, first, 1}; }
  static constexpr Index_List always_zero() { return {nullptr, 0, 0}; }

  int operator[](int position) const { return entries_ ? entries_[position] : first_ + step_ * position; }

  /// An implied list lets an array be handed on as it is.
  bool is_implied() const { return !entries_; }
  bool is_constant() const { return !entries_ && step_ == 0; }

  /// The stored list, which a position indexes as it does this one; null for an implied list.
  const int* stored_entries() const { return entries_; }

  /// Equal lists give every position the same index.
  friend constexpr bool operator==(const Index_List&, const Index_List&) = default;

  /// Whether the indices of the positions from `begin` up to `end`, at least one, lie in an array of `size` entries.
  bool fits(int begin, int end, std::size_t size) const;

private:
  constexpr Index_List(const int* entries, int first, int step) : entries_(entries), first_(first), step_(step) {}

  const int* entries_ = nullptr;
  int first_ = 0;
  int step_ = 1;
};

/// The positions from `begin` up to `end`. They hold at least one element.
struct Run {
  int begin;
  int end;
  int number;  ///< Its place among all runs of the set, those without an element included.

  int length() const { return end - begin; }
};

class Topology {
public:
  /// Reads `count` points as one run in their own order. `head` is `line_head` or `triangle_head`.
  Topology(int head, int count);

  /// Reads a list of strips with their (vertex, segment) pairs. A set with one segment colour has it on every element.
  void read(const KT_Segment_Set_Data& set);

  /// Reads a list of runs with its index lists, to which the topology then refers. Run lengths that do not fit the
  /// list leave no run.
  void read(const KT_Complex_Segment_Set_Data& set);

  int head() const { return head_; }
  bool is_natural() const { return natural_; }
  std::span<const Run> runs() const { return {runs_.data(), runs_.size()}; }
  int longest_run() const { return longest_run_; }

  /// Calls `visit` with `points` and `segment_normals`, each as a plain array where it is stored, for a walk that
  /// reads them for every element.
  template <class Visit>
  void with_element_lists(Visit visit) const {
    const int* point_entries = points.stored_entries();
    const int* segment_entries = segment_normals.stored_entries();
    if (point_entries && segment_entries) {
      visit(point_entries, segment_entries);
    } else {
      visit(points, segment_normals);
    }
  }

  Index_List points;
  Index_List vertex_colors;
  Index_List vertex_normals;
  Index_List parameters;
  Index_List segment_colors;
  Index_List segment_normals;
  Index_List materials;  ///< By run number.

private:
  void clear_runs();
  void add_run(const Run& run);
  void read_natural(int count);
  void read_pairs(std::span<const int> list);
  void read_run_lengths(const KT_Complex_Segment_Set_Data& set);

  int head_;
  bool natural_ = true;
  int longest_run_ = 0;
  Point_Scratch<Run> runs_;
  Point_Scratch<int> pair_vertices_;
  Point_Scratch<int> pair_segments_;
};

}  // namespace korvo::stage3d
