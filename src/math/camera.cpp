/*
 * Sets a camera's storage precision, widens it to double, and narrows it to single under a range
 * check.
 */
#include <korvo/math/camera.h>

#include "math/narrowing.h"

namespace {

/// The frame is made of unit vectors, which always fit.
bool fits_single_precision(const KT_Camera_Double_Data& camera) {
  // Unlike the frame, these values have no bound: a coordinate of 1e39 exceeds the 3.4e38 or so
  // that a float can hold.
  const KT_Point_D& eye = camera.position();
  const KT_Point_D& target = camera.target();
  return korvo::fit_single_precision({eye.x, eye.y, eye.z, target.x, target.y, target.z, camera.field().width,
                                      camera.field().height, camera.obliquity().x, camera.obliquity().y,
                                      camera.ortho_range()});
}

}  // namespace

void KT_Camera::allocate(const KT_Precision& precision) {
  allocate_as(precision);
}

void KT_Camera::convert_to_double() {
  widen();
}

KT_Camera_Single KT_Camera::single() const {
  return narrowed<KT_Camera_Single>(fits_single_precision);
}
