// What sets plain, colorized, Gouraud and Phong lines apart once they are cut into pieces: the colour at a place, and
// the arrays that travel with a piece. Each function has an overload for each attribute view.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "device/attribute_views.h"
#include "device/wide/segments.h"

namespace korvo {

/// Where pieces are drawn: a renderer, and a private rendition under which lines are thin and solid.
struct Line_Canvas {
  template <KT_Action slot, class... Arguments>
  void draw(Arguments... arguments) const {
    renderer->action<slot>()(&rendition, arguments...);
  }

  const KT_RGB32& front_color() const { return rendition.color().front_color.rgb; }
  const KT_RGB32& contrast_color() const { return rendition.color().contrast_color.rgb; }
  /// The view with which gaps are drawn.
  Colorized gap_view() const { return {&contrast_color(), true}; }

  const KT_Renderer_Data* renderer;
  KT_Rendition rendition;
};

/// Alpha is that of the segment's first vertex.
inline KT_RGB32 color_between(const KT_RGB32* colors, const Line_Place& place) {
  const KT_RGB32 from = colors[place.segment];
  const KT_RGB32 to = colors[place.segment + 1];
  const auto channel = [&](int a, int b) {
    return truncate_to<std::uint8_t>(a + (b - a) * place.distance / place.length);
  };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue), from.alpha};
}

inline KT_Vector normal_between(const KT_Vector* normals, const Line_Place& place) {
  const KT_Vector& from = normals[place.segment];
  return normalized(from + (normals[place.segment + 1] - from) * static_cast<float>(place.distance / place.length));
}

inline KT_RGB32 shaded(const Line_Canvas& canvas, const KT_RGB32& color, const KT_Vector& normal,
                       const KT_Point* position) {
  const KT_RGBA base(color);
  const KT_Material& material = canvas.rendition.front_material();
  return KT_RGB32::clamped(material.shade(&canvas.rendition, &normal, position, &base, nullptr, 1, nullptr));
}

/// One colour for a whole figure; empty stands for the rendition's.
using Flat_Color = std::optional<KT_RGB32>;

inline const KT_RGB32* color_argument(const Flat_Color& color) {
  return color ? &*color : nullptr;
}

/// \name The colour at a place, before any lighting
/// \{
inline Flat_Color unlit_color(const Plain&, const Line_Place&) {
  return std::nullopt;
}
inline Flat_Color unlit_color(const Colorized& view, const Line_Place& place) {
  return *view.advanced(place.segment).colors;
}
inline Flat_Color unlit_color(const Gouraud& view, const Line_Place& place) {
  return color_between(view.colors, place);
}
inline Flat_Color unlit_color(const Phong& view, const Line_Place& place) {
  return view.colors ? Flat_Color(color_between(view.colors, place)) : std::nullopt;
}
/// \}

/// \name The colour of a cap, a disc or a thin dot inside a segment
/// \{
template <class View>
Flat_Color place_color(const Line_Canvas&, const View& view, const Line_Place& place) {
  return unlit_color(view, place);
}
inline Flat_Color place_color(const Line_Canvas& canvas, const Phong& view, const Line_Place& place) {
  return shaded(canvas, unlit_color(view, place).value_or(canvas.front_color()), normal_between(view.normals, place),
                nullptr);
}
/// \}

/// A vertex, and the segment to which its cap or join belongs.
struct Line_Vertex {
  KT_Point point;
  int index;
  int segment;
};

/// \name The colour of a cap, a disc or a join at a vertex
/// \{
inline Flat_Color vertex_color(const Line_Canvas&, const Plain&, const Line_Vertex&) {
  return std::nullopt;
}
inline Flat_Color vertex_color(const Line_Canvas&, const Colorized& view, const Line_Vertex& vertex) {
  return *view.advanced(vertex.segment).colors;
}
inline Flat_Color vertex_color(const Line_Canvas&, const Gouraud& view, const Line_Vertex& vertex) {
  return view.colors[vertex.index];
}
inline Flat_Color vertex_color(const Line_Canvas& canvas, const Phong& view, const Line_Vertex& vertex) {
  const Phong here = view.advanced(vertex.index);
  return shaded(canvas, here.colors ? *here.colors : canvas.front_color(), *here.normals, here.positions);
}
/// \}

/// A polyline or a strip whose points each lie at the start or at the end of a piece.
template <std::size_t N>
struct Piece_Figure {
  /// The value of its end of the piece for each point.
  template <class T>
  std::array<T, N> spread(const T& at_start, const T& at_end) const {
    std::array<T, N> values;
    for (std::size_t i = 0; i < N; ++i) values[i] = is_at_end[i] ? at_end : at_start;
    return values;
  }

  std::array<KT_Point, N> points;
  std::array<bool, N> is_at_end;
};

/// Draws a figure of the piece between two places through the action of the view's kind. Positions and w do not travel
/// with pieces.
template <KT_Primitive primitive, KT_Coordinates coordinates, class View, std::size_t N>
void draw_figure(const Line_Canvas& canvas, const View& view, const Piece_Figure<N>& figure, const Line_Place& from,
                 const Line_Place& to) {
  const auto draw = [&](const View& piece_view) {
    send<primitive, coordinates>(canvas.renderer, &canvas.rendition, int{N}, figure.points.data(), piece_view);
  };

  if constexpr (View::shading == KT_Shading::Plain) {
    draw(view);
  } else if constexpr (View::shading == KT_Shading::Colorized) {
    draw({view.advanced(from.segment).colors, true});
  } else {
    std::array<KT_RGB32, N> colors{};
    if (view.colors) colors = figure.spread(color_between(view.colors, from), color_between(view.colors, to));

    if constexpr (View::shading == KT_Shading::Gouraud) {
      draw({colors.data()});
    } else {
      const auto normals = figure.spread(normal_between(view.normals, from), normal_between(view.normals, to));
      draw({normals.data(), view.colors ? colors.data() : nullptr, nullptr, nullptr});
    }
  }
}

}  // namespace korvo
