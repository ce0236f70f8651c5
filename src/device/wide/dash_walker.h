// The one walk that cuts a segment into dashes and gaps: for thin and wide lines, on the device, in the 2D stage and
// with a pen.
//
// A clip policy says what can be left out. It has the members of `No_Clip`.
//
// The pieces go to an object with these members:
// - `begin(segment)`: the first piece starts at the segment's start;
// - `piece_start()`: the point of the centre line at which the present piece starts;
// - `end_element(element, boundary, is_visible)`: the element ends inside the segment, and so does its piece;
// - `begin_element(element)`: the next one starts there;
// - `end(element, length)`: the segment ends, `length` into the element.
#pragma once

#include <algorithm>
#include <limits>

#include <korvo/renderer/action.h>

#include "device/wide/dash_cursor.h"
#include "device/wide/segments.h"

namespace korvo {

/// A point of the centre line, and its place on the segment.
struct Line_Station {
  KT_Point point;
  Line_Place place;
};

enum class Piece_Visibility {
  Visible,
  Hidden,
  Hidden_For_Good,  ///< So is the rest of its segment.
};

/// The clip policy for a line whose points are inside the hard clip.
struct No_Clip {
  /// The coordinates in which thin pieces are handed on.
  static constexpr KT_Coordinates thin_coordinates = KT_Coordinates::In_DC;

  /// Whether a cap or a join at `point` is drawn.
  bool shows(const KT_Point& /*point*/) const { return true; }
  /// False when nothing of the segment is drawn. A far segment is cut down to the part that is.
  bool trim(Line_Segment& /*segment*/) const { return true; }
  /// How far along the segment its visible part starts, at the earliest.
  float entry_distance(const Line_Segment& /*segment*/) const { return 0; }
  /// No visible part is longer than this.
  float diameter() const { return std::numeric_limits<float>::infinity(); }
  Piece_Visibility visibility(const KT_Point& /*from*/, const KT_Point& /*to*/, const KT_Vector& /*direction*/) const {
    return Piece_Visibility::Visible;
  }
};

/// Brings the cursor and the start of the segment to within a period of where the segment becomes visible.
template <class Clip>
void skip_hidden_start(Dash_Cursor& cursor, const Clip& clip, Line_Segment& segment) {
  if (segment.lead > 0) {
    cursor.pass(segment.lead);
  } else if (const float entry = clip.entry_distance(segment); entry > 0) {
    const float skipped = cursor.skip_periods(entry);
    segment.start = segment.point_at(skipped);
    segment.length -= skipped;
    segment.lead = skipped;
  }
}

template <class Pieces>
void draw_solid_segment(const Line_Segment& segment, Pieces& pieces) {
  pieces.begin(segment);
  pieces.end({std::numeric_limits<float>::infinity(), true}, segment.length);
}

/// Hands the pieces of one segment to `pieces`, and leaves the cursor at its end. The segment is cut down in place to
/// what is left of it: a caller that needs it whole walks a copy, and one that does not is spared copying it.
template <class Clip, class Pieces>
void walk_dashes(Dash_Cursor& cursor, const Clip& clip, Line_Segment& segment, Pieces& pieces) {
  if (!clip.trim(segment)) return cursor.pass_segment(segment);
  if (cursor.is_solid()) return draw_solid_segment(segment, pieces);

  cursor.begin_segment(segment);
  const float reach = clip.diameter() + cursor.overrun();
  if (!cursor.can_walk(std::min(segment.length, reach))) {
    cursor.rewind();
    return draw_solid_segment(segment, pieces);
  }
  skip_hidden_start(cursor, clip, segment);

  // The reach ends a walk whose pieces are all too short to move their start, and so are never found to be hidden.
  const float limit = std::min(segment.length, reach);
  pieces.begin(segment);
  int walked = 0;
  Dash_Steps steps = cursor.steps();
  while (steps.boundary() <= limit) {
    const Line_Station boundary{segment.point_at(steps.boundary()), segment.place_at(steps.boundary())};
    const Piece_Visibility visibility = clip.visibility(pieces.piece_start(), boundary.point, segment.direction);
    if (visibility == Piece_Visibility::Hidden_For_Good) break;

    pieces.end_element(steps.element(), boundary, visibility == Piece_Visibility::Visible);
    steps.next_element();
    ++walked;
    pieces.begin_element(steps.element());
  }
  cursor.resume(steps);
  cursor.spend(walked);

  const float excess = std::max(cursor.boundary() - segment.length, 0.0f);
  pieces.end(cursor.element(), cursor.element().length - excess);
  cursor.end_segment(segment.length, segment.tail);
}

}  // namespace korvo
