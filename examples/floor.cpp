// A textured floor of two triangles that runs under the camera and through the near limit, lit at every pixel.

#include <cmath>
#include <vector>

#include "support/scenery.h"

using namespace korvo::example;

namespace {

/// Two by two veined tiles, light and dark, with a small inlay where they meet.
KT_Shared_Image tiles() {
  constexpr int size = 512;
  // The image is created without pixel data and then filled through its own row pointers, so the
  // loop need not know how rows are laid out.
  KT_Shared_Image image(size, size, KT_Image_Format::RGB32, 4, nullptr, /*share=*/false);
  for (int y = 0; y < size; ++y) {
    KT_RGB32* row = reinterpret_cast<KT_RGB32*>(image->rows[y]);
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
      // `remainder` gives the distance to the nearest multiple of 0.5, so the sum draws a diamond
      // round each tile corner, the image's border included. At u = 0.48, v = 0.53 it is 0.05,
      // which is inside.
      const bool inlay = std::abs(std::remainder(u, 0.5f)) + std::abs(std::remainder(v, 0.5f)) < 0.07f;
      const bool light = (u < 0.5f) == (v < 0.5f);
      const KT_RGB base = inlay   ? KT_RGB{0.85f, 0.55f, 0.2f}
                          : light ? KT_RGB{0.93f, 0.9f, 0.84f}
                                  : KT_RGB{0.2f, 0.33f, 0.42f};
      // Whole multiples of u and v make the waves repeat after exactly one image. Other factors
      // would show a seam where the texture repeats.
      const float wander = 2.2f * std::sin(turn * (2 * v - u)) + 0.8f * std::sin(turn * (5 * u + 3 * v));
      // The shade drops to 0.91 where the sine is zero, which makes a vein, and rises to 1 where
      // it peaks.
      const float shade = 1 - 0.09f * std::pow(1 - std::abs(std::sin(turn * (2 * u + v) + wander)), 2.0f);
      row[x] = KT_RGB32::clamped({base.red * shade, base.green * shade, base.blue * shade});
    }
  }
  return image;
}

KT_Material tiled() {
  KT_Simple_Image_Texture texture;
  texture.make_writable()->source_image = tiles();
  KT_Basic_Textured_Material material;
  material.make_writable()->texture = texture;
  material.make_writable()->specular = {};
  return material;
}

KT_Shell floor_shell() {
  // The floor is 80 units wide and holds 32 repeats, so an image spans 2.5 units and a tile 1.25.
  constexpr float reach = 40, repeats = 32;
  const KT_Point corners[] = {{-reach, 0, -reach}, {reach, 0, -reach}, {-reach, 0, reach}, {reach, 0, reach}};
  const KT_Parameter parameters[] = {{0, 0, 0}, {repeats, 0, 0}, {0, repeats, 0}, {repeats, repeats, 0}};
  const KT_Vector up(0, 1, 0), normals[] = {up, up, up, up};
  KT_Shell shell(4, corners, /*copy=*/true);
  shell.set_vertex_normals(4, normals, /*copy=*/true);
  shell.set_vertex_parameters(4, parameters, /*width=*/1, /*copy=*/true);
  return shell;
}

/// A dark disc on the floor that fades towards its rim.
KT_Shell shadow(float x, float z, float radius) {
  constexpr int columns = 48, rows = 12;
  std::vector<KT_RGB32> shades;
  KT_Shell disc = grid_shell(columns, rows, [&](float u, float v) {
    // Colors are collected as the points are made, so the two lists match only while there is one
    // call for each vertex, in vertex order. Opacity falls from 0.85 at the center through about
    // 0.48 halfway to 0 at the rim.
    shades.push_back(KT_RGB32::clamped({0, 0, 0, 0.85f * (1 - v * v) * (1 - v * v)}));
    return Surface_Point{{x + v * radius * std::cos(u * turn), 0, z + v * radius * std::sin(u * turn)}, {0, 1, 0}};
  });
  disc.set_vertex_colors(static_cast<int>(shades.size()), shades.data(), /*copy=*/true);
  return disc;
}

}  // namespace

int main() {
  Canvas canvas(960, 540, {0, 0, 0}, 24);

  KT_Rendition rendition = canvas.rendition();
  rendition.set_camera(camera({-3.4f, 2.7f, -7}, {0, 0.35f, 0}, 9.6f, 5.4f));
  KT_Misc_Data& misc = rendition.writable_misc();
  misc.lighting_interpolation = KT_Lighting_Interpolation::phong;
  // The two triangles stretch far into the distance. Interpolated evenly across the screen, their
  // texture would bend and the spot lights would fall in the wrong places.
  misc.rendering_flags = KT_Rendering_Flags::perspective_parameters | KT_Rendering_Flags::perspective_positions;
  rendition.writable_color().light_set = lights({
      colored(KT_Spot_Light({-4, 9, -3}, {4, -9, 3.5f}, 0.2f, 0.85f, 1.5f, 0), {1, 0.93f, 0.8f}),
      colored(KT_Spot_Light({7, 6, -4}, {-6, -6, 4}, 0.1f, 0.7f, 1.5f, 0), {0.15f, 0.25f, 0.45f}),
  });

  const KT_Shell floor = floor_shell();
  rendition.set_material(tiled());
  canvas.draw<KT_Action::Draw_3D_Shell>(rendition, &floor);

  const struct {
    float x, z, radius;
    KT_RGB32 color;
  } balls[] = {
      {0.2f, 0.8f, 1.1f, colors::red}, {-2.2f, 0.9f, 0.65f, colors::amber}, {1.3f, -1.6f, 0.55f, colors::green}};

  KT_Rendition decal = rendition;
  decal.clear_light_set();
  // The discs lie in the plane of the floor, where a depth test could not separate them. They must
  // therefore be drawn after the floor and before the balls, which they would otherwise paint
  // over.
  decal.writable_transform().has_z_buffer = false;
  for (const auto& ball : balls) {
    const KT_Shell disc = shadow(ball.x + 0.3f * ball.radius, ball.z + 0.1f * ball.radius, 1.5f * ball.radius);
    canvas.draw<KT_Action::Draw_3D_Shell>(decal, &disc);
  }

  // Light thrown back by the floor.
  rendition.writable_color().light_set.add(colored(KT_Distant_Light({-0.3f, -1, -0.5f}), {0.22f, 0.21f, 0.2f}));
  // The light just added comes after the floor and the shadows are drawn, so it reaches the balls
  // alone.
  rendition.writable_misc().backface_culling = true;
  rendition.set_material(glossy(0.8f, 50));
  for (const auto& [x, z, radius, color] : balls) {
    // With its center at the height of its radius, the ball just touches the floor.
    const KT_Shell ball = sphere({x, radius, z}, radius);
    rendition.set_color(color);
    canvas.draw<KT_Action::Draw_3D_Shell>(rendition, &ball);
  }

  return canvas.save("floor");
}
