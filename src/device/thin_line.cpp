// In this file `start(from, to, rows)` gives the walks at end `from` of a segment that reach end `to` after `rows`
// steps.

#include "device/thin_line.h"

#include <cstdint>
#include <cstdlib>

#include "device/edge_attributes.h"
#include "device/span_builder.h"

namespace korvo {
namespace {

class Line_Depth_Walk {
public:
  Line_Depth_Walk(int from, int to, int rows) { KD_Init_Z_Stepper(&z_, from, to, rows); }

  void advance() { z_.advance(); }
  void store(KT_Span_Edge& edge) const { edge.z.value = z_.depth(); }
  void store(Line_End end) const { end.z = z_.depth(); }

private:
  Z_Stepper z_;
};

/// For a sink that stores no depths.
struct No_Depth {
  void advance() {}
  void store(Line_End) const {}
};

struct Unit_W {
  void advance() {}
  void store(KT_Span_Edge& edge) const { edge.w.value = 1; }
};

std::int64_t distance(int from, int to) {
  return std::abs(std::int64_t{to} - from);
}

template <class Target, class Start>
void draw_horizontal(const Target& target, const KT_DCI_Point* ends, Start start) {
  const int left = ends[1].x < ends[0].x ? 1 : 0;
  const int right = 1 - left;
  typename Target::Row span;
  write_edge(left_end(span), ends[left].x, start(left, left, 1));
  write_edge(right_end(span), wrapping_sum(ends[right].x, 1), start(right, right, 1));
  target(&span, 1, ends[0].y);
}

// One pixel in each of `rows` rows, from `from` towards `to`, which is `steps` rows away.
template <class Target, class Walk>
void draw_steep(const Target& target, const KT_DCI_Point& from, const KT_DCI_Point& to, int steps, int rows,
                Walk walk) {
  KT_Fixed_Stepper x;
  KD_Init_Color_Stepper(&x, from.x, to.x, steps);
  build_spans(target, from.y, rows, to.y > from.y, [=](auto& span, int) mutable {
    write_edge(left_end(span), x.integer(), walk);
    write_edge(right_end(span), x.integer() + 1, walk);
    x.advance();
    walk.advance();
  });
}

// A run of pixels in each row, each starting where the last one ended.
template <class Target, class Start>
void draw_shallow(const Target& target, const KT_DCI_Point* ends, int steps, Start start) {
  const bool x_increases = ends[1].x > ends[0].x;
  const bool y_increases = ends[1].y > ends[0].y;
  KT_Fixed_Stepper x;
  KD_Init_Line_X_Stepper(&x, ends[0].x, wrapping_difference(ends[1].x, ends[0].x), steps, y_increases);

  // A pixel's right edge is the next column, so leftward runs are bounded one further right.
  const int shift = x_increases ? 0 : 1;
  int column = wrapping_sum(ends[0].x, shift);
  const int last_column = wrapping_sum(ends[1].x, 1 - shift);
  auto walk = start(0, 1, steps);
  auto boundary = walk;
  const auto last_boundary = start(1, 1, 1);
  build_spans(target, ends[0].y, steps + 1, y_increases, [=](auto& span, int row) mutable {
    write_edge(x_increases ? left_end(span) : right_end(span), column, boundary);
    column = x.integer() + shift;
    boundary = walk;
    if (row == steps) {
      column = last_column;
      boundary = last_boundary;
    }
    write_edge(x_increases ? right_end(span) : left_end(span), column, boundary);
    x.advance();
    walk.advance();
  });
}

// Covers both ends.
template <class Target, class Start>
void draw_closed(const Target& target, const KT_DCI_Point* ends, Start start) {
  const std::int64_t height = distance(ends[0].y, ends[1].y);
  if (height == 0) return draw_horizontal(target, ends, start);
  if (height > most_rows) return;

  const int steps = static_cast<int>(height);
  if (distance(ends[0].x, ends[1].x) > height) return draw_shallow(target, ends, steps, start);
  draw_steep(target, ends[0], ends[1], steps, steps + 1, start(0, 1, steps));
}

// Runs from the lower end, and stops before the row of the upper one.
template <class Start>
void draw_half_open(const Span_Target& target, const KT_DCI_Point* ends, Start start) {
  const std::int64_t height = distance(ends[0].y, ends[1].y);
  if (height == 0) return draw_horizontal(target, ends, start);
  if (height > most_rows) return;

  const int rows = static_cast<int>(height);
  const int lower = ends[1].y < ends[0].y ? 1 : 0;
  const KT_DCI_Point& from = ends[lower];
  const KT_DCI_Point& to = ends[1 - lower];
  auto walk = start(lower, 1 - lower, rows);
  if (distance(from.x, to.x) <= height) return draw_steep(target, from, to, rows, rows, walk);

  const bool x_increases = to.x > from.x;
  KT_Fixed_Stepper x;
  KD_Init_Color_Stepper(&x, from.x, to.x, rows);
  build_spans(target, from.y, rows, /*y_increases=*/true, [&](KT_Span& span, int) {
    write_edge(x_increases ? span.left : span.right, x.integer(), walk);
    x.advance();
    walk.advance();
    write_edge(x_increases ? span.right : span.left, x.integer(), walk);
  });
}

// The plain and colorized walk, which sets x and z.
template <class Target>
void walk_thin_line(const Target& target, const KT_DCI_Point* ends) {
  draw_closed(target, ends,
              [=](int from, int to, int rows) { return Line_Depth_Walk(ends[from].z, ends[to].z, rows); });
}

// Out of line, so that the entry saves no registers on its way to the walk above.
[[gnu::noinline]] void walk_thin_line_with_depth(const KT_Line_Sink* sink, const KT_DCI_Point* ends) {
  walk_thin_line(Line_Target{sink}, ends);
}

void walk_thin_line(const Span_Target& target, const KT_DCI_Point* ends, const KT_RGB32* colors) {
  draw_closed(target, ends, [&](int from, int to, int rows) {
    return Walk_Set(Line_Depth_Walk(ends[from].z, ends[to].z, rows), Color_Walk(colors[from], colors[to], rows));
  });
}

}  // namespace

void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Plain&) {
  draw_thin_line(renderer, rendition, ends, Colorized{&rendition->color().front_color.rgb, /*single=*/true});
}

void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Colorized& view) {
  KT_Span_Data data;
  data.color.rgb = *view.colors;
  walk_thin_line(Span_Target{&KD_Rasterize_DC_Spans_C24_C, renderer, rendition, &data}, ends);
}

void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Gouraud& view) {
  const KT_Span_Data data;
  walk_thin_line({&KD_Rasterize_DC_Spans_C24_G, renderer, rendition, &data}, ends, view.colors);
}

void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Phong& view) {
  KT_Span_Data data;
  data.color = rendition->color().front_color;
  data.shading_vector = view.normals[0] + view.normals[1];
  const auto position = [&](int end) { return view.positions ? as_vector(view.positions[end]) : KT_Vector{}; };
  draw_half_open({&KD_Rasterize_DC_Spans_C24_R, renderer, rendition, &data}, ends, [&](int from, int to, int rows) {
    return Walk_Set(Depth_Walk(ends[from].z, ends[to].z, rows), color_walk(view.colors, data.color.rgb, from, to, rows),
                    Normal_Walk(view.normals[from], view.normals[to], rows),
                    Linear_Walk<&KT_Span_Edge::point>(position(from), position(to), rows), Unit_W{});
  });
}

}  // namespace korvo

void KD_Walk_DCI_Line(const KT_DCI_Point* ends, const KT_Span_Sink* sink) {
  if (ends && sink) korvo::walk_thin_line(korvo::sink_target(sink), ends);
}

// The rows of a sink that stores no depths, which a dash is drawn into, are walked here: with the walk of their kind
// inlined, a segment of a few rows costs one call less.
[[gnu::flatten]] void KD_Walk_DCI_Line_Rows(const KT_DCI_Point* ends, const KT_Line_Sink* sink) {
  if (!ends || !sink) return;
  if (sink->depths) return korvo::walk_thin_line_with_depth(sink, ends);
  korvo::draw_closed(korvo::Line_Target{sink}, ends, [](int, int, int) { return korvo::No_Depth{}; });
}

void KD_Walk_DCI_Gouraud_Line(const KT_DCI_Point* ends, const KT_RGB32* colors, const KT_Span_Sink* sink) {
  if (ends && colors && sink) korvo::walk_thin_line(korvo::sink_target(sink), ends, colors);
}
