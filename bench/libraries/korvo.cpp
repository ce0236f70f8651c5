// Korvo as a host uses it: the public headers, the offscreen stack, and one 2D or 3D action for each primitive.

#include <cstdlib>
#include <numbers>
#include <numeric>

#include <korvo/korvo.h>

#include "contestants.h"

namespace bench::with_korvo {
namespace {

// Both the buffer's depth and the scale of z in `device_points` come from this, so they stay in
// step.
constexpr int depth_bits = 24;

/// The device's y of a workload's y = 0. Device y runs upward.
constexpr float top_edge = frame_height;
// Areas are measured from the top edge, but lines and images are placed by pixel, and the topmost
// row of pixels has the y `frame_height - 1`. Using the wrong one shifts the drawing by a row.
constexpr float top_row = frame_height - 1;

// Owns the render stack on which a run draws. A run takes a rendition from it, sets its
// attributes, and then issues its draw actions inside `time`. Construction opens the picture, so
// drawing can start at once.
class Picture {
public:
  // The options are requests to the renderer, so they are set before `configure`, and the picture
  // begins only once that has succeeded. The default depth of 0 is for the 2D runs that need no
  // depth test.
  explicit Picture(int buffer_depth = 0) {
    if (!stack_.renderer()) std::abort();
    KT_Renderer_Options& options = stack_.renderer()->requested_renderer_options();
    options.set_alpha_blending(false);
    options.set_buffer_depth(buffer_depth);
    if (!stack_.configure({0, 0}, {frame_width, frame_height})) std::abort();
    stack_.renderer()->begin_picture_all(nullptr);
  }

  KT_Rendition rendition() const { return KT_Rendition(stack_.renderer()); }
  float pattern_scale() const { return stack_.renderer()->current_renderer_options().pattern_scale(); }

  template <KT_Action slot, class... Arguments>
  void draw(const KT_Rendition& rendition, const Arguments&... arguments) const {
    // The slot is a template argument, so each kind of action is chosen when compiling, and the
    // arguments after the rendition must fit that action.
    stack_.renderer()->action<slot>()(&rendition, arguments...);
  }

  /// Draws each of the shapes, whose points are `points`, in its colour.
  template <KT_Action slot, class... Arguments>
  void draw_each(KT_Rendition& rendition, const Shapes& shapes, const std::vector<KT_Point>& points,
                 const Arguments&... arguments) const {
    // The points of all shapes lie end to end. With three points each, shape 2 starts at
    // `points[6]`.
    for (int i = 0; i < shapes.count(); ++i) {
      rendition.set_color(KT_RGB32::from_word(shapes.colors[i]));
      draw<slot>(rendition, shapes.points_each, &points[i * shapes.points_each], arguments...);
    }
  }

  // `update_all` belongs to the timed work, together with the draw actions. Clearing the z buffer
  // is passed separately, since depths left by an earlier drawing would otherwise take part in the
  // depth tests of the next.
  Result time(const Task& issue) const {
    const Pixels pixels(reinterpret_cast<std::uint32_t*>(stack_.image_data()->pixels), frame_width * frame_height);
    const auto draw_all = [&] {
      issue();
      stack_.renderer()->update_all();
    };
    return time_drawing(pixels, draw_all, [&] { draw<KT_Action::Clear_Z_Buffer>(rendition()); });
  }

private:
  rvx_render_stack stack_;
};

// Turns y around, since the workloads count it downward: with a `top` of 100, the pair (10, 30)
// becomes (10, 70, 0). `xy` must hold whole pairs.
std::vector<KT_Point> device_points(const std::vector<float>& xy, float top) {
  std::vector<KT_Point> points;
  for (std::size_t i = 0; i < xy.size(); i += 2) points.emplace_back(xy[i], top - xy[i + 1], 0.0f);
  return points;
}

std::vector<KT_Point> device_points(const Depth_Triangles& triangles) {
  // Depths from 0 to 1 are spread over the buffer's range, 0 to 16,777,215. That is the largest
  // value of 24 bits, and a float still holds it exactly.
  constexpr float farthest = (1 << depth_bits) - 1;
  const std::vector<float>& xyz = triangles.xyz;
  std::vector<KT_Point> points;
  for (std::size_t i = 0; i < xyz.size(); i += 3) {
    points.emplace_back(xyz[i], top_edge - xyz[i + 1], xyz[i + 2] * farthest);
  }
  return points;
}

/// Korvo's eye looks along +z.
template <class Triple>
std::vector<Triple> mirrored_in_z(const std::vector<float>& xyz) {
  // The point (1, 2, -5) becomes (1, 2, 5). Positions, normals and the direction of the light must
  // all be turned this way, or the shading would not fit the surface.
  std::vector<Triple> result;
  for (std::size_t i = 0; i < xyz.size(); i += 3) result.emplace_back(xyz[i], xyz[i + 1], -xyz[i + 2]);
  return result;
}

KT_Shared_Image image_of(const Image& pixels, int width, int height) {
  return {width, height, KT_Image_Format::RGB32, sizeof(KT_RGB32), bytes_of(pixels), /*share=*/false};
}

Result time_gouraud(const Depth_Triangles& triangles) {
  const Picture picture(depth_bits);
  const KT_Rendition rendition = picture.rendition();
  const std::vector<KT_Point> points = device_points(triangles);
  std::vector<KT_RGB32> colors;
  // There is one colour for each vertex, so points and colours share the index `i` below.
  for (const std::uint32_t color : triangles.colors) colors.push_back(KT_RGB32::from_word(color));

  return picture.time([&] {
    for (std::size_t i = 0; i < points.size(); i += 3) {
      picture.draw<KT_Action::Draw_2D_Gouraud_Polytriangle>(rendition, 3, &points[i], &colors[i]);
    }
  });
}

Result time_textured(const Depth_Triangles& triangles) {
  KT_Simple_Image_Texture texture;
  texture.make_writable()->source_image = image_of(triangles.texture, texture_size, texture_size);
  // The texture alone gives the colour, which is why the draw call can pass null for the colours.
  texture.make_writable()->modulate = false;
  KT_Basic_Textured_Material material;
  material.make_writable()->texture = texture;

  const Picture picture(depth_bits);
  KT_Rendition rendition = picture.rendition();
  // The rendition takes the material after its texture has been set.
  rendition.set_material(material);
  rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_parameters;

  // Korvo's v = 0 is the last row of the texture. Two whole repeats keep it positive.
  const std::vector<KT_Point> points = device_points(triangles);
  std::vector<KT_Parameter> parameters;
  // Turns v around as well: 0.25 becomes 1.75, which is the same place in a repeating texture as
  // 0.75.
  for (std::size_t i = 0; i < triangles.uv.size(); i += 2) {
    parameters.push_back({triangles.uv[i], 2 - triangles.uv[i + 1], 0});
  }

  return picture.time([&] {
    for (std::size_t i = 0; i < points.size(); i += 3) {
      // The points are already projected and are not multiplied by w. The w of each vertex goes
      // along as a parameter of its own, for the perspective of the texture.
      picture.draw<KT_Action::Draw_2D_Textured_Polytriangle>(rendition, 3, &points[i], /*colors=*/nullptr,
                                                             &parameters[i], /*width=*/1, &triangles.w[i],
                                                             /*normals=*/nullptr);
    }
  });
}

// Korvo takes a list of strip lengths and one list of indices. Two strips of four vertices give
// the lengths {4, 4} and the indices 0 to 7, since the vertices of a strip lie in order.
KT_Shell shell_of(const Mesh& mesh) {
  const int count = static_cast<int>(mesh.positions.size() / 3);
  std::vector<int> lengths(mesh.strip_count, mesh.strip_length);
  std::vector<int> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  // A mesh with a triangle list replaces both: each triangle becomes a strip of length 3, and the
  // indices are those of the mesh.
  if (!mesh.triangles.empty()) {
    lengths.assign(mesh.triangles.size() / 3, 3);
    indices = mesh.triangles;
  }

  // The mirrored vectors are temporaries that die at the end of their statement, so the shell must
  // copy them.
  KT_Shell shell(count, mirrored_in_z<KT_Point>(mesh.positions).data(), /*copy=*/true);
  shell.set_vertex_normals(count, mirrored_in_z<KT_Vector>(mesh.normals).data(), /*copy=*/true);
  shell.set_indices(static_cast<int>(lengths.size()), lengths.data(), indices.data(), /*copy=*/true);
  shell.generate_segment_normals(/*strip_width=*/2);  // Culling goes by these.
  return shell;
}

std::vector<KT_Polyline> polylines_of(const Mesh& mesh) {
  const std::vector<KT_Point> points = mirrored_in_z<KT_Point>(mesh.positions);
  std::vector<KT_Polyline> polylines;
  std::vector<KT_Point> line;
  const int* index = mesh.edges.data();
  for (const int length : mesh.edge_lengths) {
    line.clear();
    for (int i = 0; i < length; ++i) line.push_back(points[*index++]);
    // `line` is reused for the next polyline, hence the copy.
    polylines.emplace_back(length, line.data(), /*copy=*/true);
  }
  return polylines;
}

KT_Camera camera_of(const Mesh& mesh) {
  // The field is the size of what is seen at the target, halfway through the depth range. With
  // depths 1 to 3 and a focal length of 2, the distance is 2 and the height 2 * 2 / 2 = 2. The
  // angle is what counts, and it equals that of the frustum in the OpenGL run.
  const float distance = (mesh.nearest + mesh.farthest) / 2, height = 2 * distance / mesh.focal_length;
  KT_Camera camera;
  // The target has a positive z because the mesh is mirrored.
  camera.set_position(KT_Point(0, 0, 0), KT_Point(0, 0, distance), KT_Vector(0, 1, 0));
  camera.set_field(KT_Camera_Field{height * frame_width / frame_height, height});
  return camera;
}

KT_Light_Set lights_of(const Mesh& mesh) {
  KT_Ambient_Light ambient;
  ambient.make_writable()->color = {mesh.ambient, mesh.ambient, mesh.ambient};
  // Only z changes sign, as for the positions and normals.
  KT_Distant_Light distant({mesh.to_light[0], mesh.to_light[1], -mesh.to_light[2]});
  distant.make_writable()->color = {mesh.diffuse, mesh.diffuse, mesh.diffuse};
  KT_Light_Set lights;
  lights.add(ambient);
  lights.add(distant);
  return lights;
}

void append_triangles(const KT_Contour_Set_Data& set, std::vector<float>& xy) {
  // The callback must be a plain function, so the lambda captures nothing, and the list reaches it
  // through the untyped pointer. The unary plus makes the conversion explicit. Triangles are
  // appended, so the caller must empty the list between repetitions.
  const auto keep = [](const KT_Point* a, const KT_Point* b, const KT_Point* c, void* list) {
    auto& kept = *static_cast<std::vector<float>*>(list);
    kept.insert(kept.end(), {a->x, a->y, b->x, b->y, c->x, c->y});
  };
  set.triangulate(+keep, &xy);
}

/// A set that borrows the points, and has yet to learn anything about them.
KT_Contour_Set fresh_set(const std::vector<KT_Point>& points) {
  return {static_cast<int>(points.size()), points.data(), /*copy=*/false};
}

}  // namespace

Result run(const Shapes& shapes) {
  const Picture picture;
  KT_Rendition rendition = picture.rendition();
  const std::vector<KT_Point> points = device_points(shapes.xy, top_edge);
  // Triangles have an action of their own; shapes with any other number of points are drawn as
  // polygons.
  if (shapes.points_each == 3) {
    return picture.time([&] { picture.draw_each<KT_Action::Draw_2D_Polytriangle>(rendition, shapes, points); });
  }
  return picture.time([&] { picture.draw_each<KT_Action::Draw_2D_Polygon>(rendition, shapes, points, nullptr); });
}

Result run(const Strokes& strokes) {
  const Picture picture;
  KT_Rendition rendition = picture.rendition();
  KT_Line_Data& line = rendition.writable_line();
  // A thin stroke keeps the rendition's own weight, caps and joins.
  if (strokes.is_wide()) {
    line.weight = strokes.width;
    line.start_cap = line.end_cap = KT_Line_Cap::round;
    line.join = KT_Line_Join::round;
    line.no_outline = true;
  }
  if (strokes.dash > 0) {
    const short lengths[] = {static_cast<short>(strokes.dash), static_cast<short>(strokes.gap)};
    line.pattern = KT_Line_Pattern::user;
    line.dash_pattern = KT_Dash_Pattern(2, lengths);
    // "Pattern_Scale" is a percentage (50 by default); the peers measure dashes in whole pixels.
    line.pattern_unit = 100 / picture.pattern_scale();
  }
  const std::vector<KT_Point> points = device_points(strokes.xy, top_row);
  return picture.time([&] { picture.draw_each<KT_Action::Draw_2D_Polyline>(rendition, strokes, points); });
}

Result run(const Depth_Triangles& triangles) {
  return triangles.texture.empty() ? time_gouraud(triangles) : time_textured(triangles);
}

Result run(const Mesh& mesh) {
  const Picture picture(depth_bits);
  KT_Rendition rendition = picture.rendition();
  rendition.set_camera(camera_of(mesh));
  rendition.set_color(KT_RGB32::clamped({mesh.color[0], mesh.color[1], mesh.color[2]}));
  // A mesh with edges is drawn as lines only, without the light, material and culling set below.
  if (!mesh.edges.empty()) {
    const std::vector<KT_Polyline> polylines = polylines_of(mesh);
    return picture.time([&] {
      for (const KT_Polyline& polyline : polylines) picture.draw<KT_Action::Draw_3D_Polyline>(rendition, &polyline);
    });
  }

  KT_Basic_Material matt;
  // No highlights: the OpenGL run sets no specular colour either, and that is black by default.
  matt.set_specular({0, 0, 0});
  rendition.set_material(matt);
  rendition.writable_color().light_set = lights_of(mesh);
  rendition.writable_misc().backface_culling = true;

  const KT_Shell shell = shell_of(mesh);
  return picture.time([&] { picture.draw<KT_Action::Draw_3D_Shell>(rendition, &shell); });
}

Result run(const Image& image) {
  const Picture picture;
  const KT_Rendition rendition = picture.rendition();
  const KT_Shared_Image source = image_of(image, frame_width, frame_height);
  // The image hangs from its upper left pixel, which lies in the topmost row.
  const KT_Point corner(0, top_row, 0);
  return picture.time([&] { picture.draw<KT_Action::Draw_2D_Image>(rendition, &corner, &source); });
}

Result run(const Clipped_Shapes& shapes) {
  // The clip set borrows these points, so they must live as long as the renditions that use it.
  const std::vector<KT_Point> region = device_points(shapes.region, top_edge);
  const std::vector<KT_Point> triangles = device_points(shapes.triangles.xy, top_edge);
  const std::vector<KT_Point> quadrilaterals = device_points(shapes.hatched.xy, top_edge);

  const Picture picture;
  KT_Rendition solid = picture.rendition();
  solid.set_complex_clip(fresh_set(region));
  // The copy is made after the clip is set, so the hatched rendition is clipped by the same
  // region. The pattern set below is its own.
  KT_Rendition hatched = solid;
  const KT_Parallel_Line_Set lines(0, 0, std::numbers::pi_v<float> / 4, /*line_spacing=*/0.1f, 0);
  hatched.set_face_pattern(KT_Face_Pattern::hatch);
  hatched.writable_face().hatch_pattern = KT_Hatch_Pattern(1, &lines, /*copy=*/true);

  // Both renditions are ready before this, so the timed work is drawing alone, with solid
  // triangles first and hatched quadrilaterals over them.
  return picture.time([&] {
    picture.draw_each<KT_Action::Draw_2D_Polytriangle>(solid, shapes.triangles, triangles);
    picture.draw_each<KT_Action::Draw_2D_Polygon>(hatched, shapes.hatched, quadrilaterals, nullptr);
  });
}

Result run(const Overlap& overlap) {
  const std::vector<KT_Point> first = device_points(overlap.first, top_edge);
  const std::vector<KT_Point> second = device_points(overlap.second, top_edge);
  KT_Contour_Set result;
  const double time =
      median_ms([&] { result = {}; }, [&] { result = KD_Intersect_Contour_Sets(fresh_set(first), fresh_set(second)); });
  if (!result) std::abort();

  std::vector<float> triangles;
  // The area comes from triangulating the last result, outside the measured time. Turning y around
  // leaves it unchanged.
  append_triangles(*result.data(), triangles);
  return {time, area_of_triangles(triangles)};
}

Result run(const Rings& rings) {
  std::vector<int> counts;
  std::vector<float> xy;
  // The rings are laid end to end, with their sizes alongside: rings of four and three points give
  // the counts {4, 3} and seven points.
  for (const Ring& ring : rings) {
    counts.push_back(static_cast<int>(ring.size() / 2));
    xy.insert(xy.end(), ring.begin(), ring.end());
  }
  const std::vector<KT_Point> points = device_points(xy, top_edge);

  std::vector<float> triangles;
  const auto triangulate = [&] {
    // Made inside the timed task for the same reason as in the intersection. It borrows the counts
    // and points, which outlive it.
    const KT_Contour_Set_Data set(static_cast<int>(counts.size()), counts.data(), points.data(), /*copy=*/false);
    append_triangles(set, triangles);
  };
  // Without clearing, the area would add up over the repetitions.
  const double time = median_ms([&] { triangles.clear(); }, triangulate);
  return {time, area_of_triangles(triangles)};
}

}  // namespace bench::with_korvo
