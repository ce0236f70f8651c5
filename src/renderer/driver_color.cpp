/*
 * Resolves a requested color or palette index against the renderer's current palette, keeping the
 * request, the index and the resulting color together.
 */
#include <korvo/renderer/driver_color.h>
#include <korvo/renderer/renderer.h>
#include <korvo/scene/palette.h>

namespace {

KT_RGB32 entry_color(const KT_Renderer_Data* renderer, int index) {
  // Without a renderer there is no palette to read, so the default color is returned.
  return renderer ? renderer->current_renderer_options().palette().color(index) : KT_RGB32{};
}

}  // namespace

void KT_Driver_Color::set_rgb(const KT_RGB32& color, const KT_Renderer_Data* renderer, bool exact) {
  rgb = color;
  index = renderer ? renderer->current_renderer_options().palette().closest_match(rgb, exact) : no_index;
  // With no index, either for lack of a renderer or of a match, the requested color itself is
  // used.
  value = index == no_index ? rgb : entry_color(renderer, index);
}

void KT_Driver_Color::set_rgb(const KT_RGB32& color, int palette_index, const KT_Renderer_Data* renderer) {
  *this = {color, palette_index, entry_color(renderer, palette_index)};
}

void KT_Driver_Color::set_index(int palette_index, const KT_Renderer_Data* renderer) {
  const KT_RGB32 color = entry_color(renderer, palette_index);
  *this = {color, palette_index, color};
}
