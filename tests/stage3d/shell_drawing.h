// Draws a shell on a small window under one of many renditions, and keeps all that a driver and a host's material see.
#pragma once

#include <random>
#include <string>
#include <vector>

#include <korvo/scene/standard_lights.h>

#include "stage.h"
#include "support/image_device.h"

namespace korvo::test {

/// A host's material that shades as the basic material and writes down every argument it is given.
class Logging_Material : public KT_Material_Data {
public:
  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return {}; }

  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base,
                const KT_Parameter* parameters, int parameter_count, const KT_Vector* view) const override {
    note(normal, KT_Point_D(*point), base, parameter_count, view);
    return inner.shade(rendition, normal, point, base, parameters, parameter_count, view);
  }
  KT_RGBA shade_d(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point_D* point, const KT_RGBA* base,
                  const KT_Parameter* parameters, int parameter_count, const KT_Vector* view) const override {
    note(normal, *point, base, parameter_count, view);
    return inner.shade_d(rendition, normal, point, base, parameters, parameter_count, view);
  }

  KT_Basic_Material inner;
  mutable std::string log;

private:
  void note(const KT_Vector* normal, const KT_Point_D& point, const KT_RGBA* base, int parameter_count,
            const KT_Vector* view) const {
    log += "shade " + bits(*normal) + "at " + bits(point) + std::to_string(parameter_count);
    if (base) log += " base " + bits(base->red) + bits(base->green) + bits(base->blue) + bits(base->alpha);
    if (view) log += " view " + bits(*view);
    log += '\n';
  }
};

/// What a random shell holds beside its points and runs.
struct Shell_Options {
  bool is_double, shares_points, vertex_colors, segment_colors, own_normal_indices, stored_faces;
};

/// The points and index lists of a shell.
struct Shell_Layout {
  std::vector<KT_Point> points;
  std::vector<int> lengths, list, normal_indices, face_indices;
};

/// Random vertex normals, colours and face normals, one more of each than there are points.
struct Shell_Attributes {
  std::vector<KT_Vector> normals, faces;
  std::vector<KT_RGBA> colors;
};

inline Shell_Attributes random_attributes(std::mt19937& random, int count) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };
  const auto unit = [&] { return static_cast<float>(below(256)) / 255; };

  Shell_Attributes attributes;
  for (int i = 0; i <= count; ++i) {
    attributes.normals.push_back({around_zero(9), around_zero(9), around_zero(3)});
    attributes.faces.push_back({around_zero(9), around_zero(9), around_zero(9)});
    attributes.colors.emplace_back(unit(), unit(), unit(), 1.0f);
  }
  return attributes;
}

/// A shell of `layout` with `attributes`, as `options` ask.
inline KT_Shell shell_of(const Shell_Layout& layout, const Shell_Attributes& attributes, const Shell_Options& options) {
  const int count = static_cast<int>(layout.points.size());
  KT_Shell shell =
      options.is_double ? make_set<KT_Shell, KT_Point_D>(layout.points) : make_set<KT_Shell>(layout.points);
  shell.set_vertex_normals(count, attributes.normals.data(), true);
  if (options.vertex_colors) shell.set_vertex_colors(count, attributes.colors.data(), true);
  if (options.segment_colors) shell.set_segment_colors(count + 1, attributes.colors.data(), true);
  shell.set_indices(static_cast<int>(layout.lengths.size()), layout.lengths.data(), layout.list.data(), true);
  if (options.own_normal_indices) shell.set_vertex_normal_indices(layout.normal_indices.data(), true);
  if (options.stored_faces) {
    shell.set_segment_normals(count + 1, attributes.faces.data(), true);
    shell.set_segment_normal_indices(layout.face_indices.data(), true);
  }
  return shell;
}

/// A shell of `layout`, with random vertex normals, colours and face normals as `options` ask.
inline KT_Shell shell_with_attributes(std::mt19937& random, const Shell_Layout& layout, const Shell_Options& options) {
  return shell_of(layout, random_attributes(random, static_cast<int>(layout.points.size())), options);
}

struct Drawn {
  std::string calls;
  std::string shading;
  std::vector<KT_RGB32> pixels;
};

/// Draws `set` by `action`. The bits of `flags` choose: 0 and 1 the lighting interpolation, 2 three lights, 3 back-face
/// culling, 4 and 5 front-face culling, 6 and 7 a cutting plane. The set is shaded by a host's material where
/// `by_host`, otherwise by the basic material.
template <KT_Action action = KT_Action::Draw_3D_Shell, class Set>
Drawn draw(const Set& set, unsigned flags, bool by_host) {
  Image_Device device(64, 64);
  device.spy_if([](const KT_Action_Info& info) { return info.coordinates != KT_Coordinates::In_3D; }, Then::Continue);
  KT_Rendition rendition(&device);
  look_along_z(rendition.writable_transform());

  const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
  const int interpolations[] = {KT_Lighting_Interpolation::faceted, KT_Lighting_Interpolation::gouraud,
                                KT_Lighting_Interpolation::phong, KT_Lighting_Interpolation::gouraud};
  rendition.writable_misc().lighting_interpolation = interpolations[flags % 4];
  if (bit(2)) {
    KT_Ambient_Light ambient;
    ambient.make_writable()->color = {0.2f, 0.3f, 0.25f};
    rendition.writable_color().light_set.add(ambient);
    rendition.writable_color().light_set.add(KT_Distant_Light({0.3f, -0.5f, -0.8f}));
    rendition.writable_color().light_set.add(KT_Point_Light({0.5f, 1.0f, -2.0f}));
  }
  rendition.writable_misc().backface_culling = bit(3);
  rendition.set_advanced_options(bit(4) && bit(5) ? KT_Advanced_Options::frontface_culling : 0);
  if (bit(6) && bit(7)) rendition.writable_misc().cutting_planes.add(KT_Cutting_Plane(KT_Plane(64, 0, -20, 0)));

  auto* host = new Logging_Material;
  const KT_Material host_handle{KT_Pointer<KT_Shader_Data>(host)};
  host->inner.set_specular({0.7f, 0.6f, 0.5f});
  if (by_host) {
    rendition.set_material(host_handle);
  } else {
    rendition.set_material(host->inner);
  }
  device.action<action>()(&rendition, &set);

  Drawn drawn{exactly(device.calls), host->log, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) drawn.pixels.push_back(device.pixel(x, y));
  }
  return drawn;
}

/// How many draws shaded something, and how many sent something down.
struct Tally {
  int shaded = 0;
  int drawn = 0;
};

/// Draws both shells under `flags`, by the basic material and by a host's, and expects the same calls, the same shade
/// calls and the same pixels.
inline void expect_drawn_alike(const KT_Shell& first, const KT_Shell& second, unsigned flags, Tally& tally) {
  for (const bool by_host : {false, true}) {
    SCOPED_TRACE(by_host ? "by a host" : "by the basic material");
    const Drawn one = draw(first, flags, by_host);
    const Drawn other = draw(second, flags, by_host);
    EXPECT_EQ(one.calls, other.calls);
    EXPECT_EQ(one.shading, other.shading);
    EXPECT_TRUE(one.pixels == other.pixels);
    tally.shaded += !one.shading.empty();
    tally.drawn += !one.calls.empty();
  }
}

}  // namespace korvo::test
