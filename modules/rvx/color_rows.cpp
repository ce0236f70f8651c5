// Every pixel that the standard actions draw passes through here, most of them in short single rows.

#include <korvo/renderer/rendition.h>

#include "actions.h"
#include "rows.h"
#include "software_renderer.h"

namespace rvx {

void draw_color_rows(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                     const KT_DCI_Point* end, int row_bytes, const KT_RGB32* pixels, int color_resolution,
                     const KT_Packing* packing) {
  const Surface* surface = Software_Renderer::surface_of(renderer);
  if (!surface || !start || !end || !pixels || !packing) return;

  const KT_Transform_Data& transform = rendition->transform();
  if (transform.complex_clip || !is_native(color_resolution, *packing)) [[unlikely]] {
    // The standard converts and cuts the block, and sends the pieces back to this action.
    KD_Standard_Draw_DCI_RGB32_Image(renderer, rendition, start, end, row_bytes, pixels, color_resolution, packing);
    return;
  }

  const auto rows = [=](std::ptrdiff_t row, std::ptrdiff_t skipped, int) {
    return row_of(pixels, row_bytes, row) + skipped;
  };
  store_pixels(*surface, *start, *end, rows, transform.has_z_buffer && surface->depths);
}

}  // namespace rvx
