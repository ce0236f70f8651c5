#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/action.h>
#include <korvo/renderer/render_stack.h>
#include <korvo/renderer/rendition.h>

namespace korvo::test {

inline constexpr KT_RGB32 blank(0, 0, 0, 0), red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

/// A configured stack of the real modules.
struct Picture : rvx_render_stack {
  explicit Picture(KT_Int_XY size, int depth_bits = 0, KT_Int_XY origin = {0, 0}) {
    renderer()->requested_renderer_options().set_buffer_depth(depth_bits);
    EXPECT_TRUE(configure(origin, size));
  }

  KT_Rendition rendition(KT_RGB32 color = red) const {
    KT_Rendition result(renderer());
    result.set_color(color);
    return result;
  }

  template <KT_Action slot, class... Arguments>
  void draw(const KT_Rendition& state, const Arguments&... arguments) const {
    renderer()->action<slot>()(&state, arguments...);
  }

  /// Draws native pixels, `width` to a row; a width of 0 repeats the first row.
  void draw_block(const KT_Rendition& state, KT_DCI_Point start, KT_DCI_Point end, const std::vector<KT_RGB32>& pixels,
                  int width = 0) const {
    const KT_Packing native;
    draw<KT_Action::Draw_DCI_RGB32_Image>(state, &start, &end, 4 * width, pixels.data(), 256, &native);
  }

  /// By its place in the image, from the bottom left.
  KT_RGB32 pixel(int x, int y) const { return reinterpret_cast<const KT_RGB32*>(image_data()->rows_reversed[y])[x]; }

  /// The image as text, top row first and a space between rows: r, g, b, a dot for blank, and # for any other colour.
  std::string sketch() const {
    std::string text;
    for (int y = image_data()->height - 1; y >= 0; --y) {
      for (int x = 0; x < image_data()->width; ++x) {
        const KT_RGB32 color = pixel(x, y);
        text += color == red ? 'r' : color == green ? 'g' : color == blue ? 'b' : color == blank ? '.' : '#';
      }
      if (y > 0) text += ' ';
    }
    return text;
  }
};

}  // namespace korvo::test
