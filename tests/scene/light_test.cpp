/*
 * Checks what lights answer when asked to illuminate a point: a colour, a direction towards the
 * light and, for some kinds, a pointer to a position. Light handles share their data until
 * make_writable gives a shared one its own copy. Later tests cover double-precision points, the
 * caches that a copy leaves out, light sets and running out of memory.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <korvo/scene/photometric_lights.h>
#include <korvo/scene/sky.h>
#include <korvo/scene/standard_lights.h>

#include "support/counting_heap.h"

namespace {

using Attenuation = KT_Lighting_Attenuation;

constexpr KT_RGB white{1, 1, 1};
constexpr KT_RGB amber{1, 0.5f, 0.25f};

KT_Lighting_Info light_at(const KT_Filter& light, const KT_Point& point) {
  return light->illuminate(nullptr, nullptr, &point, nullptr);
}

template <class Light>
Light in_amber(Light light) {
  light.make_writable()->color = amber;
  return light;
}

TEST(Light, KindsThatIgnoreThePointKeepTheirAnswerInACopy) {
  KT_Photometric_Distant_Light photometric = in_amber(KT_Photometric_Distant_Light({0, 2, 0}));
  photometric.make_writable()->photometric_color = {0, 0, 0.5f};
  // Directions come back with length 1, so {4, 0, 0} gives {1, 0, 0}. The photometric distant
  // light answers with photometric_color instead of its amber, and the sun stays white although it
  // was coloured amber too.
  const struct {
    KT_Filter light;
    int type;
    KT_RGB color;
    KT_Vector direction;
    bool has_position;
  } cases[] = {
      {in_amber(KT_Ambient_Light()), 1, amber, {0, 0, 0}, false},
      {in_amber(KT_Distant_Light({4, 0, 0})), 2, amber, {1, 0, 0}, false},
      {KT_Photometric_Point_Light({1, 2, 3}), 5, white, {0, 0, 1}, true},
      {KT_Photometric_Spot_Light({1, 2, 3}, {1, 0, 0}, 0.1f, 0.2f), 6, white, {0, 0, 1}, true},
      {KT_Photometric_Web_Light({1, 2, 3}, KT_String(L"lamp.ies"), 1, 2, 3, 4), 7, white, {0, 0, 1}, true},
      {photometric, 8, {0, 0, 0.5f}, {0, 1, 0}, false},
      {in_amber(KT_Photometric_Sun({0, 0, -8})), 9, white, {0, 0, -1}, false},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.type);
    KT_Filter clone = expected.light;
    ASSERT_NE(clone.make_writable(), expected.light.data());
    const KT_Lighting_Info info = light_at(clone, {9, -9, 9});
    EXPECT_EQ(static_cast<int>(clone->type()), expected.type);
    EXPECT_EQ(info.color, expected.color);
    EXPECT_EQ(info.direction, expected.direction);
    ASSERT_EQ(info.position != nullptr, expected.has_position);
    if (info.position) {
      EXPECT_EQ(*info.position, KT_Point(1, 2, 3));
    }
  }
}

TEST(Light, PointLightFadesWithDistanceExceptAtItsOwnPosition) {
  const std::pair<Attenuation, float> cases[] = {
      {Attenuation::Constant, 1}, {Attenuation::Linear, 0.5f}, {Attenuation::Quadratic, 0.25f}, {Attenuation{5}, 1}};
  for (const auto& [attenuation, share] : cases) {
    KT_Point_Light lamp = in_amber(KT_Point_Light({1, 2, 0}));
    lamp.make_writable()->attenuation_mode = attenuation;
    EXPECT_EQ(lamp->attenuation(), attenuation);

    // The point lies 2 below the lamp, so linear fading gives 1/2 and quadratic 1/4; the unknown
    // mode 5 does not fade.
    const KT_Lighting_Info info = light_at(lamp, {1, 0, 0});
    EXPECT_EQ(info.color, KT_RGB(share, share / 2, share / 4));
    EXPECT_EQ(info.direction, KT_Vector(0, 1, 0));
    // The answer points into the light's own data, so it must not outlive the lamp.
    EXPECT_EQ(info.position, &lamp->position_b);

    // At distance 0 there is no direction to normalise, so a zero vector comes back.
    EXPECT_EQ(light_at(lamp, {1, 2, 0}).color, amber);
    EXPECT_EQ(light_at(lamp, {1, 2, 0}).direction, KT_Vector{});
  }
}

// The penumbra falls linearly between the angles: at 0.875 it is (1 - 0.875) / (1 - 0.5) = 0.25. A
// falloff of 2 squares the 0.5 found at 0.75. Concentration is a power of the cosine, 0.5^3 =
// 0.125. At angle 2 the cosine is negative, so power 3 is negative and power 1.5 is NaN, and both
// must end as 0. The hard edge, 8e-5 wide, gives 0 in its middle instead of a half.
TEST(Light, SpotTakesTheSmallerOfConeAndDistance) {
  const struct {
    const char* name;
    float inner, outer, falloff, concentration;
    float angle, distance;
    float share;
  } cases[] = {
      {"inside", 0.5f, 1, 2, 0, 0.3f, 1, 1},
      {"close by", 0.5f, 1, 0, 0, 0.3f, 0.25f, 1},
      {"on the axis", 0.5f, 1, 0, 0, 0, 3, 1 / 3.0f},
      {"outside", 0.5f, 1, 0, 0, 1.1f, 1, 0},
      {"penumbra", 0.5f, 1, 0, 0, 0.875f, 1, 0.25f},
      {"falloff 1", 0.5f, 1, 1, 0, 0.875f, 1, 0.25f},
      {"falloff 2", 0.5f, 1, 2, 0, 0.75f, 1, 0.25f},
      {"cone below distance", 0.5f, 1, 0, 0, 0.875f, 2, 0.25f},
      {"distance below cone", 0.5f, 1, 0, 0, 0.75f, 4, 0.25f},
      {"concentrated", 1.2f, 1.4f, 0, 3, std::acos(0.5f), 1, 0.125f},
      {"hard edge", std::acos(0.5f) - 4e-5f, std::acos(0.5f) + 4e-5f, 0, 0, std::acos(0.5f), 1, 0},
      {"wide", 2.5f, 3, 0, 0, 2, 1, 1},
      {"wide, odd concentration", 2.5f, 3, 0, 3, 2, 1, 0},
      {"wide, broken concentration", 2.5f, 3, 0, 1.5f, 2, 1, 0},
  };
  for (const auto& spot : cases) {
    KT_Spot_Light light({0, 0, 1}, {0, 0, -5}, spot.inner, spot.outer, spot.falloff, spot.concentration);
    light.make_writable()->attenuation_mode = Attenuation::Linear;
    const KT_Vector ray(std::sin(spot.angle), 0, -std::cos(spot.angle));
    const KT_Lighting_Info info = light_at(in_amber(light), KT_Point(0, 0, 1) + ray * spot.distance);
    EXPECT_NEAR(info.color.red, spot.share, 1e-4) << spot.name;
    EXPECT_NEAR(info.color.blue, spot.share / 4, 1e-4) << spot.name;
    EXPECT_NEAR(dot(info.direction, ray), -1, 1e-5) << spot.name;
  }
}

// The limit lies between 1e30 and 2e30, far below the largest float. At 1e30 the square would
// already overflow a float, yet the direction must still be right. Past the limit the lamp is seen
// from the origin, as with a null point, but NaN is passed on.
TEST(Light, DoublePointsTooLargeForFloatsMeanTheOrigin) {
  const KT_Point_Light lamp({0, 3, 0});
  const auto direction_at = [&](const KT_Point_D& point) {
    return lamp->illuminate_d(nullptr, nullptr, &point, nullptr).direction;
  };
  EXPECT_EQ(direction_at({0, 3, 4}), KT_Vector(0, 0, -1));
  EXPECT_NEAR(direction_at({1e30, 0, 0}).x, -1, 1e-6);
  EXPECT_EQ(direction_at({0, 0, -2e30}), KT_Vector(0, 1, 0));
  EXPECT_EQ(lamp->illuminate_d(nullptr, nullptr, nullptr, nullptr).direction, KT_Vector(0, 1, 0));
  EXPECT_TRUE(std::isnan(direction_at({std::numeric_limits<double>::quiet_NaN(), 0, 0}).x));
}

TEST(Light, PhotometricCopyKeepsTheFieldsAndDropsTheDriverCaches) {
  const KT_Photometric_Spot_Light spot({0, 0, 0}, {0, 2, 0}, 0.1f, 0.2f);
  spot->first_cache.pointer = korvo::make_object<KT_Sky_Data>(0.0f, 0.0f, 0.0f);
  spot->second_cache.pointer = spot->first_cache.pointer;

  KT_Photometric_Spot_Light clone = spot;
  clone.make_writable();
  EXPECT_FALSE(clone->first_cache.pointer || clone->second_cache.pointer);
  // Both caches of the original hold the one object, so a count of 2 shows that the clone took no
  // reference.
  EXPECT_EQ(spot->first_cache.pointer->reference_count(), 2u);
  EXPECT_EQ(clone->shadow.shape, 3);
  EXPECT_EQ(clone->direction_a, KT_Vector(0, 2, 0));
  EXPECT_EQ(clone->unit_direction, KT_Vector(0, 1, 0));
  // The handle and its data give different answers here, Quadratic against Constant.
  EXPECT_EQ(clone.attenuation(), Attenuation::Quadratic);
  EXPECT_EQ(clone->attenuation(), Attenuation::Constant);
}

TEST(LightSet, HoldsOneEntryForEveryAddAndIsNeverCloned) {
  const KT_Ambient_Light light;
  KT_Light_Set set(light);
  const KT_Light_Set shared = set;
  set.add(light);
  set.add(light);
  EXPECT_EQ(shared->count, 3);
  // One reference for the handle and three for the entries, as repeated adds are not merged.
  EXPECT_EQ(light->reference_count(), 4u);
  EXPECT_EQ(set->copy(), nullptr);

  // The adds above changed the set that both handles share; allocate instead gives this handle a
  // new, empty one.
  set.allocate();
  EXPECT_EQ(set->count, 0);
  EXPECT_EQ(shared->count, 3);
}

TEST(Light, HandlesStayEmptyWithoutMemory) {
  const KT_Ambient_Light light;
  korvo::test::Counting_Heap heap;
  heap.fail_after(0);
  EXPECT_FALSE(KT_Point_Light({0, 0, 0}));
  EXPECT_FALSE(KT_Photometric_Spot_Light({0, 0, 0}, {0, 0, 1}, 0, 1));
  EXPECT_FALSE(KT_Skylight());
  EXPECT_FALSE(KT_Light_Set(light));
  EXPECT_THROW(KT_Ambient_Light().make_writable(), std::bad_alloc);
  EXPECT_THROW(KT_Light_Set().add(light), std::bad_alloc);
  // The set gets its first block but not the next, and has to give the first one back.
  heap.fail_after(1);
  EXPECT_FALSE(KT_Light_Set(light));
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
