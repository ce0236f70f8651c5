// Dots before clipping.

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>

#include "device/point_checks.h"

// A null point or one outside the hard clip draws nothing. The test comes before the device
// action, which gets the point in floating point as it is.
void KD_Standard_Draw_2D_Dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* point,
                             const KT_RGB32* color) {
  if (!point || !korvo::lies_in(rendition->hard_clip(), *point)) return;
  renderer->action<KT_Action::Draw_DC_Dot>()(rendition, point, color);
}

void KD_Standard_Draw_2DI_Dot(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                              const KT_DCI_Point* point, const KT_RGB32* color) {
  // Integer points are tested likewise, but go on to the integer device action.
  if (!point || !korvo::lies_in(rendition->hard_clip(), *point)) return;
  renderer->action<KT_Action::Draw_DCI_Dot>()(rendition, point, color);
}
