// The hatch only lays lines over the polygon's bounding box. The polygon becomes their complex clip, and the line and
// dot actions cut them to it.

#include "device/hatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "device/complex_clip.h"
#include "device/optional_color.h"
#include "device/point_checks.h"
#include "device/polygon_plane.h"
#include "device/wide_line.h"

namespace korvo {
namespace {

constexpr float least_facing = 1e-6f;

/// Detail far finer than a pixel would take time without bound. Lines are thinned out to about `finest_spacing` pixels,
/// but only in a line set of more than `most_pieces`.
struct Detail_Limit {
  std::int64_t most_pieces;
  float finest_spacing;
};

// Long lines need the finer spacing: with their ends rounded they bunch, and leave holes between them.
constexpr Detail_Limit solid_limit{1 << 14, 1.0f / 16};
constexpr Detail_Limit dashed_limit{1 << 19, 0.5f};

/// In pixels. The gaps of a shorter dash period cannot show, so too many of them are drawn as solid lines.
constexpr float finest_period = 1;

/// The least and the greatest of some numbers.
struct Extent {
  void add(float value) {
    has_nan = has_nan || std::isnan(value);
    low = std::min(low, value);
    high = std::max(high, value);
  }

  float low = std::numeric_limits<float>::infinity();
  float high = -std::numeric_limits<float>::infinity();
  bool has_nan = false;
};

/// The numbers of lines or of periods from `first` up to, but not including, `end`.
struct Index_Range {
  /// The whole steps that cover `extent`, saturating.
  static Index_Range covering(const Extent& extent) {
    return {std::int64_t{to_int(extent.low)} - (extent.low < 0 ? 1 : 0), std::int64_t{to_int(extent.high)} + 1};
  }

  static std::optional<Index_Range> covering_if_int(const Extent& extent) {
    const Index_Range range = covering(extent);
    const bool fits = range.first == saturate_to_int(range.first) && range.end == saturate_to_int(range.end);
    return fits && !extent.has_nan ? std::optional(range) : std::nullopt;
  }

  Index_Range within(const Index_Range& limits) const {
    return {std::max(first, limits.first), std::min(end, limits.end)};
  }

  std::int64_t size() const { return std::max<std::int64_t>(end - first, 0); }

  std::int64_t first, end;
};

struct Box {
  Extent x, y;
};

Box box_of(const KT_Contour_Set_Data& region) {
  Box box;
  for (const KT_Point& point : std::span(region.points(), region.total_points())) {
    box.x.add(point.x);
    box.y.add(point.y);
  }
  return box;
}

/// What is left of `box` inside `clip`, with a pixel to spare for rounding.
Box visible_part(const Box& box, const KT_Int_Rectangle& clip) {
  const auto limited = [](const Extent& extent, int low, int high) {
    return Extent{std::max(extent.low, static_cast<float>(low) - 1),
                  std::min(extent.high, static_cast<float>(high) + 1)};
  };
  return {limited(box.x, clip.x_min, clip.x_max), limited(box.y, clip.y_min, clip.y_max)};
}

/// What all the line sets of one polygon share.
struct Hatch {
  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;  ///< Plain, and clipped to the polygon.
  const KT_RGB32* color;          ///< Null for the rendition's.
  KT_Plane plane;
  Box box, visible_box;
  float unit;        ///< The pixels in a pattern unit.
  float line_width;  ///< Of every hatch line, in pixels.
};

/// One line set, laid on the polygon's plane.
class Line_Family {
public:
  Line_Family(const Hatch& hatch, const KT_Parallel_Line_Set& set)
      : hatch_(hatch), set_(set), cosine_(std::cos(set.angle)), sine_(std::sin(set.angle)) {
    const KT_Plane& plane = hatch.plane;
    const float x = cosine_ * hatch.unit, y = sine_ * hatch.unit;
    along_ = {x, y, -(plane.a * x + plane.b * y) / plane.c};
    to_next_line_ = {set.shift * x - set.spacing * y, set.spacing * x + set.shift * y, 0};
    const KT_Int_XY origin = hatch.rendition->misc().pattern_origin;
    base_ = {set.origin_x * hatch.unit + static_cast<float>(origin.x),
             set.origin_y * hatch.unit + static_cast<float>(origin.y), 0};
  }

  void draw() const {
    if (spacing() == 0 || period() == 0) return;
    const Reach reach = reach_of(hatch_.box), visible = reach_of(hatch_.visible_box);
    const auto all_lines = Index_Range::covering_if_int(reach.lines);
    const auto periods = Index_Range::covering_if_int(reach.periods);
    if (!all_lines || !periods) return;

    const Index_Range lines = Index_Range::covering(visible.lines).within(*all_lines);
    if (lines.size() == 0) return;

    const bool has_too_many_dashes = periods->size() > dashed_limit.most_pieces / lines.size();
    const bool is_solid = set_.dash_count < 1 || (has_too_many_dashes && std::abs(period()) < finest_period);
    const bool is_crowded = is_solid ? lines.size() > solid_limit.most_pieces : has_too_many_dashes;
    const float finest_spacing = (is_solid ? solid_limit : dashed_limit).finest_spacing;
    const int stride = is_crowded ? std::max(1, to_int(finest_spacing / std::abs(spacing()))) : 1;
    // Unshifted dashes lie side by side from line to line, and so merge as solid lines do.
    const int merged = is_solid || set_.shift == 0 ? overlap_stride() : 1;
    const std::int64_t step = std::max(stride, merged);
    for (std::int64_t line = lines.first; line < lines.end;) {
      const KT_Point start = line_start(line);
      const KT_Point ends[] = {period_start(start, periods->first), period_start(start, periods->end)};
      if (is_solid) {
        draw_segment<KT_Coordinates::In_2D>(ends);
      } else if (all_lie_in(hatch_.rendition->hard_clip(), 2, ends)) {
        draw_dashes<KT_Coordinates::In_DC>(start, periods_of(line, *periods, visible));
      } else {
        draw_dashes<KT_Coordinates::In_2D>(start, periods_of(line, *periods, visible));
      }
      // Merged lines keep the outermost, so that together they still reach as far.
      const bool is_last_merged = merged > 1 && line + step >= lines.end && line != lines.end - 1;
      line = is_last_merged ? lines.end - 1 : line + step;
    }
  }

private:
  /// The corners of a box in line numbers, in period numbers, and in pixels along the lines.
  struct Reach {
    Extent lines, periods, along;
  };

  float spacing() const { return set_.spacing * hatch_.unit; }
  float period() const { return set_.period * hatch_.unit; }

  /// Lines at least `least_merged_width` pixels wide that lie closer together than a pixel cover one band between the
  /// outermost of them, and so do lines about a pixel apart. Drawing them all would cost their width once for each
  /// line, without bound.
  int overlap_stride() const {
    constexpr float least_merged_width = 3;
    if (!(hatch_.line_width >= least_merged_width)) return 1;
    return std::max(1, to_int(1 / std::abs(spacing())));
  }

  Reach reach_of(const Box& box) const {
    Reach reach;
    for (const float corner_x : {box.x.low, box.x.high}) {
      for (const float corner_y : {box.y.low, box.y.high}) {
        const float x = corner_x - base_.x, y = corner_y - base_.y;
        const float across = y * cosine_ - x * sine_, along = x * cosine_ + y * sine_;
        reach.lines.add(across / spacing());
        reach.periods.add((along - across * set_.shift / set_.spacing) / period());
        reach.along.add(along);
      }
    }
    return reach;
  }

  /// The periods to draw on one line: `all` that the lines need between them, unless a large shift or a polygon far
  /// beyond the hard clip hides most of those.
  Index_Range periods_of(std::int64_t line, const Index_Range& all, const Reach& visible) const {
    constexpr int most_periods_to_a_visible_one = 4;
    const float shift = static_cast<float>(line) * set_.shift * hatch_.unit;
    Extent extent;
    extent.add((visible.along.low - shift) / period());
    extent.add((visible.along.high - shift) / period());
    const Index_Range covering = Index_Range::covering(extent);
    const Index_Range shown{covering.first - 1, covering.end + 1};
    return all.size() > most_periods_to_a_visible_one * shown.size() ? shown.within(all) : all;
  }

  KT_Point line_start(std::int64_t line) const {
    KT_Point point = base_ + to_next_line_ * static_cast<float>(line);
    const KT_Plane& plane = hatch_.plane;
    point.z = -(plane.a * point.x + plane.b * point.y + plane.d) / plane.c;
    return point;
  }

  KT_Point period_start(const KT_Point& line_start, std::int64_t period) const {
    return line_start + along_ * (static_cast<float>(period) * set_.period);
  }

  template <KT_Coordinates coordinates>
  void draw_dashes(const KT_Point& line_start, const Index_Range& periods) const {
    const std::size_t count = std::min<std::size_t>(set_.dash_count, set_.dashes.size());
    for (std::int64_t period = periods.first; period < periods.end; ++period) {
      KT_Point from = period_start(line_start, period);
      for (std::size_t i = 0; i < count; ++i) {
        const float length = set_.dashes[i];
        const KT_Point ends[] = {from, from + along_ * length};
        from = ends[1];
        if (i % 2 != 0) continue;

        if (length == 0) {
          draw_dot<coordinates>(ends[0]);
        } else {
          draw_segment<coordinates>(ends);
        }
      }
    }
  }

  template <KT_Coordinates coordinates>
  void draw_segment(const KT_Point* ends) const {
    send_in_color<KT_Primitive::Polyline, coordinates>(hatch_.renderer, hatch_.rendition, 2, ends, hatch_.color);
  }

  template <KT_Coordinates coordinates>
  void draw_dot(const KT_Point& point) const {
    hatch_.renderer->action<action_for<KT_Primitive::Dot, coordinates>>()(
        hatch_.rendition, &point, color_or_front(hatch_.rendition, hatch_.color));
  }

  const Hatch& hatch_;
  const KT_Parallel_Line_Set& set_;
  float cosine_, sine_;
  KT_Vector along_;  ///< One pattern unit along a line.
  KT_Vector to_next_line_;
  KT_Point base_;
};

/// The polygon, within the rendition's complex clip if it has one; an empty handle when nothing is left.
KT_Contour_Set region_to_hatch(const KT_Rendition& rendition, int count, const KT_Point* points) {
  const KT_Contour_Set polygon(make_object<KT_Contour_Set_Data>(count, points, /*copy=*/false));
  project_on_device(*polygon.data());
  const KT_Contour_Set& clip = rendition.transform().complex_clip;
  return clip ? Clip_Region(clip).intersect(*polygon.data()) : polygon;
}

// Solid whatever the line record says: the background and wide lines would otherwise be hatched again without end.
KT_Rendition solid_copy(const KT_Rendition& rendition) {
  KT_Rendition copy = rendition;
  copy.use_plain_form(1);
  if (copy.face().pattern != KT_Face_Pattern::solid) copy.writable_face().pattern = KT_Face_Pattern::solid;
  if (copy.misc().pattern_flags != 0) copy.writable_misc().pattern_flags = 0;
  return copy;
}

}  // namespace
}  // namespace korvo

void KD_Draw_DC_Hatched_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_Point* points, const KT_RGB32* color) {
  using namespace korvo;
  const KT_Contour_Set region = region_to_hatch(*rendition, count, points);
  const KT_Plane plane = KD_Polygon_Plane(count, points);
  if (!region || !(std::abs(plane.c) >= least_facing)) return;

  const int flags = rendition->misc().pattern_flags;
  const KT_RGB32* background_color = color;
  const KT_RGB32* line_color = &rendition->color().contrast_color.rgb;
  if (flags & KT_Pattern_Flags::inverted) std::swap(background_color, line_color);

  KT_Rendition plain = solid_copy(*rendition);
  if (flags & KT_Pattern_Flags::opaque) {
    renderer->action<KT_Action::Draw_DC_Polygon>()(&plain, count, points, background_color);
  }

  const KT_Face_Data& face = rendition->face();
  const Box box = box_of(*region.data());
  const Box visible = visible_part(box, rendition->hard_clip());
  if (!face.hatch_pattern || visible.x.low > visible.x.high || visible.y.low > visible.y.high) return;

  plain.set_complex_clip(region);
  const float unit = face.hatch_scale * renderer->current_renderer_options().pattern_scale();
  const Hatch hatch{renderer, &plain, line_color, plane, box, visible, unit, line_width(renderer, &plain)};
  for (const KT_Parallel_Line_Set& set : std::span(face.hatch_pattern->families, face.hatch_pattern->count)) {
    Line_Family(hatch, set).draw();
  }
}
