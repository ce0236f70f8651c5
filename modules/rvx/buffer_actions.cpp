// The actions that work on the buffers as they are, with no blending and no depth test.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include <korvo/math/convert.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/renderer/rendition.h>

#include "actions.h"
#include "software_renderer.h"

namespace rvx {
namespace {

/// Calls `visit(x, y, count)` for the runs of a row of the surface that lie inside `region`.
template <class Visitor>
void for_each_run_inside(const KT_Contour_Set& region, int x_min, int x_max, int y, Visitor visit) {
  // The polygon engine works on contours, so the row goes in as a contour of two points at depth
  // 0. With `copy` false the points are not duplicated, so `ends` is declared first and outlives
  // `row`.
  const KT_Point ends[] = {KT_Point(KT_DCI_Point(x_min, y, 0)), KT_Point(KT_DCI_Point(x_max, y, 0))};
  const KT_Contour_Set_Data row(2, ends, /*copy=*/false);
  const KT_Contour_Set pieces(region->process(KT_Contour_Operation::Lines_Inside, &row));
  if (!pieces) return;

  // The points of all pieces lie one after another, so `points` moves on by `count` after each
  // piece to reach the start of the next.
  const KT_Point* points = pieces->points();
  for (const int count : std::span(pieces->counts(), pieces->contour_count())) {
    if (count < 1) continue;
    // A piece may run in either direction, hence the min and max of its two end points. Clamping
    // after rounding keeps the run within the row, and the lower bound `first` makes it at least
    // one pixel long. With limits 0 and 9, a piece from 7.0 to 3.0 gives first 3, last 7 and a
    // count of 5. Neighbouring pieces may round to the same pixel, which is harmless because the
    // visitors store a value that depends only on the position.
    const int first = std::clamp(korvo::round_to_int(std::min(points[0].x, points[count - 1].x)), x_min, x_max);
    const int last = std::clamp(korvo::round_to_int(std::max(points[0].x, points[count - 1].x)), first, x_max);
    visit(first, y, last - first + 1);
    points += count;
  }
}

/// Calls `visit(x, y, count)` for the runs of `area` that lie on the surface and inside `region`, if there is one.
template <class Visitor>
void for_each_run(const Surface& surface, const KT_Int_Rectangle& area, const KT_Contour_Set& region, Visitor visit) {
  // Visitors address the buffers without a test of their own, so the area is cut to the surface
  // before the first run.
  const KT_Int_Rectangle part = surface.clip(area);
  if (is_empty(part)) return;
  // Left to itself the polygon engine works in the axes in which the region is largest, and one may be z. The region is
  // changed in place because a copy would lose its fill rule.
  if (region) const_cast<KT_Contour_Set_Data*>(region.data())->force_projection(KT_Vector(0, 0, 1));
  // Rows go from the highest y down: limits 2 and 4 visit 4, 3 and 2.
  for (int row = 0; row <= part.y_max - part.y_min; ++row) {
    if (region) {
      for_each_run_inside(region, part.x_min, part.x_max, part.y_max - row, visit);
    } else {
      visit(part.x_min, part.y_max - row, part.x_max - part.x_min + 1);
    }
  }
}

// Gives null both without a surface and for a surface that has no depth buffer, so callers need a
// single test.
const Surface* surface_with_depths(const KT_Renderer_Data* renderer) {
  const Surface* surface = Software_Renderer::surface_of(renderer);
  return surface && surface->depths ? surface : nullptr;
}

template <class Depth>
void draw_depth_rows(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                     const KT_DCI_Point* end, int row_bytes, const Depth* depths) {
  const Surface* surface = surface_with_depths(renderer);
  if (!surface || !start || !end || !depths) return;

  // The comparison is made in 64 bits because an unsigned 32-bit depth such as 4,000,000,000 would
  // turn negative as an int32_t and count as very near. Larger depths are stored as the farthest.
  const auto limited = [farthest = surface->farthest](Depth depth) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(depth, farthest));
  };
  const KT_Contour_Set& region = rendition->transform().complex_clip;
  for_each_run(*surface, block_between(*start, *end), region, [&](int x, int y, int count) {
    // Source rows count down from `start->y`, and `row_bytes` is the distance between them. With a
    // start of (10, 20), a run at x 12, y 18 reads from row 2, column 2, so whatever clipping
    // removed on the left or above is skipped.
    const Depth* run = row_of(depths, row_bytes, steps(y, start->y)) + steps(start->x, x);
    std::transform(run, run + count, surface->depth_at(x, y), limited);
  });
}

/// A new image of a block, or none. `read(x, y)` gives the pixels that lie on the surface.
template <class Pixel, class Reader>
KT_Shared_Image read_block(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end,
                           KT_Image_Format format, Pixel outside, Reader read) {
  // Both corners belong to the block, and the start is its upper left one: from (2, 9) to (5, 8)
  // it is 4 wide and 2 high. Corners in the opposite order give a size below 1 and so no image.
  const std::ptrdiff_t width = steps(start.x, end.x) + 1;
  const std::ptrdiff_t height = steps(end.y, start.y) + 1;
  if (std::min(width, height) < 1 || std::max(width, height) > std::numeric_limits<int>::max()) return {};

  // Aligning rows to the pixel size leaves no padding, which the fill and the index arithmetic
  // below rely on when they treat the pixels as one array of `width * height`.
  KT_Shared_Image image(static_cast<int>(width), static_cast<int>(height), format, /*alignment=*/sizeof(Pixel), nullptr,
                        /*share=*/false);
  if (!image || image->is_empty()) return {};

  Pixel* pixels = reinterpret_cast<Pixel*>(image->pixels);
  // The runs reach only the part on the surface, so the whole block first gets the outside value.
  std::fill_n(pixels, width * height, outside);
  // The empty contour set means that no clip limits reading.
  for_each_run(surface, block_between(start, end), KT_Contour_Set(), [&](int x, int y, int count) {
    Pixel* run = pixels + steps(y, start.y) * width + steps(start.x, x);
    for (int i = 0; i < count; ++i) run[i] = read(x + i, y);
  });
  return image;
}

template <class Depth>
KT_Shared_Image read_depth_block(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end,
                                 KT_Image_Format format) {
  // Depths beyond the range of the format saturate instead of wrapping: as 16 bits, 70000 reads as
  // 65535. The value for pixels outside the surface goes through the same limit.
  const auto limited = [](std::int32_t depth) {
    return static_cast<Depth>(std::min<std::int64_t>(depth, std::numeric_limits<Depth>::max()));
  };
  return read_block(surface, start, end, format, limited(surface.farthest),
                    [&](int x, int y) { return limited(*surface.depth_at(x, y)); });
}

}  // namespace

// Every 16-bit depth fits the buffer's int32_t, so only the surface's farthest depth can limit it.
void draw_depth16_rows(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                       const KT_DCI_Point* end, int row_bytes, const std::uint16_t* depths) {
  draw_depth_rows(renderer, rendition, start, end, row_bytes, depths);
}

void draw_depth32_rows(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                       const KT_DCI_Point* end, int row_bytes, const std::uint32_t* depths) {
  draw_depth_rows(renderer, rendition, start, end, row_bytes, depths);
}

void read_colors(const KT_Renderer_Data* renderer, const KT_Rendition* /*rendition*/, const KT_DCI_Point* start,
                 const KT_DCI_Point* end, const KT_Image_Format* format, KT_Shared_Image* result) {
  // A null argument leaves `*result` as it was; every later path assigns it, so an earlier image
  // does not survive a failed read.
  if (!start || !end || !format || !result) return;
  const Surface* surface = Software_Renderer::surface_of(renderer);
  if (surface && *format == KT_Image_Format::RGB32) {
    *result = read_block(*surface, *start, *end, *format, KT_RGB32{},
                         [surface](int x, int y) { return *surface->color_at(x, y); });
  } else {
    *result = {};
  }
}

void read_depths(const KT_Renderer_Data* renderer, const KT_Rendition* /*rendition*/, const KT_DCI_Point* start,
                 const KT_DCI_Point* end, const KT_Image_Format* format, KT_Shared_Image* result) {
  if (!start || !end || !format || !result) return;
  const Surface* surface = surface_with_depths(renderer);
  // The format picks the pixel type of the template, and the two must agree because the new image
  // is written through a pointer to that type.
  if (surface && *format == KT_Image_Format::Depth16) {
    *result = read_depth_block<std::uint16_t>(*surface, *start, *end, *format);
  } else if (surface && *format == KT_Image_Format::Depth32) {
    *result = read_depth_block<std::uint32_t>(*surface, *start, *end, *format);
  } else {
    *result = {};
  }
}

void clear_colors(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  const Surface* surface = Software_Renderer::surface_of(renderer);
  if (!surface) return;
  const KT_RGB32 background = rendition->color().background_color.rgb;
  // The hard clip may reach beyond the buffer, as for_each_run() cuts it to the surface.
  for_each_run(*surface, rendition->hard_clip(), rendition->transform().complex_clip,
               [&](int x, int y, int count) { std::fill_n(surface->color_at(x, y), count, background); });
}

void clear_depths(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  const Surface* surface = surface_with_depths(renderer);
  if (!surface) return;
  // Drawn depth rows are limited to this same value, so none of them can lie behind a cleared
  // pixel.
  const std::int32_t farthest = surface->farthest;
  for_each_run(*surface, rendition->hard_clip(), rendition->transform().complex_clip,
               [&](int x, int y, int count) { std::fill_n(surface->depth_at(x, y), count, farthest); });
}

}  // namespace rvx
