#pragma once

/// @file
/// Vertex sets: points with colours, normals, texture parameters and an index list.

#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/vector.h>
#include <korvo/scene/point_set.h>

/// Points with attributes and connectivity.
///
/// Colours come in two forms. Setting one drops the other, unless that is borrowed and long enough; the `validate`
/// functions rebuild a missing form.
///
/// In an index list a negative entry is a complemented index (~i) and marks an end. A single run lists its points, the
/// last one complemented. The strip form is described at KT_Segment_Set_Data.
class KORVO_API KT_Vertex_Set_Data : public korvo::Cloneable<KT_Vertex_Set_Data, KT_Point_Set_Data> {
public:
  using Cloneable::Cloneable;

  /// Of two colour forms the copy keeps the RGB32 one. It does not take over a natural index list.
  KT_Vertex_Set_Data(const KT_Vertex_Set_Data& other);

  /// @name One element for each point
  /// With `copy` the set owns the elements, zeroed when there is no source. Without, it borrows; null removes them.
  /// @{
  void set_vertex_colors(const KT_RGBA* colors, bool copy);
  void set_vertex_colors(const KT_RGB32* colors, bool copy);
  void set_vertex_normals(const KT_Vector* normals, bool copy);
  void set_vertex_parameters(const KT_Parameter* parameters, int width, bool copy);
  /// @}

  /// Builds the form from the other one if only that exists, with room for at least `color_count` colours.
  void validate_vertex_rgb32(int color_count);
  void validate_vertex_rgba(int color_count);

  /// Sets the index list. A `length` of 0 measures `list` up to its end mark: two negative entries in a row with
  /// `multiple_runs`, one without.
  void set_connectivity(int length, const int* list, bool multiple_runs, bool copy);

  /// Sets the index list that takes all points in order: a line strip for `strip_width` 1, a triangle strip for 2,
  /// and a single run for 0.
  void set_natural_connectivity(int strip_width);

  korvo::Geometry_Array<KT_RGBA> vertex_colors;
  korvo::Geometry_Array<KT_RGB32> vertex_colors_32;
  korvo::Geometry_Array<KT_Vector> vertex_normals;
  korvo::Geometry_Array<KT_Parameter> vertex_parameters;  ///< `parameter_width` entries a vertex.
  int parameter_width = 1;
  korvo::Geometry_Array<int> indices;
  int index_count = 0;
  bool natural = true;  ///< No index list was given: there is none, or the implied one.

  /// @name Attribute counts
  /// Meaningful while the array is set. They equal `count`, except in a complex segment set.
  /// @{
  int vertex_color_count = 0;
  int vertex_normal_count = 0;
  int vertex_parameter_count = 0;  ///< In tuples of `parameter_width` entries.
  /// @}

protected:
  void replace_connectivity(korvo::Geometry_Array<int> list, int length, bool is_natural);
};

/// The handle of a KT_Vertex_Set_Data, whose functions it shares.
///
/// The const functions that complete derived data copy on write like the setters: read `data()` again after them.
class KT_Vertex_Set : public korvo::Geometry_Handle<KT_Vertex_Set_Data, KT_Point_Set> {
public:
  using Geometry_Handle::Geometry_Handle;

  /// Null when the set lacks the array.
  const KT_RGBA* vertex_rgba() const { return elements(&KT_Vertex_Set_Data::vertex_colors); }
  const KT_RGB32* vertex_rgb32() const { return elements(&KT_Vertex_Set_Data::vertex_colors_32); }
  const KT_Vector* vertex_normals() const { return elements(&KT_Vertex_Set_Data::vertex_normals); }

  void set_vertex_colors(const KT_RGBA* colors, bool copy) { writable().set_vertex_colors(colors, copy); }
  void set_vertex_colors(const KT_RGB32* colors, bool copy) { writable().set_vertex_colors(colors, copy); }
  void set_vertex_normals(const KT_Vector* normals, bool copy) { writable().set_vertex_normals(normals, copy); }
  void set_vertex_parameters(const KT_Parameter* parameters, int width, bool copy) {
    writable().set_vertex_parameters(parameters, width, copy);
  }
  void set_connectivity(int length, const int* list, bool multiple_runs, bool copy) {
    writable().set_connectivity(length, list, multiple_runs, copy);
  }

  void set_natural_connectivity(int strip_width) const { writable().set_natural_connectivity(strip_width); }

  /// Leaves the data untouched unless the form is missing and the other one present.
  void validate_vertex_rgb32() const {
    if (!vertex_rgb32() && vertex_rgba()) {
      completable().validate_vertex_rgb32(data()->vertex_color_count);
    }
  }
  void validate_vertex_rgba() const {
    if (!vertex_rgba() && vertex_rgb32()) {
      completable().validate_vertex_rgba(data()->vertex_color_count);
    }
  }

protected:
  /// `writable`, except that a clone keeps the natural index list, on which a draw in progress relies.
  template <class Data = KT_Vertex_Set_Data>
  Data& completable() const {
    if (!*this || data()->reference_count() < 2) {
      return static_cast<Data&>(writable());
    }
    const KT_Vertex_Set original = *this;
    KT_Vertex_Set_Data& clone = writable();
    if (!clone.indices) {
      clone.indices = original->indices;
      clone.index_count = original->index_count;
    }
    return static_cast<Data&>(clone);
  }
};
