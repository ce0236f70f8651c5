#include <korvo/renderer/cutting_plane.h>

namespace {

KT_Plane to_screen(const KT_Plane_D& world, const KT_Matrix& adjoint) {
  KT_Plane screen;
  adjoint.transform(world, screen);

  // The plane through the eye that faces along the view has no normal on the screen. The transform makes it all
  // zeros, which would cut away every point; its constant term says which side all of them are really on.
  if (screen.normal() == KT_Vector{}) {
    screen.d = static_cast<float>(adjoint.element(3, 0) * world.a + adjoint.element(3, 1) * world.b +
                                  adjoint.element(3, 2) * world.c + adjoint.element(3, 3) * world.d);
  }
  return screen;
}

}  // namespace

KT_Cutting_Plane::KT_Cutting_Plane(const KT_Plane& plane)
    : KT_Handle(korvo::make_object<KT_Cutting_Plane_Data>(plane)) {}

KT_Cutting_Plane::KT_Cutting_Plane(const KT_Plane_D& plane)
    : KT_Handle(korvo::make_object<KT_Cutting_Plane_Data>(plane)) {}

void KT_Cutting_Plane_Set_Data::add(const KT_Cutting_Plane& plane) {
  if (!plane) return;
  planes_.append(plane);
  ++count_;
}

KT_Cutting_Plane_Set::KT_Cutting_Plane_Set(const KT_Cutting_Plane& plane) {
  add(plane);
}

void KT_Cutting_Plane_Set::allocate() {
  pointer_ = korvo::make_object<KT_Cutting_Plane_Set_Data>();
}

void KT_Cutting_Plane_Set::add(const KT_Cutting_Plane& plane) {
  if (!plane) return;
  if (!pointer_) allocate();
  pointer_.make_writable(/*modify_in_place=*/true)->add(plane);
}

void KT_Cutting_Plane_Set::validate_screen_planes(const KT_Matrix& world_to_device) const {
  if (!pointer_) return;

  // Asked for first, because it gives an empty matrix the data whose id is compared.
  const KT_Matrix adjoint = world_to_device.adjoint();
  const std::uint32_t matrix_id = world_to_device.change_id();

  bool changed = false;
  for (const KT_Cutting_Plane& plane : pointer_->planes()) {
    if (plane->validated_matrix_id_ == matrix_id) continue;
    plane->screen_plane = to_screen(plane->plane_d, adjoint);
    plane->validated_matrix_id_ = matrix_id;
    changed = true;
  }
  if (changed) pointer_.make_writable(/*modify_in_place=*/true);
}
