// Plain, colorized, Gouraud and Phong triangle strips in integer device coordinates.

#include <korvo/device/row_kernels.h>

#include "device/dci_strip.h"

using namespace korvo;

namespace {

// Gives the colours their palette indices if the device is to be sent indices.
KT_Span_Rasterizer* prepare_plain_rasterizer(const KT_Renderer_Data* renderer, KT_Span_Data& data) {
  const KT_Color_System system = renderer->current_renderer_options().color_system();
  // A direct colour device returns here, so neither colour in data is given an index.
  if (system == KT_Color_System::Direct) return &KD_Rasterize_DC_Spans_C24_C;

  // Works on data's own colours by reference: the index that set_rgb finds stays there for the
  // rasterizer.
  const auto find_index = [&](KT_Driver_Color& color) {
    color.set_rgb(color.rgb, renderer);
    return color.index != KT_Driver_Color::no_index;
  };
  const bool color_found = find_index(data.color);
  // Looked up on its own rather than after && with the first: a system below Bitonal is sent
  // indices even if the face colour has none, and the contrast colour must then have had its
  // lookup too. Without a fill pattern it counts as found.
  const bool contrast_found = !data.fill_pattern || find_index(data.contrast_color);
  // Gray, bitonal and CMYK devices often have no palette, and can convert true colours.
  const bool indexed = (color_found && contrast_found) || system < KT_Color_System::Bitonal;
  return indexed ? &KD_Rasterize_DC_Spans_C08_U : &KD_Rasterize_DC_Spans_C24_C;
}

// A Gouraud triangle whose corners are nearly of one colour is drawn flat, in its first corner's.
bool is_shaded(const KT_RGB32* colors, const Strip_Triangle& triangle) {
  return !kernels::is_nearly_flat(colors + triangle.first());
}

// The corners come as indices in the strip, since draw_with adds the triangle's first: corners 0
// and 2 of triangle 4 read colors[4] and colors[6]. There is no fallback, so colors must not be
// null.
auto start_gouraud(const KT_RGB32* colors) {
  return [=](int from, int to, int rows) { return Color_Walk(colors[from], colors[to], rows); };
}

}  // namespace

void KD_Standard_Draw_DCI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                       const KT_DCI_Point* points) {
  if (divert_strip(renderer, rendition, count, points, Plain{})) return;

  KT_Span_Data data = face_span_data(rendition);
  // One rasterizer serves the whole strip. Choosing it also writes the indices into data, whose
  // address the target holds.
  const Span_Target target{prepare_plain_rasterizer(renderer, data), renderer, rendition, &data};
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) { triangle.draw(target); });
}

void KD_Standard_Draw_DCI_Colorized_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                 int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                 bool single) {
  if (divert_strip(renderer, rendition, count, points, Colorized{colors, single})) return;

  KT_Span_Data data = face_span_data(rendition);
  const Span_Target target{&KD_Rasterize_DC_Spans_C24_C, renderer, rendition, &data};
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) {
    // Set before each draw, as the target refers to data. The index is the triangle's place in the
    // strip, so skipped empty triangles do not shift the colours: five points use colors[0] to
    // colors[2].
    data.color.rgb = colors[single ? 0 : triangle.first()];
    triangle.draw(target);
  });
}

void KD_Standard_Draw_DCI_Gouraud_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                               int count, const KT_DCI_Point* points, const KT_RGB32* colors) {
  if (divert_strip(renderer, rendition, count, points, Gouraud{colors})) return;

  KT_Span_Data data = face_span_data(rendition);
  const Span_Target flat{&KD_Rasterize_DC_Spans_C24_C, renderer, rendition, &data};
  const Span_Target shaded{&KD_Rasterize_DC_Spans_C24_G, renderer, rendition, &data};
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) {
    // A transparent pattern is drawn in this colour too.
    data.color.rgb = colors[triangle.first()];
    if (is_shaded(colors, triangle)) {
      triangle.draw(shaded, start_gouraud(colors));
    } else {
      triangle.draw(flat);
    }
  });
}

void KD_Standard_Draw_DCI_Phong_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_DCI_Point* points, const KT_Vector* normals,
                                             const KT_RGB32* colors, const KT_Point* positions, const float* w) {
  if (divert_strip(renderer, rendition, count, points, Phong{normals, colors, positions, w})) return;

  KT_Span_Data data = face_span_data(rendition);
  const Span_Target target{&KD_Rasterize_DC_Spans_C24_R, renderer, rendition, &data};
  const Surface_Geometry geometry(rendition, count, points, positions, w);
  // The position walk shares the reciprocal that the w walk computes for each row. With w going
  // from 1 to 2 in 4 rows, the denominator starts at 2 and falls by 0.25: after one row w is 0.25
  // / 1.75 + 1, about 1.143, and after four it is 1 / 1 + 1 = 2.
  const auto start_surface = [&](int from, int to, int rows) {
    return Perspective_Walk(geometry.w_at(from), geometry.w_at(to), rows, position_walk(geometry, from, to, rows));
  };
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) {
    // Taken from the corners in order of y, so its sign follows that order and not the winding of
    // the strip.
    data.shading_vector = triangle.shading_vector(geometry);
    // Without vertex colours, both ends of each edge take the face colour from data.
    triangle.draw(target, start_colors(colors, data.color.rgb), start_normals(normals), start_surface);
  });
}

// False means only that a point lies out of reach of the hard clip, and the sink has then been
// told nothing. Missing arguments or fewer than three points give true, as there is nothing to
// walk. Neither the face pattern nor the complex clip is looked at here.
bool KD_Walk_DCI_Polytriangle(const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                              const KT_RGB32* colors, const KT_Span_Sink* sink) {
  if (!rendition || !points || !sink || count < 3) return true;
  if (!korvo::lies_in_hard_clip(rendition, count, points)) return false;
  const Span_Target target = sink_target(sink);
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) {
    const bool shaded = colors && is_shaded(colors, triangle);
    // Comes before the triangle's spans. When shaded is false the walk stores no colours in them,
    // and the index lets the sink find the triangle's own.
    if (sink->start_triangle) sink->start_triangle(sink->context, triangle.first(), shaded);
    if (shaded) {
      triangle.draw(target, start_gouraud(colors));
    } else {
      triangle.draw(target);
    }
  });
  return true;
}

// Has the same results as KD_Walk_DCI_Polytriangle, but takes no colours and does not announce
// triangles.
bool KD_Walk_DCI_Polytriangle_Rows(const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                                   const KT_Line_Sink* sink) {
  if (!rendition || !points || !sink || count < 3) return true;
  if (!korvo::lies_in_hard_clip(rendition, count, points)) return false;
  const Line_Target target{sink};
  for_each_strip_triangle(rendition, count, points, [&](const Strip_Triangle& triangle) {
    // Without a place for depths, x alone is walked and the z offset plays no part.
    if (sink->depths) {
      triangle.draw(target);
    } else {
      triangle.draw_columns(target);
    }
  });
  return true;
}
