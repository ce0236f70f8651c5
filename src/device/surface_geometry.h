// The world positions and w that a strip came without, recovered from its device points.
#pragma once

#include <korvo/renderer/rendition.h>

#include "core/scratch.h"

namespace korvo {

class Surface_Geometry {
public:
  /// Borrows `positions` and `w` where they are given. Missing w are derived only if the rendition has rendering flags.
  template <class Point>
  Surface_Geometry(const KT_Rendition* rendition, int count, const Point* points, const KT_Point* positions,
                   const float* w)
      : positions_(positions), w_(w), flags_(rendition->misc().rendering_flags) {
    const KT_Matrix& world_to_device = rendition->transform().world_to_device;
    if (!positions) {
      const KT_Matrix device_to_world = world_to_device.adjoint();
      KT_Point* derived = derived_positions_.reset(count);
      for (int i = 0; i < count; ++i) device_to_world.transform(KT_Point(points[i]), derived[i]);
      positions_ = derived;
    }
    if (!w && flags_ != 0) {
      float* derived = derived_w_.reset(count);
      KT_Point on_device;
      for (int i = 0; i < count; ++i) world_to_device.transform(positions_[i], on_device, &derived[i]);
      w_ = derived;
    }
  }

  const KT_Point* positions() const { return positions_; }
  /// Null only when there are no rendering flags.
  const float* w() const { return w_; }

  KT_Vector position_at(int i) const { return as_vector(positions_[i]); }
  /// 1 without rendering flags, whatever was given.
  float w_at(int i) const { return flags_ != 0 ? w_[i] : 1; }
  bool corrects(int rendering_flag) const { return (flags_ & rendering_flag) != 0; }

private:
  Scratch<KT_Point> derived_positions_;
  Scratch<float> derived_w_;
  const KT_Point* positions_;
  const float* w_;
  int flags_;
};

}  // namespace korvo
