/*
 * Manages the colours and normals of segments, and derives missing segment normals from the vertex
 * normals. A complex set walks its own runs for this, while other sets go through
 * compute_strip_normals and their index list. normals_generated_ tells derived normals from
 * supplied ones, so that a change of points discards only the derived ones.
 */
#include <span>

#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/segment_set.h>

#include "scene/color_forms.h"
#include "scene/end_mark.h"
#include "scene/segment_normals.h"

using korvo::element_count;
using korvo::unmarked;

namespace {

/// Visits the segments of a list in strip form, up to its end mark or, when it has none, its end.
template <class Visit>
void for_each_strip_segment(std::span<const int> list, int strip_width, Visit visit) {
  // With a strip width of 2, the list p0 p1 p2 s0 p3 s1 gives triangle p0 p1 p2 for slot s0 and p1
  // p2 p3 for s1. The first two points only open the strip and have no slot.
  korvo::Segment segment;
  int points_to_open = strip_width;
  // A point and its slot may both be read in one pass, so two entries must be left.
  for (std::size_t at = 0; at + 1 < list.size();) {
    const int point = list[at++];
    segment.advance({unmarked(point), unmarked(point)});
    if (points_to_open > 0) {
      --points_to_open;
      continue;
    }
    const int slot = list[at++];
    segment.slot = unmarked(slot);
    visit(segment);
    // Tested after the visit, because the segment that carries the end mark still counts.
    if (slot < 0) {
      return;
    }
    // A negative point closes its strip. The next points must refill the corners first, or a
    // segment would join two strips.
    points_to_open = point < 0 ? strip_width : 0;
  }
}

}  // namespace

KT_Segment_Set_Data::KT_Segment_Set_Data(const KT_Segment_Set_Data& other)
    : Cloneable(other),
      segment_colors(korvo::copy_of_sole_form(other.segment_colors, other.segment_colors_32)),
      segment_colors_32(other.segment_colors_32),
      segment_normals(other.segment_normals),
      segment_color_count(other.segment_color_count),
      segment_normal_count(other.segment_normal_count),
      normals_generated_(other.normals_generated_) {}

void KT_Segment_Set_Data::set_segment_colors(int color_count, const KT_RGBA* colors, bool copy) {
  segment_colors.assign_counted(colors, element_count(color_count), copy);
  korvo::retire_color_form(segment_colors_32, color_count);
  segment_color_count = color_count;
  invalidate_cached_data();
}

void KT_Segment_Set_Data::set_segment_colors(int color_count, const KT_RGB32* colors, bool copy) {
  segment_colors_32.assign_counted(colors, element_count(color_count), copy);
  korvo::retire_color_form(segment_colors, color_count);
  segment_color_count = color_count;
  invalidate_cached_data();
}

void KT_Segment_Set_Data::set_segment_normals(int normal_count, const KT_Vector* normals, bool copy) {
  segment_normals.assign_counted(normals, element_count(normal_count), copy);
  segment_normal_count = normal_count;
  // Supplied normals must survive a later change of points.
  normals_generated_ = false;
  invalidate_cached_data();
}

void KT_Segment_Set_Data::validate_segment_rgb32(int color_count) {
  korvo::validate_color_form(segment_colors_32, segment_colors, color_count);
}

void KT_Segment_Set_Data::validate_segment_rgba(int color_count) {
  korvo::validate_color_form(segment_colors, segment_colors_32, color_count);
}

// Does nothing when segment normals exist or vertex normals are missing. Any width other than that
// of lines is taken as triangles.
const KT_Vector* KT_Segment_Set_Data::generate_segment_normals(int strip_width) {
  if (!segment_normals && vertex_normals) {
    const bool lines = strip_width == korvo::line_strip_width;
    const int width = lines ? korvo::line_strip_width : korvo::triangle_strip_width;
    auto* complex = dynamic_cast<KT_Complex_Segment_Set_Data*>(this);
    segment_normals = complex ? complex->compute_run_normals(width) : compute_strip_normals(width);
    segment_normal_count = static_cast<int>(segment_normals.size());
    normals_generated_ = true;
  }
  return segment_normals;
}

korvo::Geometry_Array<KT_Vector> KT_Segment_Set_Data::compute_strip_normals(int strip_width) {
  if (!indices) {
    set_natural_connectivity(strip_width);
  }
  // A listed strip needs its opening points, one more point and a slot: 3 entries for a line, 4
  // for a triangle.
  const bool has_segment = natural ? count > strip_width : index_count >= strip_width + 2;
  if (!has_segment) {
    return {};
  }
  // Five points in natural order make 4 lines or 3 triangles. A listed set gets at least one
  // normal for each segment colour.
  const int least_count = natural ? count - strip_width : segment_color_count;
  // The walk runs twice with different visitors, first to find the highest slot and then to fill
  // the array.
  return korvo::collect_segment_normals(*this, strip_width, least_count, [&](auto visit) {
    for_each_strip_segment({indices.data(), indices.size()}, strip_width, visit);
  });
}

void KT_Segment_Set_Data::drop_generated_segment_normals() {
  if (std::exchange(normals_generated_, false)) {
    segment_normals.reset();
    segment_normal_count = 0;
  }
}
