#pragma once

#include <korvo/math/matrix.h>

namespace korvo {

/// Calls `use` with the data of the adjoint of `matrix`. Unlike KT_Matrix::adjoint this copies no handle, whose atomic
/// counting would cost more per pixel than a transform.
template <class Use>
void visit_adjoint(const KT_Matrix& matrix, Use use) {
  matrix.visit([&](const auto& data) {
    if (!data.cached_adjoint()) data.validate_adjoint();
    use(*data.cached_adjoint());
  });
}

}  // namespace korvo
