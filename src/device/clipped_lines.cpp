#include "device/clipped_lines.h"

#include <cmath>
#include <cstdint>

#include "core/scratch.h"
#include "device/complex_clip.h"
#include "math/interpolation.h"

namespace korvo {
namespace {

// How far along a segment a point lies, measured on the segment's longer axis; 0 if it differs only in z.
float share_of(const KT_Point* ends, const KT_Point& point) {
  const KT_Vector along = ends[1] - ends[0];
  if (std::abs(along.x) < std::abs(along.y)) return (point.y - ends[0].y) / along.y;
  return along.x == 0 ? 0 : (point.x - ends[0].x) / along.x;
}

// `colors` is never null here: Gouraud lines without colours are refused before they are cut, and Phong lines call this
// only when they have colours.
KT_RGB32 color_at(const KT_RGB32* colors, float share) {
  // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
  return mix_channels(colors[0], colors[1], [share](int from, int to) {
    return truncate_to<std::uint8_t>(between(static_cast<float>(from), static_cast<float>(to), share));
  });
}

// Each `send` takes a piece of the line that starts at `ends`, as does the view.
struct Line_Pieces {
  void send(const KT_Point*, int count, const KT_Point* piece, const Plain& view) const {
    send_polyline<KT_Coordinates::In_DC>(renderer, &rendition, count, piece, view);
  }

  void send(const KT_Point*, int count, const KT_Point* piece, const Colorized& view) const {
    send_polyline<KT_Coordinates::In_DC>(renderer, &rendition, count, piece, Colorized{view.colors, /*single=*/true});
  }

  void send(const KT_Point* ends, int count, const KT_Point* piece, const Gouraud& view) const {
    Scratch<KT_RGB32> colors(count);
    for (int i = 0; i < count; ++i) colors[i] = color_at(view.colors, share_of(ends, piece[i]));
    send_polyline<KT_Coordinates::In_DC>(renderer, &rendition, count, piece, Gouraud{colors.data()});
  }

  void send(const KT_Point* ends, int count, const KT_Point* piece, const Phong& view) const {
    Scratch<KT_Point> points(count);
    Scratch<KT_Vector> normals(count);
    Scratch<KT_RGB32> colors(count);
    for (int i = 0; i < count; ++i) {
      const float share = share_of(ends, piece[i]);
      points[i] = {piece[i].x, piece[i].y, between(ends[0].z, ends[1].z, share)};
      // Phong lines without normals are refused before they are cut, so `view.normals` is never null here.
      // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
      normals[i] = normalized(between(view.normals[0], view.normals[1], share));
      if (view.colors) colors[i] = color_at(view.colors, share);
    }
    send_polyline<KT_Coordinates::In_DC>(
        renderer, &rendition, count, points.data(),
        Phong{normals.data(), view.colors ? colors.data() : nullptr, nullptr, nullptr});
  }

  const KT_Renderer_Data* renderer;
  KT_Rendition rendition;
};

}  // namespace

template <class View>
void draw_clipped_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                           const KT_Point* points, const View& view) {
  const Clip_Region region(rendition->transform().complex_clip);
  const Line_Pieces pieces{renderer, without_complex_clip(*rendition)};
  const auto draw_part = [&](int first, int point_count) {
    for_each_contour(region.clip_polyline(point_count, points + first), [&](int piece_count, const KT_Point* piece) {
      pieces.send(points + first, piece_count, piece, view.advanced(first));
    });
  };

  // A piece does not say which segments it comes from, so lines with attributes are cut one segment at a time.
  if (View::shading == KT_Shading::Plain) return draw_part(0, count);
  for (int i = 0; i + 1 < count; ++i) {
    if (View::shading == KT_Shading::Colorized || points[i] != points[i + 1]) draw_part(i, 2);
  }
}

template void draw_clipped_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Plain&);
template void draw_clipped_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*,
                                    const Colorized&);
template void draw_clipped_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Gouraud&);
template void draw_clipped_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Phong&);

}  // namespace korvo
