#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

#include "polygon/arena.h"
#include "polygon/overlay/geometry.h"

namespace korvo::overlay {

struct Piece;

/// One input edge that has a contact, or a whole run of consecutive edges that have none.
struct Segment {
  using Cuts = std::map<double, Piece*, std::less<>, Arena_Allocator<std::pair<const double, Piece*>>>;

  Edge edge;  ///< The first of a run.
  std::size_t edge_count;
  std::size_t operand;
  Piece* first;  ///< It stays the first however often it is cut.
  Cuts cuts;     ///< The other pieces, by the parameter at which they start.

  /// The last piece that starts at or before `parameter`, or else the first.
  Piece* piece_at(double parameter) const {
    const auto after = cuts.upper_bound(parameter);
    return after == cuts.begin() ? first : std::prev(after)->second;
  }
};

/// A piece's place in one kind of Circle.
struct Circle_Link {
  Piece* next;
  Piece* leader;  ///< Following the leaders ends at the same member from anywhere in the circle.
};

/// A stretch of a segment between two cuts. A piece also stands for the vertex at its start.
struct Piece {
  /// Parameters along the segment's edge.
  struct Range {
    double from = 0;
    double to = 1;
  };

  Piece(const Site& start_site, Segment* owner) : start(start_site), segment(owner) {}

  const Site& end() const { return next->start; }
  /// The neighbours within the segment; null at its ends.
  Piece* next_in_segment() const { return next->segment == segment ? next : nullptr; }
  Piece* previous_in_segment() const { return previous->segment == segment ? previous : nullptr; }

  void insert_after(Piece* piece) {
    previous = piece;
    next = piece->next;
    previous->next = next->previous = this;
  }

  Site start;
  Segment* segment;
  Piece* previous = this;  ///< Round the loop.
  Piece* next = this;
  Circle_Link ring{this, this};
  Circle_Link group{this, this};
  Range range;
  Range clear;  ///< What is left of `range` between the crossings that were snapped to its ends.
  bool classified = false;
  bool kept = false;  ///< Part of the result, and not yet traced.
};

/// The pieces that one of their links ties together, as a range that starts at a given member.
template <Circle_Link Piece::*link>
class Circle {
public:
  class Iterator {
  public:
    Iterator(Piece* member, Piece* first) : member_(member), first_(first) {}

    Piece* operator*() const { return member_; }
    Iterator& operator++() {
      member_ = (member_->*link).next;
      if (member_ == first_) member_ = nullptr;
      return *this;
    }
    bool operator==(const Iterator& other) const { return member_ == other.member_; }

  private:
    Piece* member_;
    Piece* first_;
  };

  explicit Circle(Piece* member) : member_(member) {}

  Iterator begin() const { return {member_, member_}; }
  Iterator end() const { return {nullptr, member_}; }

  bool is_lone() const { return (member_->*link).next == member_; }
  bool contains(Piece* piece) const { return leader_of(piece) == leader_of(member_); }

  /// Takes in the whole circle of `piece`.
  void join(Piece* piece) const {
    if (contains(piece)) return;
    (leader_of(piece)->*link).leader = leader_of(member_);
    std::swap((member_->*link).next, (piece->*link).next);
  }

private:
  static Piece* leader_of(Piece* piece) {
    while ((piece->*link).leader != piece) {
      Piece*& leader = (piece->*link).leader;
      leader = (leader->*link).leader;  // Shortens the way for the next search.
      piece = leader;
    }
    return piece;
  }

  Piece* member_;
};

/// The vertices that coincide.
using Ring = Circle<&Piece::ring>;

/// The pieces that coincide, in either direction. No two of them belong to the same segment.
using Group = Circle<&Piece::group>;

}  // namespace korvo::overlay
