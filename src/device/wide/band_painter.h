#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "device/wide/thin_dashes.h"
#include "device/wide/wide_path.h"

namespace korvo {

/// Paints the pieces of a wide line as filled bands. They go to the 2D actions even from the device stage: the edges of
/// a line may leave the hard clip where its centre does not.
class Band_Painter {
public:
  static constexpr bool outlines_discs = true;
  static constexpr bool caps_follow_piece_start = true;

  /// `rendition` is the caller's, and `width` is above 1.
  Band_Painter(const KT_Rendition* rendition, float width)
      : rendition_(rendition), half_width_(std::ceil((width - 1) * 0.5f)), is_narrow_(width >= 1.5f && width < 3) {}

  float half_width() const { return half_width_; }

  KT_Vector side(const KT_Vector& direction) const {
    const KT_Vector side(-half_width_ * direction.y, half_width_ * direction.x, 0);
    if (!is_narrow_) return side;

    // A narrow line keeps an even look only if it covers whole pixels along its minor axis.
    const float major = std::max(std::abs(direction.x), std::abs(direction.y));
    return {side.x / major, side.y / major, 0};
  }

  template <class View>
  void paint(const Line_Canvas& canvas, const View& view, const Wide_Piece& piece) {
    if (piece.is_dash) {
      paint_as<View::shading>(canvas, view, piece);
    } else {
      paint_as<View::shading>(canvas, canvas.gap_view(), piece);
    }
  }

private:
  /// The line's kind decides the shape, also of its gaps; `ink` gives the colours.
  template <KT_Shading kind, class Ink>
  void paint_as(const Line_Canvas& canvas, const Ink& ink, const Wide_Piece& piece) {
    if (piece.is_short && (kind == KT_Shading::Plain || kind == KT_Shading::Phong)) {
      draw_dot(canvas, piece.from.middle, unlit_color(ink, piece.from.place).value_or(canvas.front_color()));
    } else if constexpr (kind == KT_Shading::Plain || kind == KT_Shading::Colorized) {
      draw_hexagon(canvas, ink, piece);
    } else {
      draw_strip(canvas, ink, piece);
    }
  }

  /// The middle points make the band share its corners with the fans of caps and joins, which leaves no cracks.
  template <class Ink>
  static void draw_hexagon(const Line_Canvas& canvas, const Ink& ink, const Wide_Piece& piece) {
    const Line_Cut& a = piece.from;
    const Line_Cut& b = piece.to;
    const Piece_Figure<7> outline{{a.left, a.middle, a.right, b.right, b.middle, b.left, a.left},
                                  {false, false, false, true, true, true, false}};
    if (!piece.is_short) {
      canvas.draw<KT_Action::Draw_2D_Polygon>(6, outline.points.data(), color_argument(unlit_color(ink, a.place)));
    }
    draw_outline(canvas, ink, outline, piece);
  }

  template <class Ink>
  static void draw_strip(const Line_Canvas& canvas, const Ink& ink, const Wide_Piece& piece) {
    const Line_Cut& a = piece.from;
    const Line_Cut& b = piece.to;
    if (!piece.is_short) {
      const Piece_Figure<6> strip{{a.middle, a.left, a.right, b.left, b.right, b.middle},
                                  {false, false, false, true, true, true}};
      draw_figure<KT_Primitive::Polytriangle, KT_Coordinates::In_2D>(canvas, ink, strip, a.place, b.place);
    }
    const Piece_Figure<5> outline{{a.left, a.right, b.right, b.left, a.left}, {false, false, true, true, false}};
    draw_outline(canvas, ink, outline, piece);
  }

  template <class Ink, std::size_t N>
  static void draw_outline(const Line_Canvas& canvas, const Ink& ink, const Piece_Figure<N>& outline,
                           const Wide_Piece& piece) {
    if (canvas.rendition.line().no_outline) return;
    draw_figure<KT_Primitive::Polyline, KT_Coordinates::In_2D>(canvas, ink, outline, piece.from.place, piece.to.place);
  }

  /// A dot keeps the line's weight, for drivers that size their dots by it.
  void draw_dot(const Line_Canvas& canvas, const KT_Point& point, const KT_RGB32& color) {
    if (!dot_rendition_) dot_rendition_.emplace(*rendition_).set_line_pattern(KT_Line_Pattern::solid);
    canvas.renderer->action<KT_Action::Draw_2D_Dot>()(&*dot_rendition_, &point, &color);
  }

  const KT_Rendition* rendition_;
  float half_width_;
  bool is_narrow_;
  std::optional<KT_Rendition> dot_rendition_;
};

/// Draws a line of `width` pixels as filled bands, or as thin dashes when that is at most one.
template <class View, class Clip>
void draw_bands_or_dashes(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, float width,
                          const Segment_Reader& segments, const View& view, const Clip& clip) {
  if (width > 1) {
    Wide_Path(renderer, rendition, Band_Painter(rendition, width), view, clip).draw(segments);
  } else {
    draw_thin_dashes(renderer, rendition, segments, view, clip);
  }
}

}  // namespace korvo
