#include "polygon/overlay/arrangement.h"

#include <algorithm>
#include <new>

#include "polygon/overlay/cutting.h"

namespace korvo::overlay {

Arrangement::Arrangement(const Job& job)
    : job_(job), touched_ranks_(job.arena), touched_segments_(job.arena), loops_(job.arena) {
  const Arena_Vector<Contact> contacts = find_contacts(job);
  list_touched_edges(contacts);
  add_loops(second_operand);
  add_loops(first_operand);

  for (const Contact& contact : contacts) {
    Segment& later = segment_of(contact.later);
    Segment& earlier = segment_of(contact.earlier);
    switch (contact.kind) {
      case Contact::Kind::overlap: cut_at_overlap(later, earlier, job); break;
      case Contact::Kind::crossing: cut_at_crossing(later, earlier, job); break;
      case Contact::Kind::graze: break;  // Each is a segment of its own, and so is classified by itself.
    }
  }
}

void Arrangement::list_touched_edges(std::span<const Contact> contacts) {
  touched_ranks_.reserve(2 * contacts.size());
  for (const Contact& contact : contacts) {
    touched_ranks_.push_back(contact.earlier);
    touched_ranks_.push_back(contact.later);
  }
  std::sort(touched_ranks_.begin(), touched_ranks_.end());
  touched_ranks_.erase(std::unique(touched_ranks_.begin(), touched_ranks_.end()), touched_ranks_.end());
  touched_segments_.reserve(touched_ranks_.size());
}

void Arrangement::add_loops(std::size_t operand) {
  const Box window = job_.window(operand);
  for (const Loop loop : job_.outlines[operand]->loops) {
    // A loop that meets nothing lies wholly on one side of the other operand.
    if (next_touched_edge(operand, loop) || window.contains(loop.front())) add_loop(operand, loop);
  }
}

void Arrangement::add_loop(std::size_t operand, Loop loop) {
  // Lines are not gathered into runs: the edge that closes a line's loop must stand alone, and is not checked against
  // the region.
  const bool is_line = job_.is_line(operand);
  Piece* first = nullptr;
  for (const Site* from = &loop.front(); from != &loop.back();) {
    const Site* const touched = next_touched_edge(operand, loop);
    const Site* const run_end = touched ? touched : &loop.back();
    const Site* const to = from == touched || is_line ? from + 1 : run_end;

    Segment& segment = add_segment(operand, from, to);
    if (from == touched) touched_segments_.push_back(&segment);
    if (first) {
      segment.first->insert_after(first->previous);
    } else {
      first = segment.first;
    }
    from = to;
  }
  loops_.push_back(first);
}

// A segment is never destroyed: all that its map holds lies in the arena too.
Segment& Arrangement::add_segment(std::size_t operand, const Site* from, const Site* to) {
  Segment* const segment = job_.arena.array<Segment>(1);
  Piece* const piece = job_.arena.make<Piece>(*from, segment);
  return *::new (segment)
      Segment{{from}, static_cast<std::size_t>(to - from), operand, piece, Segment::Cuts(job_.arena)};
}

// The first edge of `loop` that has a contact and no segment yet; null when there is none.
const Site* Arrangement::next_touched_edge(std::size_t operand, Loop loop) const {
  if (touched_segments_.size() == touched_ranks_.size()) return nullptr;
  const std::size_t index = touched_ranks_[touched_segments_.size()] - job_.rank_of(operand, loop.data());
  return index < loop.size() ? &loop[index] : nullptr;
}

Segment& Arrangement::segment_of(Edge_Rank rank) const {
  const auto place = std::lower_bound(touched_ranks_.begin(), touched_ranks_.end(), rank);
  return *touched_segments_[static_cast<std::size_t>(place - touched_ranks_.begin())];
}

}  // namespace korvo::overlay
