#pragma once

/// @file
/// Segment sets: line strips and triangle strips, with a colour and a normal for each line or triangle.

#include <korvo/scene/vertex_set.h>

/// Strips whose segments, lines or triangles, have attributes of their own.
///
/// In the index list each strip opens with one point index (lines) or two (triangles). Pairs (point index, segment
/// index) follow, each closing one segment. The point index of a strip's last pair is complemented, and so is the
/// segment index of the last pair of all.
class KORVO_API KT_Segment_Set_Data : public korvo::Cloneable<KT_Segment_Set_Data, KT_Vertex_Set_Data> {
public:
  using Cloneable::Cloneable;

  KT_Segment_Set_Data(const KT_Segment_Set_Data& other);

  /// @name Arrays with a count
  /// The set borrows a source that is given without `copy`. Otherwise it owns the elements, zeroed when there is no
  /// source. A count of 0 and no source removes them.
  /// @{
  void set_segment_colors(int color_count, const KT_RGBA* colors, bool copy);
  void set_segment_colors(int color_count, const KT_RGB32* colors, bool copy);
  void set_segment_normals(int normal_count, const KT_Vector* normals, bool copy);
  /// @}

  /// Builds the form from the other one if only that exists, with room for at least `color_count` colours.
  void validate_segment_rgb32(int color_count);
  void validate_segment_rgba(int color_count);

  /// The segment normals, generated from the vertex normals if there are none: for lines when `strip_width` is 1, else
  /// for triangles. Null when there are no vertex normals or no segments, and when a segment index is out of all
  /// proportion to the set: beyond its segment colours, and beyond 65,536 plus 16 for each point and list entry.
  ///
  /// A line gets the part of its ends' summed normals that is perpendicular to it; a triangle its own normal, on the
  /// side of its last corner's. A slot that no valid segment names is zero. Generated normals are dropped when the
  /// points, the vertex normals or the connectivity are set.
  const KT_Vector* generate_segment_normals(int strip_width);

  korvo::Geometry_Array<KT_RGBA> segment_colors;
  korvo::Geometry_Array<KT_RGB32> segment_colors_32;
  korvo::Geometry_Array<KT_Vector> segment_normals;
  int segment_color_count = 0;
  int segment_normal_count = 0;

private:
  friend class KT_Point_Set_Data;

  /// Drops the segment normals when they were generated.
  void drop_generated_segment_normals();

  /// Completes the connectivity and computes a normal for each segment of the strips; `strip_width` is 1 or 2.
  korvo::Geometry_Array<KT_Vector> compute_strip_normals(int strip_width);

  bool normals_generated_ = false;
};

/// The handle of a KT_Segment_Set_Data, whose functions it shares.
class KT_Segment_Set : public korvo::Geometry_Handle<KT_Segment_Set_Data, KT_Vertex_Set> {
public:
  using Geometry_Handle::Geometry_Handle;

  /// Null when the set lacks the array.
  const KT_RGBA* segment_rgba() const { return elements(&KT_Segment_Set_Data::segment_colors); }
  const KT_RGB32* segment_rgb32() const { return elements(&KT_Segment_Set_Data::segment_colors_32); }
  const KT_Vector* segment_normals() const { return elements(&KT_Segment_Set_Data::segment_normals); }

  void set_segment_colors(int count, const KT_RGBA* colors, bool copy) {
    writable().set_segment_colors(count, colors, copy);
  }
  void set_segment_colors(int count, const KT_RGB32* colors, bool copy) {
    writable().set_segment_colors(count, colors, copy);
  }
  void set_segment_normals(int count, const KT_Vector* normals, bool copy) {
    writable().set_segment_normals(count, normals, copy);
  }

  const KT_Vector* generate_segment_normals(int strip_width) const {
    return completable<KT_Segment_Set_Data>().generate_segment_normals(strip_width);
  }

  /// Leaves the data untouched unless the form is missing and the other one present.
  void validate_segment_rgb32() const {
    if (!segment_rgb32() && segment_rgba()) {
      completable<KT_Segment_Set_Data>().validate_segment_rgb32(data()->segment_color_count);
    }
  }
  void validate_segment_rgba() const {
    if (!segment_rgba() && segment_rgb32()) {
      completable<KT_Segment_Set_Data>().validate_segment_rgba(data()->segment_color_count);
    }
  }
};
