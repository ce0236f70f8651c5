// Thin polylines under a complex clip.
#pragma once

#include "device/attribute_views.h"

namespace korvo {

/// Cuts a polyline of at least two points to the rendition's complex clip and sends the pieces to the DC polyline
/// actions, without the clip. `View` is Plain, Colorized, Gouraud or Phong.
template <class View>
void draw_clipped_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                           const KT_Point* points, const View& view);

}  // namespace korvo
