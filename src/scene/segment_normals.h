#pragma once

/// @file
/// Normals of lines and triangles from the normals at their corners, whatever index list describes them.

#include <algorithm>
#include <array>

#include <korvo/scene/vertex_set.h>

namespace korvo {

inline constexpr int line_strip_width = 1;
inline constexpr int triangle_strip_width = 2;

/// Indices as a list gives them: they may lie outside their arrays.
struct Corner {
  int point = 0;
  int normal = 0;
};

/// The last three corners of a strip, the newest last. A line has only the last two.
struct Segment {
  void advance(Corner next) { corners = {corners[1], corners[2], next}; }

  std::array<Corner, 3> corners;
  int slot = 0;  ///< Where its normal goes.
};

/// Zero when a corner is not a point of the set. A vertex normal that the set lacks counts as zero.
KT_Vector segment_normal(const KT_Vertex_Set_Data& set, const Segment& segment, int strip_width);

/// The first slot that no mesh with the points and the index list of `set` is taken to have. A list may pick a few
/// segments of a larger mesh, so this is generous; it only keeps one wild index from asking for gigabytes.
int slot_limit(const KT_Vertex_Set_Data& set);

/// The normals of the segments that `walk` hands to its argument: at least `least_count`, and enough for every slot.
/// Slots without a segment are zero. Null when a slot lies beyond both `least_count` and the `slot_limit`.
template <class Walk>
Geometry_Array<KT_Vector> collect_segment_normals(const KT_Vertex_Set_Data& set, int strip_width, int least_count,
                                                  Walk walk) {
  int highest_slot = -1;
  walk([&](const Segment& segment) { highest_slot = std::max(highest_slot, segment.slot); });
  if (highest_slot >= std::max(least_count, slot_limit(set))) return {};

  const int count = std::max(least_count, highest_slot + 1);
  Geometry_Array<KT_Vector> normals(nullptr, element_count(count), true);
  walk([&](const Segment& segment) {
    if (segment.slot >= 0) {
      normals.writable_data()[segment.slot] = segment_normal(set, segment, strip_width);
    }
  });
  return normals;
}

}  // namespace korvo
