#include "device/clipped_triangles.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "device/complex_clip.h"

namespace korvo {
namespace {

constexpr std::array color_channels = {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue, &KT_RGB32::alpha};

struct Piece_Target {
  template <class View>
  void send(const KT_Point* piece, const View& view) const {
    send_polytriangle<KT_Coordinates::In_DC>(renderer, &rendition, 3, piece, view);
  }

  const KT_Renderer_Data* renderer;
  KT_Rendition rendition;
};

// One colour channel of a triangle as a height over the device.
class Channel_Plane {
public:
  Channel_Plane() = default;
  Channel_Plane(const KT_Point* corners, const KT_RGB32* colors, std::uint8_t KT_RGB32::*channel) {
    constexpr double least_area = 1e-6;
    const auto lifted = [&](int i) { return KT_Point(corners[i].x, corners[i].y, colors[i].*channel); };
    const KT_Vector normal = cross(lifted(1) - lifted(0), lifted(2) - lifted(0));
    plane_ = {normal.x, normal.y, normal.z, -dot(normal, as_vector(lifted(0)))};
    scale_ = std::abs(normal.z) < least_area ? 0 : -1 / normal.z;
  }

  std::uint8_t at(const KT_Point& point) const {
    return truncate_to<std::uint8_t>((plane_.a * point.x + plane_.b * point.y + plane_.d) * scale_);
  }

private:
  KT_Plane plane_;
  float scale_;
};

// The share of each corner of a triangle in a point. Without an area the first corner has it all.
class Corner_Weights {
public:
  Corner_Weights(const KT_Point* corners, const KT_Point& point) {
    constexpr double least_area = 0.001;
    const double area = twice_area(corners);
    if (std::abs(area) < least_area) return;

    const auto towards = [&](int i) { return KT_Point_D(corners[i]) - KT_Point_D(point); };
    second_ = static_cast<float>(cross(towards(2), towards(0)).z / area);
    third_ = static_cast<float>(cross(towards(0), towards(1)).z / area);
  }

  static float twice_area(const KT_Point* corners) { return cross(corners[1] - corners[0], corners[2] - corners[0]).z; }

  template <class Value>
  Value mix(const Value& a, const Value& b, const Value& c) const {
    return (1 - second_ - third_) * a + second_ * b + third_ * c;
  }

  KT_Parameter mix(const KT_Parameter& a, const KT_Parameter& b, const KT_Parameter& c) const {
    return {mix(a.u, b.u, c.u), mix(a.v, b.v, c.v), mix(a.w, b.w, c.w)};
  }

  KT_RGB32 mix(const KT_RGB32& a, const KT_RGB32& b, const KT_RGB32& c) const {
    KT_RGB32 color;
    for (const auto channel : color_channels) {
      color.*channel = truncate_to<std::uint8_t>(mix<float>(a.*channel, b.*channel, c.*channel));
    }
    return color;
  }

private:
  float second_ = 0, third_ = 0;
};

// Each painter is made for one triangle, whose attributes the view starts at, and draws that triangle's pieces.

auto piece_painter(const Piece_Target& target, const KT_Point*, const Plain&) {
  return [&target](const KT_Point* piece) { target.send(piece, Plain{}); };
}

auto piece_painter(const Piece_Target& target, const KT_Point* corners, const Phong&) {
  return piece_painter(target, corners, Plain{});
}

auto piece_painter(const Piece_Target& target, const KT_Point*, const Colorized& view) {
  return [&target, view](const KT_Point* piece) { target.send(piece, Colorized{view.colors, /*single=*/true}); };
}

auto piece_painter(const Piece_Target& target, const KT_Point* corners, const Gouraud& view) {
  std::array<Channel_Plane, color_channels.size()> planes;
  for (std::size_t c = 0; c < planes.size(); ++c) planes[c] = {corners, view.colors, color_channels[c]};

  return [&target, planes](const KT_Point* piece) {
    KT_RGB32 colors[3];
    for (int i = 0; i < 3; ++i) {
      for (std::size_t c = 0; c < planes.size(); ++c) colors[i].*color_channels[c] = planes[c].at(piece[i]);
    }
    target.send(piece, Gouraud{colors});
  };
}

auto piece_painter(const Piece_Target& target, const KT_Point* corners, const Textured& view) {
  return [&target, corners, view](const KT_Point* piece) {
    KT_Parameter parameters[3];
    KT_RGB32 colors[3];
    float w[3];
    KT_Vector normals[3];
    for (int i = 0; i < 3; ++i) {
      const Corner_Weights weights(corners, piece[i]);
      parameters[i] = weights.mix(view.parameter(0), view.parameter(1), view.parameter(2));
      if (view.colors) colors[i] = weights.mix(view.colors[0], view.colors[1], view.colors[2]);
      if (view.w) w[i] = weights.mix(view.w[0], view.w[1], view.w[2]);
      if (view.normals) normals[i] = weights.mix(view.normals[0], view.normals[1], view.normals[2]);
    }
    target.send(piece, Textured{view.colors ? colors : nullptr, parameters, 1, view.w ? w : nullptr,
                                view.normals ? normals : nullptr});
  };
}

}  // namespace

template <class View>
void draw_clipped_strip(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                        const KT_Point* points, const View& view) {
  const Clip_Region region(rendition->shifted_complex_clip());
  std::optional<Piece_Target> target;
  for (int i = 0; i + 2 < count; ++i) {
    const KT_Point* corners = points + i;
    KT_Point outline[] = {corners[0], corners[1], corners[2]};
    // Textured triangles are always cut clockwise, which decides the order of their pieces' corners.
    if (View::shading == KT_Shading::Textured && Corner_Weights::twice_area(corners) > 0) {
      std::swap(outline[0], outline[2]);
    }
    KT_Contour_Set pieces = region.intersect(KT_Contour_Set_Data(3, outline, /*copy=*/false));
    if (!pieces) continue;

    if (!target) target.emplace(Piece_Target{renderer, without_complex_clip(*rendition)});
    take_depths(pieces, corners);
    for_each_triangle(*pieces.data(), piece_painter(*target, corners, view.advanced(i)));
  }
}

template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Plain&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Colorized&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Gouraud&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Phong&);
template void draw_clipped_strip(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const Textured&);

}  // namespace korvo
