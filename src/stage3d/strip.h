// Vertices with their attributes, one at a time and as the parallel arrays that the actions take.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>

#include "core/scratch.h"
#include "math/interpolation.h"

namespace korvo::stage3d {

/// Up to this many points, a call of the stage takes nothing from the heap.
inline constexpr std::size_t inline_points = 64;
inline constexpr std::size_t inline_parameters = 8 * inline_points;

template <class T>
using Point_Scratch = Scratch<T, inline_points>;

/// An element of a strip is a segment or a triangle. The head of a strip is the vertices before the
/// one that completes its first element.
inline constexpr int line_head = 1;
inline constexpr int triangle_head = 2;

enum class Coloring { None, Single, Per_Element, Per_Vertex };

/// Which attributes travel with the points.
struct Layout {
  Coloring coloring = Coloring::None;
  bool normals = false;
  bool positions = false;
  bool w = false;
  int parameter_width = 0;  ///< 0 without parameters.
};

/// A 2DW point and the attributes that its layout names. The colour of an element is held by all of its vertices.
template <class Point>
struct Vertex {
  Point point{};
  float w = 0;
  KT_RGB32 color{};
  KT_Vector normal{};
  Point position{};  ///< In world coordinates.
  const KT_Parameter* parameters = nullptr;
};

template <class Point>
struct Triangle {
  std::array<Vertex<Point>, 3> corners;
  Layout layout;
};

/// A triangle strip or a polyline as the actions take it. An absent attribute is null.
template <class Point>
struct Strip {
  int count = 0;
  const Point* points = nullptr;
  Coloring coloring = Coloring::None;
  const KT_RGB32* colors = nullptr;
  const KT_Vector* normals = nullptr;
  const Point* positions = nullptr;
  const float* w = nullptr;
  const KT_Parameter* parameters = nullptr;
  int parameter_width = 0;
};

/// The parameters of vertex `index` in an array that holds `width` of them for each vertex.
template <class Parameter>
Parameter* parameters_at(Parameter* parameters, int index, int width) {
  return parameters + static_cast<std::ptrdiff_t>(index) * width;
}

/// Where the colours of a strip begin, in an array of one for each vertex: an element's colour is held by the vertex
/// that ends it.
constexpr int first_color(Coloring coloring, int head) {
  return coloring == Coloring::Per_Element ? head : 0;
}

/// Whether a vertex in this layout carries nothing but its point and its colour.
constexpr bool carries_colors_only(const Layout& layout) {
  return !layout.normals && !layout.positions && !layout.w && layout.parameter_width == 0;
}

/// Gathers vertices into a `Strip`.
template <class Point>
class Strip_Buffer {
public:
  /// Empties the buffer and makes room for `capacity` vertices.
  void reset(const Layout& layout, int capacity) {
    const auto room = static_cast<std::size_t>(capacity);
    layout_ = layout;
    size_ = 0;
    points_.reset(room);
    colors_.reset(layout.coloring != Coloring::None ? room : 0);
    normals_.reset(layout.normals ? room : 0);
    positions_.reset(layout.positions ? room : 0);
    w_.reset(layout.w ? room : 0);
    parameters_.reset(room * static_cast<std::size_t>(layout.parameter_width));
  }

  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  int size() const { return size_; }
  const Point& point(int index) const { return points_[index]; }

  void append(const Vertex<Point>& vertex) {
    const int index = size_++;
    points_[index] = vertex.point;
    if (layout_.coloring != Coloring::None) {
      colors_[index] = vertex.color;
    }
    if (layout_.normals) {
      normals_[index] = vertex.normal;
    }
    if (layout_.positions) {
      positions_[index] = vertex.position;
    }
    if (layout_.w) {
      w_[index] = vertex.w;
    }
    if (const int width = layout_.parameter_width; width > 0) {
      std::copy_n(vertex.parameters, width, parameters_at(parameters_.data(), index, width));
    }
  }

  /// Appends a vertex in a layout that `carries_colors_only`.
  void append(const Point& point, KT_RGB32 color) {
    const int index = size_++;
    points_[index] = point;
    if (layout_.coloring != Coloring::None) {
      // As one word, which the compiler would otherwise store a byte at a time.
      std::memcpy(&colors_[index], &color, sizeof color);
    }
  }

  /// Appends a vertex whose parameters lie `share` of the way from its own to those of `toward`.
  void append(const Vertex<Point>& vertex, const Vertex<Point>& toward, float share) {
    append(vertex);
    KT_Parameter* parameters = parameters_at(parameters_.data(), size_ - 1, layout_.parameter_width);
    for (int i = 0; i < layout_.parameter_width; ++i) {
      // A layout has a parameter width only when its vertices have parameters.
      // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
      parameters[i] = between(parameters[i], toward.parameters[i], share);
    }
  }

  /// The parameters of the result point into the buffer.
  Vertex<Point> operator[](int index) const {
    return {.point = points_[index],
            .w = layout_.w ? w_[index] : 0,
            .color = layout_.coloring != Coloring::None ? colors_[index] : KT_RGB32{},
            .normal = layout_.normals ? normals_[index] : KT_Vector{},
            .position = layout_.positions ? positions_[index] : Point{},
            .parameters = parameters_at(parameters_.data(), index, layout_.parameter_width)};
  }

  Strip<Point> as_triangles() const { return as_strip(triangle_head); }
  Strip<Point> as_polyline() const { return as_strip(line_head); }

private:
  Strip<Point> as_strip(int head) const {
    return {
        .count = size_,
        .points = points_.data(),
        .coloring = layout_.coloring,
        .colors = layout_.coloring != Coloring::None ? colors_.data() + first_color(layout_.coloring, head) : nullptr,
        .normals = layout_.normals ? normals_.data() : nullptr,
        .positions = layout_.positions ? positions_.data() : nullptr,
        .w = layout_.w ? w_.data() : nullptr,
        .parameters = layout_.parameter_width > 0 ? parameters_.data() : nullptr,
        .parameter_width = layout_.parameter_width};
  }

  Layout layout_;
  int size_ = 0;
  Point_Scratch<Point> points_;
  Point_Scratch<KT_RGB32> colors_;
  Point_Scratch<KT_Vector> normals_;
  Point_Scratch<Point> positions_;
  Point_Scratch<float> w_;
  Scratch<KT_Parameter, inline_parameters> parameters_;
};

/// The layout of what clipping or cutting leaves of an element. Such a piece has no world positions and carries w only
/// for its texture; where it has normals or parameters, its action wants a colour at every vertex.
inline Layout piece_layout(const Layout& whole) {
  Layout piece = whole;
  piece.positions = false;
  piece.w = whole.parameter_width > 0;
  if (whole.coloring == Coloring::Single || whole.coloring == Coloring::Per_Element) {
    piece.coloring = whole.normals || whole.parameter_width > 0 ? Coloring::Per_Vertex : Coloring::Single;
  }
  return piece;
}

}  // namespace korvo::stage3d
