#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include <korvo/stage2d/vector_fill.h>

#include "core/scratch.h"
#include "device/wide/thin_dashes.h"
#include "device/wide/wide_path.h"
#include "device/wide_line.h"
#include "stage2d/margin_clip.h"

namespace korvo {
namespace {

/// The range that a rectangle covers along a unit direction, measured from a point.
struct Shadow {
  Shadow(const KT_Int_Rectangle& rectangle, const KT_Point& origin, const KT_Vector& direction) {
    const auto cast = [&](double low_bound, double high_bound, double from, double step) {
      low += std::min((low_bound - from) * step, (high_bound - from) * step);
      high += std::max((low_bound - from) * step, (high_bound - from) * step);
    };
    cast(rectangle.x_min, rectangle.x_max, origin.x, direction.x);
    cast(rectangle.y_min, rectangle.y_max, origin.y, direction.y);
  }

  double low = 0, high = 0;
};

/// The strokes inside the outline of a band, from its left edge to its right. The first runs forwards.
struct Strokes {
  float first_offset;  ///< To the left of the centre line.
  int count;
};

/// Paints the pieces of a wide line as strokes of a pen.
class Pen_Painter {
public:
  static constexpr bool outlines_discs = false;
  static constexpr bool caps_follow_piece_start = false;

  /// The ink reaches half a pen beyond a stroke, so the band of strokes is one pen narrower than the line.
  Pen_Painter(float thickness, float pen)
      : pen_(pen), band_(thickness - pen), lanes_(std::ceil(band_ / pen)), spacing_(band_ / lanes_) {}

  float half_width() const { return band_ * 0.5f; }
  KT_Vector side(const KT_Vector& direction) const { return half_width() * left_of(direction); }

  void paint(const Line_Canvas& canvas, const Plain&, const Wide_Piece& piece) const {
    if (piece.is_short) {
      stroke_across(canvas, piece);
    } else {
      fill_thick_segment(canvas, piece);
    }
  }

private:
  /// A band of more lanes leaves out the strokes that cannot be seen, or there would be no bound to its points.
  static constexpr float most_lanes = 1024;

  static KT_Vector left_of(const KT_Vector& direction) { return {-direction.y, direction.x, 0}; }

  static void draw(const Line_Canvas& canvas, const Wide_Piece& piece, int count, const KT_Point* points) {
    if (piece.is_dash) {
      canvas.draw<KT_Action::Draw_2D_Polyline>(count, points);
    } else {
      canvas.draw<KT_Action::Draw_2D_Colorized_Polyline>(count, points, &canvas.contrast_color(), true);
    }
  }

  void stroke_across(const Line_Canvas& canvas, const Wide_Piece& piece) const {
    const KT_Point& p = piece.from.middle;
    const KT_Point& q = piece.to.middle;
    const KT_Point middle((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
    const KT_Point stroke[] = {middle + side(piece.direction), middle - side(piece.direction)};
    draw(canvas, piece, 2, stroke);
  }

  /// One polyline: the closed outline, half a pen inside the piece's ends, then a zig-zag another half pen inside.
  void fill_thick_segment(const Line_Canvas& canvas, const Wide_Piece& piece) const {
    const KT_Vector& direction = piece.direction;
    const KT_Vector run = piece.to.middle - piece.from.middle;
    const float length = std::max(run.x * direction.x + run.y * direction.y, 0.0f);

    // Insets that crossed would ink the gaps on both sides of a short dash.
    const float outline_inset = std::min(pen_, length) / 2;
    const float stroke_inset = std::min(pen_, length / 2) - outline_inset;
    const KT_Point start = piece.from.middle + outline_inset * direction;
    const KT_Point end = piece.to.middle - outline_inset * direction;

    Scratch<KT_Point> points;
    const KT_Vector edge = side(direction);
    for (const KT_Point& corner : {start + edge, end + edge, end - edge, start - edge, start + edge}) {
      points.push_back(corner);
    }

    const Strokes strokes = lanes_ <= most_lanes ? Strokes{half_width() - spacing_, to_int(lanes_) - 1}
                                                 : visible_strokes(canvas.rendition.hard_clip(), piece, length);
    KT_Point from = start + stroke_inset * direction;
    KT_Point to = end - stroke_inset * direction;
    float offset = strokes.first_offset;
    for (int k = 0; k < strokes.count; ++k) {
      points.push_back(from + offset * left_of(direction));
      points.push_back(to + offset * left_of(direction));
      std::swap(from, to);
      offset -= spacing_;
    }
    draw(canvas, piece, static_cast<int>(points.size()), points.data());
  }

  Strokes visible_strokes(const KT_Int_Rectangle& clip, const Wide_Piece& piece, float length) const {
    const Shadow along(clip, piece.from.middle, piece.direction);
    if (along.high < -pen_ || along.low > length + pen_) return {};

    // Stroke k lies k spacings from the left edge; the odd ones run forwards.
    const Shadow across(clip, piece.from.middle, left_of(piece.direction));
    const double last_hidden = std::floor((half_width() - across.high) / spacing_);
    const double first = std::max(2 * std::floor((last_hidden - 1) / 2) + 1, 1.0);
    const double enough = (across.high - across.low) / spacing_ + 4;
    return {static_cast<float>(half_width() - first * spacing_), to_int(std::min(enough, lanes_ - first))};
  }

  float pen_;
  float band_;
  float lanes_;  ///< The spaces between the strokes, counting the outline's two long sides.
  float spacing_;
};

template <class Point>
void fill_thick_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                         const Point* points, int pen) {
  if (count < 1 || !points) return;

  const int pattern = rendition->line().pattern;
  if (pattern == KT_Line_Pattern::shape) {
    return send_to_line_shape(renderer, rendition, count, points, Plain().shape_arguments());
  }

  const float thickness = line_width(renderer, rendition);
  const Margin_Clip clip(rendition->hard_clip(), thickness);
  if (pen < 1 || clip.rejects(count, points)) return;

  if (const auto pen_width = static_cast<float>(pen); thickness > pen_width) {
    Wide_Path(renderer, rendition, Pen_Painter(thickness, pen_width), Plain(), clip).draw({count, points});
  } else if (pattern != KT_Line_Pattern::solid) {
    draw_thin_dashes(renderer, rendition, {count, points}, Plain(), clip);
  } else {
    constexpr auto slot =
        std::is_same_v<Point, KT_DCI_Point> ? KT_Action::Draw_2DI_Polyline : KT_Action::Draw_2D_Polyline;
    thin_canvas(renderer, rendition).draw<slot>(count, points);
  }
}

}  // namespace
}  // namespace korvo

void KD_Vector_Fill_2D_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_Point* points, int pen, bool) {
  korvo::fill_thick_polyline(renderer, rendition, count, points, pen);
}

void KD_Vector_Fill_2DI_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                 const KT_DCI_Point* points, int pen, bool) {
  korvo::fill_thick_polyline(renderer, rendition, count, points, pen);
}
