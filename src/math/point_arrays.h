// A call's points in the other device coordinates, on the stack when they are few.
#pragma once

#include <algorithm>

#include <korvo/math/point.h>

#include "core/scratch.h"
#include "math/round_to_dci.h"

namespace korvo {

/// `count` float or double points, rounded.
struct Rounded_Points : Scratch<KT_DCI_Point> {
  template <std::floating_point Real>
  Rounded_Points(int count, const Basic_Point<Real>* points) : Scratch(std::max(count, 0)) {
    KD_Round_To_DCI(points, count, data());
  }
};

/// `count` integer points as floats.
struct Float_Points : Scratch<KT_Point> {
  Float_Points(int count, const KT_DCI_Point* points) : Scratch(std::max(count, 0)) {
    for (int i = 0; i < count; ++i) (*this)[i] = KT_Point(points[i]);
  }
};

}  // namespace korvo
