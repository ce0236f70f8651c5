// Patterned lines no wider than a pixel, drawn as solid two-point polylines and dots.
#pragma once

#include <array>

#include "device/wide/dash_walker.h"
#include "device/wide/line_kinds.h"

namespace korvo {

/// A canvas for thin pieces. Unlike the plain form of a rendition, it keeps the face record and the pattern flags.
inline Line_Canvas thin_canvas(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  Line_Canvas canvas{renderer, *rendition};
  canvas.rendition.set_line_pattern(KT_Line_Pattern::solid);
  if (canvas.rendition.line().weight != 0) canvas.rendition.writable_line().weight = 0;
  return canvas;
}

/// Receives the pieces of a thin line from `walk_dashes`.
template <KT_Coordinates coordinates, class View>
class Thin_Pieces {
public:
  Thin_Pieces(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const View& view)
      : canvas_(thin_canvas(renderer, rendition)), view_(view), opaque_gaps_(has_opaque_gaps(rendition)) {}
  Thin_Pieces(const Thin_Pieces&) = delete;
  Thin_Pieces& operator=(const Thin_Pieces&) = delete;

  void begin(const Line_Segment& segment) {
    piece_->points[0] = segment.start;
    segment_end_.point = segment.end;
    if constexpr (View::shading != KT_Shading::Plain) {
      start_place_ = segment.place_at(0);
      segment_end_.place = segment.end_place();
    }
  }
  const KT_Point& piece_start() const { return piece_->points[0]; }
  void end_element(const Dash_Element& element, const Line_Station& boundary, bool is_visible) {
    // A piece's ends are kept as the two points that are drawn, so that they are not copied again for the call. The
    // next piece starts at the boundary, as the walk found it, in the other figure: an entry may write into the points
    // that it is handed. So the boundary is stored before the call and need not be kept across it. A plain line and
    // its gaps take their colours from no place, so its pieces keep the places they started with, and the walk spares
    // computing them.
    const Line_Place from = start_place_;
    if constexpr (View::shading != KT_Shading::Plain) start_place_ = boundary.place;
    if (is_visible && is_drawn(element)) {
      const Piece_Figure<2>& drawn = *piece_;
      piece_->points[1] = boundary.point;
      piece_ = piece_ == &figures_[0] ? &figures_[1] : &figures_[0];
      piece_->points[0] = boundary.point;
      draw(drawn, from, boundary.place, element);
    } else {
      // A gap that is not drawn only starts the next piece.
      piece_->points[0] = boundary.point;
    }
  }
  void begin_element(const Dash_Element&) {}
  void end(const Dash_Element& element, float /*length*/) {
    if (!is_drawn(element)) return;
    piece_->points[1] = segment_end_.point;
    draw(*piece_, start_place_, segment_end_.place, element);
  }

private:
  static constexpr float longest_dot = 1.5f;

  /// A gap is drawn only in the contrast colour.
  bool is_drawn(const Dash_Element& element) const { return element.is_dash || opaque_gaps_; }

  /// Draws a piece that `is_drawn`.
  void draw(const Piece_Figure<2>& piece, const Line_Place& from, const Line_Place& to,
            const Dash_Element& element) const {
    if (element.is_dash) {
      paint(view_, piece, from, to, element.length);
    } else {
      paint(canvas_.gap_view(), piece, from, to, element.length);
    }
  }

  /// The whole element decides between a line and a dot, also where a vertex cuts it.
  template <class Ink>
  void paint(const Ink& ink, const Piece_Figure<2>& piece, const Line_Place& from, const Line_Place& to,
             float element_length) const {
    if (element_length > longest_dot) {
      draw_figure<KT_Primitive::Polyline, coordinates>(canvas_, ink, piece, from, to);
    } else {
      const KT_RGB32 color = place_color(canvas_, ink, from).value_or(canvas_.front_color());
      const KT_Point dot = piece.points[0];
      canvas_.draw<action_for<KT_Primitive::Dot, coordinates>>(&dot, &color);
    }
  }

  Line_Canvas canvas_;
  View view_;
  bool opaque_gaps_;
  /// Each piece is cut into one of two figures, from its start to where it ends, and the next into the other.
  std::array<Piece_Figure<2>, 2> figures_{{{{}, {false, true}}, {{}, {false, true}}}};
  Piece_Figure<2>* piece_ = &figures_[0];
  Line_Place start_place_{};
  Line_Station segment_end_{};
};

template <class Clip, class View>
void draw_thin_dashes(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, Segment_Reader segments,
                      const View& view, const Clip& clip) {
  Dash_Cursor cursor(renderer, rendition);
  Thin_Pieces<Clip::thin_coordinates, View> pieces(renderer, rendition, view);
  Line_Segment segment;
  while (segments.next(segment)) walk_dashes(cursor, clip, segment, pieces);
}

}  // namespace korvo
