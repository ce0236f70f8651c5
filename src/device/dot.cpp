// Dots in device coordinates: images of one pixel. A pixel outside the hard clip is out of contract, and would be
// written outside the window: it is left out.

#include "device/row_loop.h"

void KD_Standard_Draw_DC_Dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* point,
                             const KT_RGB32* color) {
  if (!point) return;
  const KT_DCI_Point pixel = korvo::rounded(*point);
  renderer->action<KT_Action::Draw_DCI_Dot>()(rendition, &pixel, color);
}

void KD_Standard_Draw_DCI_Dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                              const KT_DCI_Point* point, const KT_RGB32* color) {
  if (!point || !rendition->hard_clip().contains(point->x, point->y)) return;
  const KT_Contour_Set& region = rendition->transform().complex_clip;
  if (region && !region->point_inside(KT_Point(*point))) return;
  const auto send = korvo::raster_sink<KT_RGB32>(renderer, rendition);
  send(*point, *point, color ? color : &rendition->color().front_color.rgb);
}
