#pragma once

#include <string>
#include <string_view>

#include <korvo/korvo.h>

namespace korvo::example {

/// The colours that the pictures share.
namespace colors {
inline constexpr KT_RGB32 paper(250, 248, 243);
inline constexpr KT_RGB32 ink(38, 44, 56);
inline constexpr KT_RGB32 gray(150, 155, 165);
inline constexpr KT_RGB32 red(214, 69, 65);
inline constexpr KT_RGB32 amber(240, 170, 50);
inline constexpr KT_RGB32 green(58, 160, 110);
inline constexpr KT_RGB32 blue(52, 110, 200);
inline constexpr KT_RGB32 violet(135, 90, 190);
}  // namespace colors

/// An open picture on an offscreen render stack. Pixel (0, 0) is the bottom-left one.
class Canvas {
public:
  /// Starts cleared to `background`, with a depth buffer when `depth_bits` is above 0. Ends the program when the stack
  /// cannot be configured.
  Canvas(int width, int height, KT_RGB32 background = colors::paper, int depth_bits = 0);

  const KT_Renderer& renderer() const { return stack_.renderer(); }

  /// A new rendition that draws in `color` and has the stack's font.
  KT_Rendition rendition(KT_RGB32 color = colors::ink) const;

  /// Calls an action: `canvas.draw<KT_Action::Draw_2D_Polyline>(rendition, count, points)`.
  template <KT_Action slot, class... Arguments>
  void draw(const KT_Rendition& rendition, const Arguments&... arguments) const {
    renderer()->action<slot>()(&rendition, arguments...);
  }

  /// Writes `text` in front of everything, on a baseline that starts at (x, y), with capitals `size` pixels high.
  void label(int x, int y, std::string_view text, float size = 10, KT_RGB32 color = colors::ink) const;

  /// Ends the picture, writes it to `name`.png in the current folder and prints that file name. Returns the program's
  /// exit status.
  [[nodiscard]] int save(const std::string& name);

private:
  rvx_render_stack stack_;
};

}  // namespace korvo::example
