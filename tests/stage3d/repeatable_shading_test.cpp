// The library's basic material under standard lights has no side effects, so the stage keeps each point's colours for
// the call. A host's material sees every call. Random sets drawn with the basic material and with a host material that
// hands each call to that same material must send the same calls down, colours and all, bit for bit.
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include <korvo/scene/standard_lights.h>

#include "stage.h"
#include "support/least_float.h"

namespace korvo::test {
namespace {

/// A host's material that shades as the basic material it holds, and counts its calls.
class Host_Material : public KT_Material_Data {
public:
  explicit Host_Material(KT_Basic_Material inner) : inner_(std::move(inner)) {}

  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return {}; }

  KT_RGBA shade(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point, const KT_RGBA* base,
                const KT_Parameter* parameters, int parameter_count, const KT_Vector* view) const override {
    ++calls;
    return inner_.shade(rendition, normal, point, base, parameters, parameter_count, view);
  }

  mutable int calls = 0;

private:
  KT_Basic_Material inner_;
};

struct Host {
  explicit Host(const KT_Basic_Material& inner) : data(new Host_Material(inner)) {}

  Host_Material* data;
  KT_Material handle{KT_Pointer<KT_Shader_Data>(data)};
};

struct Scene {
  KT_Complex_Segment_Set shell;
  KT_Segment_Set tristrip;
  std::vector<KT_Basic_Material> materials;  ///< One for every second run of the shell, or none.
};

constexpr int pool_size = 24;

Scene random_scene(std::mt19937& random, bool is_double, bool with_colors, bool own_normal_indices,
                   bool segment_normals, bool run_materials) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto around_zero = [&](int reach) { return static_cast<float>(below(2 * reach + 1) - reach); };

  std::vector<KT_Point> points;
  std::vector<KT_Vector> normals, faces;
  std::vector<KT_RGBA> colors;
  for (int i = 0; i < pool_size; ++i) {
    const float w = below(10) == 0 ? 0.5f : 2.0f + static_cast<float>(below(3));
    points.push_back(landing_at(around_zero(120), around_zero(90), w));
    // Normals across the line of sight, so that the material turns some of them round and not others.
    normals.push_back({around_zero(9), around_zero(9), around_zero(3)});
    faces.push_back({around_zero(9), around_zero(9), around_zero(9)});
    colors.emplace_back(static_cast<float>(below(256)) / 255, static_cast<float>(below(256)) / 255,
                        static_cast<float>(below(256)) / 255, 1.0f);
  }

  std::vector<int> lengths, list, normal_indices, face_indices;
  for (int run = 0, runs = 12 + below(12); run < runs; ++run) {
    lengths.push_back(3 + below(run % 2 == 0 ? 1 : 6));  // Single triangles and short strips.
    for (int i = 0; i < lengths.back(); ++i) {
      list.push_back(below(pool_size));
      normal_indices.push_back(below(pool_size));
      face_indices.push_back(below(pool_size));
    }
  }

  const auto build = [&](auto set) {
    if (segment_normals) set.set_segment_normals(pool_size, faces.data(), true);
    return set;
  };
  Scene scene{
      .shell = build(is_double ? make_set<KT_Complex_Segment_Set, KT_Point_D>(points)
                               : make_set<KT_Complex_Segment_Set>(points)),
      .tristrip = build(is_double ? make_set<KT_Segment_Set, KT_Point_D>(points) : make_set<KT_Segment_Set>(points)),
      .materials = {}};
  scene.shell.set_vertex_normals(pool_size, normals.data(), true);
  scene.tristrip.set_vertex_normals(normals.data(), true);
  if (with_colors) {
    scene.shell.set_vertex_colors(pool_size, colors.data(), true);
    scene.tristrip.set_vertex_colors(colors.data(), true);
  }
  scene.shell.set_indices(static_cast<int>(lengths.size()), lengths.data(), list.data(), true);
  if (own_normal_indices) {
    scene.shell.set_vertex_normal_indices(normal_indices.data(), true);
  }
  if (segment_normals) {
    scene.shell.set_segment_normal_indices(face_indices.data(), true);
  }
  if (run_materials) {
    scene.materials.resize(2);
    scene.materials[1].set_specular({0.2f, 0.9f, 0.4f});
    std::vector<int> indices;
    for (std::size_t run = 0; run < lengths.size(); ++run) indices.push_back(static_cast<int>(run % 3 == 1));
    scene.shell.set_materials(2, scene.materials.data(), true);
    scene.shell.set_material_indices(indices.data(), true);
  }

  // The tristrip reads the same runs as strips of its own, each segment with its own normal.
  std::vector<int> pairs;
  int segment = 0;
  for (std::size_t run = 0, start = 0; run < lengths.size(); start += static_cast<std::size_t>(lengths[run++])) {
    for (int i = 0; i < lengths[run]; ++i) {
      const int point = list[start + static_cast<std::size_t>(i)];
      pairs.push_back(i + 1 == lengths[run] ? ~point : point);
      if (i >= 2) pairs.push_back(segment++ % pool_size);
    }
  }
  pairs.back() = ~pairs.back();
  scene.tristrip.set_connectivity(static_cast<int>(pairs.size()), pairs.data(), true, true);
  return scene;
}

/// Standard lights of every kind but the spot, and a highlight, so that the normal, the point and the turn all count.
KT_Light_Set standard_lights() {
  KT_Ambient_Light ambient;
  ambient.make_writable()->color = {0.2f, 0.3f, 0.25f};
  KT_Light_Set lights;
  lights.add(ambient);
  lights.add(KT_Distant_Light({0.3f, -0.5f, -0.8f}));
  lights.add(KT_Point_Light({0.5f, 1.0f, -2.0f}));
  return lights;
}

/// A shell whose materials are hosts that wrap the shell's own.
KT_Complex_Segment_Set with_hosts(const Scene& scene, std::vector<Host>& hosts) {
  KT_Complex_Segment_Set copy = scene.shell;
  std::vector<KT_Material> handles;
  for (const KT_Basic_Material& material : scene.materials) handles.push_back(hosts.emplace_back(material).handle);
  if (!handles.empty()) copy.set_materials(static_cast<int>(handles.size()), handles.data(), true);
  return copy;
}

TEST(Repeatable_Shading, TheBasicMaterialSendsDownWhatAHostWrappingItWouldSend) {
  std::mt19937 random(16);
  int host_calls = 0;
  for (unsigned bits = 0; bits < 256; ++bits) {
    const auto bit = [&](int index) { return (bits >> index & 1) != 0; };
    const Scene scene = random_scene(random, bit(0), bit(1), bit(2), bit(3), bit(4));

    Stage stage;
    stage.light(bits % 7 == 0 ? KT_Lighting_Interpolation::phong : 2);
    stage.rendition.writable_color().light_set = standard_lights();
    stage.cull(bit(5), bit(6) && bit(0));
    if (bit(7) && bit(1)) {
      stage.add_distant_plane();
    }

    KT_Basic_Material basic;
    basic.set_specular({0.7f, 0.6f, 0.5f});
    const Host host(basic);
    std::vector<Host> run_hosts;
    run_hosts.reserve(scene.materials.size());
    const KT_Shell own_shell = scene.shell;
    const KT_Shell host_shell = with_hosts(scene, run_hosts);

    stage.rendition.set_material(basic);
    const std::string shell_by_library = exactly(stage.draw(own_shell));
    const std::string tristrip_by_library = exactly(stage.draw(KT_Tristrip(scene.tristrip)));
    stage.rendition.set_material(host.handle);
    EXPECT_EQ(exactly(stage.draw(host_shell)), shell_by_library);
    EXPECT_EQ(exactly(stage.draw(KT_Tristrip(scene.tristrip))), tristrip_by_library);
    ASSERT_FALSE(HasFailure()) << "bits " << bits;
    host_calls += host.data->calls;
  }
  EXPECT_GT(host_calls, 0) << "nothing was shaded";
}

float between(std::mt19937& random, float low, float high) {
  return low + (high - low) * static_cast<float>(random() >> 8) / (1 << 24);
}

KT_RGB32 random_color(std::mt19937& random) {
  return {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
          static_cast<std::uint8_t>(random())};
}

/// Draws the shell and the tristrip of a scene with the basic material and with a host that wraps it, and expects
/// the same calls, colours and all.
void expect_what_a_host_sends(Stage& stage, const Scene& scene, const KT_Basic_Material& basic) {
  const Host host(basic);
  stage.rendition.set_material(basic);
  const std::string shell_by_library = exactly(stage.draw(KT_Shell(scene.shell)));
  const std::string tristrip_by_library = exactly(stage.draw(KT_Tristrip(scene.tristrip)));
  stage.rendition.set_material(host.handle);
  EXPECT_EQ(exactly(stage.draw(KT_Shell(scene.shell))), shell_by_library);
  EXPECT_EQ(exactly(stage.draw(KT_Tristrip(scene.tristrip))), tristrip_by_library);
}

/// Standard lights of every kind, in random number, colour and place, some dimmed by distance.
KT_Light_Set random_standard_lights(std::mt19937& random) {
  const auto between = [&](float low, float high) { return test::between(random, low, high); };
  const auto direction = [&] { return KT_Vector{between(-1, 1), between(-1, 1), between(-1, 1)}; };
  KT_Light_Set lights;
  lights.allocate();
  for (int i = 0, count = static_cast<int>(random() % 11); i < count; ++i) {
    const KT_Point place{between(-3, 3), between(-3, 3), between(-1, 4)};
    const auto attenuation = static_cast<KT_Lighting_Attenuation>(static_cast<int>(random() % 3));
    KT_Light light;
    switch (random() % 4) {
      case 0: light = KT_Ambient_Light(); break;
      case 1: light = KT_Distant_Light(direction()); break;
      case 2: {
        KT_Point_Light point(place);
        point.make_writable()->attenuation_mode = attenuation;
        light = point;
        break;
      }
      default: {
        KT_Spot_Light spot(place, direction(), between(0, 0.5f), between(0.5f, 1.5f), between(0, 2), between(0, 3));
        spot.make_writable()->attenuation_mode = attenuation;
        light = spot;
      }
    }
    light.make_writable()->color = {between(0, 1.2f), between(0, 1.2f), between(0, 1.2f)};
    lights.add(light);
  }
  return lights;
}

// The library finds the basic material's colours without asking it, reading what its lights send once where that
// cannot change; any number of lights of any standard kind, and any highlight, must give the host's bits.
TEST(Repeatable_Shading, UnderAnyStandardLightsTheBasicMaterialSendsDownWhatAHostWouldSend) {
  std::mt19937 random(17);
  for (int round = 0; round < 96; ++round) {
    const bool with_colors = round % 2 == 1;
    const Scene scene = random_scene(random, round % 8 == 3, with_colors, round % 3 == 0, round % 4 < 2, false);
    Stage stage;
    stage.light(round % 5 == 0 ? KT_Lighting_Interpolation::faceted : 2);
    stage.rendition.writable_color().light_set = random_standard_lights(random);
    stage.rendition.set_color(random_color(random));
    stage.cull(round % 6 == 1);

    KT_Basic_Material basic;
    basic.set_specular({0.9f, 0.5f, 0.3f});
    if (round % 3 == 1) basic.make_writable()->exponent = 2.5f + static_cast<float>(random() % 8);
    expect_what_a_host_sends(stage, scene, basic);
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
}

// Under ambient and distant lights only, what each light sends is known before the first point, and so are its
// products with the rendition's colour. Up to twelve of them, so that some reach past those read ahead, with an empty
// entry now and then, which ends the lights that shine: the host's bits still.
TEST(Repeatable_Shading, UnderAmbientAndDistantLightsOnlyTheBasicMaterialSendsDownWhatAHostWouldSend) {
  std::mt19937 random(18);
  const auto between = [&](float low, float high) { return test::between(random, low, high); };
  for (int round = 0; round < 120; ++round) {
    const bool with_colors = round % 6 == 5;
    const Scene scene = random_scene(random, false, with_colors, round % 3 == 0, round % 4 < 2, false);
    Stage stage;
    stage.light(round % 6 == 0 ? KT_Lighting_Interpolation::faceted : 2);
    stage.cull(round % 7 == 1);
    stage.rendition.set_color(random_color(random));
    KT_Light_Set lights;
    lights.allocate();
    const int count = round % 13, empty_at = round % 4 == 3 ? static_cast<int>(random() % 13) : -1;
    for (int i = 0; i < count; ++i) {
      KT_Light light = i == empty_at ? KT_Light()
                       : random() % 3 == 0
                           ? KT_Light(KT_Ambient_Light())
                           : KT_Light(KT_Distant_Light({between(-1, 1), between(-1, 1), between(-1, 1)}));
      if (light) light.make_writable()->color = {between(0, 1.2f), between(0, 1.2f), between(0, 1.2f)};
      lights.add(light);
    }
    stage.rendition.writable_color().light_set = lights;

    KT_Basic_Material basic;
    basic.set_specular({between(0, 1), between(0, 1), between(0, 1)});
    const float exponents[] = {5.0f, 1.0f, 0.0f, 2.5f, 40.0f};
    basic.make_writable()->exponent = exponents[round % 5];
    expect_what_a_host_sends(stage, scene, basic);
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
}

/// A host's material that keeps the bits of every normal that it is given.
class Recording_Material : public KT_Material_Data {
public:
  KT_Counted* copy() const override { return nullptr; }
  KT_Texture diffuse_texture() const override { return {}; }

  KT_RGBA shade(const KT_Rendition*, const KT_Vector* normal, const KT_Point*, const KT_RGBA*, const KT_Parameter*, int,
                const KT_Vector* view) const override {
    if (normal) normals.push_back(bits_of(*normal));
    if (view) views.push_back(bits_of(*view));
    return {0.5f, 0.5f, 0.5f, 1};
  }

  static std::array<std::uint32_t, 3> bits_of(const KT_Vector& v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
  }

  mutable std::vector<std::array<std::uint32_t, 3>> normals;
  mutable std::vector<std::array<std::uint32_t, 3>> views;
};

// Where few elements read many segment normals, each is moved when it is first asked for; the material must still
// be given the bits of the whole array moved at once, whichever NaN that gives for normals with NaNs and infinities.
TEST(Repeatable_Shading, AFewFacesAmongManyNormalsGetTheirNormalsAsTheWholeArrayMovesThem) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float specials[] = {nan, -nan, infinity, -infinity, 0.0f, -0.0f, 1.0f, -2.0f};
  std::mt19937 random(19);
  constexpr int slots = 19;
  const std::vector<KT_Point> points = {landing_at(-20, -20), landing_at(20, -20), landing_at(-20, 20),
                                        landing_at(20, 20)};
  for (int round = 0; round < 200; ++round) {
    std::vector<KT_Vector> normals(slots);
    for (KT_Vector& n : normals) n = {specials[random() % 8], specials[random() % 8], specials[random() % 8]};
    const int first = static_cast<int>(random() % slots), second = static_cast<int>(random() % slots);
    auto tristrip = make_set<KT_Tristrip>(points);
    const int pairs[] = {0, 1, 2, first, ~3, ~second};
    tristrip.set_connectivity(6, pairs, true, true);
    tristrip.set_segment_normals(slots, normals.data(), true);

    Stage stage;
    stage.light(KT_Lighting_Interpolation::faceted);
    stage.rendition.writable_color().light_set.add(KT_Distant_Light({0, 0, -1}));
    auto* host = new Recording_Material;
    stage.rendition.set_material(KT_Material(KT_Pointer<KT_Shader_Data>(host)));
    stage.draw(tristrip);

    std::vector<KT_Vector> world(slots);
    stage.rendition.transform().modelling_matrix.adjoint().transform(slots, normals.data(), world.data());
    ASSERT_FALSE(host->normals.empty());
    for (const auto& given : host->normals) {
      EXPECT_TRUE(given == Recording_Material::bits_of(world[static_cast<std::size_t>(first)]) ||
                  given == Recording_Material::bits_of(world[static_cast<std::size_t>(second)]))
          << "round " << round;
    }
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
}

// Runs of one triangle each move their face normals a few at a time. A host's material must be given the bits of the
// whole array moved at once, NaNs included, as in strips, whichever triangles of a few are left off the screen.
TEST(Repeatable_Shading, SingleTrianglesGiveAHostTheirFaceNormalsAsTheWholeArrayMovesThem) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const float specials[] = {nan, -nan, infinity, -infinity, 0.0f, -0.0f, 1.0f, -2.0f};
  std::mt19937 random(23);
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  // Points 0 to 2 are on the screen, 3 to 5 above it.
  const std::vector<KT_Point> points = {landing_at(-20, -20), landing_at(20, -20), landing_at(-20, 20),
                                        landing_at(-20, 400), landing_at(20, 400), landing_at(-20, 440)};
  const std::vector<KT_Vector> vertex_normals(points.size(), KT_Vector{0, 0, -1});
  const std::vector<KT_RGBA> colors(points.size(), KT_RGBA{0.2f, 0.4f, 0.6f, 1});
  for (int round = 0; round < 300; ++round) {
    const int slots = 1 + below(19), runs = 1 + below(20);
    const bool gouraud = round % 2 == 0;
    std::vector<KT_Vector> normals(static_cast<std::size_t>(slots));
    for (KT_Vector& n : normals) n = {specials[below(8)], specials[below(8)], specials[below(8)]};
    std::vector<int> lengths(static_cast<std::size_t>(runs), 3), list, faces, drawn_faces;
    for (int run = 0; run < runs; ++run) {
      const int offset = below(4) == 0 ? 3 : 0;
      const int face = below(slots);
      for (int corner = 0; corner < 3; ++corner) {
        list.push_back(offset + corner);
        faces.push_back(below(slots));
      }
      faces.back() = face;
      if (offset == 0) drawn_faces.push_back(face);
    }
    auto shell = make_set<KT_Shell>(points);
    shell.set_indices(runs, lengths.data(), list.data(), true);
    shell.set_segment_normals(slots, normals.data(), true);
    shell.set_segment_normal_indices(faces.data(), true);
    if (gouraud) {
      shell.set_vertex_normals(static_cast<int>(vertex_normals.size()), vertex_normals.data(), true);
    } else {
      shell.set_vertex_colors(static_cast<int>(colors.size()), colors.data(), true);
    }

    Stage stage;
    stage.light(gouraud ? KT_Lighting_Interpolation::gouraud : KT_Lighting_Interpolation::faceted);
    stage.rendition.writable_color().light_set.add(KT_Distant_Light({0, 0, -1}));
    auto* host = new Recording_Material;
    stage.rendition.set_material(KT_Material(KT_Pointer<KT_Shader_Data>(host)));
    stage.draw(shell);

    std::vector<KT_Vector> world(normals.size());
    stage.rendition.transform().modelling_matrix.adjoint().transform(slots, normals.data(), world.data());
    std::vector<std::array<std::uint32_t, 3>> expected;  // Three calls for each drawn triangle.
    for (const int face : drawn_faces) {
      expected.insert(expected.end(), 3, Recording_Material::bits_of(world[static_cast<std::size_t>(face)]));
    }
    EXPECT_EQ(gouraud ? host->views : host->normals, expected) << "round " << round;
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
}

// Runs of one triangle each, as a mesh read from a file gives them: the host's material is asked for every corner of
// every triangle, since the colours kept for a run do not outlast it.
TEST(Repeatable_Shading, AHostIsAskedForEveryCornerOfSingleTriangleRuns) {
  constexpr int triangles = 5;
  std::vector<KT_Point> points;
  std::vector<KT_Vector> normals;
  for (int i = 0; i < 4; ++i) {
    points.push_back(landing_at(static_cast<float>(10 * i), static_cast<float>(i % 2 * 10)));
    normals.push_back({0, 0, -1});
  }
  const std::vector<int> lengths(triangles, 3);
  const std::vector<int> list = {0, 1, 2, 1, 2, 3, 0, 1, 2, 2, 1, 3, 3, 2, 1};
  auto shell = make_set<KT_Shell>(points);
  shell.set_vertex_normals(4, normals.data(), true);
  shell.set_indices(triangles, lengths.data(), list.data(), true);

  Stage stage;
  stage.light(2);
  stage.rendition.writable_color().light_set = standard_lights();
  const Host host{KT_Basic_Material()};
  stage.rendition.set_material(host.handle);
  const std::string by_host = exactly(stage.draw(shell));
  EXPECT_EQ(host.data->calls, 3 * triangles);

  stage.rendition.set_material(KT_Basic_Material());
  EXPECT_EQ(exactly(stage.draw(shell)), by_host);
}

// A colour byte keeps only the top eight bits of a channel, so a sum of the lights taken in another order, an ulp off,
// seldom shows in random scenes. Here the last of the ambient and distant lights is an ambient one whose colour puts
// each channel of the material's own result on the first float that truncates to a new byte: the library's colour,
// found without asking the material, must still be the byte that the material gives, not the one below it.
TEST(Repeatable_Shading, UnderAmbientAndDistantLightsTheBasicMaterialKeepsTheHostsBytesWhereEachByteBegins) {
  std::mt19937 random(29);
  const auto between = [&](float low, float high) { return test::between(random, low, high); };
  const auto direction = [&] { return KT_Vector{between(-1, 1), between(-1, 1), between(-1, 1)}; };
  const auto channel = [](const KT_RGB32& color, int c) {
    return c == 0 ? color.red : c == 1 ? color.green : color.blue;
  };
  int placed = 0;
  for (int round = 0; round < 200; ++round) {
    const KT_Vector face = direction();
    auto shell = make_set<KT_Shell>({landing_at(-20, -20), landing_at(20, -20), landing_at(-20, 20)});
    const int length = 3, list[] = {0, 1, 2}, faces[] = {0, 0, 0};
    shell.set_indices(1, &length, list, true);
    shell.set_segment_normals(1, &face, true);
    shell.set_segment_normal_indices(faces, true);

    Stage stage;
    stage.light(KT_Lighting_Interpolation::faceted);
    stage.rendition.set_color(random_color(random));
    KT_Light_Set lights;
    lights.allocate();
    for (int i = 0, count = static_cast<int>(random() % 6); i < count; ++i) {
      KT_Light light = random() % 3 == 0 ? KT_Light(KT_Ambient_Light()) : KT_Light(KT_Distant_Light(direction()));
      light.make_writable()->color = {between(0, 0.6f), between(0, 0.6f), between(0, 0.6f)};
      lights.add(light);
    }
    KT_Ambient_Light last;
    KT_Light_Data& last_data = *last.make_writable();
    last_data.color = {0, 0, 0};
    lights.add(last);
    stage.rendition.writable_color().light_set = lights;

    KT_Basic_Material basic;
    basic.set_specular({between(0, 0.6f), between(0, 0.6f), between(0, 0.6f)});
    if (round % 2 == 1) basic.make_writable()->exponent = 1.5f + static_cast<float>(random() % 6);

    // The material's own bytes for the element's one shade call, as a probe records its arguments.
    const Probe probe;
    stage.rendition.set_material(probe.handle);
    stage.draw(shell);
    ASSERT_EQ(probe->calls.size(), 1u);
    const Shade_Call call = probe->calls[0];
    const KT_Point point(call.point);
    const auto own = [&] {
      return KT_RGB32(basic.data()->shade(&stage.rendition, &call.normal, &point, nullptr, nullptr,
                                          call.parameter_count, call.view ? &*call.view : nullptr));
    };
    float colour[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      // The least colour of the last light, between 0 and 1, that lifts the channel to the byte above that at 0.
      const std::uint8_t below = channel(own(), c);
      if (below == 255) continue;
      colour[c] = least_float_where([&](float value) {
        colour[c] = value;
        last_data.color = {colour[0], colour[1], colour[2]};
        return channel(own(), c) > below;
      });
      last_data.color = {colour[0], colour[1], colour[2]};
      placed += channel(own(), c) > below;
    }
    const Host host(basic);
    stage.rendition.set_material(basic);
    const std::string by_library = exactly(stage.draw(shell));
    stage.rendition.set_material(host.handle);
    EXPECT_EQ(exactly(stage.draw(shell)), by_library);
    ASSERT_FALSE(HasFailure()) << "round " << round;
  }
  EXPECT_GT(placed, 300);
}

}  // namespace
}  // namespace korvo::test
