/*
 * Cuts line segments to a rectangle, either to hand the cut ends back to the caller or to draw
 * what is visible. From the clip codes of its ends a segment finds an entry and an exit, as
 * parameters from 0 at its start to 1 at its end; a part shows when the entry comes before the
 * exit. The preclip functions work in double and write rounded device points. The draw functions
 * choose float or double as the coordinates need, and send a two-point polyline at the level below
 * the hard clip.
 */
#include <initializer_list>
#include <utility>

#include <korvo/stage2d/line_clipping.h>

#include "device/attribute_views.h"
#include "stage2d/clip_box.h"
#include "stage2d/coordinate_limits.h"

namespace korvo {
namespace {

/// A segment with the clip codes of its ends and their colours, which are both null or both given.
template <class Real>
struct Segment {
  using Point = Basic_Point<Real>;

  // Each code and colour moves with its end. A parameter t found before the swap would now be 1 -
  // t, so crossings must be found again.
  Segment reversed() const { return {end, start, end_code, start_code, end_color, start_color}; }

  // Ends that share a side put the whole segment beyond it. False does not yet mean that anything
  // shows: a segment may pass outside a corner, which only comparing entry and exit reveals.
  bool is_hidden() const {
    const KT_Clip_Code shared = start_code & end_code;
    return x_side(shared) || y_side(shared) || !is_finite(start) || !is_finite(end);
  }

  /// The last of the sides that the start lies beyond.
  Crossing<Real> entry(const Clip_Box<Real>& box) const {
    // Zero with no side stands for an uncut start. A start beyond two sides, reached at 0.25 and
    // 0.4, gives 0.4, because the segment is within both only from there on.
    Crossing<Real> last{0};
    for (const KT_Clip_Code side : {x_side(start_code), y_side(start_code)}) {
      if (side == KT_Clip::inside) continue;
      if (const Crossing<Real> crossing = box.crossing(side, start, end); crossing.t > last.t) last = crossing;
    }
    return last;
  }

  /// The first of the sides that the end lies beyond.
  Crossing<Real> exit(const Clip_Box<Real>& box) const {
    // The smaller parameter wins here, as the segment is outside once it passes either side. An
    // exit at 0.3 with an entry at 0.4 means that it misses the box.
    Crossing<Real> first{1};
    for (const KT_Clip_Code side : {x_side(end_code), y_side(end_code)}) {
      if (side == KT_Clip::inside) continue;
      if (const Crossing<Real> crossing = box.crossing(side, start, end); crossing.t < first.t) first = crossing;
    }
    return first;
  }

  Point start, end;
  KT_Clip_Code start_code, end_code;
  // The colours are not copied, so they must outlive the segment.
  const KT_RGB32 *start_color, *end_color;
};

/// Cuts a segment for the preclip functions, always in double.
class Preclipper {
public:
  template <class Point>
  Preclipper(const KT_Int_Rectangle& rectangle, const Point* points, KT_Clip_Code start_code, KT_Clip_Code end_code,
             const KT_RGB32* colors)
      : box_(rectangle),
        segment_{KT_Point_D(points[0]),      KT_Point_D(points[1]), start_code, end_code, colors,
                 advanced_or_null(colors, 1)},
        reversed_(is_remote(segment_.start) && !is_remote(segment_.end)) {
    // The swap has to precede the crossings, whose parameters count from whichever end is then the
    // start.
    if (reversed_) segment_ = segment_.reversed();
    entry_ = segment_.entry(box_);
    exit_ = segment_.exit(box_);
  }

  // Returns false, with nothing written, when no part shows.
  bool write_ends(KT_DCI_Point* ends, KT_RGB32* colors) const {
    if (segment_.is_hidden() || !(entry_.t < exit_.t || crosses_in_one_step())) return false;
    write_head(ends, colors);
    write_tail(ends + 1, segment_.start_color ? colors + 1 : nullptr);
    return true;
  }

  // Head and tail are meant in the caller's order, so after a swap the caller's start is where the
  // segment exits. Neither function tests whether the segment shows.
  void write_head(KT_DCI_Point* point, KT_RGB32* color) const { write(reversed_ ? exit_ : entry_, point, color); }
  void write_tail(KT_DCI_Point* point, KT_RGB32* color) const { write(reversed_ ? entry_ : exit_, point, color); }

private:
  /// Measured from a point this far away, even a double misses the pixel, so the other end is used if it is nearer.
  static bool is_remote(const KT_Point_D& p) { return std::max(std::abs(p.x), std::abs(p.y)) > 0x1p44; }

  /// Between two remote ends, opposite sides of the rectangle can round to the same parameter.
  bool crosses_in_one_step() const {
    // After the swap in the constructor, a remote start implies a remote end. Left with right is a
    // real crossing, but left with below at one parameter only touches a corner and stays hidden.
    const int sides = entry_.side | exit_.side;
    return entry_.t == exit_.t && is_remote(segment_.start) &&
           (sides == (KT_Clip::left | KT_Clip::right) || sides == (KT_Clip::below | KT_Clip::above));
  }

  // Point and colour both use the segment as it stands, swapped or not, so that t fits them. A
  // channel going from 100 to 200 gives 125 at t = 0.25.
  void write(const Crossing<double>& crossing, KT_DCI_Point* point, KT_RGB32* color) const {
    *point = rounded(box_.cut(crossing, segment_.start, segment_.end));
    if (!segment_.start_color) return;
    *color = mix_channels(*segment_.start_color, *segment_.end_color,
                          [&](int from, int to) { return round_to_int(crossing.t * (to - from) + from); });
  }

  // `reversed_` is initialised from `segment_`, so it must be declared after it.
  Clip_Box<double> box_;
  Segment<double> segment_;
  bool reversed_;
  Crossing<double> entry_, exit_;
};

/// A visible part that starts later than this is measured from the other end, where its parameters are more precise.
constexpr float reversal_threshold = 0.99f;

template <class Real>
void draw_visible_part(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, Segment<Real> segment,
                       bool keep_direction) {
  const Clip_Box<Real> box(rendition->hard_clip());
  if (box.is_empty() || segment.is_hidden()) return;

  Crossing<Real> entry = segment.entry(box);
  // A visible part from 0.999 to 1 lies from 0 to 0.001 after the swap, where floats are much
  // denser. The swap also turns the drawn line round, which `keep_direction` forbids.
  if (entry.t > reversal_threshold && !keep_direction) {
    segment = segment.reversed();
    entry = segment.entry(box);
  }
  const Crossing<Real> exit = segment.exit(box);
  if (exit.t <= entry.t) return;

  const auto point_at = [&](const Crossing<Real>& crossing, const Basic_Point<Real>& own_end) {
    // An end just outside has a parameter that rounds to its own, and so counts as not cut.
    if (crossing.side == KT_Clip::inside) return KT_Point(box.clamped(own_end));
    KT_Point point(box.cut(crossing, segment.start, segment.end));
    if (!rendition->transform().has_z_buffer) point.z = 0;
    return point;
  };
  const KT_Point points[] = {point_at(entry, segment.start), point_at(exit, segment.end)};

  if (!segment.start_color) return send_polyline<KT_Coordinates::In_DC>(renderer, rendition, 2, points, Plain{});
  const KT_RGB32 colors[] = {between(*segment.start_color, *segment.end_color, entry.t),
                             between(*segment.start_color, *segment.end_color, exit.t)};
  send_polyline<KT_Coordinates::In_DC>(renderer, rendition, 2, points, Gouraud{colors});
}

// The codes are computed from the converted points, so that they agree with the coordinates that
// are cut. One end that needs double is enough to convert both.
template <class Point>
void draw_clipped_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point& start,
                       const Point& end, const KT_RGB32* start_color, const KT_RGB32* end_color, bool keep_direction) {
  const auto draw = [&]<class Real>(const Basic_Point<Real>& a, const Basic_Point<Real>& b) {
    const KT_Int_Rectangle& clip = rendition->hard_clip();
    const Segment<Real> segment{a, b, clip_code(clip, a), clip_code(clip, b), start_color, end_color};
    draw_visible_part(renderer, rendition, segment, keep_direction);
  };
  if (needs_double_precision(start) || needs_double_precision(end)) {
    draw(KT_Point_D(start), KT_Point_D(end));
  } else {
    draw(KT_Point(start), KT_Point(end));
  }
}

}  // namespace
}  // namespace korvo

using korvo::Preclipper;

bool KD_Preclip_Ends(const KT_Clip_Code* codes, const KT_Int_Rectangle& rectangle, const KT_Point* points,
                     KT_DCI_Point* ends, const KT_RGB32* colors, KT_RGB32* end_colors) {
  return Preclipper(rectangle, points, codes[0], codes[1], colors).write_ends(ends, end_colors);
}

bool KD_Preclip_Ends(const KT_Clip_Code* codes, const KT_Int_Rectangle& rectangle, const KT_Point_D* points,
                     KT_DCI_Point* ends, const KT_RGB32* colors, KT_RGB32* end_colors) {
  return Preclipper(rectangle, points, codes[0], codes[1], colors).write_ends(ends, end_colors);
}

// The end is taken as inside whatever its coordinates, so `code` alone decides the cut, and one
// point is written.
void KD_Preclip_Head(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point* points, KT_DCI_Point* entry,
                     const KT_RGB32* colors, KT_RGB32* entry_color) {
  Preclipper(rectangle, points, code, KT_Clip::inside, colors).write_head(entry, entry_color);
}

void KD_Preclip_Head(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point_D* points,
                     KT_DCI_Point* entry, const KT_RGB32* colors, KT_RGB32* entry_color) {
  Preclipper(rectangle, points, code, KT_Clip::inside, colors).write_head(entry, entry_color);
}

// The counterpart for a segment that starts inside: `code` belongs to the second point.
void KD_Preclip_Tail(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point* points, KT_DCI_Point* exit,
                     const KT_RGB32* colors, KT_RGB32* exit_color) {
  Preclipper(rectangle, points, KT_Clip::inside, code, colors).write_tail(exit, exit_color);
}

void KD_Preclip_Tail(KT_Clip_Code code, const KT_Int_Rectangle& rectangle, const KT_Point_D* points, KT_DCI_Point* exit,
                     const KT_RGB32* colors, KT_RGB32* exit_color) {
  Preclipper(rectangle, points, KT_Clip::inside, code, colors).write_tail(exit, exit_color);
}

// Neither point may be null. The colours must be given together, as only the start colour is
// tested.
void KD_Draw_Clipped_2D_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* start,
                             const KT_Point* end, const KT_RGB32* start_color, const KT_RGB32* end_color,
                             bool keep_direction) {
  korvo::draw_clipped_line(renderer, rendition, *start, *end, start_color, end_color, keep_direction);
}

void KD_Draw_Clipped_2D_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                             const KT_DCI_Point* end, const KT_RGB32* start_color, const KT_RGB32* end_color,
                             bool keep_direction) {
  korvo::draw_clipped_line(renderer, rendition, *start, *end, start_color, end_color, keep_direction);
}
