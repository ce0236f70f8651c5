// The arrays that travel with the points of a strip, a polyline or a set of markers: one view for each shading kind.
//
// A view borrows its arrays and lists them in the order of its actions' arguments. Each has:
// - `shading`, which with a primitive and a coordinate kind names its slot;
// - `advanced(i)`, the view from point, segment or triangle i on; a null array stays null;
// - `is_complete()`, false when a required array is null, in which case nothing is drawn;
// - `arguments()`, what its actions take after the points, and `shape_arguments()`, what a shape engine takes.
#pragma once

#include <cstddef>
#include <tuple>

#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>
#include <korvo/renderer/shape_engine.h>

namespace korvo {

template <class T>
constexpr const T* advanced_or_null(const T* array, std::ptrdiff_t offset) {
  return array ? array + offset : nullptr;
}

struct Shape_Arguments {
  const KT_RGB32* colors = nullptr;
  KT_Shape_Color kind = KT_Shape_Color::None;
  const KT_Parameter* parameters = nullptr;
  int parameter_width = 1;
  const float* w = nullptr;
  const KT_Vector* normals = nullptr;
};

/// Drawn in the rendition's front colour.
struct Plain {
  static constexpr KT_Shading shading = KT_Shading::Plain;

  Plain advanced(int) const { return {}; }
  bool is_complete() const { return true; }
  auto arguments() const { return std::tuple(); }
  Shape_Arguments shape_arguments() const { return {}; }
};

/// A colour for each triangle, segment or marker; with `single`, the first for all.
struct Colorized {
  static constexpr KT_Shading shading = KT_Shading::Colorized;

  Colorized advanced(int i) const { return {advanced_or_null(colors, single ? 0 : i), single}; }
  bool is_complete() const { return colors != nullptr; }
  auto arguments() const { return std::tuple(colors, single); }
  Shape_Arguments shape_arguments() const {
    return {.colors = colors, .kind = single ? KT_Shape_Color::Single : KT_Shape_Color::Per_Element};
  }

  const KT_RGB32* colors;
  bool single;
};

/// A colour for each point.
struct Gouraud {
  static constexpr KT_Shading shading = KT_Shading::Gouraud;

  Gouraud advanced(int i) const { return {advanced_or_null(colors, i)}; }
  bool is_complete() const { return colors != nullptr; }
  auto arguments() const { return std::tuple(colors); }
  Shape_Arguments shape_arguments() const { return {.colors = colors, .kind = KT_Shape_Color::Per_Vertex}; }

  const KT_RGB32* colors;
};

/// A normal for each point, to be lit at each pixel. The other arrays may be null.
template <class Position>
struct Basic_Phong {
  static constexpr KT_Shading shading = KT_Shading::Phong;

  Basic_Phong advanced(int i) const {
    return {advanced_or_null(normals, i), advanced_or_null(colors, i), advanced_or_null(positions, i),
            advanced_or_null(w, i)};
  }
  bool is_complete() const { return normals != nullptr; }
  auto arguments() const { return std::tuple(normals, colors, positions, w); }
  Shape_Arguments shape_arguments() const {
    return {.colors = colors, .kind = KT_Shape_Color::Per_Pixel, .parameter_width = 0, .w = w, .normals = normals};
  }

  const KT_Vector* normals;
  const KT_RGB32* colors;
  const Position* positions;
  const float* w;
};

using Phong = Basic_Phong<KT_Point>;
/// Goes with 2DD points.
using Phong_D = Basic_Phong<KT_Point_D>;

/// `width` texture parameters for each point. The other arrays may be null.
struct Textured {
  static constexpr KT_Shading shading = KT_Shading::Textured;

  Textured advanced(int i) const {
    return {advanced_or_null(colors, i), advanced_or_null(parameters, std::ptrdiff_t{i} * width), width,
            advanced_or_null(w, i), advanced_or_null(normals, i)};
  }
  bool is_complete() const { return parameters != nullptr && width >= 1; }
  auto arguments() const { return std::tuple(colors, parameters, width, w, normals); }
  Shape_Arguments shape_arguments() const {
    return {colors, KT_Shape_Color::Per_Vertex, parameters, width, w, normals};
  }

  /// The first parameter of point `i`, which is the only one that is interpolated.
  const KT_Parameter& parameter(int i) const { return parameters[std::ptrdiff_t{i} * width]; }

  const KT_RGB32* colors;
  const KT_Parameter* parameters;
  int width;
  const float* w;
  const KT_Vector* normals;
};

/// Calls, through the table of `renderer`, the action for this primitive, these coordinates and the view's shading.
template <KT_Primitive primitive, KT_Coordinates coordinates, class Point, class View>
void send(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
          const View& view) {
  const auto action = renderer->action<action_for<primitive, coordinates, View::shading>>();
  std::apply([&](auto... arrays) { action(rendition, count, points, arrays...); }, view.arguments());
}

template <KT_Coordinates coordinates, class Point, class View>
void send_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                   const View& view) {
  send<KT_Primitive::Polyline, coordinates>(renderer, rendition, count, points, view);
}

template <KT_Coordinates coordinates, class Point, class View>
void send_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                       const View& view) {
  send<KT_Primitive::Polytriangle, coordinates>(renderer, rendition, count, points, view);
}

/// Hands a polyline to the engine of the rendition's line shape. Without a shape nothing is drawn.
template <class Point>
void send_to_line_shape(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                        const Shape_Arguments& shape) {
  if (const KT_Shape_Engine_Data* engine = rendition->line().shape.engine()) {
    engine->draw_2d_polyline(renderer, rendition, count, points, shape.colors, shape.kind, shape.parameters,
                             shape.parameter_width, shape.w, shape.normals);
  }
}

/// Hands a strip to the engine of the rendition's fill shape. Without a shape nothing is drawn.
template <class Point>
void send_to_fill_shape(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const Point* points,
                        const Shape_Arguments& shape) {
  if (const KT_Shape_Engine_Data* engine = rendition->face().fill_shape.engine()) {
    engine->draw_2d_polytriangle(renderer, rendition, count, points, shape.colors, shape.kind, shape.parameters,
                                 shape.parameter_width, shape.w, shape.normals);
  }
}

}  // namespace korvo
