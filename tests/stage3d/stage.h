// A rendition simple enough to follow by hand, on a device that records all that leaves the 3D stage.
#pragma once

#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>
#include <korvo/scene/image_textures.h>
#include <korvo/scene/primitives.h>

#include "support/recording_device.h"

namespace korvo::test {

inline constexpr KT_RGB32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

/// The eye is at the origin and looks along z, which is also w; the w limit is 1. A point lands on the device at
/// (64 x / z, 64 y / z, 1 - 1 / z). A normal along -z faces the eye.
inline void look_along_z(KT_Transform_Data& transform) {
  constexpr float rows[4][4] = {{64, 0, 0, 0}, {0, 64, 0, 0}, {0, 0, 1, 1}, {0, 0, -1, 0}};
  KT_Matrix projection;
  projection.set_as_4x4(rows);
  transform.object_to_device = transform.world_to_device = transform.object_to_projected = projection;
  transform.scaled_wlimit = 1;
  transform.has_z_buffer = true;
}

/// Looks along z, with a hard clip from -100 to 100.
class Stage {
public:
  Stage() {
    device.spy_if([](const KT_Action_Info& info) { return info.coordinates != KT_Coordinates::In_3D; });
    look_along_z(rendition.writable_transform());
    rendition.writable_transform().hard_clip = {-100, 100, -100, 100};
  }

  void add_plane(const KT_Plane& world) { rendition.writable_misc().cutting_planes.add(KT_Cutting_Plane(world)); }
  void add_distant_plane() { add_plane({0, 0, 1, -1000}); }

  void light(int interpolation) {
    rendition.writable_color().light_set.allocate();
    rendition.writable_misc().lighting_interpolation = interpolation;
  }

  void cull(bool back_faces, bool front_faces = false) {
    rendition.writable_misc().backface_culling = back_faces;
    rendition.set_advanced_options(front_faces ? KT_Advanced_Options::frontface_culling : 0);
  }

  /// Each returns the calls that the draw made.
  const std::vector<Call>& draw(const KT_Shell& set) { return call<KT_Action::Draw_3D_Shell>(set); }
  const std::vector<Call>& draw(const KT_Lattice& set) { return call<KT_Action::Draw_3D_Lattice>(set); }
  const std::vector<Call>& draw(const KT_Tristrip& set) { return call<KT_Action::Draw_3D_Tristrip>(set); }
  const std::vector<Call>& draw(const KT_Linestrip& set) { return call<KT_Action::Draw_3D_Linestrip>(set); }
  const std::vector<Call>& draw(const KT_Markerstrip& set) { return call<KT_Action::Draw_3D_Markerstrip>(set); }
  const std::vector<Call>& draw(const KT_Polytriangle& set) { return call<KT_Action::Draw_3D_Polytriangle>(set); }
  const std::vector<Call>& draw(const KT_Polyline& set) { return call<KT_Action::Draw_3D_Polyline>(set); }
  const std::vector<Call>& draw(const KT_Polymarker& set) { return call<KT_Action::Draw_3D_Polymarker>(set); }
  const std::vector<Call>& draw(const KT_Polygon& set) { return call<KT_Action::Draw_3D_Polygon>(set); }
  const std::vector<Call>& draw(const KT_Text& text) { return call<KT_Action::Draw_3D_Text>(text); }

  Recording_Device device;
  KT_Rendition rendition{&device};

private:
  template <KT_Action slot, class Handle>
  const std::vector<Call>& call(const Handle& handle) {
    device.calls.clear();
    device.action<slot>()(&rendition, &handle);
    return device.calls;
  }
};

/// The object point that lands at (x, y) with this w.
inline KT_Point landing_at(float x, float y, float w = 2) {
  return {x * w / 64, y * w / 64, w};
}

template <class Set, class Point = KT_Point>
Set make_set(const std::vector<KT_Point>& points) {
  const std::vector<Point> converted(points.begin(), points.end());
  return Set(static_cast<int>(converted.size()), converted.data(), true);
}

/// A zigzag whose point i lands at x = i. In `places`, '.' is inside, '^' above the window and 'b' behind the w limit.
template <class Set, class Point = KT_Point>
Set zigzag(std::string_view places) {
  std::vector<KT_Point> points;
  for (const char place : places) {
    const auto x = static_cast<float>(points.size());
    const float y = (place == '^' ? 150.0f : 0.0f) + (points.size() % 2 == 0 ? 0.0f : 10.0f);
    points.push_back(landing_at(x, y, place == 'b' ? 0.5f : 2.0f));
  }
  return make_set<Set, Point>(points);
}

/// The calls for a zigzag, as in "2D_Gouraud 0123, 2D 23**": the kind of action, then its points by their numbers, with
/// a star for a new point.
inline std::string summary(const std::vector<Call>& calls) {
  std::string text;
  for (const Call& call : calls) {
    const std::string name = action_info(call.action).name;
    const std::size_t start = name.find('_') + 1;
    text += (text.empty() ? "" : ", ") + name.substr(start, name.rfind('_') - start) + " ";
    for (const KT_Point_D& point : call.points) {
      text += point.z == 0.5 && point.x == std::round(point.x) ? std::to_string(std::lround(point.x)) : "*";
    }
  }
  return text;
}

inline std::string bits(float value) {
  return std::to_string(std::bit_cast<std::uint32_t>(value)) + ' ';
}
inline std::string bits(double value) {
  return std::to_string(std::bit_cast<std::uint64_t>(value)) + ' ';
}
template <class Triple>
std::string bits(const Triple& value) {
  const auto& [x, y, z] = value;
  return bits(x) + bits(y) + bits(z);
}

/// Every argument of every call, exactly.
inline std::string exactly(const std::vector<Call>& calls) {
  std::string result;
  for (const Call& call : calls) {
    result += std::string(action_info(call.action).name) + (call.single ? " single" : "");
    for (const KT_Point_D& point : call.points) result += " at " + bits(point);
    for (const KT_RGB32 color : call.colors) result += " color " + std::to_string(color.word());
    for (const KT_Vector& normal : call.normals) result += " normal " + bits(normal);
    for (const KT_Point_D& position : call.positions) result += " position " + bits(position);
    for (const float w : call.w) result += " w " + bits(w);
    result += '\n';
  }
  return result;
}

/// The arguments of one call of `shade`.
struct Shade_Call {
  KT_Vector normal;
  KT_Point_D point;
  std::optional<KT_RGBA> base;
  int parameter_count;
  std::optional<KT_Vector> view;
  bool is_double = false;
};

/// A material that logs its calls and takes its colours from a function.
class Probe_Material : public KT_Material_Data {
public:
  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return texture; }

  KT_RGBA shade(const KT_Rendition*, const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base,
                const KT_Parameter*, int parameter_count, const KT_Vector* view) const override {
    return log({*normal, KT_Point_D(*point), given(base), parameter_count, given(view), false});
  }
  KT_RGBA shade_d(const KT_Rendition*, const KT_Vector* normal, const KT_Point_D* point, const KT_RGBA* base,
                  const KT_Parameter*, int parameter_count, const KT_Vector* view) const override {
    return log({*normal, *point, given(base), parameter_count, given(view), true});
  }

  KT_Texture texture;
  std::function<KT_RGB32(const Shade_Call&)> color = [](const Shade_Call&) { return green; };
  mutable std::vector<Shade_Call> calls;

private:
  template <class T>
  static std::optional<T> given(const T* value) {
    return value ? std::optional(*value) : std::nullopt;
  }

  KT_RGBA log(const Shade_Call& call) const {
    calls.push_back(call);
    return KT_RGBA(color(call));
  }
};

/// A probe material with its handle.
struct Probe {
  explicit Probe(bool textured = false) {
    if (textured) {
      data->texture = KT_Simple_Image_Texture();
    }
  }
  Probe_Material* operator->() const { return data; }

  Probe_Material* data = new Probe_Material;
  KT_Material handle{KT_Pointer<KT_Shader_Data>(data)};
};

}  // namespace korvo::test
