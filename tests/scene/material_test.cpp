/*
 * Checks the colours that materials compute for one surface point, from the lights and camera of a
 * rendition and an optional normal, point, base colour and set of texture parameters. lit_by and
 * look_from prepare the rendition and shade calls the material. Results are compared with values
 * worked out by hand or, for the Phong kinds, with a separate formula on random input. Other tests
 * cover copying, cached data and memory use.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>
#include <korvo/scene/phong_materials.h>
#include <korvo/scene/standard_lights.h>
#include <korvo/scene/stylized_materials.h>

#include "shading_support.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using Slots = KT_Complex_Textured_Material_Data;

/// The default camera looks along +z.
constexpr KT_Vector to_eye{0, 0, -1};
constexpr KT_Point origin{0, 0, 0};
constexpr KT_Parameter anywhere{0, 0, 0};

template <class Light>
Light colored(Light light, const KT_RGB& color) {
  light.make_writable()->color = color;
  return light;
}

KT_Rendition lit_by(const std::vector<KT_Filter>& lights) {
  KT_Rendition rendition(nullptr);
  KT_Light_Set& set = rendition.writable_color().light_set;
  // Needed even for an empty list: a set with no lights shades black, while a missing set shows
  // the surface unlit in its plain colour.
  set.allocate();
  for (const KT_Filter& light : lights) set.add(light);
  return rendition;
}

KT_Rendition lit_by_ambient(float level) {
  return lit_by({colored(KT_Ambient_Light(), {level, level, level})});
}

// An eye parallel to the up vector (0, 1, 0) would leave the camera's roll undefined.
void look_from(KT_Rendition& rendition, const KT_Vector& eye) {
  KT_Camera camera;
  camera.set_position(origin + eye, origin, KT_Vector(0, 1, 0));
  rendition.set_camera(camera);
}

/// Shades the origin, facing the default camera, with one parameter.
KT_RGBA shade(const KT_Material& material, const KT_Rendition& rendition, std::optional<KT_RGBA> base = {}) {
  return material.shade(&rendition, &to_eye, &origin, base ? &*base : nullptr, &anywhere, 1, nullptr);
}

KT_Simple_Image_Texture solid_texture(KT_RGB32 color, bool modulate = false, bool blend = false) {
  KT_Simple_Image_Texture texture = texture_of(solid_image(1, color));
  texture.make_writable()->modulate = modulate;
  texture.make_writable()->blend = blend;
  return texture;
}

/// The diffuse and specular shares of one light, from spherical trigonometry in double precision.
std::pair<double, double> phong_shares(const KT_Vector_D& normal, const KT_Vector_D& light, const KT_Vector_D& eye,
                                       double exponent) {
  const double incidence = dot(normal, light);
  if (incidence <= 0) return {0, 0};
  // For unit vectors this equals 2 (n·l)(n·e) - l·e, the cosine between the mirrored light and the
  // eye. With all three vectors equal it is 1 * 1 - 0 = 1.
  const double alignment = incidence * dot(normal, eye) - dot(cross(normal, light), cross(normal, eye));
  // A negative base with a fractional exponent would give NaN, hence the limit at 0.
  return {incidence, std::pow(std::max(alignment, 0.0), exponent)};
}

TEST(Material, EveryPhongKindSumsTheTextbookTermsOverItsLights) {
  Dice dice;
  for (int trial = 0; trial < 300; ++trial) {
    const KT_Vector eye = dice.direction(), normal = dice.direction(), view = dice.direction();
    const KT_Vector sun = dice.direction(), lamp = dice.direction();
    const KT_Point point = origin + dice.direction() * 3.0f;
    const KT_RGB sky_color = dice.color(0.2f), sun_color = dice.color(0.2f), lamp_color = dice.color(0.2f);
    KT_Rendition rendition = lit_by({colored(KT_Ambient_Light(), sky_color), colored(KT_Distant_Light(sun), sun_color),
                                     colored(KT_Point_Light(point + lamp * 2.0f), lamp_color)});
    look_from(rendition, eye);

    const KT_RGBA base(dice.color(1), 0.5f);
    const KT_RGB specular = dice.color(1), ambient = dice.color(1), emission = dice.color(0.2f);
    const float exponent = trial % 2 ? 5.0f : dice.between(1, 9);
    const KT_Vector* given_view = trial % 3 ? &view : nullptr;
    // The normal is turned to face the viewer. With a view vector, front means that normal and eye
    // lie on the same side of the plane across that vector. A product of 0 counts as back.
    const bool front = given_view ? dot(normal, view) * dot(view, eye) > 0 : dot(normal, eye) > 0;

    // The basic kinds light the shadow with the base colour and keep its alpha; the complex kinds
    // use their own ambient colour and opacity.
    const auto expected = [&](const KT_RGB& in_shadow, const KT_RGB& glow, float alpha) {
      const auto channel = [&](float KT_RGB::*c) {
        double sum = glow.*c + sky_color.*c * in_shadow.*c;
        // The lamp is 2 units away and yet adds its full colour, since a point light does not fade
        // by default.
        for (const auto& [direction, color] : {std::pair{sun, sun_color}, {lamp, lamp_color}}) {
          const auto [matte, gloss] =
              phong_shares(KT_Vector_D(front ? normal : -normal), KT_Vector_D(direction), KT_Vector_D(eye), exponent);
          sum += color.*c * (matte * base.rgb().*c + gloss * specular.*c);
        }
        return static_cast<float>(std::min(sum, 1.0));
      };
      return is_color({channel(&KT_RGB::red), channel(&KT_RGB::green), channel(&KT_RGB::blue), alpha});
    };
    const auto check_basic = [&](auto material) {
      material.make_writable()->specular = specular;
      material.make_writable()->exponent = exponent;
      EXPECT_THAT(material.shade(&rendition, &normal, &point, &base, nullptr, 0, given_view),
                  expected(base.rgb(), {}, 0.5f));
    };
    const auto check_complex = [&](auto material) {
      // Assigning through the base class sets these colours in one go and leaves the members of
      // the derived data alone.
      static_cast<KT_Surface_Colors&>(*material.make_writable()) = {
          .ambient = ambient, .specular = specular, .emission = emission, .shininess = exponent, .opacity = 0.25f};
      const KT_Point_D wide_point(point);
      EXPECT_THAT(material.shade_d(&rendition, &normal, &wide_point, &base, nullptr, 0, given_view),
                  expected(ambient, emission, 0.25f));
    };
    check_basic(KT_Basic_Material());
    check_basic(KT_Basic_Textured_Material());
    check_complex(KT_Complex_Material());
    check_complex(KT_Complex_Textured_Material());
    ASSERT_FALSE(HasFailure()) << "trial " << trial;
  }
}

TEST(Material, DefaultColoursLitAndUnlit) {
  KT_Rendition lit = lit_by_ambient(0.5f);
  // As floats this is (1, 0.2, 0, 0.4). The ambient light of 0.5 halves it to (0.5, 0.1, 0, 0.4),
  // as alpha is not lit.
  lit.set_color(KT_RGB32(255, 51, 0, 102));
  KT_Rendition unlit = lit;
  unlit.writable_color().light_set = {};

  constexpr KT_RGBA wild{2, -1, 0.5f, 3};
  constexpr KT_RGBA tamed{1, 0, 0.5f, 1};
  constexpr KT_RGBA grey{0.5f, 0.5f, 0.5f, 1};
  constexpr KT_RGBA light_grey{0.7f, 0.7f, 0.7f, 1};
  const struct {
    KT_Material material;
    KT_RGBA when_lit, when_unlit, wild_without_normal;
  } cases[] = {
      {KT_Basic_Material(), {0.5f, 0.1f, 0, 0.4f}, {1, 0.2f, 0, 0.4f}, wild},
      {KT_Material(), {0.5f, 0.1f, 0, 0.4f}, {1, 0.2f, 0, 0.4f}, wild},
      {KT_Basic_Textured_Material(), {0.35f, 0.35f, 0.35f, 1}, light_grey, tamed},
      {KT_Complex_Material(), {0.35f, 0.35f, 0.35f, 1}, light_grey, tamed},
      {KT_Complex_Textured_Material(), {0.35f, 0.35f, 0.35f, 1}, light_grey, tamed},
      {KT_Zebra_Material(), grey, grey, grey},
      {KT_NoPointGlow_Glow_Material(), grey, grey, grey},
  };
  for (const auto& [material, when_lit, when_unlit, wild_without_normal] : cases) {
    EXPECT_THAT(shade(material, lit), is_color(when_lit));
    EXPECT_THAT(shade(material, unlit), is_color(when_unlit));
    // Without a normal nothing is lit: the basic and default materials return the base colour
    // untouched, while the textured and complex ones limit it to 0 to 1.
    EXPECT_EQ(material.shade(&lit, nullptr, nullptr, &wild, nullptr, 0, nullptr), wild_without_normal);
    EXPECT_FALSE(material.diffuse_texture());
  }
  // Half of (2, -1, 0.5) is (1, -0.5, 0.25), limited to (1, 0, 0.25). A NaN channel ends up as 1.
  EXPECT_EQ(shade(KT_Basic_Material(), lit, wild), KT_RGBA(1, 0, 0.25f, 1));
  EXPECT_EQ(shade(KT_Basic_Material(), lit, KT_RGBA(std::numeric_limits<float>::quiet_NaN(), 0, 0)), KT_RGBA(1, 0, 0));
}

TEST(Material, WalksTheLightSetUpToItsFirstEmptyEntry) {
  const KT_Filter dim = colored(KT_Ambient_Light(), {0.25f, 0, 0});
  const KT_Filter on_the_point = colored(KT_Point_Light(origin), {0, 0.5f, 0});
  const KT_RGBA white(1, 1, 1);
  EXPECT_EQ(shade(KT_Basic_Material(), lit_by({}), white), KT_RGBA(0, 0, 0));
  // The two dim lights before the gap add up to 0.5 red, and the one after it is not reached. The
  // point light has no direction here, but adds its green in full.
  EXPECT_EQ(shade(KT_Basic_Material(), lit_by({dim, on_the_point, dim, {}, dim}), white), KT_RGBA(0.5f, 0.5f, 0));
}

// The eye is along z, so the product with this normal is 0 and the normal becomes (-1, 0, 0),
// straight at the light. Left as it was, it would face away and give black.
TEST(Material, ANormalAtRightAnglesToTheViewIsTurnedRound) {
  const KT_Rendition rendition = lit_by({KT_Distant_Light({-1, 0, 0})});
  const KT_Vector normal(1, 0, 0);
  const KT_RGBA base(0.5f, 0, 0);
  EXPECT_EQ(KT_Basic_Material().shade(&rendition, &normal, nullptr, &base, nullptr, 0, nullptr), base);
}

// Modulating multiplies: red 0.5 * 1 = 0.5, alpha 0.5 * 0.4 = 0.2. Blending mixes by the texture's
// alpha: red 0.5 * 0.6 + 1 * 0.4 = 0.7. With both, the product and its alpha of 0.2 are mixed in:
// green 1 * 0.8 + 0.2 * 0.2 = 0.84.
TEST(Material, TextureModulatesAndThenBlends) {
  const struct {
    bool modulate, blend;
    KT_RGBA color;
  } cases[] = {
      {false, false, {1, 0.2f, 0, 0.4f}},
      {true, false, {0.5f, 0.2f, 0, 0.2f}},
      {false, true, {0.7f, 0.68f, 0.6f, 0.46f}},
      {true, true, {0.5f, 0.84f, 0.8f, 0.44f}},
  };
  const KT_Rendition rendition = lit_by_ambient(1);
  const KT_RGBA base(0.5f, 1, 1, 0.5f);
  for (const auto& [modulate, blend, color] : cases) {
    KT_Basic_Textured_Material material;
    material.make_writable()->texture = solid_texture({255, 51, 0, 102}, modulate, blend);
    EXPECT_THAT(shade(material, rendition, base), is_color(color));
    // A null parameter array skips the texture, even with a count of 1.
    EXPECT_EQ(material.shade(&rendition, &to_eye, &origin, &base, nullptr, 1, nullptr), base);
    EXPECT_EQ(material.diffuse_texture().data(), material->texture.data());
  }
}

TEST(Material, FullyTransparentSurfacesAreNotLit) {
  // With this empty set a lit surface would be black, so a colour that comes through proves that
  // lighting was left out.
  const KT_Rendition dark = lit_by({});
  KT_Basic_Textured_Material basic;
  basic.make_writable()->texture = solid_texture({255, 0, 0, 0});
  EXPECT_EQ(shade(basic, dark), KT_RGBA(1, 0, 0, 0));

  KT_Complex_Material complex;
  complex.make_writable()->opacity = 0;
  EXPECT_EQ(shade(complex, dark, KT_RGBA(2, 0.5f, 0)), KT_RGBA(1, 0.5f, 0, 0));

  KT_Complex_Textured_Material textured;
  textured.make_writable()->textures[Slots::diffuse_slot] = basic->texture;
  textured.make_writable()->opacity = 0.75f;
  // The texture's alpha of 0 decides here, although the result carries the material's opacity of
  // 0.75.
  EXPECT_EQ(shade(textured, dark), KT_RGBA(1, 0, 0, 0.75f));
}

TEST(Material, EachTextureSlotReadsItsOwnParameterOrIsSkipped) {
  const KT_Rendition rendition = lit_by({KT_Distant_Light(to_eye)});
  const KT_Texture black_then_green =
      texture_of(paint(2, 1, [](int column, int) { return KT_RGB32(0, column ? 102 : 0, 0); }));
  const KT_Parameter parameters[] = {{0, 0, 0}, {1, 0, 0}};

  // Head on, the diffuse, specular and emitted colours each add in full.
  for (const int slot : {Slots::diffuse_slot, Slots::specular_slot, Slots::emission_slot}) {
    KT_Complex_Textured_Material material;
    Slots& data = *material.make_writable();
    data.diffuse = data.specular = data.emission = {0.25f, 0, 0};
    data.textures[slot] = black_then_green;
    // The texture replaces its slot's colour, so 0.5 of the 3 * 0.25 red is left, plus black at
    // parameter 0 or 102 / 255 = 0.4 green at parameter 1. Indices 2 and -1 lie outside the two
    // parameters, so the slot keeps its own red.
    const std::pair<int, KT_RGBA> cases[] = {
        {0, {0.5f, 0, 0}}, {1, {0.5f, 0.4f, 0}}, {2, {0.75f, 0, 0}}, {-1, {0.75f, 0, 0}}};
    for (const auto& [index, color] : cases) {
      data.parameter_indices[slot] = index;
      EXPECT_THAT(material.shade(&rendition, &to_eye, nullptr, nullptr, parameters, 2, nullptr), is_color(color))
          << "slot " << slot << ", parameter " << index;
    }
  }
}

TEST(Material, SetSpecularCopiesOnlyForAChange) {
  const KT_Basic_Material original;
  KT_Basic_Material material = original;
  // White is already the default, so nothing is copied and both handles go on sharing.
  material.set_specular({1, 1, 1});
  EXPECT_EQ(material.data(), original.data());
  material.set_specular({1, 1, 0});
  EXPECT_EQ(material->specular, KT_RGB(1, 1, 0));
  EXPECT_EQ(original->specular, KT_RGB(1, 1, 1));
}

TEST(Material, ExtendedDataDeletesTheCacheThatItReplaces) {
  const KT_Extended_Material material(nullptr, 7);
  Counting_Heap heap;
  material->set_cached_data(new KT_Cached_Data);
  // Setting the same pointer again must not delete the cache that is to be kept.
  material->set_cached_data(material->cached_data());
  EXPECT_EQ(heap.live_blocks(), 1);
  material->set_cached_data(new KT_Cached_Data);
  EXPECT_EQ(heap.live_blocks(), 1);

  KT_Extended_Material clone = material;
  // The data deletes the cache it holds, so a copy starts without one; two holders would delete it
  // twice.
  EXPECT_EQ(clone.make_writable()->cached_data(), nullptr);
  EXPECT_EQ(clone->host_value, 7);
}

TEST(Gooch, ToneFollowsTheNormalAsTheCameraSeesIt) {
  // With the default factors the tones are (0.1, 0.1, 0.7) and, limited to 1, (1, 1, 0.65).
  const auto tone = [](float toward_light) {
    const float t = (toward_light + 1) / 2;
    return is_color({0.1f + 0.9f * t, 0.1f + 0.9f * t, 0.7f - 0.05f * t, 1});
  };
  KT_Gooch_Material material;
  material.make_writable()->specular = {};
  KT_Rendition rendition(nullptr);
  for (const KT_Vector& eye : {to_eye, KT_Vector(1, 0, 0)}) {
    look_from(rendition, eye);
    const auto shade_along = [&](const KT_Vector& normal) {
      return material.shade(&rendition, &normal, nullptr, nullptr, nullptr, 0, nullptr);
    };
    // The light is fixed to the camera, so moving the eye leaves t at (0.65538555 + 1) / 2, about
    // 0.83. The normal of length 3 that faces away must be turned round and normalised to match.
    EXPECT_THAT(shade_along(eye), tone(0.65538555f));
    EXPECT_THAT(shade_along(eye * -3.0f), tone(0.65538555f));
    EXPECT_THAT(shade_along(eye * 0.8f + KT_Vector(0, 0.6f, 0)), tone(0.8f * 0.65538555f + 0.6f * 0.49153915f));
  }
}

TEST(Gooch, HighlightDependsOnShininessAndHandedness) {
  KT_Gooch_Material material;
  KT_Gooch_Material_Data& data = *material.make_writable();
  data.warm_tone = data.cool_tone = data.diffuse = {};
  data.specular = {1, 0.5f, 9};
  data.light_direction = {std::sqrt(1 - 0.99f * 0.99f), 0, 0.99f};
  KT_Rendition rendition(nullptr);
  // The power is four times the shininess, at most 128. The mirrored light meets the eye at a
  // cosine of 0.99, so the highlight is about 0.72 and then 0.28; blue, 9 times as strong, is
  // limited to 1.
  for (const auto& [shininess, exponent] : {std::pair{8.0f, 32.0f}, {100.0f, 128.0f}}) {
    data.shininess = shininess;
    const float highlight = std::pow(0.99f, exponent);
    EXPECT_THAT(shade(material, rendition), is_color({highlight, highlight / 2, 1, 1}, 1e-4f));
  }
  // With right-handed coordinates the same light direction no longer gives a highlight on this
  // surface.
  rendition.set_handedness(KT_Handedness::Right);
  EXPECT_EQ(shade(material, rendition), KT_RGBA(0, 0, 0));
}

TEST(Gooch, ABaseColourChoosesTheTones) {
  const auto opaque = [](const KT_RGB& color) { return KT_RGBA(color); };
  EXPECT_THAT(opaque(KT_Gooch_Material_Data::cool_color({0, 0, 1})), is_color({0.1f, 0.5f, 0.15f}));
  // The helpers do not limit their results, so a red of 2 leaves -0.2 and 1.1.
  EXPECT_THAT(opaque(KT_Gooch_Material_Data::cool_color({2, 0, 0})), is_color({-0.2f, -0.2f, 1.1f}));
  EXPECT_THAT(opaque(KT_Gooch_Material_Data::warm_color({0, 1, 0.5f})), is_color({0.475f, 0.475f, 0.1f}));
  EXPECT_THAT(opaque(KT_Gooch_Material_Data::warm_color({0.5f, 0.5f, 0.5f})), is_color({0.46875f, 0.46875f, 0.2f}));

  // Lit from the side, red is halfway between (0.1, 0, 0.7) and (1, 0.45, 0.25).
  KT_Gooch_Material material;
  material.make_writable()->light_direction = {1, 0, 0};
  const KT_Rendition rendition(nullptr);
  EXPECT_THAT(shade(material, rendition, KT_RGBA(1, 0, 0, 0.5f)), is_color({0.55f, 0.225f, 0.475f, 0.5f}));

  // Without a normal there is no tone, and a missing base colour means opaque white.
  const KT_RGBA wild(2, -1, 0.5f, 3);
  EXPECT_EQ(material.shade(&rendition, nullptr, nullptr, &wild, nullptr, 0, nullptr), KT_RGBA(1, 0, 0.5f, 1));
  EXPECT_EQ(material.shade(&rendition, nullptr, nullptr, nullptr, nullptr, 0, nullptr), KT_RGBA(1, 1, 1, 1));
}

TEST(Material, ShadingAllocatesNothing) {
  const KT_Rendition rendition = lit_by({KT_Spot_Light({0, 0, -1}, {0, 0, 1}, 0.5f, 1, 2, 2)});
  KT_Complex_Textured_Material textured;
  textured.make_writable()->textures.fill(solid_texture({1, 2, 3}));
  const KT_Material materials[] = {KT_Basic_Material(), textured, KT_Gooch_Material()};
  // Computed beforehand, so that memory this may take is not counted. The heap is created after
  // the materials for the same reason.
  rendition.viewing_matrix().adjoint();

  const Counting_Heap heap;
  for (const KT_Material& material : materials) shade(material, rendition);
  EXPECT_EQ(heap.allocations, 0);
}

}  // namespace
}  // namespace korvo::test
