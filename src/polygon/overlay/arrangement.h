#pragma once

#include <span>

#include "polygon/arena.h"
#include "polygon/overlay/contacts.h"
#include "polygon/overlay/job.h"
#include "polygon/overlay/piece.h"

namespace korvo::overlay {

/// The loops of both operands, cut wherever they meet: pieces touch only at their ends, which are then in one Ring,
/// or coincide wholly, and are then in one Group. Loops that cannot affect the result are left out.
class Arrangement {
public:
  explicit Arrangement(const Job& job);

  /// Calls `visit` with every piece, loop after loop in the order of work.
  template <class Visit>
  void for_each_piece(Visit visit) const {
    for (Piece* const first : loops_) {
      Piece* piece = first;
      do {
        visit(piece);
        piece = piece->next;
      } while (piece != first);
    }
  }

private:
  void list_touched_edges(std::span<const Contact> contacts);
  void add_loops(std::size_t operand);
  void add_loop(std::size_t operand, Loop loop);
  Segment& add_segment(std::size_t operand, const Site* from, const Site* to);
  const Site* next_touched_edge(std::size_t operand, Loop loop) const;
  Segment& segment_of(Edge_Rank rank) const;

  const Job& job_;
  Arena_Vector<Edge_Rank> touched_ranks_;    // Ascending.
  Arena_Vector<Segment*> touched_segments_;  // In step with the ranks, as far as the loops have been added.
  Arena_Vector<Piece*> loops_;
};

}  // namespace korvo::overlay
