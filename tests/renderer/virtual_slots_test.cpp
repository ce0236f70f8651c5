/*
 * Pins the layout of the virtual tables that drivers, font engines and shape engines share with
 * the library. The helper slot() turns a member function into its number, slot_count() gives the
 * size of a class's table, and call_slot() calls through a number with the object as the first
 * argument. Most tests compare numbers; two of them make real calls on a probe device and on a
 * small font engine, and look at what those recorded. The destructor counts as slot 0, so copy()
 * is 1 and a class with nothing else counts 2. Inserting, removing or reordering a virtual method
 * moves the numbers.
 */
#include "support/virtual_slots.h"

#include <cstddef>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/math/rectangle.h>
#include <korvo/renderer/attributes.h>
#include <korvo/renderer/cutting_plane.h>
#include <korvo/renderer/device.h>
#include <korvo/renderer/font.h>
#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/option.h>
#include <korvo/renderer/option_table.h>
#include <korvo/renderer/option_value.h>
#include <korvo/renderer/patterns.h>
#include <korvo/renderer/render_stack.h>
#include <korvo/renderer/rendition.h>
#include <korvo/renderer/shape.h>
#include <korvo/renderer/shape_engine.h>
#include <korvo/renderer/transform_data.h>
#include <korvo/scene/palette.h>

#include "renderer/probe_layers.h"

// Driver modules call these operations by their place in the table, so each one is checked by slot number.

namespace {

using korvo::test::call_slot;
using korvo::test::slot;
using korvo::test::slot_count;

TEST(VirtualSlots, RendererLayer) {
  using L = KT_Renderer_Data;
  EXPECT_EQ(slot(&L::copy), 1);
  // base_renderer_options is overloaded on const, so the signature must be spelled out to pick
  // one; the two overloads hold separate slots, the non-const one first.
  EXPECT_EQ(slot<KT_Renderer_Options&()>(&L::base_renderer_options), 2);
  EXPECT_EQ(slot<const KT_Renderer_Options&() const>(&L::base_renderer_options), 3);
  EXPECT_EQ(slot(&L::optimize_current_options), 4);
  EXPECT_EQ(slot(&L::optimize_current_renderer_options), 5);
  EXPECT_EQ(slot(&L::base_option_table), 6);
  EXPECT_EQ(slot(&L::establish_configuration), 7);
  EXPECT_EQ(slot(&L::establish_all), 8);
  EXPECT_EQ(slot(&L::begin_picture), 9);
  EXPECT_EQ(slot(&L::begin_picture_all), 10);
  EXPECT_EQ(slot(&L::end_picture), 11);
  EXPECT_EQ(slot(&L::end_picture_all), 12);
  EXPECT_EQ(slot<void(const KT_Int_Rectangle&)>(&L::update), 13);
  EXPECT_EQ(slot<void(const KT_Int_Rectangle&)>(&L::update_all), 14);
  // The count is one more than the last slot, 14. It catches a virtual method added at the end,
  // which would leave all the numbers above unchanged.
  EXPECT_EQ(slot_count<L>(), 15);
}

TEST(VirtualSlots, DeviceAddsOnlyThePaletteChange) {
  using D = KT_Device_Data;
  // Overriding a method keeps its inherited slot, so the numbers seen through the device must
  // equal those of the renderer layer.
  EXPECT_EQ(slot<KT_Renderer_Options&()>(&D::base_renderer_options), 2);
  EXPECT_EQ(slot<const KT_Renderer_Options&() const>(&D::base_renderer_options), 3);
  EXPECT_EQ(slot(&D::optimize_current_options), 4);
  EXPECT_EQ(slot(&D::base_option_table), 6);
  // The first number after the renderer's 0 to 14. A new virtual in the renderer layer would push
  // it up and break drivers that call 15.
  EXPECT_EQ(slot(&D::palette_changed), 15);
  EXPECT_EQ(slot_count<D>(), 16);
}

// A driver built apart from the library reaches its hooks through the device's table by their slot numbers alone.
TEST(VirtualSlots, ADriverCalledBySlotRunsItsHooks) {
  korvo::test::Log log;
  auto* device = new korvo::test::Probe_Device("device", log);
  // The counted pointer owns the probe from here on, while the raw pointer stays in use to reach
  // the probe's own fields.
  const KT_Pointer<KT_Device_Data> keeps_alive(device);
  device->status = 5;

  // Slot 7 is establish_configuration, and the 5 set as status above must come back through it,
  // which shows that the return value survives the call by number.
  EXPECT_EQ((call_slot<int(KT_Device_Data*)>(*device, 7)), 5);
  // The log's address is used as a document pointer just to have a distinct value; the test
  // compares the pointer and never looks at a document behind it.
  const auto* document = reinterpret_cast<const KT_Document_Info*>(&log);
  call_slot<void(KT_Device_Data*, const KT_Document_Info*)>(*device, 9, document);
  call_slot<void(KT_Device_Data*)>(*device, 11);
  // The rectangle goes by reference, and its four numbers in the log show that the argument
  // arrived whole.
  call_slot<void(KT_Device_Data*, const KT_Int_Rectangle&)>(*device, 13, KT_Int_Rectangle{1, 2, 3, 4});
  call_slot<void(KT_Device_Data*)>(*device, 15);

  // The entries stand in the order of the calls. The palette change writes none and is counted
  // instead. The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(log, (korvo::test::Log{"device establish", "device begin", "device end", "device update 1 2 3 4"}));
  EXPECT_EQ(device->document, document);
  EXPECT_EQ(device->palette_changes, 1);
}

// The engine that the text actions and hosts call by slot: its lists at 18 to 21, its device-point text at 24 and 25.
TEST(VirtualSlots, AFontEngineCalledBySlotAnswersFromItsLists) {
  // Overrides just what the test calls, besides copy(). The list methods hand out the engine's own
  // members, so an address is enough to tell which list a slot returned.
  class Engine : public KT_Font_Engine_Data {
  public:
    Engine() : KT_Font_Engine_Data(KT_Renderer()) {}
    KT_Counted* copy() const override { return nullptr; }
    KT_PtrList<KT_Directory>& dir_list() override { return directories; }
    const KT_PtrList<KT_Directory>& dir_list() const override { return directories; }
    KT_HandleList<KT_Font>& font_list() override { return fonts; }
    const KT_HandleList<KT_Font>& font_list() const override { return fonts; }
    // The two text overloads differ in the flag they store. They ignore the rendition and the
    // characters, so swapped slots would show up as a wrong flag and not as a bad read.
    void draw_dci_text(const KT_Rendition*, const KT_DCI_Point* anchor, const wchar_t*, int count) override {
      drawn.push_back({anchor->x, count, true});
    }
    void draw_dci_text(const KT_Rendition*, const KT_DCI_Point* anchor, const char*, int count) override {
      drawn.push_back({anchor->x, count, false});
    }

    struct Text {
      int x;
      int count;
      bool wide;
      bool operator==(const Text&) const = default;
    };
    KT_PtrList<KT_Directory> directories;
    KT_HandleList<KT_Font> fonts;
    std::vector<Text> drawn;
  };
  auto* engine = new Engine;
  const KT_Pointer<KT_Font_Engine_Data> keeps_alive(engine);
  using E = KT_Font_Engine_Data;

  // Slots 18 and 19 must both return the same directory list, and 20 and 21 the same font list;
  // comparing addresses also rules out a copy.
  EXPECT_EQ(&call_slot<KT_PtrList<KT_Directory>&(E*)>(*engine, 18), &engine->directories);
  EXPECT_EQ(&call_slot<const KT_PtrList<KT_Directory>&(const E*)>(*engine, 19), &engine->directories);
  EXPECT_EQ(&call_slot<KT_HandleList<KT_Font>&(E*)>(*engine, 20), &engine->fonts);
  EXPECT_EQ(&call_slot<const KT_HandleList<KT_Font>&(const E*)>(*engine, 21), &engine->fonts);

  const KT_DCI_Point anchor{7, 8, 0};
  // The rendition may be null here because the overrides leave it unread. Wide text goes through
  // 24 and narrow text through 25.
  call_slot<void(E*, const KT_Rendition*, const KT_DCI_Point*, const wchar_t*, int)>(*engine, 24, nullptr, &anchor,
                                                                                     L"wide", 4);
  call_slot<void(E*, const KT_Rendition*, const KT_DCI_Point*, const char*, int)>(*engine, 25, nullptr, &anchor,
                                                                                  "narrow", 6);
  // Both entries carry x 7 from the anchor; the counts 4 and 6 are the lengths of the two strings,
  // and tell the calls apart along with the flag.
  EXPECT_EQ(engine->drawn, (std::vector<Engine::Text>{{7, 4, true}, {7, 6, false}}));
}

TEST(VirtualSlots, FontEngine) {
  using E = KT_Font_Engine_Data;
  EXPECT_EQ(slot(&E::copy), 1);
  EXPECT_EQ(slot(&E::establish_configuration), 2);
  EXPECT_EQ(slot(&E::add_dir), 3);
  EXPECT_EQ(slot(&E::first_dir), 4);
  EXPECT_EQ(slot(&E::next_dir), 5);
  EXPECT_EQ(slot(&E::dir), 6);
  EXPECT_EQ(slot(&E::add_font), 7);
  EXPECT_EQ(slot(&E::first_font), 8);
  EXPECT_EQ(slot(&E::next_font), 9);
  EXPECT_EQ(slot(&E::font), 10);
  // The nullptr overload comes before the one that takes a renderer, and both need their signature
  // written out.
  EXPECT_EQ(slot<void(std::nullptr_t)>(&E::set_renderer), 11);
  EXPECT_EQ(slot<void(const KT_Renderer&)>(&E::set_renderer), 12);
  // Operations 1 to 5 lie at their number plus 12. From 6 on, at slot 26, it is plus 20, because
  // the eight list and text methods at 18 to 25 come between.
  EXPECT_EQ(slot(&E::module_operation_1), 13);
  EXPECT_EQ(slot(&E::module_operation_2), 14);
  EXPECT_EQ(slot(&E::module_operation_3), 15);
  EXPECT_EQ(slot(&E::module_operation_4), 16);
  EXPECT_EQ(slot(&E::module_operation_5), 17);
  EXPECT_EQ(slot<KT_PtrList<KT_Directory>&()>(&E::dir_list), 18);
  EXPECT_EQ(slot<const KT_PtrList<KT_Directory>&() const>(&E::dir_list), 19);
  EXPECT_EQ(slot<KT_HandleList<KT_Font>&()>(&E::font_list), 20);
  EXPECT_EQ(slot<const KT_HandleList<KT_Font>&() const>(&E::font_list), 21);
  // In both pairs of text methods the wide overload comes right before the narrow one.
  EXPECT_EQ(slot<void(const KT_Rendition&, const KT_Point&, const wchar_t*, int)>(&E::draw_3d_text), 22);
  EXPECT_EQ(slot<void(const KT_Rendition&, const KT_Point&, const char*, int)>(&E::draw_3d_text), 23);
  EXPECT_EQ(slot<void(const KT_Rendition*, const KT_DCI_Point*, const wchar_t*, int)>(&E::draw_dci_text), 24);
  EXPECT_EQ(slot<void(const KT_Rendition*, const KT_DCI_Point*, const char*, int)>(&E::draw_dci_text), 25);
  EXPECT_EQ(slot(&E::module_operation_6), 26);
  EXPECT_EQ(slot(&E::module_operation_7), 27);
  EXPECT_EQ(slot(&E::module_operation_8), 28);
  EXPECT_EQ(slot(&E::module_operation_9), 29);
  EXPECT_EQ(slot(&E::module_operation_10), 30);
  EXPECT_EQ(slot(&E::module_operation_11), 31);
  EXPECT_EQ(slot(&E::module_operation_12), 32);
  EXPECT_EQ(slot(&E::module_operation_13), 33);
  EXPECT_EQ(slot(&E::module_operation_14), 34);
  EXPECT_EQ(slot_count<E>(), 35);
}

TEST(VirtualSlots, ShapeEngineDrawsFromSlotSix) {
  using E = KT_Shape_Engine_Data;
  using Color = KT_Shape_Color;
  EXPECT_EQ(slot(&E::copy), 1);
  // The shape factories and the module's own operation may lie anywhere below slot 6.
  for (const int factory :
       {slot(&E::fill_shape), slot(&E::line_shape), slot(&E::marker_shape), slot(&E::module_operation)}) {
    EXPECT_GE(factory, 2);
    EXPECT_LE(factory, 5);
  }
  // From here on the methods come in pairs, with the device-point overload on the even slot and
  // the KT_Point overload on the odd one after it. The trailing const is part of the signature,
  // and without it the overload would not match.
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*) const>(
                &E::draw_2d_polygon),
            6);
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const KT_RGB32*) const>(
                &E::draw_2d_polygon),
            7);
  EXPECT_EQ(
      slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*, const Color&,
                const KT_Parameter*, int, const float*, const KT_Vector*) const>(&E::draw_2d_polytriangle),
      8);
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const KT_RGB32*, const Color&,
                      const KT_Parameter*, int, const float*, const KT_Vector*) const>(&E::draw_2d_polytriangle),
            9);
  EXPECT_EQ(
      slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*, const Color&,
                const KT_Parameter*, int, const float*, const KT_Vector*) const>(&E::draw_2d_polyline),
      10);
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const KT_RGB32*, const Color&,
                      const KT_Parameter*, int, const float*, const KT_Vector*) const>(&E::draw_2d_polyline),
            11);
  // The marker signatures have no float array, unlike those for triangles and lines.
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_DCI_Point*, const KT_RGB32*,
                      const Color&, const KT_Parameter*, int, const KT_Vector*) const>(&E::draw_2d_polymarker),
            12);
  EXPECT_EQ(slot<void(const KT_Renderer_Data*, const KT_Rendition*, int, const KT_Point*, const KT_RGB32*, const Color&,
                      const KT_Parameter*, int, const KT_Vector*) const>(&E::draw_2d_polymarker),
            13);
  EXPECT_EQ(slot_count<E>(), 14);
}

// Records, fonts, shapes, options, patterns and the other counted data of the renderer have the destructor and copy()
// alone.
TEST(VirtualSlots, CountedDataOfTheRenderer) {
  EXPECT_EQ(slot(&KT_Font_Data::copy), 1);
  EXPECT_EQ(slot_count<KT_Font_Data>(), 2);
  // A count of 2 is the destructor and copy(), so the derived shape kinds below may override but
  // must not add a virtual method of their own.
  EXPECT_EQ(slot_count<KT_Shape_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Line_Shape_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Fill_Shape_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Marker_Shape_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Net_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Color_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Line_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Face_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Marker_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Text_Attribute_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Misc_Data>(), 2);
  EXPECT_EQ(slot(&KT_Transform_Data::copy), 1);
  EXPECT_EQ(slot_count<KT_Transform_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Option_Definition_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Option_Value_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Option_Table>(), 2);
  EXPECT_EQ(slot_count<KT_Dash_Pattern_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Fill_Pattern_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Hatch_Pattern_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Cutting_Plane_Data>(), 2);
  // The set of cutting planes is checked for the place of copy() as well as for its size, as the
  // fonts and transforms are above.
  EXPECT_EQ(slot(&KT_Cutting_Plane_Set_Data::copy), 1);
  EXPECT_EQ(slot_count<KT_Cutting_Plane_Set_Data>(), 2);
  EXPECT_EQ(slot_count<KT_Color_Mapper>(), 2);
}

TEST(VirtualSlots, RenderStackHasOnlyItsDestructor) {
  EXPECT_TRUE(std::has_virtual_destructor_v<rvx_render_stack>);
  // With no copy() in this class the table ends after slot 0, so any virtual method added to it
  // would fail here.
  EXPECT_EQ(slot_count<rvx_render_stack>(), 1);
}

}  // namespace
