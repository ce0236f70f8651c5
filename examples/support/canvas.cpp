#include "support/canvas.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "support/png.h"

namespace korvo::example {

Canvas::Canvas(int width, int height, KT_RGB32 background, int depth_bits) {
  if (renderer()) renderer()->requested_renderer_options().set_buffer_depth(depth_bits);
  if (!stack_.configure({0, 0}, {width, height})) {
    std::fputs("Cannot configure the render stack. Are its three .kdi modules beside the library?\n", stderr);
    std::exit(EXIT_FAILURE);
  }
  renderer()->begin_picture_all(nullptr);

  KT_Rendition clear(renderer());
  clear.set_background_color(background);
  draw<KT_Action::Clear_Drawing_Buffer>(clear);
}

KT_Rendition Canvas::rendition(KT_RGB32 color) const {
  KT_Rendition result(renderer());
  result.set_color(color);
  void* position = nullptr;
  result.writable_text_attributes().font = stack_.font_engine()->first_font(position);
  return result;
}

void Canvas::label(int x, int y, std::string_view text, float size, KT_RGB32 color) const {
  KT_Rendition style = rendition(color);
  style.writable_text_attributes().size = size;
  const KT_DCI_Point anchor(x, y, 0);
  stack_.font_engine()->draw_dci_text(&style, &anchor, text.data(), static_cast<int>(text.size()));
}

int Canvas::save(const std::string& name) {
  renderer()->update_all();
  renderer()->end_picture_all();

  const KT_Image_Data& image = *stack_.image_data();
  const std::span pixels(reinterpret_cast<const KT_RGB32*>(image.pixels),
                         static_cast<std::size_t>(image.width) * image.height);
  const std::string file = name + ".png";
  if (!write_png(file, image.width, image.height, pixels)) {
    std::fprintf(stderr, "Cannot write %s\n", file.c_str());
    return EXIT_FAILURE;
  }
  std::puts(file.c_str());
  return EXIT_SUCCESS;
}

}  // namespace korvo::example
