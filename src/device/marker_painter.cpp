/*
 * Draws a marker by interpreting its glyph, a byte string of a header followed by commands with
 * their operands. A painter picks the glyph and starts one interpreter per marker, whose
 * coordinate kind follows from the clip flag. The interpreter scales glyph points to the marker
 * size and gathers them until they leave as a polyline or, while filling, as a polygon. Dots and
 * ellipses go to the renderer at once, and arcs are first turned into chords through the circle
 * solver at the end.
 */
#include "device/marker_painter.h"

#include <cmath>
#include <cstdint>

#include "core/scratch.h"
#include "device/elliptical_curve.h"
#include "device/optional_color.h"

namespace korvo {

/// One run of one glyph, drawing through the actions of `coordinates`.
template <KT_Coordinates coordinates>
class Marker_Painter::Interpreter {
public:
  Interpreter(Marker_Painter& painter, const KT_Point& center, const KT_Marker_Glyph* glyph, const KT_RGB32* color)
      : painter_(painter), center_(center), next_(glyph), own_color_(color), color_(color) {}

  void run() {
    if (!read_header()) return;
    while (const KT_Marker_Glyph command = *next_++) obey(command);
    // Draws a fill that no later command has closed. The filled built-in squares, diamonds and
    // triangles rely on this, as they end without a flush.
    if (!points_.empty()) draw_polygon();
  }

private:
  // Ten degrees, so half a circle becomes 18 chords.
  static constexpr float arc_step = full_turn / 36;

  bool read_header() {
    ++next_;  // There is only one kind of glyph.
    origin_ = read_pair();
    const KT_Int_XY unit = read_pair();
    // The unit is a divisor below, so a glyph with a zero in it is not drawn.
    if (unit.x == 0 || unit.y == 0) return false;
    const auto size = static_cast<float>(painter_.plain_.marker().size);
    scale_x_ = size / static_cast<float>(unit.x);
    scale_y_ = size / static_cast<float>(unit.y);
    return true;
  }

  // Braces evaluate from left to right, so x takes the first byte and y the second; a call with
  // parentheses would not promise that.
  KT_Int_XY read_pair() { return {static_cast<std::int8_t>(*next_++), static_cast<std::int8_t>(*next_++)}; }

  KT_Point on_device(KT_Int_XY point) const {
    return {static_cast<float>(point.x - origin_.x) * scale_x_ + center_.x,
            static_cast<float>(point.y - origin_.y) * scale_y_ + center_.y, center_.z};
  }

  KT_Point read_point() { return on_device(read_pair()); }

  // Each case must consume exactly its own operands, or the next operand would be taken for a
  // command.
  void obey(KT_Marker_Glyph command) {
    switch (command) {
      case KT_Glyph_Command::dot: return draw_dot();
      case KT_Glyph_Command::own_color: color_ = own_color_; return;
      case KT_Glyph_Command::contrast_color: color_ = &painter_.plain_.color().contrast_color.rgb; return;
      case KT_Glyph_Command::arc: add_arc(); return stroke_unless_filling();
      case KT_Glyph_Command::ellipse: return draw_ellipse();
      case KT_Glyph_Command::fill_off: filling_ = false; return flush();
      case KT_Glyph_Command::flush: return flush();
      // Nothing can be pending here, since every stroke clears the points and fill_off flushes
      // them.
      case KT_Glyph_Command::fill_on: filling_ = true; return;
      default:
        if (command > KT_Glyph_Command::most_points) return;
        // The command is itself the number of points. While filling, successive runs and arcs add
        // to one polygon.
        for (int i = 0; i < command; ++i) points_.push_back(read_point());
        return stroke_unless_filling();
    }
  }

  void add_arc() {
    const KT_Point through[] = {read_point(), read_point(), read_point()};
    KT_Point center;
    KT_Vector u, v;
    float sweep;
    // Points on one line have no circle, so they are joined by straight lines instead.
    if (!KD_Arc_Through_Three_Points(through[0], through[1], through[2], center, u, v, sweep)) {
      for (const KT_Point& point : through) points_.push_back(point);
      return;
    }
    const auto add_point = [&](float angle) { points_.push_back(center + u * std::cos(angle) + v * std::sin(angle)); };
    // The end is added apart, so that it is met exactly: a sweep of 25 degrees gives points at 0,
    // 10, 20 and 25.
    for (float step = 0; step * arc_step < sweep; ++step) add_point(step * arc_step);
    add_point(sweep);
  }

  void stroke_unless_filling() {
    if (filling_) return;
    send_in_color<KT_Primitive::Polyline, coordinates>(painter_.renderer_, &painter_.plain_, point_count(),
                                                       points_.data(), color_);
    points_.clear();
  }

  void flush() {
    if (points_.size() > 2) draw_polygon();
    points_.clear();
  }

  void draw_polygon() {
    // Drops the repeated first corner, so the five points of a square become four. The callers
    // make sure that there is a point to look at.
    if (points_.back() == points_[0]) points_.pop_back();
    action<KT_Primitive::Polygon>()(&painter_.plain_, point_count(), points_.data(), color_);
  }

  void draw_dot() {
    const KT_Point point = read_point();
    action<KT_Primitive::Dot, KT_Coordinates::In_2D>()(&painter_.plain_, &point,
                                                       color_or_front(&painter_.plain_, color_));
  }

  void draw_ellipse() {
    const KT_Int_XY first = read_pair();
    const KT_Int_XY second = read_pair();
    // Tested only after both corners are read, so that a flat ellipse still leaves `next_` at the
    // following command.
    if (first.x == second.x || first.y == second.y) return;

    const KT_Point a = on_device(first), b = on_device(second);
    const KT_Point center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, center_.z);
    // The absolute values let the corners come in any order, and the unit have either sign.
    const KT_Point radii(std::abs(a.x - b.x) * 0.5f, std::abs(a.y - b.y) * 0.5f, 0);
    const double start = 0, end = full_turn, rotation = 0;
    if (filling_) {
      action<KT_Primitive::Ellipse>()(&painter_.plain_, &center, &radii, start, end, rotation, color_);
    } else {
      action<KT_Primitive::Elliptical_Arc>()(&painter_.arc_rendition(), &center, &radii, start, end, rotation, color_);
    }
  }

  template <KT_Primitive primitive, KT_Coordinates in = coordinates>
  auto action() const {
    return painter_.renderer_->template action<action_for<primitive, in>>();
  }

  int point_count() const { return static_cast<int>(points_.size()); }

  Marker_Painter& painter_;
  const KT_Point center_;
  const KT_Marker_Glyph* next_;
  const KT_RGB32* const own_color_;
  const KT_RGB32* color_;
  KT_Int_XY origin_{};
  float scale_x_ = 0, scale_y_ = 0;
  bool filling_ = false;
  Scratch<KT_Point, 256> points_;
};

/// How far a symbol reaches from the marked point, in marker sizes.
float marker_reach(int symbol) {
  // A symbol marked at its tip has its base 64 + 32 = 96 units away along its axis, and 96 / 64 is
  // 1.5. The other figures stay within 64 units on each axis.
  switch (symbol) {
    case KT_Marker_Symbol::triangle_up_tip:
    case KT_Marker_Symbol::triangle_down_tip:
    case KT_Marker_Symbol::triangle_left_tip:
    case KT_Marker_Symbol::triangle_right_tip:
    case KT_Marker_Symbol::filled_triangle_up_tip:
    case KT_Marker_Symbol::filled_triangle_down_tip:
    case KT_Marker_Symbol::filled_triangle_left_tip:
    case KT_Marker_Symbol::filled_triangle_right_tip: return 1.5f;
    default: return 1;
  }
}

// The rendition is copied, so the changes stay private, but the renderer is only pointed to and
// must outlive the painter.
Marker_Painter::Marker_Painter(const KT_Renderer_Data* renderer, const KT_Rendition* rendition)
    : renderer_(renderer), plain_(*rendition) {
  plain_.use_plain_form(1);
}

void Marker_Painter::draw(const KT_Point& center, const KT_RGB32* color, bool clip, const KT_Marker_Glyph* glyph) {
  if (!glyph) glyph = built_in_glyph(plain_.marker().symbol);
  if (!glyph) return;
  if (clip) {
    Interpreter<KT_Coordinates::In_2D>(*this, center, glyph, color).run();
  } else {
    Interpreter<KT_Coordinates::In_DC>(*this, center, glyph, color).run();
  }
}

// The arc actions want these settings, and would otherwise copy the line record for every circle.
const KT_Rendition& Marker_Painter::arc_rendition() {
  // Made at the first unfilled ellipse and kept for the painter's later markers.
  if (!for_arcs_) use_arc_line_settings(for_arcs_.emplace(plain_));
  return *for_arcs_;
}

}  // namespace korvo

void KD_Draw_Marker_Symbol(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* center,
                           const KT_Marker_Glyph* glyph, const KT_RGB32* color, bool clip) {
  // Each call copies the rendition anew; for many markers, one painter with repeated draws shares
  // the copy.
  if (center) korvo::Marker_Painter(renderer, rendition).draw(*center, color, clip, glyph);
}

// On success, center + u * cos(t) + v * sin(t) runs from p0 at t = 0 through p1 to p2 at t =
// sweep. Only x and y count. When it returns false, the outputs are untouched.
bool KD_Arc_Through_Three_Points(const KT_Point& p0, const KT_Point& p1, const KT_Point& p2, KT_Point& center,
                                 KT_Vector& u, KT_Vector& v, float& sweep) {
  const KT_Vector a = p0 - p1, b = p2 - p1;
  // Twice the signed area of the triangle: zero when the points lie on one line or two coincide.
  const float determinant = a.x * b.y - a.y * b.x;
  if (determinant == 0) return false;

  const float scale = 0.5f / determinant;
  const float a_squared = a.x * a.x + a.y * a.y, b_squared = b.x * b.x + b.y * b.y;
  // For (1, 0), (0, 1), (-1, 0) the determinant is -2 and both squares are 2, which gives the
  // center (0, 0).
  center = {p1.x + (b.y * a_squared - a.y * b_squared) * scale, p1.y + (a.x * b_squared - b.x * a_squared) * scale,
            p1.z};
  u = p0 - center;
  const KT_Vector quarter_turn(-u.y, u.x, 0);
  // The sign tells which way the points turn, and v is chosen so that growing angles pass p1 on
  // the way to p2.
  v = determinant < 0 ? quarter_turn : -quarter_turn;

  const KT_Vector end = p2 - center;
  sweep = std::atan2(end.x * v.x + end.y * v.y, end.x * u.x + end.y * u.y);
  // atan2 gives at most half a turn either way, so -90 degrees becomes 270, the long way round
  // through p1.
  if (sweep < 0) sweep += korvo::full_turn;
  return true;
}
