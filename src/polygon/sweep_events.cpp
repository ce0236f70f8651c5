/*
 * Turns contours into the sorted events of a sweep. A usable contour is cut into horizontal runs,
 * one event each; neighbouring events are linked by a shared segment, oriented and queued, and a
 * single sort then orders the events of all contours together. The queue holds addresses into the
 * event array, so events must stay where they were built while the queue is sorted and read.
 */
#include "polygon/sweep_events.h"

#include <algorithm>
#include <cmath>

namespace korvo {
namespace {

template <class Point>
class Event_Builder {
public:
  // Each run takes up at least one point, so a slot per point is enough for both arrays.
  Event_Builder(Arena& arena, const Contours<Point>& contours, Projection<Point> projection,
                const Source_Numbering& numbering)
      : arena_(arena),
        contours_(contours),
        projection_(projection),
        numbering_(numbering),
        events_(arena.array<Event>(contours.points.size())),
        queue_(arena.array<Queued>(contours.points.size())) {}

  Event_Queue<Point> build() {
    for (const std::span<const Point> contour : contours_) {
      if (contour.size() >= 3 && is_finite(contour)) add_contour(contour);
    }
    sort_events();
    return {queue_, count_};
  }

private:
  using Real = Real_Of<Point>;
  using Vertex = KT_Contour_Vertex<Point>;
  using Segment = Sweep_Segment<Point>;
  using Event = KT_Contour_Event<Point>;
  using Queued = Queued_Event<Event, Real>;

  static bool within_tolerance(Real a, Real b) { return std::abs(a - b) < planar_tolerance<Point>; }

  bool is_finite(std::span<const Point> contour) const {
    return std::ranges::all_of(contour, [this](const Point& point) {
      return std::isfinite(projection_.u(point)) && std::isfinite(projection_.v(point));
    });
  }

  // The square (0,0), (1,0), (1,1), (0,1), written as (u,s), gives two runs. Both segments rise
  // from the first, a Bottom; the second is met from right to left, so `orient` swaps its ends and
  // makes it a Top.
  void add_contour(std::span<const Point> contour) {
    const std::span<Event> events = join_around_start(group_into_runs(contour));
    if (events.size() < 2) return;

    // A run narrower than the tolerance shrinks to one vertex. This has to precede linking,
    // because segments take over these pointers and `orient` compares them by address.
    for (Event& event : events) {
      if (within_tolerance(event.first->u, event.last->u)) event.first = event.last;
    }
    // Starting from the last event closes the ring.
    Event* before = &events.back();
    for (Event& event : events) link(*std::exchange(before, &event), event);
    // A separate pass, since an event has both its segments only once the whole ring is linked.
    for (Event& event : events) {
      orient(event);
      queue_[count_++] = {event.first->s, static_cast<int>(event.kind), event.first->u, &event};
    }
  }

  // Both ends of a run get one level, so that all later comparisons of levels can be exact.
  const Vertex* new_vertex(const Point& point, Real level) {
    return arena_.make<Vertex>(projection_.u(point), level, &point, numbering_.of_point(contours_.index_of(&point)));
  }

  std::span<Event> group_into_runs(std::span<const Point> contour) {
    Event* const begin = events_ + count_;
    Event* end = begin;
    const Point* const contour_end = contour.data() + contour.size();
    for (const Point* first = contour.data(); first != contour_end; ++end) {
      const Real level = projection_.v(*first);
      const Point* last = end_of_run(first, contour_end, level);
      end->first = new_vertex(*first, level);
      // Sharing the pointer is what makes `is_run` false for a single point.
      end->last = last == first ? end->first : new_vertex(*last, level);
      first = last + 1;
    }
    return {begin, end};
  }

  // A spike, which leaves the run only to come back to the same point, does not end it.
  const Point* end_of_run(const Point* last, const Point* contour_end, Real level) const {
    // Levels are compared with that of the run's first point, not of the preceding one, so a slow
    // slope cannot drift along: with tolerance t, levels 0, 0.6t, 1.2t end the run after the
    // second.
    for (const Point* point = last + 1; point != contour_end; last = point++) {
      if (within_tolerance(projection_.v(*point), level)) continue;
      const Point& tip = *point;
      while (point != contour_end && *point == tip) ++point;
      if (point == contour_end || *point != *last) break;
    }
    return last;
  }

  // The contour's first point may lie in the middle of a run. Neighbouring events never share a level afterwards.
  std::span<Event> join_around_start(std::span<Event> events) {
    Event& front = events.front();
    const Real level = front.first->s;
    // Tests the last point itself, whose own level may differ from the one its run was given.
    bool joins = within_tolerance(projection_.v(*events.back().last->point), level);
    // The tolerance counts for the first join only; after that just an exactly equal level is
    // absorbed, which `link` could not tell from a fall.
    while (events.size() > 1 && (joins || events.back().first->s == level)) {
      front.first = new_vertex(*events.back().first->point, level);
      events = events.first(events.size() - 1);
      joins = false;
    }
    return events;
  }

  void link(Event& from, Event& to) {
    const bool rises = from.last->s < to.first->s;
    from.next = to.previous =
        arena_.make<Segment>(rises ? from.last : to.first, rises ? to.first : from.last, nullptr, nullptr);
  }

  static void orient(Event& event) {
    const auto rises = [](const Segment* segment, const Vertex* from) { return segment->lower == from; };
    if (runs_backward(event, rises(event.previous, event.first), rises(event.next, event.last))) {
      std::swap(event.first, event.last);
      std::swap(event.previous, event.next);
    }
    const bool previous_rises = rises(event.previous, event.first);
    if (previous_rises == rises(event.next, event.last)) {
      event.kind = previous_rises ? Event_Kind::Bottom : Event_Kind::Top;
    } else if (event.is_run()) {
      event.kind = previous_rises ? Event_Kind::Run_Left : Event_Kind::Run_Right;
    } else {
      event.kind = Event_Kind::Regular;
    }
  }

  // Two segments on the same side are compared by their upward directions. At a bottom, `next`
  // pointing further left lies on the left; at a top it comes from the right. With a top at (0,1),
  // `previous` from (1,0) and `next` from (-1,0), the steps (-1,1) and (1,1) give -2, so they are
  // swapped.
  static bool runs_backward(const Event& event, bool previous_rises, bool next_rises) {
    if (event.is_run()) return event.first->u > event.last->u;
    if (previous_rises != next_rises) return previous_rises;
    const double turn = cross(wide_step(*event.previous->lower, *event.previous->upper),
                              wide_step(*event.next->lower, *event.next->upper));
    return previous_rises ? turn > 0 : turn < 0;
  }

  // On a full tie the event built later goes first, as all lie in one array and the higher address
  // wins.
  void sort_events() { std::sort(queue_, queue_ + count_); }

  Arena& arena_;
  const Contours<Point>& contours_;
  Projection<Point> projection_;
  const Source_Numbering& numbering_;
  Event* events_;
  Queued* queue_;
  // Advances only as events are queued, so the slots of a dropped contour or joined run are used
  // again.
  std::size_t count_ = 0;
};

}  // namespace

template <class Point>
Event_Queue<Point> build_vertex_events(Arena& arena, const Contours<Point>& contours, Projection<Point> projection,
                                       const Source_Numbering& numbering) {
  return Event_Builder<Point>(arena, contours, projection, numbering).build();
}

template Event_Queue<KT_Point> build_vertex_events(Arena&, const Contours<KT_Point>&, Projection<KT_Point>,
                                                   const Source_Numbering&);
template Event_Queue<KT_Point_D> build_vertex_events(Arena&, const Contours<KT_Point_D>&, Projection<KT_Point_D>,
                                                     const Source_Numbering&);

}  // namespace korvo
