// What the stroke builders of the pen fill draw with, and what they cover.
#pragma once

#include <cstdint>
#include <span>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>

#include "stage2d/coordinate_limits.h"

namespace korvo {

/// Draws thin solid polylines through the 2DI action of a layer.
class Pen {
public:
  Pen(const KT_Renderer_Data* renderer, const KT_Rendition& rendition) : renderer_(renderer), thin_(rendition) {
    if (thin_.line().pattern != KT_Line_Pattern::solid) thin_.set_line_pattern(KT_Line_Pattern::solid);
    // Unlike 1, a weight of 0 stays thin whatever the renderer's line thickness.
    if (thin_.line().weight != 0) thin_.writable_line().weight = 0;
  }

  void draw(std::span<const KT_DCI_Point> points) const {
    renderer_->action<KT_Action::Draw_2DI_Polyline>()(&thin_, static_cast<int>(points.size()), points.data());
  }

  const KT_Int_Rectangle& clip() const { return thin_.hard_clip(); }

  /// Whether the points pass the hard clip by so much that only the strokes which may meet it are to be drawn.
  bool reaches_far(std::span<const KT_DCI_Point> points) const {
    constexpr std::int64_t margin = 65536;
    const KT_Int_Rectangle reach{saturate_to_int(clip().x_min - margin), saturate_to_int(clip().x_max + margin),
                                 saturate_to_int(clip().y_min - margin), saturate_to_int(clip().y_max + margin)};
    return !all_lie_in(reach, static_cast<int>(points.size()), points.data());
  }

private:
  const KT_Renderer_Data* renderer_;
  KT_Rendition thin_;
};

/// A closed polygon or a triangle strip of at least one point, all in the integer-safe rectangle.
struct Pen_Area {
  std::span<const KT_DCI_Point> points;
  bool is_polygon;
};

/// The direction of a family of stroke lines. Each line is where x, y, x + y or y - x has one value.
enum class Stroke_Axis { Rows, Columns, Diagonals, Antidiagonals };

/// Strokes the area along the grid lines of `axis`. With `connect`, the end runs of neighbouring lines that overlap
/// are joined into one zig-zag.
void stroke_lines(const Pen& pen, const Pen_Area& area, Stroke_Axis axis, std::int64_t spacing, bool connect = false);

/// Strokes the rows or columns that lie `offset` past the grid lines, with a dash starting at each grid point.
void stroke_dashes(const Pen& pen, const Pen_Area& area, Stroke_Axis axis, std::int64_t spacing, std::int64_t dash,
                   std::int64_t offset);

/// Covers a triangle with one zig-zag of strokes parallel to its longest edge, at most `weight` apart.
void KD_Stroke_Fill_Triangle(const Pen& pen, const KT_DCI_Point& p0, const KT_DCI_Point& p1, const KT_DCI_Point& p2,
                             int weight);

/// The same for four points. Unless they are convex they are covered as triangles.
void KD_Stroke_Fill_Quad(const Pen& pen, const KT_DCI_Point* points, int weight);

}  // namespace korvo
