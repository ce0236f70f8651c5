/*
 * Pins the layout of the virtual function tables of scene, math and polygon classes. For each
 * class the tests compare the position of chosen functions and the total number of slots with
 * fixed values. Slot 0 belongs to the destructor and copy follows at 1 where it is present.
 * Position and count complement each other: a function inserted early shifts the later numbers,
 * while one appended at the end shows up in the count alone.
 */
#include "support/virtual_slots.h"

#include <type_traits>

#include <gtest/gtest.h>

#include <korvo/math/camera_data.h>
#include <korvo/math/matrix_data.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/scene/background.h>
#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/cube_map_texture.h>
#include <korvo/scene/ellipse.h>
#include <korvo/scene/extended_material.h>
#include <korvo/scene/fog.h>
#include <korvo/scene/image.h>
#include <korvo/scene/image_textures.h>
#include <korvo/scene/light.h>
#include <korvo/scene/material.h>
#include <korvo/scene/palette.h>
#include <korvo/scene/photometric_lights.h>
#include <korvo/scene/primitives.h>
#include <korvo/scene/procedural_textures.h>
#include <korvo/scene/render_buffer.h>
#include <korvo/scene/shadow_map.h>
#include <korvo/scene/sky.h>
#include <korvo/scene/standard_lights.h>
#include <korvo/scene/text.h>
#include <korvo/scene/texture.h>

// Drivers read and derive from these classes by their place in the table, so each one is checked by slot number.

namespace {

using korvo::test::slot;
using korvo::test::slot_count;

// The slots of every texture: those of the base, and a procedural texture's pm_type after them.
template <class Texture>
void expect_texture_slots(int count) {
  // Naming the functions through the derived class also covers overrides: an override takes the
  // slot of the function it replaces, so the numbers are the same for each kind. A new function
  // declared before value, for example, would move value from 3 to 4.
  EXPECT_EQ(slot(&Texture::copy), 1);
  EXPECT_EQ(slot(&Texture::type), 2);
  EXPECT_EQ(slot(&Texture::value), 3);
  EXPECT_EQ(slot(&Texture::base_image), 4);
  EXPECT_EQ(slot(&Texture::image), 5);
  EXPECT_EQ(slot(&Texture::is_simple_image), 6);
  EXPECT_EQ(slot(&Texture::is_dynamic), 7);
  // The count comes from the caller because a procedural texture has one slot more than the
  // others.
  EXPECT_EQ(slot_count<Texture>(), count);
}

TEST(VirtualSlots, Textures) {
  {
    // The checks in the template fail at the same source lines for every class, so the trace tells
    // which one was meant. The braces end the trace before the next class begins.
    SCOPED_TRACE("base");
    expect_texture_slots<KT_Texture_Data>(8);
  }
  {
    SCOPED_TRACE("cube map");
    expect_texture_slots<KT_Cube_Map_Texture_Data>(8);
  }
  {
    SCOPED_TRACE("complex image");
    expect_texture_slots<KT_Complex_Image_Texture_Data>(8);
  }
  {
    SCOPED_TRACE("procedural");
    expect_texture_slots<KT_Procedural_Texture_Data>(9);
    // pm_type comes directly after the eight slots of the base, 0 to 7, which is why the count
    // above is 9.
    EXPECT_EQ(slot(&KT_Procedural_Texture_Data::pm_type), 8);
  }
  // The simple image texture is final, so its table cannot be measured from a derived class; its slots can.
  EXPECT_EQ(slot(&KT_Simple_Image_Texture_Data::is_simple_image), 6);
  EXPECT_EQ(slot(&KT_Simple_Image_Texture_Data::is_dynamic), 7);
  EXPECT_EQ(slot(&KT_Procedural_Wood_Texture_Data::pm_type), 8);
  // The three concrete kinds override pm_type and add nothing after it.
  EXPECT_EQ(slot_count<KT_Procedural_Wood_Texture_Data>(), 9);
  EXPECT_EQ(slot_count<KT_Procedural_Marble_Texture_Data>(), 9);
  EXPECT_EQ(slot_count<KT_Procedural_Generic_Texture_Data>(), 9);
}

TEST(VirtualSlots, Lights) {
  using F = KT_Filter_Data;
  EXPECT_EQ(slot(&F::copy), 1);
  EXPECT_EQ(slot(&F::type), 2);
  EXPECT_EQ(slot(&F::attenuation), 3);
  EXPECT_EQ(slot(&F::illuminate), 4);
  EXPECT_EQ(slot(&F::illuminate_d), 5);
  EXPECT_EQ(slot_count<F>(), 6);
  // The lights extend the filter's table without adding to it, so code that knows the six slots
  // can call any of these through the base. A virtual function added to one light alone would
  // raise its count to 7.
  EXPECT_EQ(slot_count<KT_Light_Data>(), 6);
  EXPECT_EQ(slot_count<KT_Point_Light_Data>(), 6);
  EXPECT_EQ(slot_count<KT_Spot_Light_Data>(), 6);
  EXPECT_EQ(slot_count<KT_Photometric_Near_Light_Data>(), 6);
  EXPECT_EQ(slot_count<KT_Photometric_Web_Light_Data>(), 6);
  EXPECT_EQ(slot(&KT_Light_Set_Data::copy), 1);
  // A light set is not a filter: it has the destructor and copy, and no type at slot 2.
  EXPECT_EQ(slot_count<KT_Light_Set_Data>(), 2);
}

TEST(VirtualSlots, Materials) {
  using S = KT_Shader_Data;
  EXPECT_EQ(slot(&S::copy), 1);
  EXPECT_EQ(slot(&S::type), 2);
  // Comes before the shading functions, so shade and shade_d keep 4 and 5 only as long as this one
  // stays virtual.
  EXPECT_EQ(slot(&S::diffuse_texture), 3);
  EXPECT_EQ(slot(&S::shade), 4);
  EXPECT_EQ(slot(&S::shade_d), 5);
  EXPECT_EQ(slot_count<S>(), 6);
  EXPECT_EQ(slot_count<KT_Material_Data>(), 6);
  EXPECT_EQ(slot_count<KT_Basic_Material_Data>(), 6);
  // Unlike the two materials above, this class has no shader slots and must not be called through
  // a shader's table.
  EXPECT_EQ(slot_count<KT_Extended_Material_Data>(), 2);
}

TEST(VirtualSlots, BackgroundsAndFog) {
  EXPECT_EQ(slot(&KT_Background_Data::copy), 1);
  // Backgrounds and fog end with type at slot 2, hence three slots each.
  EXPECT_EQ(slot(&KT_Background_Data::type), 2);
  EXPECT_EQ(slot_count<KT_Background_Data>(), 3);
  EXPECT_EQ(slot_count<KT_Skybox_Background_Data>(), 3);
  EXPECT_EQ(slot(&KT_Fog_Data::type), 2);
  EXPECT_EQ(slot_count<KT_Fog_Data>(), 3);
  EXPECT_EQ(slot_count<KT_Shadow_Map_Data>(), 2);

  // The handles of the two backgrounds that build their own data have that as their one operation.
  EXPECT_TRUE(std::has_virtual_destructor_v<KT_Background>);
  // The background handle itself has a table, with the destructor as its single entry. A derived
  // handle that adds create_data therefore finds it at slot 1 and has two slots.
  EXPECT_EQ(slot_count<KT_Background>(), 1);
  EXPECT_EQ(slot(&KT_Groundplane_Background::create_data), 1);
  EXPECT_EQ(slot_count<KT_Groundplane_Background>(), 2);
  EXPECT_EQ(slot(&KT_Skybox_Background::create_data), 1);
  EXPECT_EQ(slot_count<KT_Skybox_Background>(), 2);
}

// Geometry, images and the other counted data of the scene have the destructor and copy() alone.
TEST(VirtualSlots, CountedDataOfTheScene) {
  EXPECT_EQ(slot(&KT_Point_Set_Data::copy), 1);
  // Two slots mean that the other member functions of these classes are not virtual, such as
  // change_id of the palette data or set_text of the text data. Making one of them virtual would
  // raise the count to 3.
  EXPECT_EQ(slot_count<KT_Point_Set_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Vertex_Set_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Segment_Set_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Complex_Segment_Set_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Polygon_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Text_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Ellipse_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Image_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Image_Handle_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Palette_Data>(), 2);
  EXPECT_EQ(slot_count<KT_RenderBuffer_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Sky_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Skylight_Data>(), 2);
  // Matrix, camera and contour data come from outside the scene but follow the same two-slot
  // layout.
  EXPECT_EQ(slot(&KT_Matrix_Data::copy), 1);
  EXPECT_EQ(slot_count<KT_Matrix_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Camera_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Contour_Set_Data>(), 2);
}

}  // namespace
