// What a triangle's vertices carry, and its values at the vertices of the clipped outline.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "stage2d/triangle_outline.h"

namespace korvo {

/// One pointer or value for each vertex. An attribute is absent when its pointers are null.
struct Triangle_Attributes {
  std::array<const KT_RGB32*, 3> colors{};
  std::array<const KT_Parameter*, 3> parameters{};
  int width = 0;
  std::array<float, 3> w{};
  std::array<const KT_Vector*, 3> normals{};
};

/// The addresses of three values `stride` apart; all null for a null array.
template <class T>
std::array<const T*, 3> three_of(const T* array, std::ptrdiff_t stride = 1) {
  if (!array) return {};
  return {array, array + stride, array + 2 * stride};
}

/// Gathers the attributes of the triangle at the start of these arrays, any of which may be null.
inline Triangle_Attributes first_triangle_of(const KT_RGB32* colors, const KT_Parameter* parameters, int width,
                                             const float* w, const KT_Vector* normals) {
  return {three_of(colors), three_of(parameters, std::max(width, 0)), width,
          w ? std::array{w[0], w[1], w[2]} : std::array<float, 3>{}, three_of(normals)};
}

/// Interpolates along the edge for a cut end, and over the triangle's plane for a corner of the box. Few clipped
/// triangles hold a corner, so a plane is built only when one asks for it.
template <class Real>
class KT_Triangle_Clip_State {
public:
  using Point = Basic_Point<Real>;
  using Vertex = Outline_Vertex<Real>;

  /// Borrows the triangle and its attributes.
  KT_Triangle_Clip_State(const Triangle<Real>& triangle, const Triangle_Attributes& attributes, bool perspective)
      : triangle_(triangle), attributes_(attributes), perspective_(perspective) {}

  Point position(const Vertex& v) const {
    if (!v.is_corner()) return v.point;
    return {v.point.x, v.point.y, on_plane(v.point, triangle_[0].z, triangle_[1].z, triangle_[2].z)};
  }

  KT_RGB32 color(const Vertex& v) const {
    if (v.is_corner()) return KD_Color_At_Point(v.point);
    return between(*attributes_.colors[v.from], *attributes_.colors[v.to], v.t);
  }

  KT_Vector normal(const Vertex& v) const {
    if (v.is_corner()) return KD_Normal_At_Point(v.point);
    return normalized(between(*attributes_.normals[v.from], *attributes_.normals[v.to], static_cast<float>(v.t)));
  }

  /// Writes the vertex's parameter sets and returns its w.
  float parameters(const Vertex& v, KT_Parameter* out) const {
    if (v.is_corner()) return KD_Parameters_At_Point(v.point, out);
    const float w_from = attributes_.w[v.from], w_to = attributes_.w[v.to];
    const float s = share(static_cast<float>(v.t), w_from, w_to);
    for (int i = 0; i < attributes_.width; ++i) {
      out[i] = between(attributes_.parameters[v.from][i], attributes_.parameters[v.to][i], s);
    }
    return between(w_from, w_to, s);
  }

private:
  /// With more parameter sets than this, corners are not corrected for perspective.
  static constexpr int widest_in_perspective = 8;

  /// Where a row crosses an edge; `s` is the share of the edge's parameters.
  struct Row_Crossing {
    int from, to;
    Real x, s, w;
  };

  template <class T>
  T share(T t, T w_from, T w_to) const {
    return perspective_ && w_from != 0 && w_to != 0 ? perspective_share(t, w_from, w_to) : t;
  }

  /// The value at `q` of the attribute that has these values at the vertices. Its slopes are held in its own type.
  template <class T>
  Real on_plane(const Point& q, T at_0, T at_1, T at_2) const {
    const Basic_Vector<Real> d1 = triangle_[1] - triangle_[0], d2 = triangle_[2] - triangle_[0];
    const Real a1 = at_1 - at_0, a2 = at_2 - at_0;
    const Real det = d1.x * d2.y - d1.y * d2.x;
    const auto along_line = [&](Real run1, Real run2) { return run1 != 0 ? a1 / run1 : run2 != 0 ? a2 / run2 : 0; };
    const auto per_x = static_cast<T>(det != 0 ? (a1 * d2.y - a2 * d1.y) / det : along_line(d1.x, d2.x));
    const auto per_y = static_cast<T>(det != 0 ? (a2 * d1.x - a1 * d2.x) / det : along_line(d1.y, d2.y));
    return at_0 + (q.x - triangle_[0].x) * per_x + (q.y - triangle_[0].y) * per_y;
  }

  /// The same for one member of the attribute's values.
  template <class Value, class Member>
  Real on_plane(const Point& q, const std::array<const Value*, 3>& values, Member Value::*member, int set = 0) const {
    return on_plane<float>(q, values[0][set].*member, values[1][set].*member, values[2][set].*member);
  }

  KT_RGB32 KD_Color_At_Point(const Point& q) const {
    const auto at = [&](auto channel) { return truncate_to<std::uint8_t>(on_plane(q, attributes_.colors, channel)); };
    return {at(&KT_RGB32::red), at(&KT_RGB32::green), at(&KT_RGB32::blue), at(&KT_RGB32::alpha)};
  }

  KT_Vector KD_Normal_At_Point(const Point& q) const {
    const auto at = [&](auto axis) { return static_cast<float>(on_plane(q, attributes_.normals, axis)); };
    return normalized(KT_Vector(at(&KT_Vector::x), at(&KT_Vector::y), at(&KT_Vector::z)));
  }

  float KD_Parameters_At_Point(const Point& q, KT_Parameter* out) const {
    if (perspective_ && attributes_.width <= widest_in_perspective) {
      if (const auto row = row_crossings(q.y)) return parameters_in_row(q.x, (*row)[0], (*row)[1], out);
    }
    write_sets(out, [&](int set, auto component) { return on_plane(q, attributes_.parameters, component, set); });
    return static_cast<float>(on_plane(q, attributes_.w[0], attributes_.w[1], attributes_.w[2]));
  }

  /// The two ends of the triangle's row at `y`, when it has a length.
  std::optional<std::array<Row_Crossing, 2>> row_crossings(Real y) const {
    constexpr int edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    std::array<Row_Crossing, 2> ends{};
    int found = 0;
    for (const auto& [from, to] : edges) {
      const Point &a = triangle_[from], &b = triangle_[to];
      if (found == 2 || (y > a.y) == (y > b.y)) continue;
      const Real t = (y - a.y) / (b.y - a.y);
      const Real w_from = attributes_.w[from], w_to = attributes_.w[to];
      const Real s = share(t, w_from, w_to);
      ends[found++] = {from, to, between(a.x, b.x, t), s, between(w_from, w_to, s)};
    }
    if (found != 2 || ends[0].x == ends[1].x) return std::nullopt;
    return ends;
  }

  float parameters_in_row(Real x, const Row_Crossing& a, const Row_Crossing& b, KT_Parameter* out) const {
    const Real s = share((x - a.x) / (b.x - a.x), a.w, b.w);
    write_sets(out, [&](int set, auto component) {
      const auto at = [&](const Row_Crossing& end) {
        return between<Real>(attributes_.parameters[end.from][set].*component,
                             attributes_.parameters[end.to][set].*component, end.s);
      };
      return between(at(a), at(b), s);
    });
    return static_cast<float>(between(a.w, b.w, s));
  }

  template <class Value_Of>
  void write_sets(KT_Parameter* out, Value_Of value_of) const {
    for (int set = 0; set < attributes_.width; ++set) {
      for (const auto component : {&KT_Parameter::u, &KT_Parameter::v, &KT_Parameter::w}) {
        out[set].*component = static_cast<float>(value_of(set, component));
      }
    }
  }

  const Triangle<Real>& triangle_;
  const Triangle_Attributes& attributes_;
  bool perspective_;
};

}  // namespace korvo
