/*
 * Caps, joins and dashes share one dash cursor, which runs through the whole polyline. `draw` caps
 * the start and then hands segments to `walk_dashes`, reading one ahead, because a join needs the
 * directions on both sides of its vertex. Joins and the end cap take their ink from the element
 * that the cursor has reached, so they must follow the walk of the segment before them. Where the
 * reader dropped a segment the line is broken, and no join bridges the break.
 */
#pragma once

#include <korvo/math/arc_cosine.h>

#include "device/wide/wide_pieces.h"

namespace korvo {

/// Draws a wide polyline from vertex to vertex: its start, then each segment and the join after it, then its end.
template <class Painter, class View, class Clip>
class Wide_Path {
public:
  Wide_Path(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, Painter painter, const View& view,
            const Clip& clip)
      : line_(rendition->line()),
        canvas_{renderer, *rendition},
        painter_(painter),
        view_(view),
        clip_(clip),
        cursor_(renderer, rendition),
        pieces_(canvas_, rendition, painter_, view) {
    // Only the canvas's copy turns plain. `line_` still refers to the caller's rendition, which
    // must outlive this object.
    canvas_.rendition.use_plain_form(0);
  }

  void draw(Segment_Reader segments) {
    Line_Segment first;
    if (!segments.next(first)) {
      if (!segments.dropped()) draw_point(segments);
      return;
    }

    const Line_Vertex start{first.start, first.index, first.index};
    const bool has_start = !segments.dropped();
    const bool is_closed = has_start && first.start == segments.last_point();
    if (has_start) draw_start(start, first.direction, is_closed);

    const Line_Segment last = draw_segments(first, segments);
    const bool has_end = !segments.dropped();
    if (!is_closed) {
      if (has_end) draw_end({segments.last_point(), last.index + 1, last.index}, last.direction);
    } else if (!has_end || !draw_join(last, first.direction)) {
      // When no closing join is due, as in a gap or where the line runs straight on, a dash cap
      // covers the start that `draw_start` left bare.
      draw_cap(line_.dash_start_cap, start, first.direction, painter_.half_width(), Ink::Line);
    }
  }

private:
  /// What a cap or a join is drawn with.
  enum class Ink { None, Line, Contrast };

  /// Returns the last segment.
  Line_Segment draw_segments(Line_Segment segment, Segment_Reader& segments) {
    for (Line_Segment next;; segment = next) {
      // The walk gets a copy, so the join and the caller still see the segment's own end and
      // direction.
      Line_Segment walked = segment;
      walk_dashes(cursor_, clip_, walked, pieces_);
      if (!segments.next(next)) return segment;
      if (!segments.dropped()) draw_join(segment, next.direction);
    }
  }

  /// A line whose points all coincide is its two caps.
  void draw_point(const Segment_Reader& segments) {
    const int last = segments.count() - 1;
    // A single point gives vertex 0 and segment 0; three coinciding points give vertex 2 and
    // segment 1.
    const Line_Vertex vertex{segments.last_point(), last, std::max(last - 1, 0)};
    if (!is_finite(vertex.point)) return;

    constexpr KT_Vector along_x(1, 0, 0);
    draw_start(vertex, along_x, false);
    draw_end(vertex, along_x);
  }

  void draw_start(const Line_Vertex& vertex, const KT_Vector& direction, bool is_closed) {
    if (cursor_.starts_with_dot() && pieces_.round_dashes() && line_.start_cap == KT_Line_Cap::round) {
      if (clip_.shows(vertex.point)) pieces_.draw_disc(vertex.point, color_at(vertex, Ink::Line));
    } else if (!is_closed) {
      draw_cap(line_.start_cap, vertex, direction, painter_.half_width(), Ink::Line);
    }
  }

  void draw_end(const Line_Vertex& vertex, const KT_Vector& direction) {
    draw_cap(line_.end_cap, vertex, direction, -painter_.half_width(), present_ink(line_.end_cap_in_gaps));
  }

  void draw_cap(int kind, const Line_Vertex& vertex, const KT_Vector& direction, float signed_half_width, Ink ink) {
    if (kind == KT_Line_Cap::none || ink == Ink::None || !clip_.shows(vertex.point)) return;
    KD_Draw_Line_Cap(canvas_.renderer, &canvas_.rendition, kind, vertex.point, direction, signed_half_width,
                     color_argument(color_at(vertex, ink)));
  }

  /// Returns whether the end of `segment` was due a join, be it of the kind that shows nothing.
  bool draw_join(const Line_Segment& segment, const KT_Vector& leaving) {
    const Ink ink = present_ink(line_.join_in_gaps);
    if (ink == Ink::None || !clip_.shows(segment.end)) return false;

    const KT_Vector& arriving = segment.direction;
    // Rounding can push the cosine of unit vectors just above 1; `KD_ACos` then gives 0, which
    // counts as straight on.
    const float angle = KD_ACos(arriving.x * leaving.x + arriving.y * leaving.y);
    if (angle == 0) return false;

    // The sign comes from the cross product: arriving along (1, 0), leaving along (0, 1) gives
    // about +1.57 and along (0, -1) about -1.57. An exact reversal stays positive.
    const float turn = leaving.x * arriving.y > leaving.y * arriving.x ? -angle : angle;
    const Flat_Color color = color_at({segment.end, segment.index + 1, segment.index}, ink);
    KD_Draw_Line_Join(canvas_.renderer, &canvas_.rendition, line_.join, segment.end, arriving, turn, leaving,
                      painter_.half_width(), color_argument(color));
    return true;
  }

  // Depends on where the cursor stands now, so ask only once the walk has reached the vertex.
  Ink present_ink(bool also_in_gaps) const {
    if (cursor_.element().is_dash || also_in_gaps) return Ink::Line;
    return pieces_.opaque_gaps() ? Ink::Contrast : Ink::None;
  }

  Flat_Color color_at(const Line_Vertex& vertex, Ink ink) const {
    return ink == Ink::Contrast ? canvas_.contrast_color() : vertex_color(canvas_, view_, vertex);
  }

  const KT_Line_Data& line_;
  Line_Canvas canvas_;
  Painter painter_;
  View view_;
  const Clip& clip_;
  Dash_Cursor cursor_;
  // Keeps references to `canvas_` and `painter_`, so it must be declared after them, and a copied
  // `Wide_Path` would still refer to the original's.
  Wide_Pieces<Painter, View> pieces_;
};

}  // namespace korvo
