// Lines in device coordinates that are patterned, or wider than a pixel.
#pragma once

#include "device/attribute_views.h"

namespace korvo {

/// The renderer's "Line Thickness" times the rendition's line weight, in pixels.
inline float line_width(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  return renderer->current_renderer_options().line_thickness() * static_cast<float>(rendition->line().weight);
}

inline bool is_wide_or_patterned(const KT_Renderer_Data* renderer, const KT_Rendition* rendition) {
  return rendition->line().pattern != KT_Line_Pattern::solid || line_width(renderer, rendition) > 1;
}

/// Draws a polyline as dashes, filled pieces, caps and joins. `Point` is KT_Point or KT_DCI_Point, and `View` is
/// Plain, Colorized, Gouraud or Phong.
template <class Point, class View>
void draw_wide_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                        const View& view);

}  // namespace korvo
