/*
 * Finds the pairs of input edges that meet and decides how each pair meets. The box tree of each
 * operand is searched against itself, then the two trees against each other, so that only edges
 * whose boxes meet get the exact test. The three searches append to one vector, which is sorted at
 * the end, so the order of the tree walk does not show in the result. Arrangement gives the listed
 * edges segments of their own and makes the cuts in the sorted order.
 */
#include "polygon/overlay/contacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace korvo::overlay {
namespace {

// The angle is seen from the farther end, where it is well defined.
bool lies_on_line(Edge edge, Planar point, double sine) {
  const Planar direction = edge.direction();
  const Planar from_start = point - edge.start();
  const Planar from_end = point - edge.end();
  const Planar offset = dot(from_start, from_start) > dot(from_end, from_end) ? from_start : from_end;
  // Compares sines without a division, so a zero offset passes as 0 <= 0. For an edge from (0, 0)
  // to (10, 0) and the point (4, 0.1), the offset is (-6, 0.1) and the cross product 1, which
  // passes if `sine` is at least about 1/60.
  return std::abs(cross(direction, offset)) <=
         sine * std::sqrt(dot(direction, direction)) * std::sqrt(dot(offset, offset));
}

bool collinear_overlap(Edge later, Edge earlier, const Job& job) {
  const Precision& precision = job.precision;
  const bool earlier_is_longer =
      dot(earlier.direction(), earlier.direction()) > dot(later.direction(), later.direction());
  const Edge longer = earlier_is_longer ? earlier : later;
  const Edge shorter = earlier_is_longer ? later : earlier;

  const double at_start = longer.parameter_of(shorter.start());
  const double at_end = longer.parameter_of(shorter.end());
  // `minmax` returns references, so its arguments must be named variables that outlive this line.
  const auto [low, high] = std::minmax(at_start, at_end);
  // If the shorter edge runs from -0.4 to 0.6 along the longer one, `low` fails the first test and
  // `high` must exceed `least_overlap`.
  return (low > precision.tolerance || high > precision.least_overlap) && low < precision.just_below_one &&
         lies_on_line(longer, shorter.start(), job.parallel_sine) &&
         lies_on_line(longer, shorter.end(), job.parallel_sine);
}

std::optional<Contact::Kind> contact_between(Edge later, Edge earlier, bool neighbours, const Job& job) {
  if (can_overlap(later, earlier) && collinear_overlap(later, earlier, job)) return Contact::Kind::overlap;
  // Neighbours share a vertex anyway, so only folding back onto one another counts as a contact.
  if (neighbours) return std::nullopt;

  const Precision& precision = job.precision;
  const Line_Crossing lines = intersect_segments(later, earlier);
  const auto on_edge = [&](double t) { return t >= -precision.tolerance && t <= precision.just_above_one; };
  if (!on_edge(lines.on_first) || !on_edge(lines.on_second)) return std::nullopt;

  // Without the relative bound, rounding would make edges that lie along one another cross.
  const bool parallel = (job.parallel_by_determinant && std::abs(lines.determinant) < precision.tolerance) ||
                        are_parallel(later, earlier, job.parallel_sine);
  // A graze is reported although nothing is cut there, because a listed edge is kept out of the
  // longer runs.
  return parallel ? Contact::Kind::graze : Contact::Kind::crossing;
}

/// The edges of a leaf that can reach into a box.
struct Nearby_Edges {
  Nearby_Edges(const Edge_Tree& leaf, const Box& reach) {
    for (const Site* site = leaf.first; site != leaf.last; ++site) {
      const Box box = Box::around({site});
      if (!box.meets(reach)) continue;
      starts[count] = site;
      lows[count] = box.low;
      highs[count++] = box.high;
    }
  }

  Box box(std::size_t index) const { return {lows[index], highs[index]}; }

  // Only the first `count` entries are set.
  std::array<const Site*, Edge_Tree::leaf_edges> starts;
  std::array<Planar, Edge_Tree::leaf_edges> lows;
  std::array<Planar, Edge_Tree::leaf_edges> highs;
  std::size_t count = 0;
};

/// Finds the contacts of one operand's edges with another's, or with its own.
class Contact_Search {
public:
  Contact_Search(const Job& job, std::size_t operand_a, std::size_t operand_b, Arena_Vector<Contact>& found)
      : job_(job),
        operand_a_(operand_a),
        operand_b_(operand_b),
        window_(operand_a == operand_b ? job.window(operand_a) : Box::everything()),
        found_(found) {}

  void within(const Edge_Tree& tree) {
    if (!tree.box.meets(window_)) return;
    if (tree.is_leaf()) {
      const Nearby_Edges edges(tree, window_);
      // Tests each edge against those before it: with three edges, the pairs (1, 0), (2, 0) and
      // (2, 1). No pair comes twice and no edge meets itself.
      for (std::size_t i = 1; i < edges.count; ++i) test_against(edges.starts[i], edges.box(i), edges, i);
    } else {
      within(*tree.left);
      within(*tree.right);
      between(*tree.left, *tree.right);
    }
  }

  void between(const Edge_Tree& a, const Edge_Tree& b) {
    const Box shared = a.box.cut_to(b.box).cut_to(window_);
    if (shared.is_empty()) return;
    if (a.is_leaf() && b.is_leaf()) {
      const Nearby_Edges edges_a(a, shared);
      if (edges_a.count == 0) return;
      const Nearby_Edges edges_b(b, shared);
      for (std::size_t i = 0; i < edges_a.count; ++i) {
        test_against(edges_a.starts[i], edges_a.box(i), edges_b, edges_b.count);
      }
    } else if (b.is_leaf() || (!a.is_leaf() && a.box.half_perimeter() > b.box.half_perimeter())) {
      // Splits the node with the larger box, or the only one that is not a leaf. On a tie between
      // inner nodes, `b` is split.
      between(*a.left, b);
      between(*a.right, b);
    } else {
      between(a, *b.left);
      between(a, *b.right);
    }
  }

private:
  void test_against(const Site* a, const Box& box, const Nearby_Edges& others, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (box.meets(others.box(i))) test(a, others.starts[i]);
    }
  }

  void test(const Site* a, const Site* b) {
    const bool same_operand = operand_a_ == operand_b_;
    // Makes `a` the later edge in storage. Between two operands there is no swap, since each site
    // must stay with its own operand for `rank_of`; the first operand's edge is then the later
    // one.
    if (same_operand && a < b) std::swap(a, b);
    const Edge later{a};
    const Edge earlier{b};
    const bool follows = same_operand && a == b + 1;
    // In a loop of three edges, the last and the first are neighbours by this test alone. In a
    // loop of two, the pair both follows and wraps round.
    const bool wraps_round = same_operand && later.end().source == earlier.start().source;

    // The edge that only closes a line's loop does put vertices into lines that it meets, but it changes nothing by
    // meeting the region, or by retracing a line of one edge.
    if (same_operand ? a->ends_line && follows && wraps_round : b->ends_line) return;

    if (const auto kind = contact_between(later, earlier, follows || wraps_round, job_)) {
      found_.push_back({*kind, job_.rank_of(operand_a_, a), job_.rank_of(operand_b_, b)});
    }
  }

  const Job& job_;
  std::size_t operand_a_;
  std::size_t operand_b_;
  Box window_;
  Arena_Vector<Contact>& found_;
};

}  // namespace

Arena_Vector<Contact> find_contacts(const Job& job) {
  Arena_Vector<Contact> contacts(job.arena);
  contacts.reserve(16);
  const Edge_Tree& first = *job.outlines[first_operand]->tree;
  const Edge_Tree& second = *job.outlines[second_operand]->tree;
  Contact_Search(job, first_operand, first_operand, contacts).within(first);
  Contact_Search(job, second_operand, second_operand, contacts).within(second);
  Contact_Search(job, first_operand, second_operand, contacts).between(first, second);

  // Kinds compare in the order of their declaration, so reordering the enumerators would change
  // which cuts are made first.
  std::sort(contacts.begin(), contacts.end(), [](const Contact& a, const Contact& b) {
    return std::tie(a.kind, a.later, a.earlier) < std::tie(b.kind, b.later, b.earlier);
  });
  return contacts;
}

}  // namespace korvo::overlay
