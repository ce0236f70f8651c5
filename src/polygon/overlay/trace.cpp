/*
 * Follows kept pieces from vertex to vertex and writes the sites it passes into contours. The kept
 * flag is the shared state: a piece loses it when it is taken, so none is used twice and each walk
 * ends. Closed contours may turn onto other pieces at a vertex and follow them backward, while
 * open lines only run forward.
 */
#include "polygon/overlay/trace.h"

namespace korvo::overlay {
namespace {

/// A piece and the direction in which it is followed.
struct Step {
  Piece* piece;
  bool forward;

  Piece* vertex_reached() const { return forward ? piece->next : piece; }
  Step straight_on() const { return {forward ? piece->next : piece->previous, forward}; }
};

// Appends every site of the step but the one it starts from. Pieces that coincide with it are used up too.
void take(Step step, Traced_Contours& result) {
  // This comes before the next step is chosen, so that the walk cannot turn back onto the piece it
  // has just used.
  for (Piece* member : Group(step.piece)) member->kept = false;

  const Segment& segment = *step.piece->segment;
  // With an edge_count of 3, a forward step adds sites 1 and 2, a backward one 2 and 1.
  for (std::size_t i = 1; i < segment.edge_count; ++i) {
    result.sites.push_back(segment.edge.sites + (step.forward ? i : segment.edge_count - i));
  }
  result.sites.push_back(&step.vertex_reached()->start);
}

std::optional<Step> turn_at(Piece* vertex) {
  for (Piece* coincident : Ring(vertex->ring.next)) {
    // A piece that starts here is followed forward, one that ends here backward.
    if (coincident->kept) return Step{coincident, true};
    if (coincident->previous->kept) return Step{coincident->previous, false};
  }
  return std::nullopt;
}

bool trace_contour(Piece* first, Traced_Contours& result) {
  for (Step step{first, true};;) {
    take(step, result);
    const Step onward = step.straight_on();
    if (onward.piece == first) return true;

    Piece* const vertex = step.vertex_reached();
    const std::optional<Step> next = onward.piece->kept ? onward : turn_at(vertex);
    if (!next) return Ring(vertex).contains(first) || Ring(vertex).contains(first->next);
    step = *next;
  }
}

}  // namespace

std::optional<Traced_Contours> trace_closed_contours(const Arrangement& arrangement, Arena& arena) {
  Traced_Contours result(arena);
  bool closed = true;
  arrangement.for_each_piece([&](Piece* piece) {
    if (!closed || !piece->kept) return;
    closed = trace_contour(piece, result);
    result.end_contour();
  });
  if (!closed) return std::nullopt;
  return result;
}

Traced_Contours trace_open_lines(const Arrangement& arrangement, Arena& arena) {
  Traced_Contours result(arena);
  arrangement.for_each_piece([&](Piece* piece) {
    if (!piece->kept) return;
    result.sites.push_back(&piece->start);
    for (; piece->kept; piece = piece->next) {
      // Clearing the flag also ends the loop on a closed line, and keeps a later visit from
      // starting here again.
      piece->kept = false;
      result.sites.push_back(&piece->end());
    }
    result.end_contour();
  });
  return result;
}

}  // namespace korvo::overlay
