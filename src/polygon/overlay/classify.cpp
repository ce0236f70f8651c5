#include "polygon/overlay/classify.h"

#include <array>

#include "polygon/contours.h"

namespace korvo::overlay {
namespace {

/// Whether an operand's interior lies on each side of a piece.
struct Sides {
  bool ahead;  ///< Where the piece's ray points.
  bool behind;

  bool is_boundary() const { return ahead != behind; }
};

// Starts on the input edge rather than between the piece's rounded ends, which may lie beyond a neighbour.
Ray ray_from(const Piece& piece) {
  const Edge edge = piece.segment->edge;
  const Axis across = major_axis(edge.direction());
  return {edge.at((piece.clear.from + piece.clear.to) / 2), other_axis(across), across};
}

Sides classify_region(Piece* piece, std::size_t operand, const Job& job) {
  const Ray ray = ray_from(*piece);
  int ahead = job.outlines[operand]->tree->winding_number(ray);
  int step = 0;
  for (const Piece* member : Group(piece)) {
    if (member->segment->operand != operand) continue;
    // The ray starts on this edge, so whether it has counted the edge is chance.
    const Edge edge = member->segment->edge;
    ahead -= ray.crossing(edge);
    step += edge.direction().*ray.across > 0 ? 1 : -1;
  }
  return {is_inside(ahead, job.fill_rules[operand]), is_inside(ahead + step, job.fill_rules[operand])};
}

// A line along the boundary is both inside and outside.
bool keeps_line(Piece* piece, const Job& job) {
  if (!job.is_line(piece->segment->operand) || piece->segment->edge.start().ends_line) return false;
  const Sides region = classify_region(piece, first_operand, job);
  return job.selects(region.ahead, true) || job.selects(region.behind, true);
}

// The common case, which mostly takes one ray instead of two.
bool keeps_lone_piece(Piece* piece, const Job& job) {
  const std::size_t own = piece->segment->operand;
  const bool in_other = classify_region(piece, 1 - own, job).ahead;
  const bool own_side_matters = own == first_operand ? job.selects(true, in_other) != job.selects(false, in_other)
                                                     : job.selects(in_other, true) != job.selects(in_other, false);
  return own_side_matters &&
         (job.fill_rules[own] == KT_Fill_Rule::Even_Odd || classify_region(piece, own, job).is_boundary());
}

void classify_group(Piece* piece, const Job& job) {
  const std::array<Sides, 2> sides{classify_region(piece, first_operand, job),
                                   classify_region(piece, second_operand, job)};
  const bool bounds_result = job.selects(sides[first_operand].ahead, sides[second_operand].ahead) !=
                             job.selects(sides[first_operand].behind, sides[second_operand].behind);
  for (Piece* member : Group(piece)) {
    member->kept = bounds_result && sides[member->segment->operand].is_boundary();
    member->classified = true;
  }
}

}  // namespace

void classify(const Arrangement& arrangement, const Job& job) {
  arrangement.for_each_piece([&](Piece* piece) {
    // Crossings were snapped to its ends from beyond one another, so it has no sides: its ends are one vertex.
    if (piece->clear.from >= piece->clear.to) Ring(piece).join(piece->next);

    if (job.clips_lines()) {
      piece->kept = keeps_line(piece, job);
    } else if (Group(piece).is_lone()) {
      piece->kept = keeps_lone_piece(piece, job);
    } else if (!piece->classified) {
      classify_group(piece, job);
    }
  });
}

}  // namespace korvo::overlay
