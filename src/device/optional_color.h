// Drawing in the one colour of a polygon, an ellipse or a marker, where null stands for the rendition's.
#pragma once

#include "device/attribute_views.h"

namespace korvo {

/// For dots, which are always given a colour.
inline const KT_RGB32* color_or_front(const KT_Rendition* rendition, const KT_RGB32* color) {
  return color ? color : &rendition->color().front_color.rgb;
}

/// Calls the colorized action with `color` for the whole primitive, or the plain action when there is none.
template <KT_Primitive primitive, KT_Coordinates coordinates, class Point>
void send_in_color(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                   const KT_RGB32* color) {
  if (color) {
    send<primitive, coordinates>(renderer, rendition, count, points, Colorized{color, /*single=*/true});
  } else {
    send<primitive, coordinates>(renderer, rendition, count, points, Plain{});
  }
}

}  // namespace korvo
