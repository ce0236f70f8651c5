// A first program: a lit sphere, drawn into an image in memory and written out as a PPM file.

#include <cmath>
#include <cstdio>
#include <vector>

#include <korvo/korvo.h>

int main() {
  rvx_render_stack stack;  // The software renderer on the null device, each from its module.
  stack.renderer()->requested_renderer_options().set_buffer_depth(24);
  if (!stack.configure({0, 0}, {320, 240})) return 1;
  const KT_Renderer& renderer = stack.renderer();
  renderer->begin_picture_all(nullptr);

  // A unit sphere of 24 bands, each band one triangle strip; on a unit sphere a point is its own normal.
  const int columns = 48, bands = 24, width = columns + 1;
  std::vector<KT_Point> points;
  std::vector<KT_Vector> normals;
  std::vector<int> lengths(bands, 2 * width), strips;
  for (int i = 0; i < (bands + 1) * width; ++i) {
    const int column = i % width, band = i / width;
    const float around = 6.2831853f * column / columns, down = 3.1415927f * band / bands;
    const KT_Vector& normal =
        normals.emplace_back(std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around));
    points.emplace_back(normal.x, normal.y, normal.z);
    if (i < bands * width) strips.insert(strips.end(), {i, i + width});
  }
  KT_Shell sphere(static_cast<int>(points.size()), points.data(), /*copy=*/true);
  sphere.set_vertex_normals(static_cast<int>(normals.size()), normals.data(), /*copy=*/true);
  sphere.set_indices(bands, lengths.data(), strips.data(), /*copy=*/true);

  KT_Rendition rendition(renderer);
  rendition.set_background_color({24, 28, 40});
  renderer->action<KT_Action::Clear_Drawing_Buffer>()(&rendition);

  KT_Camera camera;
  camera.set_position({0, 1, -4}, {0, 0, 0}, {0, 1, 0});
  camera.set_field({3.2f, 2.4f});
  rendition.set_camera(camera);
  rendition.set_color({230, 120, 60});
  rendition.set_material(KT_Basic_Material());
  KT_Ambient_Light ambient;
  ambient.make_writable()->color = {0.2f, 0.2f, 0.25f};
  KT_Light_Set lights;
  lights.add(ambient);
  lights.add(KT_Distant_Light({1, 1, -1}));  // Toward the light: up, right and toward the camera.
  rendition.writable_color().light_set = lights;
  rendition.writable_misc().lighting_interpolation = KT_Lighting_Interpolation::gouraud;
  renderer->action<KT_Action::Draw_3D_Shell>()(&rendition, &sphere);
  renderer->update_all();
  renderer->end_picture_all();

  // The pixels are blue, green, red and alpha bytes, top row first.
  const KT_Image_Data& image = *stack.image_data();
  const auto* pixels = reinterpret_cast<const KT_RGB32*>(image.pixels);
  std::FILE* file = std::fopen("first_program.ppm", "wb");
  if (!file) return 1;
  std::fprintf(file, "P6 %d %d 255\n", image.width, image.height);
  for (int i = 0; i < image.width * image.height; ++i) {
    const unsigned char rgb[] = {pixels[i].red, pixels[i].green, pixels[i].blue};
    std::fwrite(rgb, 1, 3, file);
  }
  std::puts("first_program.ppm");
  return std::fclose(file) == 0 ? 0 : 1;
}
