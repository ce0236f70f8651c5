#pragma once

#include <algorithm>

#include "polygon/sweep_records.h"

namespace korvo {

/// Walks down the two chains of a finished monotone region and chooses diagonals that cut it into pieces of about
/// `limit` points. A piece can still have more, where the region offers no diagonal that the walk can find.
template <class Point>
class Monotone_Cutter {
public:
  using Chain = const KT_Contour_Chain_Node<Point>*;

  /// The nodes of one chain that belong to a piece, both ends included.
  struct Stretch {
    Chain top;
    Chain bottom;
  };

  /// Both chains start with the region's top vertex.
  Monotone_Cutter(Chain left, Chain right, int limit)
      : left_{left, left, left},
        right_{right, right, right},
        limit_(limit),
        left_is_ahead_(left->older && right->older && level(left->older) < level(right->older)) {}

  /// Calls `deliver(left stretch, right stretch)` for each piece, from the top down.
  template <class Deliver>
  void cut(Deliver deliver) {
    while (!at_bottom()) {
      do step();
      while (!piece_is_complete());

      if (!at_bottom() && !diagonal_is_inside()) {
        left_.commit_all();
        right_.commit_all();
      }
      deliver(left_.take_piece(), right_.take_piece());
      count_ = 2;
      passed_ = 0;
    }
  }

private:
  using Vertex = KT_Contour_Vertex<Point>;

  /// The piece reaches from `start` to `committed`. Between that and `walker` lie vertices that the other chain cannot
  /// see; they join the piece with the next one that it can.
  struct Cursor {
    Chain start;
    Chain committed;
    Chain walker;

    Chain next() const { return walker->older; }
    void commit_all() {
      while (committed->older) committed = committed->older;
    }
    Stretch take_piece() {
      walker = committed;
      return {std::exchange(start, committed), committed};
    }
  };

  static auto level(Chain node) { return node->vertex->s; }
  static auto turn(Chain origin, Chain a, Chain b) {
    return cross(*a->vertex - *origin->vertex, *b->vertex - *origin->vertex);
  }

  bool at_bottom() const { return !left_.committed->older && !right_.committed->older; }
  bool piece_is_complete() const {
    return count_ >= limit_ || at_bottom() || (count_ > 2 && passed_ > limit_ - count_);
  }

  /// Whether the piece can take one more vertex with those passed over. If not, it is complete.
  bool claim_room() {
    if (count_ < 3 || passed_ < limit_ - count_) return true;
    passed_ = limit_;
    return false;
  }

  void step() {
    if (!left_.next()) {
      step_after_left_end();
    } else if (!right_.next()) {
      ++count_;
      left_.committed = left_.walker = left_.next();
    } else if (left_is_ahead_) {
      step_with_left_ahead();
    } else {
      step_with_right_ahead();
    }
  }

  void step_after_left_end() {
    if (left_is_ahead_) {
      if (!claim_room()) return;
      left_is_ahead_ = false;
      left_.committed = left_.walker;
    } else if (right_.committed == right_.walker) {
      ++count_;
      right_.committed = right_.walker = right_.next();
    } else if (claim_room()) {
      count_ += passed_;
      right_.committed = right_.walker;
    }
  }

  void step_with_left_ahead() {
    const Chain left = left_.next();
    const Chain right = right_.next();
    if (level(right) < level(left)) {
      descend(left_, turn(right_.walker, left_.committed, left) <= 0);
    } else if (take_next(right_)) {
      left_is_ahead_ = level(left_.walker) == level(right) && right->older && level(right->older) > level(left);
    }
  }

  void step_with_right_ahead() {
    const Chain left = left_.next();
    const Chain right = right_.next();
    if (level(left) < level(right)) {
      descend(right_, turn(left_.walker, right, right_.committed) <= 0);
    } else if (take_next(left_)) {
      left_is_ahead_ = level(left) != level(right_.walker) || !left->older || level(left->older) < level(right);
    }
  }

  void descend(Cursor& cursor, bool next_is_hidden) {
    if (next_is_hidden) {
      cursor.walker = cursor.next();
      ++passed_;
    } else {
      take_next(cursor);
    }
  }

  bool take_next(Cursor& cursor) {
    if (!claim_room()) return false;
    count_ += 1 + std::exchange(passed_, 0);
    cursor.walker = cursor.next();
    left_.committed = left_.walker;
    right_.committed = right_.walker;
    return true;
  }

  // The walk judges by a few vertices only. A diagonal is inside when both chains keep to their sides over its height:
  // one from the diagonal's upper end on, the other until it reaches the lower end.
  bool diagonal_is_inside() const {
    if (level(left_.committed) == level(right_.committed)) return true;
    const bool left_is_upper = level(left_.committed) > level(right_.committed);
    const Chain upper = (left_is_upper ? left_ : right_).committed;
    const Chain lower = (left_is_upper ? right_ : left_).committed;
    const auto strays = [&](Chain node, bool is_left) {
      const auto offset = turn(lower, upper, node);
      return is_left ? offset < 0 : offset > 0;
    };

    for (Chain node = upper->older; node && level(node) >= level(lower); node = node->older) {
      if (strays(node, left_is_upper)) return false;
    }
    for (Chain node = (left_is_upper ? right_ : left_).start; node != lower; node = node->older) {
      if (level(node) <= level(upper) && strays(node, !left_is_upper)) return false;
    }
    return true;
  }

  Cursor left_;
  Cursor right_;
  int limit_;
  int count_ = 1;
  int passed_ = 0;
  bool left_is_ahead_;  // The left chain's next edge reaches further down than the right one's.
};

}  // namespace korvo
