// What the tests of spans, triangles and thin lines share.
#pragma once

#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/device/rasterizers.h>
#include <korvo/renderer/shape_engine.h>
#include <korvo/scene/image_textures.h>
#include <korvo/scene/phong_materials.h>

#include "device/attribute_views.h"
#include "support/image_device.h"

namespace korvo::test::spans {

inline constexpr KT_RGB32 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0}, white{255, 255, 255};

using Pixels = std::vector<KT_DCI_Point>;
using Colors = std::vector<KT_RGB32>;

struct Dice {
  int operator()(int least, int most) { return least + static_cast<int>(engine() % (most - least + 1)); }
  KT_RGB32 color() { return KT_RGB32::from_word(static_cast<std::uint32_t>(engine())); }

  std::mt19937 engine{7};
};

/// Records what it is asked, and answers with `answer`, or else with the base colour.
struct Probe_Material : KT_Material_Data {
  struct Query {
    bool operator==(const Query&) const = default;

    std::optional<KT_Vector> normal, view;
    KT_Point point;
    KT_RGBA color;
    std::vector<KT_Parameter> parameters;
    bool lit;
  };

  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return texture; }
  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point, const KT_RGBA* color,
                const KT_Parameter* parameters, int count, const KT_Vector* view) const override {
    const auto copied = [](const KT_Vector* vector) { return vector ? std::optional(*vector) : std::nullopt; };
    queries.push_back({copied(normal), copied(view), *point, *color, std::vector(parameters, parameters + count),
                       static_cast<bool>(rendition->light_set())});
    return answer.value_or(*color);
  }

  KT_Texture texture;
  std::optional<KT_RGBA> answer;
  mutable std::vector<Query> queries;
};

/// Records the colour kind and parameter width of each strip and polyline.
struct Probe_Engine : KT_Shape_Engine_Data {
  using Request = std::pair<KT_Shape_Color, int>;

  KT_Counted* copy() const override { return nullptr; }
  using KT_Shape_Engine_Data::draw_2d_polyline;
  using KT_Shape_Engine_Data::draw_2d_polytriangle;
  // The float forms round and come here.
  void draw_2d_polytriangle(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*,
                            const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                            const KT_Vector*) const override {
    requests.emplace_back(kind, width);
  }
  void draw_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*,
                        const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                        const KT_Vector*) const override {
    requests.emplace_back(kind, width);
  }

  mutable std::vector<Request> requests;
};

/// Complete views of every kind for up to four points, in colours that are far apart.
struct Sample_Views {
  static constexpr KT_RGB32 colors[] = {red, green, blue, white};
  static constexpr KT_Vector normals[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  static constexpr KT_Parameter parameters[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

  static constexpr Colorized colorized{colors, false};
  static constexpr Gouraud gouraud{colors};
  static constexpr Phong phong{normals, colors, nullptr, nullptr};
  static constexpr Textured textured{colors, parameters, 1, nullptr, nullptr};

  template <class Visit>
  static void for_lines(Visit visit) {
    visit(Plain{});
    visit(colorized);
    visit(gouraud);
    visit(phong);
  }
  template <class Visit>
  static void for_triangles(Visit visit) {
    for_lines(visit);
    visit(textured);
  }
};

/// A device with a rendition. Integer points go to the DCI actions and float points to the DC actions.
struct Canvas : Image_Device {
  using Image_Device::Image_Device;

  template <class Point>
  static constexpr auto coordinates = std::is_same_v<Point, KT_Point> ? KT_Coordinates::In_DC : KT_Coordinates::In_DCI;

  template <class View = Plain, class Point = KT_DCI_Point>
  void strip(const std::vector<Point>& points, const View& view = {}) {
    send_polytriangle<coordinates<Point>>(this, &rendition, static_cast<int>(points.size()), points.data(), view);
  }
  template <class View = Plain, class Point = KT_DCI_Point>
  void line(const std::vector<Point>& points, const View& view = {}) {
    send_polyline<coordinates<Point>>(this, &rendition, static_cast<int>(points.size()), points.data(), view);
  }
  void rasterize(KT_Span_Rasterizer* rasterizer, const KT_Span_Data& data, const KT_Span& span, int y = 0) {
    rasterizer(this, &rendition, &data, &span, 1, y);
  }

  Probe_Material& probe_material() {
    const KT_Pointer<Probe_Material> material = make_object<Probe_Material>();
    rendition.set_material(KT_Material(material));
    return *material.shared_data();
  }

  /// Clips to a rectangle whose corners lie at depth 0.
  void clip_to(float x_min, float x_max, float y_min, float y_max) {
    const KT_Point corners[] = {{x_min, y_min, 0}, {x_max, y_min, 0}, {x_max, y_max, 0}, {x_min, y_max, 0}};
    rendition.set_complex_clip(KT_Contour_Set(4, corners, /*copy=*/true));
  }

  /// The first `count` pixels of a row.
  Colors row(int y, int count) const {
    Colors result;
    for (int x = 0; x < count; ++x) result.push_back(pixel(x, y));
    return result;
  }

  /// Lets the device-coordinate actions draw points anywhere, as they draw those inside the hard clip; a strip or
  /// line that leaves it they hand to the 2D stage.
  void clip_nowhere() {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    rendition.set_hard_clip_unrestricted({least, most, least, most});
  }

  KT_Rendition rendition{this};
};

/// The start and end of each row that `draw(canvas)` sends.
template <class Draw>
Pixels rows_of(Draw draw) {
  Canvas canvas(120, 120);
  canvas.spy({KT_Action::Draw_DCI_RGB32_Image});
  draw(canvas);
  Pixels ends;
  for (const Call& call : canvas.calls) {
    for (const KT_DCI_Point& end : call.points_as<KT_DCI_Point>()) ends.push_back(end);
  }
  return ends;
}

}  // namespace korvo::test::spans
