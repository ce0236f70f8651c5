// The 2D, 2DD and 2DI polylines. Float and double points are cut to the integer-safe rectangle and rounded; integer
// points are cut to the hard clip.

#include <type_traits>
#include <utility>

#include <korvo/stage2d/line_clipping.h>

#include "math/point_arrays.h"
#include "stage2d/finite_runs.h"
#include "stage2d/wide_line.h"

namespace korvo {
namespace {

using enum KT_Coordinates;

// The fewest points that make a line. It is also the minimum length given to for_each_finite_run.
constexpr int segment_points = 2;

/// Hands the line to its shape engine or its wide-line worker, unless it is thin and solid. Returns whether it did.
template <class Point, class View>
bool divert_styled_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                        const View& view) {
  // A shaped line counts as handled even if it has no finite run to send, so the caller never
  // draws it as a thin line instead.
  if (rendition->line().pattern == KT_Line_Pattern::shape) {
    for_each_finite_run(count, points, view, segment_points, [&](int length, const Point* run, const View& run_view) {
      send_to_line_shape(renderer, rendition, length, run, run_view.shape_arguments());
    });
    return true;
  }
  if (!is_wide_or_patterned(renderer, rendition)) return false;
  draw_wide_2d_polyline(renderer, rendition, count, points, view);
  return true;
}

template <class Point, class View>
void send_rounded(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                  const View& view) {
  // The rounded points are a temporary that lasts until send_polyline returns, so their address
  // must not be kept beyond the call.
  send_polyline<In_2DI>(renderer, rendition, count, Rounded_Points(count, points).data(), view);
}

/// Sends each stretch inside the integer-safe rectangle, from where it enters to where it leaves, as one 2DI polyline.
template <class Point, class View>
void send_integer_safe_pieces(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                              const Point* points, const View& view) {
  constexpr const KT_Int_Rectangle& rectangle = integer_safe_rectangle;
  Scratch<KT_Clip_Code> codes(count);
  // A rejected run has nothing inside the rectangle, so it ends before the buffers for pieces are
  // set up.
  if (KD_Clip(rectangle, count, points, codes.data()) == clip_rejected) return;

  // A cut end stands in for the outside point of its segment, so a piece keeps the indices of the line.
  constexpr bool has_point_colors = std::is_same_v<View, Gouraud>;
  // Slots are filled as the loop below reaches them. That of an outside point may be written
  // twice, first with the exit of one piece and then with the entry of the next, so a piece has to
  // be sent as soon as it ends.
  Scratch<KT_DCI_Point> piece(count);
  // Only Gouraud has colours that change along a segment and must be worked out anew at a cut. The
  // other views use their own colours, and the helpers are given null.
  Scratch<KT_RGB32> piece_colors(has_point_colors ? count : 0);
  const auto colors_from = [&](int i) -> const KT_RGB32* {
    if constexpr (has_point_colors) return view.colors + i;
    return nullptr;
  };
  const auto piece_color = [&](int i) { return has_point_colors ? &piece_colors[i] : nullptr; };
  const auto keep_point = [&](int i) {
    piece[i] = rounded(points[i]);
    if constexpr (has_point_colors) piece_colors[i] = view.colors[i];
  };
  const auto send_piece = [&](int first, int last) {
    // Advancing by `first` keeps the attributes in step with the piece's points. For Gouraud the
    // colours are then replaced by the piece's own, since those at cut ends differ from the
    // line's.
    View piece_view = view.advanced(first);
    if constexpr (has_point_colors) piece_view.colors = piece_color(first);
    send_polyline<In_2DI>(renderer, rendition, last - first + 1, &piece[first], piece_view);
  };

  // The start of the piece being gathered. It has meaning only while the latest point is inside;
  // entering the rectangle sets it again.
  int first = 0;
  if (!codes[0]) keep_point(0);
  for (int i = 0; i + 1 < count; ++i) {
    // Two outside ends can still have a stretch between them that crosses the rectangle. What is
    // left of it is a piece of its own, sent at once because slot i + 1 may be needed again by the
    // next segment.
    if (codes[i] && codes[i + 1]) {
      if (KD_Preclip_Ends(&codes[i], rectangle, points + i, &piece[i], colors_from(i), piece_color(i))) {
        send_piece(i, i + 1);
      }
    } else if (codes[i + 1]) {
      // The line leaves here. With points inside, outside, inside, slot 1 first holds the exit and
      // points 0 to 1 are sent; the next segment then puts the entry into slot 1, and points 1 to
      // 2 are sent after the loop.
      KD_Preclip_Tail(codes[i + 1], rectangle, points + i, &piece[i + 1], colors_from(i), piece_color(i + 1));
      send_piece(first, i + 1);
    } else {
      if (codes[i]) {
        // Coming in from outside starts a new piece at the outside point's index, whose slot
        // receives the entry.
        first = i;
        KD_Preclip_Head(codes[i], rectangle, points + i, &piece[i], colors_from(i), piece_color(i));
      }
      keep_point(i + 1);
    }
  }
  // A line that ends outside has had its last piece sent in the loop; one that ends inside still
  // has it open.
  if (!codes[count - 1]) send_piece(first, count - 1);
}

template <class Point, class View>
void draw_integer_safe_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const Point* points, const View& view) {
  if (count > 0 && !points) return;
  // A double line meets its style once it is rounded.
  if constexpr (std::is_same_v<Point, KT_Point>) {
    // Float lines are diverted before the view is checked for completeness, so styled lines are
    // handed on without that check here.
    if (divert_styled_line(renderer, rendition, count, points, view)) return;
  }
  if (count < 0 || !view.is_complete()) return;
  // The usual case needs no codes and no cutting: the line goes out whole, in one rounded copy.
  if (all_lie_in(integer_safe_rectangle, count, points)) return send_rounded(renderer, rendition, count, points, view);

  for_each_finite_run(count, points, view, segment_points, [&](int length, const Point* run, const View& run_view) {
    // The cutting helpers work out colours only. A cut Phong end would be left without a matching
    // normal, position or w.
    if constexpr (View::shading == KT_Shading::Phong) {
      send_rounded(renderer, rendition, length, run, run_view);  // Not cut: its coordinates saturate.
    } else {
      send_integer_safe_pieces(renderer, rendition, length, run, run_view);
    }
  });
}

/// The colours at the ends of the view's first segment when it is cut. A Phong segment keeps nothing but these.
template <class View>
std::pair<const KT_RGB32*, const KT_RGB32*> end_colors(const View& view) {
  if constexpr (View::shading == KT_Shading::Plain) {
    return {nullptr, nullptr};
  } else {
    // A Colorized segment has one colour for both ends, while the others take the next entry for
    // the far end. After advancing to segment 3, Gouraud gives colours 3 and 4, and Colorized
    // gives colour 3 twice.
    return {view.colors, advanced_or_null(view.colors, View::shading == KT_Shading::Colorized ? 0 : 1)};
  }
}

template <class View>
void draw_hard_clipped_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_DCI_Point* points, const View& view) {
  if (count > 0 && !points) return;
  // A shape is shown a shaded line of any length, but a plain one only if it has a segment.
  if (View::shading == KT_Shading::Plain && count < segment_points) return;
  if (divert_styled_line(renderer, rendition, count, points, view)) return;
  if (count < segment_points || !view.is_complete()) return;

  const KT_Int_Rectangle clip = rendition->hard_clip();
  // The header has no increment, because a step is either one segment or a whole run of inside
  // points.
  for (int i = 0; i + 1 < count;) {
    int end = i;
    while (end < count && lies_in(clip, points[end])) ++end;
    if (end - i >= segment_points) {
      send_polyline<In_DCI>(renderer, rendition, end - i, points + i, view.advanced(i));
      // The last inside point is taken again as the start of the segment that leaves the clip.
      // With points 0 to 2 inside and 3 and 4 outside, 0 to 2 are sent as one polyline, i becomes
      // 2, and segment 2-3 is cut on the next pass. A run has at least two points here, so i
      // always grows.
      i = end - 1;
      continue;
    }
    // A shared bit means that both ends lie beyond the same side, so the segment cannot touch the
    // clip. Otherwise it is drawn alone, with its original end points and the colours that belong
    // to them.
    if (!(clip_code(clip, points[i]) & clip_code(clip, points[i + 1]))) {
      const auto [start_color, end_color] = end_colors(view.advanced(i));
      KD_Draw_Clipped_2D_Line(renderer, rendition, &points[i], &points[i + 1], start_color, end_color,
                              /*keep_direction=*/false);
    }
    ++i;
  }
}

}  // namespace
}  // namespace korvo

using namespace korvo;

// The entry points differ only in the view they build and in the template they call; the point
// type then settles how styles are met.
void KD_Standard_Draw_2D_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_Point* points) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2D_Colorized_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_Point* points, const KT_RGB32* colors, bool single) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2D_Gouraud_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                          const KT_Point* points, const KT_RGB32* colors) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Gouraud{colors});
}

// If the line does not fit the integer-safe rectangle, its finite runs are still sent uncut, each
// with normals, colours, positions and w advanced to its start.
void KD_Standard_Draw_2D_Phong_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                        const KT_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                        const KT_Point* positions, const float* w) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Phong{normals, colors, positions, w});
}

// Double points skip the test for shapes and wide lines here, and reach the 2DI action rounded.
void KD_Standard_Draw_2DD_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                   const KT_Point_D* points) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2DD_Colorized_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_Point_D* points, const KT_RGB32* colors, bool single) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2DD_Gouraud_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_Point_D* points, const KT_RGB32* colors) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Gouraud{colors});
}

// Double positions have no place in the integer action, which then does without.
void KD_Standard_Draw_2DD_Phong_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                         const KT_Point_D* points, const KT_Vector* normals, const KT_RGB32* colors,
                                         const KT_Point_D*, const float* w) {
  draw_integer_safe_polyline(renderer, rendition, count, points, Phong{normals, colors, nullptr, w});
}

// Integer points are never rounded or copied: runs inside the hard clip are sent straight from the
// caller's array. A plain line of fewer than two points is dropped before its style is looked at.
void KD_Standard_Draw_2DI_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                   const KT_DCI_Point* points) {
  draw_hard_clipped_polyline(renderer, rendition, count, points, Plain{});
}

void KD_Standard_Draw_2DI_Colorized_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                             const KT_DCI_Point* points, const KT_RGB32* colors, bool single) {
  draw_hard_clipped_polyline(renderer, rendition, count, points, Colorized{colors, single});
}

void KD_Standard_Draw_2DI_Gouraud_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_DCI_Point* points, const KT_RGB32* colors) {
  draw_hard_clipped_polyline(renderer, rendition, count, points, Gouraud{colors});
}

// Runs inside the hard clip keep all their Phong attributes. A segment that crosses its border is
// drawn from its two end colours alone, so its shading may differ from that of its neighbours.
void KD_Standard_Draw_2DI_Phong_Polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                         const KT_DCI_Point* points, const KT_Vector* normals, const KT_RGB32* colors,
                                         const KT_Point* positions, const float* w) {
  draw_hard_clipped_polyline(renderer, rendition, count, points, Phong{normals, colors, positions, w});
}
