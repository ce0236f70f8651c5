#include "polygon/overlay/cutting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo::overlay {
namespace {

/// The point of a cut, and the segment from which it was taken.
struct Cut {
  Site site;
  const Segment* origin;
};

double fraction_of(Piece::Range range, double parameter) {
  if (!(parameter > range.from)) return 0;
  return parameter < range.to ? (parameter - range.from) / (range.to - range.from) : 1;
}

bool group_has_segment(Piece* piece, const Segment* segment) {
  for (const Piece* member : Group(piece)) {
    if (member->segment == segment) return true;
  }
  return false;
}

// Shortens `head` to end at the cut and returns the rest, a new piece.
Piece* split_piece(Piece* head, double parameter, const Cut& cut, const Job& job) {
  Segment& segment = *head->segment;
  Piece* const tail = job.arena.make<Piece>(cut.site, &segment);
  // A line keeps its own depth, also along the region's boundary and where it passes over another line.
  if (job.is_line(segment.operand) && cut.origin != &segment) {
    tail->start.depth = job.precision.interpolate(segment.edge.start(), segment.edge.end(), parameter).depth;
  }

  tail->insert_after(head);
  tail->range = {parameter, std::exchange(head->range.to, parameter)};
  tail->clear = {parameter, std::exchange(head->clear.to, parameter)};
  segment.cuts.insert_or_assign(parameter, tail);
  return tail;
}

// Splits a piece and all that coincide with it, which leaves two groups. Returns the piece's rest.
Piece* split_loop_at(Piece* head, double parameter, const Cut& cut, const Job& job) {
  const double fraction = fraction_of(head->range, parameter);
  Piece* const tail = split_piece(head, std::clamp(parameter, head->range.from, head->range.to), cut, job);

  Piece* waiting = std::exchange(head->group, {head, head}).next;
  while (waiting != head) {
    Piece* const member = waiting;
    waiting = std::exchange(member->group, {member, member}).next;

    const bool same_way = dot(member->segment->edge.direction(), head->segment->edge.direction()) > 0;
    const double at = std::lerp(member->range.from, member->range.to, same_way ? fraction : 1 - fraction);
    Piece* const rest = split_piece(member, at, cut, job);
    Ring(tail).join(rest);
    Group(head).join(same_way ? member : rest);
    Group(tail).join(same_way ? rest : member);
  }
  return tail;
}

/// Walks along the common stretch of two collinear segments, a guide and its partner, in the partner's direction.
/// Positions are parameters along the guide.
class Overlap_Walk {
public:
  Overlap_Walk(Segment& guide, Segment& partner, const Job& job)
      : job_(job),
        partner_start_(guide.edge.parameter_of(partner.edge.start())),
        partner_end_(guide.edge.parameter_of(partner.edge.end())),
        same_way_(partner_start_ < partner_end_),
        noise_(16 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(partner_end_ - partner_start_))) {
    const double begin = std::max(0.0, on_partner(same_way_ ? 0 : 1));
    partner_ = partner.piece_at(begin);
    guide_ = guide.piece_at(on_guide(begin));
  }

  // Every round leaves behind a piece that existed before the walk, so it ends whatever the numbers are.
  void run() {
    while (guide_ && partner_) {
      const Piece::Range own = guide_->range;
      const Piece::Range other = partner_range();
      const double slack = job_.precision.tolerance * (own.to - own.from) + noise_;
      const bool overlapping = other.to > own.from + slack && other.from < own.to - slack;

      if (overlapping && may_be_grouped()) {
        trim_to_common_stretch(own, other, slack);
        group_pieces();
        advance_guide();
        advance_partner();
      } else if (same_way_ ? other.to < own.to : other.from > own.from) {
        advance_partner();
      } else {
        advance_guide();
      }
    }
  }

private:
  double on_partner(double parameter) const { return (parameter - partner_start_) / (partner_end_ - partner_start_); }
  double on_guide(double parameter) const { return std::lerp(partner_start_, partner_end_, parameter); }

  Piece::Range partner_range() const {
    const double start = on_guide(partner_->range.from);
    const double end = on_guide(partner_->range.to);
    return same_way_ ? Piece::Range{start, end} : Piece::Range{end, start};
  }

  // The vertices of the partner's piece, in the guide's order.
  Piece* partner_low() const { return same_way_ ? partner_ : partner_->next; }
  Piece* partner_high() const { return same_way_ ? partner_->next : partner_; }

  void advance_guide() { guide_ = same_way_ ? guide_->next_in_segment() : guide_->previous_in_segment(); }
  void advance_partner() { partner_ = partner_->next_in_segment(); }

  bool may_be_grouped() const {
    if (Group(guide_).contains(partner_)) return false;
    for (const Piece* member : Group(guide_)) {
      if (group_has_segment(partner_, member->segment)) return false;
    }
    return true;
  }

  void trim_to_common_stretch(Piece::Range own, Piece::Range other, double slack) {
    const bool reaches_before = other.from < own.from - slack;
    const bool reaches_beyond = other.to > own.to + slack;

    const auto cut_guide = [&](double parameter, const Piece* partner_vertex) {
      if (!reaches_before && !reaches_beyond) {
        return split_loop_at(guide_, parameter, {partner_vertex->start, partner_->segment}, job_);
      }
      const Site site = job_.precision.interpolate(guide_->start, guide_->end(), fraction_of(own, parameter));
      return split_loop_at(guide_, parameter, {site, guide_->segment}, job_);
    };
    if (other.from > own.from + slack) guide_ = cut_guide(other.from, partner_low());
    if (other.to < own.to - slack) cut_guide(other.to, partner_high());

    if (reaches_before) {
      Piece* const rest = split_loop_at(partner_, on_partner(own.from), {guide_->start, guide_->segment}, job_);
      if (same_way_) partner_ = rest;
    }
    if (reaches_beyond) {
      Piece* const rest = split_loop_at(partner_, on_partner(own.to), {guide_->end(), guide_->segment}, job_);
      if (!same_way_) partner_ = rest;
    }
  }

  void group_pieces() {
    Group(guide_).join(partner_);
    Ring(guide_).join(partner_low());
    Ring(guide_->next).join(partner_high());
  }

  const Job& job_;
  double partner_start_;  // The partner's ends, as parameters along the guide.
  double partner_end_;
  bool same_way_;
  double noise_;  // What converting a parameter between the two segments may be off by.
  Piece* guide_;
  Piece* partner_;
};

// The vertex of `segment` at a crossing: one close by, which is not moved, or else a new one.
Piece* vertex_at(Segment& segment, double parameter, const Cut& cut, const Job& job) {
  const Precision& precision = job.precision;
  if (parameter < precision.snap) {
    segment.first->clear.from = std::max(segment.first->clear.from, parameter);
    return segment.first;
  }

  const bool at_end = parameter > precision.snap_to_end;
  Piece* const piece = segment.piece_at(at_end ? 1 : parameter - precision.snap);
  Piece* const following = piece->next_in_segment();
  if (!at_end && !(following && piece->range.to - parameter < precision.snap)) {
    return split_loop_at(piece, parameter, cut, job);
  }
  piece->clear.to = std::min(piece->clear.to, parameter);
  if (following) following->clear.from = std::max(following->clear.from, parameter);
  return piece->next;
}

// On the second operand where there is a choice, since that gives the crossing its depth.
Cut crossing_point(const Segment& later, const Segment& earlier, const Line_Crossing& exact, const Job& job) {
  const bool on_later = later.operand == second_operand;
  const Segment& origin = on_later ? later : earlier;
  const auto parameter = on_later ? &Line_Crossing::on_first : &Line_Crossing::on_second;

  // The point is computed in the operands' own precision, unless a shallow angle would put it far from the cut.
  const double rounded = job.precision.intersect(later.edge, earlier.edge).*parameter;
  const double at = std::abs(rounded - exact.*parameter) < job.precision.snap ? rounded : exact.*parameter;
  return {job.precision.interpolate(origin.edge.start(), origin.edge.end(), at), &origin};
}

}  // namespace

void cut_at_overlap(Segment& later, Segment& earlier, const Job& job) {
  Overlap_Walk(later, earlier, job).run();
}

void cut_at_crossing(Segment& later, Segment& earlier, const Job& job) {
  // Each may overlap a third edge within the tolerance, and so be grouped with the other.
  if (can_overlap(later.edge, earlier.edge) &&
      (group_has_segment(later.first, &earlier) || group_has_segment(earlier.first, &later))) {
    return;
  }

  const Line_Crossing exact = intersect_segments(later.edge, earlier.edge);
  const Cut cut = crossing_point(later, earlier, exact, job);
  Piece* const on_later = vertex_at(later, exact.on_first, cut, job);
  Ring(on_later).join(vertex_at(earlier, exact.on_second, cut, job));
}

}  // namespace korvo::overlay
