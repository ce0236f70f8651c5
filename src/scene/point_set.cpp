/*
 * Keeps a set's points in single or double precision and reports which arrays the set owns.
 * Setting points keeps the count from construction, discards the other precision and drops segment
 * normals generated from the old points. What concerns derived sets is reached through dynamic
 * casts on the object itself.
 */
#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/point_set.h>

using korvo::element_count;

KT_Point_Set_Data::KT_Point_Set_Data(int point_count, const KT_Point* source, bool copy)
    : points(source, element_count(point_count), copy), count(std::max(point_count, 0)) {}

KT_Point_Set_Data::KT_Point_Set_Data(int point_count, const KT_Point_D* source, bool copy)
    : points_d(source, element_count(point_count), copy), count(std::max(point_count, 0)) {}

// The count stays as it is, so the source must hold at least that many points.
void KT_Point_Set_Data::set_points(const KT_Point* source, bool copy) {
  points.assign_counted(source, element_count(count), copy);
  points_d.reset();
  drop_generated_normals();
  invalidate_cached_data();
}

void KT_Point_Set_Data::set_points(const KT_Point_D* source, bool copy) {
  points_d.assign_counted(source, element_count(count), copy);
  // Segment normals are computed from the single-precision points whenever there are any, so old
  // ones left here would win over the new ones.
  points.reset();
  drop_generated_normals();
  invalidate_cached_data();
}

// Both precisions share one bit. Each cast that succeeds adds the arrays of that class, so an
// array added to a derived set needs a term here to be reported.
std::uint32_t KT_Point_Set_Data::ownership() const {
  std::uint32_t bits = points.bit_if_owned(KT_Ownership::points) | points_d.bit_if_owned(KT_Ownership::points);
  if (const auto* set = dynamic_cast<const KT_Vertex_Set_Data*>(this)) {
    bits |= set->vertex_colors.bit_if_owned(KT_Ownership::vertex_colors) |
            set->vertex_colors_32.bit_if_owned(KT_Ownership::vertex_colors_32) |
            set->vertex_normals.bit_if_owned(KT_Ownership::vertex_normals) |
            set->vertex_parameters.bit_if_owned(KT_Ownership::vertex_parameters) |
            set->indices.bit_if_owned(KT_Ownership::indices);
  }
  if (const auto* set = dynamic_cast<const KT_Segment_Set_Data*>(this)) {
    bits |= set->segment_colors.bit_if_owned(KT_Ownership::segment_colors) |
            set->segment_colors_32.bit_if_owned(KT_Ownership::segment_colors_32) |
            set->segment_normals.bit_if_owned(KT_Ownership::segment_normals);
  }
  if (const auto* set = dynamic_cast<const KT_Complex_Segment_Set_Data*>(this)) {
    bits |= set->run_lengths.bit_if_owned(KT_Ownership::run_lengths) |
            set->vertex_color_indices.bit_if_owned(KT_Ownership::vertex_color_indices) |
            set->vertex_normal_indices.bit_if_owned(KT_Ownership::vertex_normal_indices) |
            set->vertex_parameter_indices.bit_if_owned(KT_Ownership::vertex_parameter_indices) |
            set->segment_color_indices.bit_if_owned(KT_Ownership::segment_color_indices) |
            set->segment_normal_indices.bit_if_owned(KT_Ownership::segment_normal_indices) |
            set->materials.bit_if_owned(KT_Ownership::materials) |
            set->material_indices.bit_if_owned(KT_Ownership::material_indices);
  }
  return bits;
}

// A set without segments fails the cast and is left alone. Normals that the caller supplied stay
// too.
void KT_Point_Set_Data::drop_generated_normals() {
  if (auto* set = dynamic_cast<KT_Segment_Set_Data*>(this)) set->drop_generated_segment_normals();
}
