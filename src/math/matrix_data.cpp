// An explicit instantiation must see every member, so their definitions meet here.
#include <korvo/math/matrix_data.h>

#include "math/matrix_algebra.h"
#include "math/matrix_edits.h"
#include "math/matrix_transforms.h"

namespace korvo {

template class KORVO_TEMPLATE_INSTANCE Matrix_Data<float>;
template class KORVO_TEMPLATE_INSTANCE Matrix_Data<double>;

}  // namespace korvo
