#pragma once

/// @file
/// Complex segment sets: runs of points with an index list for every attribute and a material for every run.

#include <korvo/scene/material.h>
#include <korvo/scene/segment_set.h>

/// Runs whose attributes are indexed apart from their points.
///
/// `indices` holds the runs one after the other, with no end marks. Each attribute list has one entry for each position
/// in it; where a list is missing, `indices` stands in. The segment of a position is the one that ends there.
class KORVO_API KT_Complex_Segment_Set_Data
    : public korvo::Cloneable<KT_Complex_Segment_Set_Data, KT_Segment_Set_Data> {
public:
  using Cloneable::Cloneable;

  /// The copy shares the materials, and keeps a natural run.
  KT_Complex_Segment_Set_Data(const KT_Complex_Segment_Set_Data& other);

  /// @name Arrays with a count
  /// By the rule of `set_segment_colors`.
  /// @{
  void set_vertex_colors(int color_count, const KT_RGBA* colors, bool copy);
  void set_vertex_colors(int color_count, const KT_RGB32* colors, bool copy);
  void set_vertex_normals(int normal_count, const KT_Vector* normals, bool copy);
  void set_vertex_parameters(int tuple_count, const KT_Parameter* parameters, int width, bool copy);
  /// @}

  /// With `copy` the set owns `handle_count` handles, empty when there is no source. Without, it borrows the array.
  void set_materials(int handle_count, const KT_Material* handles, bool copy);

  /// Sets `runs` runs of the given `lengths`, whose points are in `list`. The set borrows both arrays when `list` is
  /// given without `copy`. No runs, no lengths, or more positions than an int holds removes the connectivity.
  ///
  /// Attribute lists stay: a borrowed one must suit the new runs, and an owned one is padded with zeros.
  void set_indices(int runs, const int* lengths, const int* list, bool copy);

  /// Sets one run of all points in order.
  void set_natural_connectivity();

  /// @name Attribute lists
  /// One entry for each position, or for each run in the case of materials; a set without connectivity counts as one
  /// run of all its points. With `copy` the set owns the list, zeroed when there is no source. Without, it borrows;
  /// null removes it.
  /// @{
  void set_vertex_color_indices(const int* list, bool copy);
  void set_vertex_normal_indices(const int* list, bool copy);
  void set_vertex_parameter_indices(const int* list, bool copy);
  void set_segment_color_indices(const int* list, bool copy);
  void set_segment_normal_indices(const int* list, bool copy);
  void set_material_indices(const int* list, bool copy);
  /// @}

  /// Gives every position a segment normal of its own: 0, 1, 2 and so on. The list is dropped when the connectivity is
  /// set.
  const int* generate_segment_normal_indices();

  int run_count = 0;
  int longest_run = 0;
  int material_count = 0;
  korvo::Geometry_Array<int> run_lengths;
  korvo::Geometry_Array<int> vertex_color_indices;
  korvo::Geometry_Array<int> vertex_normal_indices;
  korvo::Geometry_Array<int> vertex_parameter_indices;
  korvo::Geometry_Array<int> segment_color_indices;
  korvo::Geometry_Array<int> segment_normal_indices;
  korvo::Geometry_Array<KT_Material> materials;
  korvo::Geometry_Array<int> material_indices;  ///< When missing, run r takes material r.

private:
  friend class KT_Vertex_Set_Data;
  friend class KT_Segment_Set_Data;

  /// Drops what depends on the index list before it is replaced by one of `length` entries.
  void prepare_for_connectivity(int length);
  /// Completes the connectivity and computes a normal for each segment of the runs; `strip_width` is 1 or 2.
  korvo::Geometry_Array<KT_Vector> compute_run_normals(int strip_width);

  std::size_t position_count() const { return korvo::element_count(indices ? index_count : count); }
  void set_position_list(korvo::Geometry_Array<int>& target, const int* list, bool copy);
  void replace_runs(korvo::Geometry_Array<int> lengths, korvo::Geometry_Array<int> list, int positions,
                    bool is_natural);

  bool normal_indices_generated_ = false;
};

/// The handle of a KT_Complex_Segment_Set_Data, whose functions it shares.
class KT_Complex_Segment_Set : public korvo::Geometry_Handle<KT_Complex_Segment_Set_Data, KT_Segment_Set> {
public:
  using Geometry_Handle::Geometry_Handle;

  void set_vertex_colors(int count, const KT_RGBA* colors, bool copy) {
    writable().set_vertex_colors(count, colors, copy);
  }
  void set_vertex_colors(int count, const KT_RGB32* colors, bool copy) {
    writable().set_vertex_colors(count, colors, copy);
  }
  void set_vertex_normals(int count, const KT_Vector* normals, bool copy) {
    writable().set_vertex_normals(count, normals, copy);
  }
  void set_vertex_parameters(int count, const KT_Parameter* parameters, int width, bool copy) {
    writable().set_vertex_parameters(count, parameters, width, copy);
  }
  void set_materials(int count, const KT_Material* materials, bool copy) {
    writable().set_materials(count, materials, copy);
  }
  void set_indices(int run_count, const int* run_lengths, const int* indices, bool copy) {
    writable().set_indices(run_count, run_lengths, indices, copy);
  }
  void set_vertex_color_indices(const int* list, bool copy) { writable().set_vertex_color_indices(list, copy); }
  void set_vertex_normal_indices(const int* list, bool copy) { writable().set_vertex_normal_indices(list, copy); }
  void set_vertex_parameter_indices(const int* list, bool copy) { writable().set_vertex_parameter_indices(list, copy); }
  void set_segment_color_indices(const int* list, bool copy) { writable().set_segment_color_indices(list, copy); }
  void set_segment_normal_indices(const int* list, bool copy) { writable().set_segment_normal_indices(list, copy); }
  void set_material_indices(const int* list, bool copy) { writable().set_material_indices(list, copy); }

  void set_natural_connectivity() const { writable().set_natural_connectivity(); }
  const int* generate_segment_normal_indices() const { return writable().generate_segment_normal_indices(); }

  /// Runs have no end marks: use `set_indices`.
  void set_connectivity(int length, const int* list, bool multiple_runs, bool copy) = delete;
};
