// The stroke font at several sizes and angles.

#include <numbers>
#include <string_view>

#include "support/canvas.h"

using namespace korvo::example;

int main() {
  Canvas canvas(960, 560);

  canvas.label(24, 482, "Korvo draws text.", 54, colors::blue);

  int y = 462;
  for (const int size : {10, 13, 18, 27}) {
    for (const std::string_view line :
         {"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", "abcdefghijklmnopqrstuvwxyz {[(<?!>)]}",
          "\"Quick zebras jump\"; #$%&'*+,-./:=@\\^_`|~"}) {
      y -= size * 7 / 4;
      canvas.label(24, y, line, static_cast<float>(size));
    }
    y -= 16;
  }

  constexpr int spokes = 12;
  constexpr std::string_view spoke = "     rotated";
  const KT_Point hub(820, 390, 0);
  KT_Rendition rendition = canvas.rendition(colors::red);
  rendition.writable_text_attributes().size = 14;
  for (int i = 0; i < spokes; ++i) {
    rendition.writable_text_attributes().rotation = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / spokes;
    canvas.draw<KT_Action::Draw_2D_Text>(rendition, &hub, spoke.data(), static_cast<int>(spoke.size()));
  }

  return canvas.save("text");
}
