// Every pixel that is drawn passes through here, most of them in short single rows.

#include <korvo/device/row_kernels.h>
#include <korvo/renderer/rendition.h>

#include "actions.h"
#include "software_renderer.h"

namespace rvx {
namespace {

namespace kernels = korvo::kernels;
using kernels::Alpha;

/// Stores the pixels of row `y` from `x` on. All of them lie on the surface.
void store_run(const Surface& surface, int x, int y, const KT_RGB32* pixels, int count) {
  if (surface.blends) {
    kernels::store_row<Alpha::Blended>(surface.color_at(x, y), pixels, count);
  } else {
    kernels::store_row<Alpha::Copied>(surface.color_at(x, y), pixels, count);
  }
}

/// The same for those that pass the depth test.
void store_run(const Surface& surface, int x, int y, const KT_RGB32* pixels, int count, kernels::Depth_Ramp ramp) {
  // Rows of a triangle come from the bottom up, too far apart in memory for the processor to see them coming.
  constexpr int rows_ahead = 2;
  if (steps(y, surface.extent.y_max) >= rows_ahead) {
    kernels::prefetch_row(surface.depth_at(x, y + rows_ahead), count);
    kernels::prefetch_row(surface.color_at(x, y + rows_ahead), count);
  }

  const kernels::Depth_Row depths{surface.depth_at(x, y), surface.farthest};
  if (surface.blends) {
    kernels::store_nearer<Alpha::Blended>(surface.color_at(x, y), depths, pixels, count, ramp);
  } else {
    kernels::store_nearer<Alpha::Copied>(surface.color_at(x, y), depths, pixels, count, ramp);
  }
}

/// Stores whatever part of a block lies on the surface. Out of line, so that single rows pay nothing for it.
[[gnu::noinline]] void store_block(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end,
                                   int row_bytes, const KT_RGB32* pixels, bool tests_depth) {
  const KT_Int_Rectangle part = surface.clip(block_between(start, end));
  if (is_empty(part)) return;

  const std::ptrdiff_t skipped = steps(start.x, part.x_min);
  const int count = part.x_max - part.x_min + 1;
  const auto ramp = kernels::Depth_Ramp(start.z, end.z, steps(start.x, end.x)).advanced(skipped);
  for (std::ptrdiff_t row = steps(part.y_max, start.y); row <= steps(part.y_min, start.y); ++row) {
    const int y = static_cast<int>(start.y - row);
    const KT_RGB32* run = row_of(pixels, row_bytes, row) + skipped;
    if (tests_depth) {
      store_run(surface, part.x_min, y, run, count, ramp);
    } else {
      store_run(surface, part.x_min, y, run, count);
    }
  }
}

bool is_row_on(const Surface& surface, const KT_DCI_Point& start, const KT_DCI_Point& end) {
  return start.y == end.y && surface.extent.contains(start.x, start.y) && start.x <= end.x &&
         end.x <= surface.extent.x_max;
}

}  // namespace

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

  const bool tests_depth = transform.has_z_buffer && surface->depths;
  if (!is_row_on(*surface, *start, *end)) [[unlikely]] {
    store_block(*surface, *start, *end, row_bytes, pixels, tests_depth);
  } else if (const int count = end->x - start->x + 1; tests_depth) {
    store_run(*surface, start->x, start->y, pixels, count, kernels::Depth_Ramp(start->z, end->z, count - 1));
  } else {
    store_run(*surface, start->x, start->y, pixels, count);
  }
}

}  // namespace rvx
