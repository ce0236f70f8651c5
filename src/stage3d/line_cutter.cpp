/*
 * Cuts a polyline one segment at a time and draws what is left of each as a separate two-point
 * line. kept_interval narrows a segment to the share that lies behind all planes, and cut_polyline
 * interpolates the vertices at both ends of that share. One buffer and one adjusted copy of the
 * sink serve all segments.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "stage3d/cutter.h"
#include "stage3d/screen_planes.h"

namespace korvo::stage3d {
namespace {

/// A segment that moves no further than this across a plane has no crossing worth the name.
constexpr float grazing_distance = 1e-6f;

/// A part of a segment: 0 is its start and 1 its end.
template <class Real>
struct Interval {
  Real first = 0;
  Real last = 1;
};

// The kept side has negative distances. With distances 3 and -1 the rise is -4 and `first` becomes
// 0.75; with -1 and 3 `last` becomes 0.25.
template <class Real>
std::optional<Interval<Real>> kept_interval(std::span<const KT_Plane> planes, const Basic_Point<Real>& start,
                                            const Basic_Point<Real>& end) {
  Interval<Real> kept;
  for (const KT_Plane& plane : planes) {
    const Real at_start = signed_distance(plane, start);
    const Real at_end = signed_distance(plane, end);
    // A segment that lies in the plane goes too.
    if (at_start >= 0 && at_end >= 0) {
      return std::nullopt;
    }
    if (at_start < 0 && at_end <= 0) {
      continue;
    }
    const Real rise = dot(Basic_Vector<Real>(plane.normal()), end - start);
    // Keeps the divisions below away from a rise near zero.
    if (std::abs(rise) <= Real{grazing_distance}) {
      return std::nullopt;
    }
    if (at_start >= 0) {
      kept.first = std::max(kept.first, -at_start / rise);
    } else {
      kept.last = std::min(kept.last, -at_start / rise);
    }
  }
  // Two planes may leave shares that do not meet, such as 0.75 to 1 and 0 to 0.25. Equal ends
  // still count as kept.
  return kept.last < kept.first ? std::nullopt : std::optional(kept);
}

/// Vertex `index` of a line, as an end of `segment`.
template <class Point>
Vertex<Point> segment_end(const Strip<Point>& line, int segment, int index) {
  // Per element, both ends get the segment's colour.
  const int color_index = line.coloring == Coloring::Per_Vertex ? index : segment;
  return {.point = line.points[index],
          .w = line.w ? line.w[index] : 0,
          .color = line.colors ? line.colors[color_index] : KT_RGB32{},
          .normal = line.normals ? line.normals[index] : KT_Vector{},
          .parameters = parameters_at(line.parameters, index, line.parameter_width)};
}

}  // namespace

template <class Point>
void cut_polyline(const Sink& sink, const Strip<Point>& line) {
  Sink piece_sink = sink;
  piece_sink.double_phong = Double_Phong::Past_The_Table;
  const bool corrects_parameters = line.parameters && line.w && sink.corrects_parameters();

  Layout layout = piece_layout(
      {.coloring = line.coloring, .normals = line.normals != nullptr, .parameter_width = line.parameter_width});
  // The new ends carry no w; it only serves to correct the parameter share below.
  layout.w = false;
  Strip_Buffer<Point> piece;
  piece.reset(layout, 2);

  for (int last = line_head; last < line.count; ++last) {
    const int segment = last - 1;
    const auto kept = kept_interval(sink.planes, line.points[segment], line.points[last]);
    if (!kept) {
      continue;
    }
    const Vertex<Point> from = segment_end(line, segment, segment);
    const Vertex<Point> to = segment_end(line, segment, last);
    piece.clear();
    for (const auto t : {kept->first, kept->last}) {
      const auto share = static_cast<float>(t);
      const Vertex<Point> end{.point = between(from.point, to.point, t),
                              .color = between(from.color, to.color, t),
                              .normal = normalized(between(from.normal, to.normal, share)),
                              .parameters = from.parameters};
      // `end` still has the parameters of `from`; the share says how far to move towards `to`.
      piece.append(end, to, corrects_parameters ? perspective_share(share, from.w, to.w) : share);
    }
    draw_polyline(piece_sink, piece.as_polyline());
  }
}

// The template is defined only here, so another point type needs its own line.
template void cut_polyline(const Sink&, const Strip<KT_Point>&);
template void cut_polyline(const Sink&, const Strip<KT_Point_D>&);

}  // namespace korvo::stage3d
