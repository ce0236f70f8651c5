// Shells whose runs are single triangles, as meshes read from files come, and tristrips whose strips are, take a walk
// of their own. Appending a run of four points that all lie beyond the window's left edge draws nothing and shades
// nothing, but sends the set down the walk that strips take. Both walks must send the same calls down, ask a host's
// material the same questions and leave the same pixels.
#include <random>

#include <korvo/scene/standard_lights.h>

#include "stage.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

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

struct Options {
  bool is_double, shares_points, vertex_colors, segment_colors, own_normal_indices, stored_faces;
};

/// The same triangles as a shell of single-triangle runs and as a tristrip of single-triangle strips.
struct Sets {
  KT_Shell shell;
  KT_Tristrip tristrip;
};

/// The points of every run land at 3 to 60 on a 64 x 64 window, a few beyond it or behind the w limit.
Sets random_sets(std::mt19937& random, const Options& options, bool with_decoy) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };
  const auto unit = [&] { return static_cast<float>(below(256)) / 255; };

  const int runs = 1 + below(30);
  const int pool = options.shares_points ? 4 + below(12) : 3 * runs;
  std::vector<KT_Point> points;
  for (int i = 0; i < pool; ++i) {
    const int place = below(12);
    const float w = place == 0 ? 0.5f : 2.0f + static_cast<float>(below(3));
    const float x = place == 1 ? 90.0f : static_cast<float>(3 + below(58));
    points.push_back(landing_at(x, static_cast<float>(3 + below(58)), w));
  }
  std::vector<int> lengths(static_cast<std::size_t>(runs), 3), list, normal_indices, face_indices;
  for (int position = 0; position < 3 * runs; ++position) {
    list.push_back(options.shares_points ? below(pool) : position);
    normal_indices.push_back(below(pool));
    face_indices.push_back(below(pool));
  }
  if (with_decoy) {
    for (int i = 0; i < 4; ++i) {
      points.push_back(landing_at(-40, static_cast<float>(10 * i)));
      list.push_back(pool + i);
      normal_indices.push_back(i);
      face_indices.push_back(pool);  // A slot of its own, so that no real triangle's facing value is overwritten.
    }
    lengths.push_back(4);
  }

  const int count = static_cast<int>(points.size());
  std::vector<KT_Vector> normals, faces;
  std::vector<KT_RGBA> colors;
  for (int i = 0; i <= count; ++i) {
    normals.push_back({around_zero(9), around_zero(9), around_zero(3)});
    faces.push_back({around_zero(9), around_zero(9), around_zero(9)});
    colors.emplace_back(unit(), unit(), unit(), 1.0f);
  }

  KT_Shell shell = options.is_double ? make_set<KT_Shell, KT_Point_D>(points) : make_set<KT_Shell>(points);
  KT_Tristrip tristrip = options.is_double ? make_set<KT_Tristrip, KT_Point_D>(points) : make_set<KT_Tristrip>(points);
  tristrip.set_vertex_normals(normals.data(), true);
  if (options.vertex_colors) tristrip.set_vertex_colors(colors.data(), true);
  if (options.segment_colors) tristrip.set_segment_colors(count + 1, colors.data(), true);
  if (options.stored_faces) tristrip.set_segment_normals(count + 1, faces.data(), true);
  // Each run a strip of its own, its one segment taking the face index of its last position.
  std::vector<int> pairs;
  for (std::size_t begin = 0, run = 0; run < lengths.size(); begin += static_cast<std::size_t>(lengths[run++])) {
    for (int i = 0; i < lengths[run]; ++i) {
      const int point = list[begin + static_cast<std::size_t>(i)];
      pairs.push_back(i + 1 == lengths[run] ? ~point : point);
      if (i >= 2) pairs.push_back(face_indices[begin + static_cast<std::size_t>(i)]);
    }
  }
  pairs.back() = ~pairs.back();
  tristrip.set_connectivity(static_cast<int>(pairs.size()), pairs.data(), true, true);

  shell.set_vertex_normals(count, normals.data(), true);
  if (options.vertex_colors) shell.set_vertex_colors(count, colors.data(), true);
  if (options.segment_colors) shell.set_segment_colors(count + 1, colors.data(), true);
  shell.set_indices(static_cast<int>(lengths.size()), lengths.data(), list.data(), true);
  if (options.own_normal_indices) shell.set_vertex_normal_indices(normal_indices.data(), true);
  if (options.stored_faces) {
    shell.set_segment_normals(count + 1, faces.data(), true);
    shell.set_segment_normal_indices(face_indices.data(), true);
  }
  return {shell, tristrip};
}

struct Drawn {
  std::string calls;
  std::string shading;
  std::vector<KT_RGB32> pixels;
};

template <KT_Action action, class Set>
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

TEST(Single_Triangles, TheirWalkDrawsAndShadesAsTheWalkOfStrips) {
  int shaded = 0;
  int drawn = 0;
  for (unsigned seed = 0; seed < 512; ++seed) {
    std::mt19937 shells(seed);
    const unsigned flags = shells();
    const auto bit = [&](int index) { return (flags >> index & 1) != 0; };
    const Options options{.is_double = bit(8),
                          .shares_points = !bit(9),
                          .vertex_colors = bit(10),
                          .segment_colors = bit(11),
                          .own_normal_indices = bit(12) && bit(13),
                          .stored_faces = bit(14)};
    const std::mt19937 start = shells;
    const Sets single = random_sets(shells, options, false);
    shells = start;
    const Sets with_decoy = random_sets(shells, options, true);
    for (const bool by_host : {false, true}) {
      const Drawn alone = draw<KT_Action::Draw_3D_Shell>(single.shell, flags, by_host);
      const Drawn walked = draw<KT_Action::Draw_3D_Shell>(with_decoy.shell, flags, by_host);
      EXPECT_EQ(alone.calls, walked.calls);
      EXPECT_EQ(alone.shading, walked.shading);
      EXPECT_TRUE(alone.pixels == walked.pixels);
      // A faceted tristrip shades every segment before it draws, the decoy's too, which only the shade calls show.
      const Drawn strips_alone = draw<KT_Action::Draw_3D_Tristrip>(single.tristrip, flags, by_host);
      const Drawn strips_walked = draw<KT_Action::Draw_3D_Tristrip>(with_decoy.tristrip, flags, by_host);
      EXPECT_EQ(strips_alone.calls, strips_walked.calls) << "tristrip";
      if (flags % 4 != 0) {
        EXPECT_EQ(strips_alone.shading, strips_walked.shading) << "tristrip";
      }
      EXPECT_TRUE(strips_alone.pixels == strips_walked.pixels) << "tristrip";
      ASSERT_FALSE(HasFailure()) << "seed " << seed << (by_host ? ", by a host" : "");
      shaded += !alone.shading.empty();
      drawn += !alone.calls.empty();
    }
  }
  EXPECT_GT(shaded, 100);
  EXPECT_GT(drawn, 500);
}

}  // namespace
}  // namespace korvo::test
