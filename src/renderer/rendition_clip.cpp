// The hard clip and the complex clip of a rendition.

#include <cstddef>

#include <korvo/renderer/clip_region.h>
#include <korvo/renderer/rendition.h>

#include "core/scratch.h"
#include "renderer/extent.h"

namespace {

using korvo::clamp_into;

// Regions are built with make_object, which throws: an empty handle would mean "no clip" and let everything through.
KT_Contour_Set region_of(const KT_Int_Rectangle& rectangle) {
  const auto corner = [](int x, int y) { return KT_Point(KT_DCI_Point(x, y, 0)); };
  const KT_Point corners[] = {corner(rectangle.x_min, rectangle.y_min), corner(rectangle.x_min, rectangle.y_max),
                              corner(rectangle.x_max, rectangle.y_max), corner(rectangle.x_max, rectangle.y_min)};
  auto region = korvo::make_object<KT_Contour_Set_Data>(4, corners, /*copy=*/true);
  region.make_writable()->force_projection(KT_Vector(0, 0, 1));
  return KT_Contour_Set(region);
}

KT_Contour_Set moved_float_copy(const KT_Contour_Set_Data& source, int dx, int dy) {
  const KT_Vector offset(static_cast<float>(dx), static_cast<float>(dy), 0);
  korvo::Scratch<KT_Point> points(source.total_points());
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = (source.points() ? source.points()[i] : KT_Point(source.points_d()[i])) + offset;
  }
  auto region =
      korvo::make_object<KT_Contour_Set_Data>(source.contour_count(), source.counts(), points.data(), /*copy=*/true);
  region.make_writable()->set_fill_rule(source.fill_rule());
  return KT_Contour_Set(region);
}

}  // namespace

KT_Contour_Set KD_Shift_Contour_Set(int dx, int dy, const KT_Contour_Set& source) {
  return source && (dx < 0 || dy < 0) ? moved_float_copy(*source.data(), dx, dy) : source;
}

void KT_Rendition::set_hard_clip(const KT_Int_Rectangle& rectangle, bool in_place) {
  set_hard_clip_unrestricted(transform().renderer ? clamp_into(rectangle, transform().extent()) : rectangle, in_place);
}

void KT_Rendition::set_hard_clip_unrestricted(const KT_Int_Rectangle& rectangle, bool in_place) {
  writable_transform(in_place).replace_hard_clip(rectangle);
}

void KT_Rendition::restrict_hard_clip(const KT_Int_Rectangle& limits, bool in_place) {
  set_hard_clip_unrestricted(clamp_into(hard_clip(), limits), in_place);
}

void KT_Rendition::reset_hard_clip(bool in_place) {
  if (transform().renderer) set_hard_clip_unrestricted(transform().extent(), in_place);
}

void KT_Rendition::set_complex_clip(const KT_Contour_Set& region, bool in_place) {
  // Drawing intersects the region with float sets, and sets of different precision do not combine.
  const KT_Contour_Set single = region && region->points_d() ? moved_float_copy(*region.data(), 0, 0) : region;
  writable_transform(in_place).replace_complex_clip(single);
}

void KT_Rendition::set_complex_clip(std::nullptr_t, bool in_place) {
  writable_transform(in_place).replace_complex_clip({});
}

const KT_Contour_Set& KT_Rendition::shifted_complex_clip() const {
  const KT_Transform_Data& record = transform();
  const KT_Int_XY origin{record.viewport.x_min, record.viewport.y_min};
  if (!record.shifted_complex_clip_ || record.shifted_origin_ != origin) {
    record.shifted_complex_clip_ = KD_Shift_Contour_Set(origin.x, origin.y, record.complex_clip);
    record.shifted_origin_ = origin;
  }
  return record.shifted_complex_clip_;
}

const KT_Contour_Set& KT_Rendition::hard_complex_clip() const {
  if (!transform().hard_complex_clip_valid) validate_hard_complex_clip();
  return transform().hard_complex_clip;
}

void KT_Rendition::validate_hard_complex_clip() const {
  KT_Transform_Data& record = transform_for_caching();
  const KT_Contour_Set rectangle = region_of(record.hard_clip);
  record.hard_complex_clip =
      record.complex_clip ? KD_Intersect_Contour_Sets(rectangle, record.complex_clip) : rectangle;
  record.hard_complex_clip_valid = true;
}
