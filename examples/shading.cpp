// One mesh in four kinds of shading, under three kinds of light.

#include <cmath>
#include <cstring>

#include "support/scenery.h"

using namespace korvo::example;

namespace {

KT_Point trefoil(float u) {
  const float t = turn * u;
  return {std::sin(t) + 2 * std::sin(2 * t), 2 * std::cos(2 * t) - std::cos(t), std::sin(3 * t)};
}

/// A tube round the knot, coarse enough for the kinds of shading to differ.
Surface_Point knot(float u, float v) {
  const KT_Vector along = normalized(trefoil(u + 0.001f) - trefoil(u - 0.001f));
  const KT_Vector across = normalized(cross(along, KT_Vector(0, 0, 1)));
  const KT_Vector normal = across * std::cos(turn * v) + cross(along, across) * std::sin(turn * v);
  return {trefoil(u) + normal * 0.62f, normal};
}

}  // namespace

int main() {
  constexpr int cell = 232, left = 32, bottom = 8;
  Canvas canvas(left + 4 * cell, bottom + 3 * cell + 40, colors::ink, 24);
  draw_backdrop(canvas, {16, 18, 26}, {44, 51, 68});

  const struct {
    const char* name;
    int interpolation;
    KT_Material material;
  } shadings[] = {
      {"Faceted", KT_Lighting_Interpolation::faceted, glossy(0.7f, 30)},
      {"Gouraud", KT_Lighting_Interpolation::gouraud, glossy(0.7f, 30)},
      {"Phong", KT_Lighting_Interpolation::phong, glossy(0.7f, 30)},
      {"Gooch (its own light)", KT_Lighting_Interpolation::phong, KT_Gooch_Material()},
  };

  const KT_Light ambient = colored(KT_Ambient_Light(), {0.16f, 0.17f, 0.22f});
  const struct {
    const char* name;
    KT_RGB32 color;
    KT_Light_Set lights;
  } lightings[] = {
      {"Spot light",
       {70, 200, 170},
       lights({ambient, KT_Spot_Light({-2, 4, -8}, {1.5f, -3.4f, 8}, 0.2f, 0.42f, 1, 0)})},
      {"Point lights",
       {215, 205, 225},
       lights({ambient, colored(KT_Point_Light({-6, 3, -4}), {0.95f, 0.3f, 0.25f}),
               colored(KT_Point_Light({6, -1, -4}), {0.15f, 0.45f, 0.95f})})},
      {"Distant light",
       {240, 150, 50},
       lights({ambient, colored(KT_Distant_Light({-1, 1.3f, -1.5f}), {0.9f, 0.9f, 0.9f})})},
  };

  const KT_Shell mesh = grid_shell(90, 14, knot);
  constexpr KT_RGB32 lettering(205, 212, 226);
  KT_Rendition rendition = canvas.rendition();
  rendition.set_camera(camera({0, 0.4f, -40}, {0, 0.4f, 0}, 7.3f, 7.3f));
  rendition.writable_misc().backface_culling = true;
  KT_Rendition sideways = canvas.rendition(lettering);
  sideways.writable_text_attributes().size = 12;
  sideways.writable_text_attributes().rotation = turn / 4;

  for (int y = bottom; const auto& lighting : lightings) {
    rendition.set_color(lighting.color);
    rendition.writable_color().light_set = lighting.lights;
    for (int x = left; const auto& shading : shadings) {
      rendition.set_viewport({x, x + cell - 1, y, y + cell - 1});
      rendition.set_material(shading.material);
      rendition.writable_misc().lighting_interpolation = shading.interpolation;
      canvas.draw<KT_Action::Draw_3D_Shell>(rendition, &mesh);
      if (y == bottom) canvas.label(x + 20, bottom + 3 * cell + 12, shading.name, 12, lettering);
      x += cell;
    }
    const KT_DCI_Point anchor(left - 8, y + 60, 0);
    canvas.draw<KT_Action::Draw_2DI_Text>(sideways, &anchor, lighting.name,
                                          static_cast<int>(std::strlen(lighting.name)));
    y += cell;
  }

  return canvas.save("shading");
}
