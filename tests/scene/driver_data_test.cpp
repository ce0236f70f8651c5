/*
 * Checks the copy-on-write rules of backgrounds, fogs, ellipses, shadow maps and render buffers.
 * Handles share their data until make_writable is called on one of them, which then gets a copy of
 * the same dynamic type. Images stay shared between such copies, while a driver's cache belongs to
 * one data object and dies with it.
 */
#include <gmock/gmock.h>

#include <korvo/scene/background.h>
#include <korvo/scene/ellipse.h>
#include <korvo/scene/fog.h>
#include <korvo/scene/render_buffer.h>
#include <korvo/scene/shadow_map.h>

#include "geometry_fixtures.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

template <class Kind>
void expect_copies_as_itself(int type_code) {
  KT_Background background(make_object<Kind>());
  background.make_writable()->options = 9;
  const KT_Background clone = clone_of(background);
  // Without a real copy the checks below would just look at the source again.
  ASSERT_NE(clone.data(), background.data());
  EXPECT_TRUE(clone.as<Kind>());
  EXPECT_EQ(clone->type(), KT_Background_Type{type_code});
  EXPECT_EQ(clone->options, 9);
}

TEST(Background, EveryKindCopiesAsItself) {
  expect_copies_as_itself<KT_Solid_Background_Data>(1);
  expect_copies_as_itself<KT_Gradient_Background_Data>(2);
  expect_copies_as_itself<KT_Image_Background_Data>(3);
  expect_copies_as_itself<KT_Groundplane_Background_Data>(4);
  expect_copies_as_itself<KT_Skybox_Background_Data>(5);
}

TEST(Background, TypedHandlesBuildTheirDataOnce) {
  EXPECT_FALSE(KT_Background());
  EXPECT_EQ(KT_Groundplane_Background()->type(), KT_Background_Type::Groundplane);

  KT_Skybox_Background sky;
  // The exact doubles are those of the floats -0.35f and 0.45f, so no tolerance is needed.
  EXPECT_THAT(sky->wide_parameters, ElementsAre(-0.3499999940395355, -1.0, 0.44999998807907104));
  sky.make_writable()->value = 1;
  // A repeated create_data must keep the data that is there, or the value would be lost.
  sky.create_data();
  EXPECT_EQ(sky->value, 1);
  EXPECT_FALSE(KT_Background(sky).make_writable_as<KT_Solid_Background_Data>());
}

TEST(Background, CopiesShareTheirImage) {
  const KT_Shared_Image image(1, 1, KT_Image_Format::RGB32, 0, nullptr, false);
  KT_Background background(make_object<KT_Image_Background_Data>());
  background.make_writable_as<KT_Image_Background_Data>()->image = image;
  const KT_Background clone = clone_of(background);
  // The three holders are `image`, the background and its clone.
  EXPECT_EQ(image->reference_count(), 3u);
}

TEST(FogAndEllipse, AChangeLeavesTheSiblingAlone) {
  struct Haze : KT_Fog_Data {};
  const KT_Fog fog(make_object<Haze>());
  KT_Fog denser = fog;
  denser.make_writable()->parameters[1] = 2;
  EXPECT_THAT(fog->parameters, ElementsAre(1, 0, 1, 0, 1));
  EXPECT_THAT(denser->parameters, ElementsAre(1, 2, 1, 0, 1));

  const KT_Ellipse ellipse({1, 2, 3}, {4, 5, 6}, 7, 8);
  KT_Ellipse other = ellipse;
  other.make_writable()->code = 1;
  EXPECT_EQ(ellipse->code, 0);
  EXPECT_EQ(other->second_point, KT_Point(4, 5, 6));
  EXPECT_EQ(other->second_value, 8);
}

TEST(ShadowMap, CopiesShareTheDepthImageButNotTheCache) {
  int deletions = 0;
  {
    const KT_Shadow_Map map;
    map->set_cached_data(new Watched_Cache(deletions));
    const KT_Shadow_Map clone = clone_of(map);
    EXPECT_EQ(clone->depth_image, map->depth_image);
    EXPECT_FALSE(clone->cached_data());
    EXPECT_EQ(map->depth_image->format, KT_Image_Format::Depth32);
    EXPECT_EQ(map->depth_image->width, 512);
    EXPECT_EQ(KT_Shadow_Map(3, 4)->depth_image->height, 4);
  }
  // One deletion for two maps: the clone never held the cache.
  EXPECT_EQ(deletions, 1);
}

TEST(RenderBuffer, ANewCacheDeletesTheOldOne) {
  int deletions = 0;
  {
    KT_Pointer buffer = make_object<KT_RenderBuffer_Data>(3, 4);
    buffer->set_cached_data(new Watched_Cache(deletions));
    // Setting the cache that is already held must not delete it, or the buffer would keep a
    // dangling pointer.
    buffer->set_cached_data(buffer->cached_data());
    EXPECT_EQ(deletions, 0);
    buffer->set_cached_data(new Watched_Cache(deletions));
    EXPECT_EQ(deletions, 1);

    // The second handle makes the data shared, so make_writable has to copy; the old cache stays
    // with `original`.
    const KT_Pointer original = buffer;
    EXPECT_FALSE(buffer.make_writable()->cached_data());
    EXPECT_THAT(buffer->construction_values, ElementsAre(3, 4));
  }
  EXPECT_EQ(deletions, 2);
}

}  // namespace
}  // namespace korvo::test
