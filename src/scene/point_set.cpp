#include <korvo/scene/point_set.h>

using korvo::element_count;

KT_Point_Set_Data::KT_Point_Set_Data(int point_count, const KT_Point* source, bool copy)
    : points(source, element_count(point_count), copy), count(std::max(point_count, 0)) {}

KT_Point_Set_Data::KT_Point_Set_Data(int point_count, const KT_Point_D* source, bool copy)
    : points_d(source, element_count(point_count), copy), count(std::max(point_count, 0)) {}

void KT_Point_Set_Data::set_points(const KT_Point* source, bool copy) {
  points.assign_counted(source, element_count(count), copy);
  points_d.reset();
  drop_generated_normals();
  invalidate_cached_data();
}

void KT_Point_Set_Data::set_points(const KT_Point_D* source, bool copy) {
  points_d.assign_counted(source, element_count(count), copy);
  points.reset();
  drop_generated_normals();
  invalidate_cached_data();
}

std::uint32_t KT_Point_Set_Data::ownership() const {
  return points.bit_if_owned(KT_Ownership::points) | points_d.bit_if_owned(KT_Ownership::points);
}
