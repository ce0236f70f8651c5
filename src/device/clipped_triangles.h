// Triangle strips under a complex clip.
#pragma once

#include "device/attribute_views.h"

namespace korvo {

/// Cuts each triangle to the rendition's complex clip and sends the pieces to the DC polytriangle actions, without the
/// clip. A Phong strip loses its shading. `View` is any of the five views.
template <class View>
void draw_clipped_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_Point* points, const View& view);

}  // namespace korvo
