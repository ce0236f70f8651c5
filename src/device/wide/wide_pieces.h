// The pieces of a wide line inside its segments: dashes, gaps, and the caps and discs at their ends.
//
// A painter covers the area of one piece. It has:
// - `outlines_discs`: whether a disc gets an outline, like a cap;
// - `caps_follow_piece_start`: whether dash caps sit where the next piece starts, or else on the element's boundary;
// - `half_width()`, and `side(direction)`: the offset from the centre line to the left edge;
// - `paint(canvas, view, piece)`.
#pragma once

#include <algorithm>

#include "device/elliptical_curve.h"
#include "device/wide/caps_and_joins.h"
#include "device/wide/dash_walker.h"
#include "device/wide/line_kinds.h"

namespace korvo {

/// A cut across a wide line.
struct Line_Cut {
  Line_Cut() = default;
  Line_Cut(const Line_Station& station, const KT_Vector& side)
      : left(station.point + side), middle(station.point), right(station.point - side), place(station.place) {}

  /// Moves the cut one pixel along the line.
  void advance(const KT_Vector& direction) {
    left = left + direction;
    middle = middle + direction;
    right = right + direction;
    place.distance = std::min(place.distance + 1, place.length);
  }

  KT_Point left, middle, right;
  Line_Place place;
};

struct Wide_Piece {
  const Line_Cut& from;
  const Line_Cut& to;
  const KT_Vector& direction;
  bool is_dash;
  bool is_short;  ///< Too short to have an area.
};

/// Receives the pieces of a wide line from `walk_dashes`.
template <class Painter, class View>
class Wide_Pieces {
public:
  /// `rendition` is the caller's, which still has its pattern flags.
  Wide_Pieces(const Line_Canvas& canvas, const KT_Rendition* rendition, Painter& painter, const View& view)
      : canvas_(canvas),
        line_(rendition->line()),
        painter_(painter),
        view_(view),
        opaque_gaps_(has_opaque_gaps(rendition)),
        dash_caps_(has_dash_caps(rendition)),
        round_dashes_(dash_caps_ && line_.dash_start_cap == KT_Line_Cap::round &&
                      line_.dash_end_cap == KT_Line_Cap::round) {}

  bool opaque_gaps() const { return opaque_gaps_; }
  /// Whether a dash of no length is a disc.
  bool round_dashes() const { return round_dashes_; }

  void begin(const Line_Segment& segment) {
    direction_ = segment.direction;
    side_ = painter_.side(direction_);
    start_ = {{segment.start, segment.place_at(0)}, side_};
    segment_end_ = {segment.end, segment.end_place()};
  }

  const KT_Point& piece_start() const { return start_.middle; }

  void end_element(const Dash_Element& element, const Line_Station& boundary, bool is_visible) {
    const bool is_empty = is_left_to_disc(element.length);
    if (!is_empty) {
      const Line_Cut stop(boundary, side_);
      if (is_visible) paint_to(stop, element.is_dash, element.length);
      move_start(stop, element.length);
    }
    cap_station_ = Painter::caps_follow_piece_start ? Line_Station{start_.middle, start_.place} : boundary;
    if (!is_empty && element.is_dash && dash_caps_) draw_dash_cap(line_.dash_end_cap, -painter_.half_width());
  }

  void begin_element(const Dash_Element& element) {
    if (!element.is_dash || !dash_caps_) return;

    if (is_left_to_disc(element.length)) {
      draw_disc(cap_station_.point, place_color(canvas_, view_, cap_station_.place));
    } else {
      draw_dash_cap(line_.dash_start_cap, painter_.half_width());
    }
  }

  void end(const Dash_Element& element, float length) {
    if (!is_left_to_disc(length)) paint_to({segment_end_, side_}, element.is_dash, length);
  }

  void draw_disc(const KT_Point& center, const Flat_Color& color) const {
    const KT_Point radii(painter_.half_width(), painter_.half_width(), 0);
    canvas_.draw<KT_Action::Draw_2D_Ellipse>(&center, &radii, 0.0, full_turn, 0.0, color_argument(color));
    if (Painter::outlines_discs && !line_.no_outline) {
      canvas_.draw<KT_Action::Draw_2D_Elliptical_Arc>(&center, &radii, 0.0, full_turn, 0.0, color_argument(color));
    }
  }

private:
  static constexpr float longest_short_piece = 1.25f;

  bool is_left_to_disc(float length) const { return round_dashes_ && length <= 0; }

  void paint_to(const Line_Cut& stop, bool is_dash, float length) {
    if (!is_dash && !opaque_gaps_) return;
    painter_.paint(canvas_, view_, {start_, stop, direction_, is_dash, length <= longest_short_piece});
  }

  /// A short piece still takes up a pixel. With dash caps it is those that show, and they must meet.
  void move_start(const Line_Cut& stop, float length) {
    if (length > longest_short_piece) {
      start_ = stop;
    } else if (!dash_caps_) {
      start_ = stop;
      start_.advance(direction_);
    }
  }

  void draw_dash_cap(int kind, float signed_half_width) const {
    if (kind == KT_Line_Cap::none) return;
    KD_Draw_Line_Cap(canvas_.renderer, &canvas_.rendition, kind, cap_station_.point, direction_, signed_half_width,
                     color_argument(place_color(canvas_, view_, cap_station_.place)));
  }

  const Line_Canvas& canvas_;
  const KT_Line_Data& line_;
  Painter& painter_;
  View view_;
  bool opaque_gaps_;
  bool dash_caps_;
  bool round_dashes_;

  KT_Vector direction_{};
  KT_Vector side_{};
  Line_Cut start_{};
  Line_Station segment_end_{};
  Line_Station cap_station_{};
};

}  // namespace korvo
