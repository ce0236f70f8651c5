/*
 * Collects lights in a shared set and lets lights that work in float be asked about double points.
 * When memory runs out, the constructor and allocate leave a null handle.
 */
#include <new>

#include <korvo/scene/light.h>

#include "scene/narrowed_point.h"

KT_Lighting_Info KT_Filter_Data::illuminate_d(const KT_Rendition* rendition, const KT_Vector* normal,
                                              const KT_Point_D* point, const KT_Parameter* parameters) const {
  return korvo::with_narrowed_point(
      point, [&](const KT_Point* narrowed) { return illuminate(rendition, normal, narrowed, parameters); });
}

void KT_Light_Set_Data::add(const KT_Filter& light) {
  lights.append(light);
  ++count;
}

KT_Light_Set::KT_Light_Set(const KT_Filter& light) {
  try {
    add(light);
  } catch (const std::bad_alloc&) {
    pointer_ = nullptr;
  }
}

void KT_Light_Set::allocate() {
  pointer_ = korvo::try_make_object<KT_Light_Set_Data>();
}

void KT_Light_Set::add(const KT_Filter& light) {
  // Unlike allocate, this may throw; the constructor relies on that and catches it.
  if (!*this) pointer_ = korvo::make_object<KT_Light_Set_Data>();
  pointer_.make_writable(/*modify_in_place=*/true)->add(light);
}
