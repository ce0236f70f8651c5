#pragma once

#include <span>

#include "polygon/source_numbering.h"
#include "polygon/sweep_records.h"

namespace korvo {

/// Which way the contour leaves an event. Events of one level are handled in this order.
enum class Event_Kind : int {
  Top,        ///< Downward at both ends: a region ends or two merge.
  Run_Left,   ///< A run that is reached at its right end and goes on upward from its left.
  Run_Right,  ///< A run that is reached at its left end and goes on upward from its right.
  Bottom,     ///< Upward at both ends: a region starts or splits.
  Regular,    ///< A single vertex with one neighbour below and one above.
};

/// A vertex of a contour, or a horizontal run of them of which only the ends are kept.
template <class Point>
struct KT_Contour_Event {
  const KT_Contour_Vertex<Point>* first;  ///< The left end.
  const KT_Contour_Vertex<Point>* last;   ///< The right end; `first` itself unless this is a run.
  Sweep_Segment<Point>* previous;         ///< Joined to `first`: the left segment, or for Regular the lower.
  Sweep_Segment<Point>* next;             ///< Joined to `last`.
  Event_Kind kind;

  bool is_run() const { return first != last; }
};

/// An event's place in the order of a sweep, with the keys at hand for sorting.
template <class Event, class Real>
struct Queued_Event {
  Real level;
  int kind;
  Real u;
  const Event* event;

  /// The order is total, so the result does not depend on the sorting algorithm.
  friend bool operator<(const Queued_Event& a, const Queued_Event& b) {
    if (a.level != b.level) return a.level < b.level;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.u != b.u) return a.u < b.u;
    return a.event > b.event;
  }
};

template <class Point>
using Event_Queue = std::span<const Queued_Event<KT_Contour_Event<Point>, Real_Of<Point>>>;

/// The events of all contours in the order of the sweep. Contours of fewer than three points, of a single level, or
/// with a projected coordinate that is not finite give none.
template <class Point>
Event_Queue<Point> build_vertex_events(Arena& arena, const Contours<Point>& contours, Projection<Point> projection,
                                       const Source_Numbering& numbering);

}  // namespace korvo
