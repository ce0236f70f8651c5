/*
 * Draws single line segments and filled rectangles in device coordinates. The line entry points
 * wrap their arrays in a view and call `draw_segment`, which sends a segment that leaves the hard
 * clip to an unclipped polyline action, a wide or patterned one to the standard polyline, and the
 * rest to `draw_thin_line`. The rectangle is cut to the hard clip and written as spans of one
 * constant depth.
 */
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include <korvo/device/span_lines.h>

#include "device/span_builder.h"
#include "device/thin_line.h"
#include "device/wide_line.h"

namespace korvo {
namespace {

// A heavy line that the renderer's thickness makes thin counts too: the standard polyline would only send it back.
bool is_thin_and_solid(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  const KT_Line_Data& line = rendition->line();
  // The first half settles the common case from the line data alone, without asking
  // `is_wide_or_patterned`.
  return (line.pattern == KT_Line_Pattern::solid && line.weight <= 1) || !is_wide_or_patterned(renderer, rendition);
}

template <class Point, class View>
void draw_as_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* ends,
                      const View& view) {
  constexpr auto coordinates = std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_DC : KT_Coordinates::In_DCI;
  // The standard function comes from the action's traits and not from the renderer. If the
  // renderer's own action led back to these span lines, going through it would never end.
  const auto standard = KT_Action_Traits<action_for<KT_Primitive::Polyline, coordinates, View::shading>>::standard();
  std::apply([&](auto... arrays) { standard(renderer, rendition, 2, ends, arrays...); }, view.arguments());
}

template <class Point>
void draw_as_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* ends,
                      const Colorized& view) {
  // One colour for the whole segment becomes the colour of a copied rendition, and the segment is
  // then drawn as a plain one. The caller's rendition stays as it was.
  KT_Rendition colored = *rendition;
  colored.set_color(*view.colors);
  draw_as_polyline(renderer, &colored, ends, Plain{});
}

/// The pixel that a span line draws for an end.
KT_DCI_Point as_drawn(const KT_Point& end) {
  return rounded(end);
}

// Integer ends are drawn as they are, so this returns a reference into the caller's array and
// copies nothing.
const KT_DCI_Point& as_drawn(const KT_DCI_Point& end) {
  return end;
}

/// Whether both ends, as the span line draws them, lie inside the hard clip.
template <class Point>
bool ends_lie_inside(const KT_Rendition* rendition, const Point* ends) {
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  // The test uses the pixels that will be drawn, not the raw floats, so an end slightly past the
  // edge that rounds onto the last column still counts as inside. As the clip is a rectangle, two
  // ends inside mean that the whole segment is inside.
  const KT_DCI_Point first = as_drawn(ends[0]), second = as_drawn(ends[1]);
  return clip.contains(first.x, first.y) && clip.contains(second.x, second.y);
}

template <class Point, class View>
void draw_segment(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Point* ends,
                  const View& view) {
  if (!ends || !view.is_complete()) return;
  // A segment that leaves the hard clip is out of contract: walked here, its rows would be written outside the window,
  // and a long one would take seconds. The 2D polyline of its kind clips it.
  if (!ends_lie_inside(rendition, ends)) {
    constexpr auto unclipped = std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_2D : KT_Coordinates::In_2DI;
    return send_polyline<unclipped>(renderer, rendition, 2, ends, view);
  }
  // This comes after the clip test, so wide and patterned lines also reach the standard polyline
  // only with both ends inside.
  if (!is_thin_and_solid(renderer, rendition)) return draw_as_polyline(renderer, rendition, ends, view);

  if constexpr (std::is_same_v<Point, KT_Point>) {
    const KT_DCI_Point pixels[] = {rounded(ends[0]), rounded(ends[1])};
    draw_thin_line(renderer, rendition, pixels, view);
  } else {
    draw_thin_line(renderer, rendition, ends, view);
  }
}

// All bits of the buffer's depth set.
int largest_depth(const KT_Renderer_Data* renderer) {
  const int bits = std::clamp(renderer->current_renderer_options().buffer_depth(), 0, 32);
  // The shift is done in 64 bits because shifting a 32-bit value by 32 is undefined. A depth of 16
  // gives 65535 and 24 gives 16777215, while 32 gives all bits set, which is -1 as an int.
  return static_cast<int>((std::uint64_t{1} << bits) - 1);
}

}  // namespace
}  // namespace korvo

void KD_Span_DC_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* points) {
  korvo::draw_segment(renderer, rendition, points, korvo::Plain{});
}

void KD_Span_DCI_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* points) {
  korvo::draw_segment(renderer, rendition, points, korvo::Plain{});
}

void KD_Span_DC_Colorized_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* points,
                               const KT_RGB32* color) {
  // `colors` holds a single entry here, which `single` tells the view, so both ends share it.
  korvo::draw_segment(renderer, rendition, points, korvo::Colorized{color, /*single=*/true});
}

void KD_Span_DCI_Colorized_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_DCI_Point* points, const KT_RGB32* color) {
  korvo::draw_segment(renderer, rendition, points, korvo::Colorized{color, /*single=*/true});
}

void KD_Span_DC_Gouraud_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* points,
                             const KT_RGB32* colors) {
  korvo::draw_segment(renderer, rendition, points, korvo::Gouraud{colors});
}

void KD_Span_DCI_Gouraud_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                              const KT_DCI_Point* points, const KT_RGB32* colors) {
  korvo::draw_segment(renderer, rendition, points, korvo::Gouraud{colors});
}

void KD_Span_DC_Phong_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* points,
                           const KT_Vector* normals, const KT_RGB32* colors, const KT_Point* positions,
                           const float* w) {
  korvo::draw_segment(renderer, rendition, points, korvo::Phong{normals, colors, positions, w});
}

void KD_Span_DCI_Phong_Line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* points,
                            const KT_Vector* normals, const KT_RGB32* colors, const KT_Point* positions,
                            const float* w) {
  korvo::draw_segment(renderer, rendition, points, korvo::Phong{normals, colors, positions, w});
}

void KD_Span_DC_Rectangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int x_min, int x_max,
                          int y_min, int y_max) {
  const KT_Int_Rectangle& clip = rendition->hard_clip();
  // Both limits are inclusive, so a rectangle beside the clip ends up with a minimum above its
  // maximum and is dropped below.
  const KT_Int_Rectangle area{std::max(x_min, clip.x_min), std::min(x_max, clip.x_max), std::max(y_min, clip.y_min),
                              std::min(y_max, clip.y_max)};
  // Counted in 64 bits, because the difference of two extreme int values would overflow. The check
  // against `most_rows` then comes before the count is narrowed to int.
  const std::int64_t rows = std::int64_t{area.y_max} - area.y_min + 1;
  if (area.x_min > area.x_max || rows < 1 || rows > korvo::most_rows) return;

  const KT_Span_Data data = korvo::face_span_data(rendition);
  const int depth = korvo::largest_depth(renderer);
  // The row index is ignored, since all rows have the same columns and depth.
  const auto write = [&](KT_Span& span, int) {
    span.left.x.set_integer(area.x_min);
    // A span's right edge is one past its last pixel: columns 10 to 19 are stored as 10 and 20, a
    // width of 10.
    span.right.x.set_integer(korvo::wrapping_sum(area.x_max, 1));
    span.left.z.value = span.right.z.value = depth;
  };
  // Rows are handed over in batches. With 100 rows from y = 10, the rasterizer gets 64 spans
  // starting at row 10 and then 36 starting at row 74.
  korvo::build_spans(korvo::Span_Target{&KD_Rasterize_DC_Spans_C24_C, renderer, rendition, &data}, area.y_min,
                     static_cast<int>(rows), /*y_increases=*/true, write);
}
