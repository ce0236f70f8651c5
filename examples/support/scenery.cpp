#include "support/scenery.h"

#include <cmath>
#include <vector>

namespace korvo::example {

KT_Shell grid_shell(int columns, int rows, const std::function<Surface_Point(float u, float v)>& surface) {
  std::vector<KT_Point> points;
  std::vector<KT_Vector> normals;
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const auto [point, normal] = surface(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
      points.push_back(point);
      normals.push_back(normalized(normal));
    }
  }

  // Each row of cells is one triangle strip.
  const int width = columns + 1;
  const std::vector<int> lengths(rows, 2 * width);
  std::vector<int> indices;
  for (int i = 0; i < rows * width; ++i) indices.insert(indices.end(), {i, i + width});

  const int count = static_cast<int>(points.size());
  KT_Shell shell(count, points.data(), /*copy=*/true);
  shell.set_vertex_normals(count, normals.data(), /*copy=*/true);
  shell.set_indices(rows, lengths.data(), indices.data(), /*copy=*/true);
  shell.generate_segment_normals(/*strip_width=*/2);  // Culling goes by these.
  return shell;
}

KT_Shell sphere(const KT_Point& center, float radius) {
  return grid_shell(48, 24, [&](float u, float v) {
    const float ring = std::sin(v * turn / 2);
    const KT_Vector normal(ring * std::cos(u * turn), std::cos(v * turn / 2), ring * std::sin(u * turn));
    return Surface_Point{center + normal * radius, normal};
  });
}

KT_Camera camera(const KT_Point& eye, const KT_Point& target, float width, float height) {
  KT_Camera result;
  result.set_position(eye, target, KT_Vector(0, 1, 0));
  result.set_field(KT_Camera_Field{width, height});
  return result;
}

KT_Material glossy(float strength, float exponent) {
  KT_Basic_Material material;
  material.set_specular({strength, strength, strength});
  material.make_writable()->exponent = exponent;
  return material;
}

KT_Light_Set lights(std::initializer_list<KT_Filter> members) {
  KT_Light_Set set;
  for (const KT_Filter& light : members) set.add(light);
  return set;
}

void draw_backdrop(const Canvas& canvas, KT_RGB32 bottom, KT_RGB32 top) {
  KT_Rendition rendition = canvas.rendition();
  rendition.writable_transform().has_z_buffer = false;
  // Triangles leave out their top and right edges.
  const KT_Int_XY size = canvas.renderer()->current_renderer_options().window_size();
  const KT_DCI_Point corners[] = {{0, 0, 0}, {size.x, 0, 0}, {0, size.y, 0}, {size.x, size.y, 0}};
  const KT_RGB32 colors[] = {bottom, bottom, top, top};
  canvas.draw<KT_Action::Draw_DCI_Gouraud_Polytriangle>(rendition, 4, corners, colors);
}

}  // namespace korvo::example
