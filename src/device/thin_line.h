// One solid segment, a pixel wide, whatever the rendition's line record says. The views are complete.
#pragma once

#include "device/attribute_views.h"

namespace korvo {

void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Plain& view);
void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Colorized& view);
void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Gouraud& view);
void draw_thin_line(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* ends,
                    const Phong& view);

}  // namespace korvo
