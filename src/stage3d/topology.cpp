/*
 * Turns the connectivity of a geometry set into runs of positions and one `Index_List` for each
 * attribute. Each read empties the runs, rebuilds them and sets `points`, and only then derives
 * the other lists, some of which are copies of `points`. Natural order gives one run with implied
 * indices, and a pair list is split into two arrays that the topology owns. Run lengths are
 * checked and added up, while the index lists stay in the caller's arrays, which must last as long
 * as the topology is used.
 */
#include "stage3d/topology.h"

#include <algorithm>
#include <limits>

#include "scene/end_mark.h"

namespace korvo::stage3d {
namespace {

Index_List stored_or(const int* entries, Index_List fallback) {
  return entries ? Index_List::stored(entries) : fallback;
}

}  // namespace

bool Index_List::fits(int begin, int end, std::size_t size) const {
  // As an unsigned number, a negative index lies beyond every array.
  if (!entries_) {
    // An implied list never descends, so its last index is the highest and the only one tested.
    // Counting from -2, positions up to 5 end at index 2, which fits an array of 3.
    return static_cast<unsigned>((*this)[end - 1]) < size;
  }
  // No unsigned index reaches an array this long. Below that, counting the indices that lie beyond, rather than
  // finding the highest, is a loop that the compiler turns into vector comparisons.
  if (size > std::numeric_limits<unsigned>::max()) {
    return true;
  }
  const auto limit = static_cast<unsigned>(size);
  unsigned beyond = 0;
  for (int position = begin; position < end; ++position) {
    beyond |= static_cast<unsigned>(entries_[position]) >= limit;
  }
  return beyond == 0;
}

Topology::Topology(int head, int count) : head_(head) {
  read_natural(count);
}

void Topology::read(const KT_Segment_Set_Data& set) {
  const int* list = set.indices;
  if (set.natural || !list) {
    read_natural(set.count);
    // The first element ends at position `head_`, so its segment index must come out as 0: for
    // triangles, position 2 gives -2 + 2.
    segment_normals = Index_List::counting_from(-head_);
  } else {
    read_pairs({list, element_count(set.index_count)});
    segment_normals = Index_List::stored(pair_segments_.data());
  }
  vertex_colors = vertex_normals = parameters = points;
  segment_colors = set.segment_color_count == 1 ? Index_List::always_zero() : segment_normals;
}

void Topology::read(const KT_Complex_Segment_Set_Data& set) {
  if (set.natural) {
    read_natural(set.count);
  } else {
    read_run_lengths(set);
  }
  // A missing vertex or segment colour list follows `points`, whereas missing segment normals go
  // by position and missing materials by run number.
  vertex_colors = stored_or(set.vertex_color_indices, points);
  vertex_normals = stored_or(set.vertex_normal_indices, points);
  parameters = stored_or(set.vertex_parameter_indices, points);
  segment_colors = stored_or(set.segment_color_indices, points);
  segment_normals = stored_or(set.segment_normal_indices, {});
  materials = stored_or(set.material_indices, {});
}

void Topology::clear_runs() {
  runs_.clear();
  longest_run_ = 0;
}

void Topology::add_run(const Run& run) {
  // With a head of 2, three positions make the first triangle; anything shorter is dropped.
  if (run.length() > head_) {
    runs_.push_back(run);
    longest_run_ = std::max(longest_run_, run.length());
  }
}

void Topology::read_natural(int count) {
  clear_runs();
  add_run({0, count, 0});
  natural_ = true;
  points = {};
}

void Topology::read_pairs(std::span<const int> list) {
  const auto head = static_cast<std::size_t>(head_);
  clear_runs();
  pair_vertices_.clear();
  pair_segments_.clear();
  const auto position = [this] { return static_cast<int>(pair_vertices_.size()); };
  const auto add_position = [this](int vertex, int segment) {
    pair_vertices_.push_back(vertex);
    pair_segments_.push_back(segment);
  };

  bool list_ended = false;
  for (int number = 0; !list_ended && list.size() >= head; ++number) {
    const int begin = position();
    for (const int vertex : list.first(head)) {
      // Head vertices complete no element. The 0 is filler that keeps both arrays aligned by
      // position.
      add_position(unmarked(vertex), 0);
    }
    list = list.subspan(head);

    for (bool strip_ended = false; !strip_ended && list.size() >= 2; list = list.subspan(2)) {
      add_position(unmarked(list[0]), unmarked(list[1]));
      // A negative vertex ends the strip, and a negative segment beside it ends the whole list.
      // Without marks, a triangle list of 8 entries gives 2 head vertices and 3 pairs, hence one
      // run of 5 positions.
      strip_ended = list[0] < 0;
      list_ended = strip_ended && list[1] < 0;
    }
    add_run({begin, position(), number});
  }
  natural_ = false;
  // Taken after the last append, since a growing array may move.
  points = Index_List::stored(pair_vertices_.data());
}

void Topology::read_run_lengths(const KT_Complex_Segment_Set_Data& set) {
  clear_runs();
  natural_ = false;
  points = Index_List::stored(set.indices);

  // As add_run would, into room for every run at once. The counts are kept in locals, which the stores of the runs
  // cannot change.
  const int* lengths = set.run_lengths;
  const int run_count = set.run_count;
  // As an unsigned number, a negative count would let nearly every length through the test below.
  if (run_count > 0 && set.index_count < 0) {
    return;
  }
  const int head = head_;
  Run* runs = runs_.reset(static_cast<std::size_t>(std::max(run_count, 0)));
  std::size_t kept = 0;
  int longest = 0;
  int remaining = set.index_count;
  for (int number = 0, begin = 0; number < run_count; ++number) {
    // A negative length, as an unsigned number, is longer than any list.
    const int length = lengths[number];
    // One bad length discards the runs already written too: with 10 indices and lengths 4, 5 and
    // 2, only 1 index remains for the third, so no run is left.
    if (static_cast<unsigned>(length) > static_cast<unsigned>(remaining)) {
      clear_runs();
      return;
    }
    if (length > head) {
      runs[kept++] = {begin, begin + length, number};
      longest = std::max(longest, length);
    }
    // Dropped runs still use up their indices, so `begin` moves on for them as well.
    begin += length;
    remaining -= length;
  }
  longest_run_ = longest;
  runs_.resize(kept);
}

}  // namespace korvo::stage3d
