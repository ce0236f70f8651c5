// The span lines' walks. The walk that includes both ends is korvo/device/thin_line_walk.h's, and its `start` is as
// there; the Phong line's, which leaves out the row of its upper end, is here.

#include "device/thin_line.h"

#include <cstdint>
#include <cstdlib>

#include "device/edge_attributes.h"
#include "device/span_builder.h"

namespace korvo {
namespace {

using line_walk::distance;
using line_walk::draw_horizontal;
using line_walk::draw_steep;

class Line_Depth_Walk {
public:
  Line_Depth_Walk(int from, int to, int rows) { KD_Init_Z_Stepper(&z_, from, to, rows); }

  void advance() { z_.advance(); }
  void store(KT_Span_Edge& edge) const { edge.z.value = z_.depth(); }
  void store(Line_End end) const { end.z = z_.depth(); }

private:
  Z_Stepper z_;
};

struct Unit_W {
  void advance() {}
  void store(KT_Span_Edge& edge) const { edge.w.value = 1; }
};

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
  walk_closed_line(target, ends,
                   [=](int from, int to, int rows) { return Line_Depth_Walk(ends[from].z, ends[to].z, rows); });
}

// Out of line, so that the entry saves no registers on its way to the walk above.
[[gnu::noinline]] void walk_thin_line_with_depth(const KT_Line_Sink* sink, const KT_DCI_Point* ends) {
  walk_thin_line(Line_Target{sink}, ends);
}

void walk_thin_line(const Span_Target& target, const KT_DCI_Point* ends, const KT_RGB32* colors) {
  walk_closed_line(target, ends, [&](int from, int to, int rows) {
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
  korvo::walk_closed_line(korvo::Line_Target{sink}, ends, [](int, int, int) { return korvo::No_Depth{}; });
}

void KD_Walk_DCI_Gouraud_Line(const KT_DCI_Point* ends, const KT_RGB32* colors, const KT_Span_Sink* sink) {
  if (ends && colors && sink) korvo::walk_thin_line(korvo::sink_target(sink), ends, colors);
}
