/*
 * Holds a contour set's counts and points, either borrowed from the caller or copied, and caches
 * what is derived from them. Every data constructor goes through take, which checks the counts and
 * sets up the arrays. Projection axes and processing info are made on first request, while write
 * access first secures owned arrays and then discards the processing info. The handle constructors
 * at the end wrap newly made data objects.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include <korvo/polygon/contour_set.h>

#include "polygon/contours.h"
#include "polygon/processing_info.h"

KT_Contour_Set_Data::KT_Contour_Set_Data(int contour_count, const int* counts, const KT_Point* points, bool copy) {
  take(contour_count, counts, points, nullptr, copy);
}

KT_Contour_Set_Data::KT_Contour_Set_Data(int contour_count, const int* counts, const KT_Point_D* points, bool copy) {
  take(contour_count, counts, nullptr, points, copy);
}

// The count is kept in a member because, without copying, the set goes on referring to it after
// the parameter is gone.
KT_Contour_Set_Data::KT_Contour_Set_Data(int count, const KT_Point* points, bool copy) : single_count_(count) {
  take(count > 0 ? 1 : 0, &single_count_, points, nullptr, copy);
}

KT_Contour_Set_Data::KT_Contour_Set_Data(int count, const KT_Point_D* points, bool copy) : single_count_(count) {
  take(count > 0 ? 1 : 0, &single_count_, nullptr, points, copy);
}

KT_Contour_Set_Data::KT_Contour_Set_Data(const KT_Contour_Set_Data& source)
    : Cloneable(source), single_count_(source.single_count_) {
  // A borrowed single count lives inside the source object, so the copy must refer to its own
  // member or it would depend on the source's lifetime.
  const int* const counts = source.counts() == &source.single_count_ ? &single_count_ : source.counts();
  take(source.contour_count(), counts, source.points(), source.points_d(), source.owns_arrays_);
}

KT_Contour_Set_Data::~KT_Contour_Set_Data() = default;

void KT_Contour_Set_Data::take(int contour_count, const int* counts, const KT_Point* points, const KT_Point_D* points_d,
                               bool copy) {
  if (!counts || contour_count < 0) contour_count = 0;
  std::int64_t total = 0;
  // Summed in 64 bits, as valid int counts can together exceed int; negative counts add nothing.
  for (int i = 0; i < contour_count; ++i) total += std::max(counts[i], 0);

  // Counts that no array can back describe nothing.
  if (total > (points || points_d ? std::numeric_limits<int>::max() : 0)) {
    contour_count = 0;
    total = 0;
  }

  if (counts) counts_.assign(counts, static_cast<std::size_t>(contour_count), copy);
  if (points) points_.assign(points, static_cast<std::size_t>(total), copy);
  if (points_d) points_d_.assign(points_d, static_cast<std::size_t>(total), copy);
  total_points_ = static_cast<int>(total);
  owns_arrays_ = copy;
}

void KT_Contour_Set_Data::force_allocation() {
  // Runs take again on the set's own borrowed arrays, this time copying; a set that already owns
  // its arrays is left alone.
  if (!owns_arrays_) take(contour_count(), counts(), points(), points_d(), true);
}

KT_Point* KT_Contour_Set_Data::writable_points() {
  force_allocation();
  // The caller may change the points, so results worked out from them must go. Axes already chosen
  // stay.
  processing_info_.reset();
  return points_.writable_data();
}

KT_Point_D* KT_Contour_Set_Data::writable_points_d() {
  force_allocation();
  processing_info_.reset();
  return points_d_.writable_data();
}

KT_Projection_Axes KT_Contour_Set_Data::projection_axes() const {
  if (!axes_) {
    axes_ = points() ? korvo::choose_projection_axes(korvo::contours_of<KT_Point>(*this).points)
                     : korvo::choose_projection_axes(korvo::contours_of<KT_Point_D>(*this).points);
  }
  return *axes_;
}

void KT_Contour_Set_Data::force_projection(const KT_Vector& normal) {
  force_projection(korvo::axes_across(normal.x, normal.y, normal.z));
}

void KT_Contour_Set_Data::force_projection(KT_Projection_Axes axes) {
  // Only the pairs (0, 1), (0, 2) and (1, 2) pass; anything else leaves the current axes in place.
  if (axes.u < 0 || axes.u >= axes.v || axes.v > 2) return;
  if (axes_ && *axes_ != axes) processing_info_.reset();
  axes_ = axes;
}

// Don't hold the reference across a call for writable points or a change of axes, as both reset
// the info.
korvo::KT_Contour_Processing_Info& KT_Contour_Set_Data::processing_info() const {
  if (!processing_info_) processing_info_ = korvo::make_object<korvo::KT_Contour_Processing_Info>();
  return *processing_info_;
}

KT_Contour_Set::KT_Contour_Set(int contour_count, const int* counts, const KT_Point* points, bool copy)
    : KT_Handle(korvo::try_make_object<KT_Contour_Set_Data>(contour_count, counts, points, copy)) {}

KT_Contour_Set::KT_Contour_Set(int contour_count, const int* counts, const KT_Point_D* points, bool copy)
    : KT_Handle(korvo::try_make_object<KT_Contour_Set_Data>(contour_count, counts, points, copy)) {}

KT_Contour_Set::KT_Contour_Set(int count, const KT_Point* points, bool copy)
    : KT_Handle(korvo::try_make_object<KT_Contour_Set_Data>(count, points, copy)) {}

KT_Contour_Set::KT_Contour_Set(int count, const KT_Point_D* points, bool copy)
    : KT_Handle(korvo::try_make_object<KT_Contour_Set_Data>(count, points, copy)) {}

KT_Contour_Set KD_Intersect_Contour_Sets(const KT_Contour_Set& a, const KT_Contour_Set& b) {
  if (!a || !b) return {};
  return KT_Contour_Set(a->process(KT_Contour_Operation::Intersection, b.data()));
}
