/*
 * Draws through a shape engine that keeps the base class's drawing methods, and checks which
 * simpler device actions those methods end in. The fixture's recording device spies on the In_2DI
 * actions, and its rendition asks for an engine shape on lines, faces and markers. A drawing test
 * calls the engine, or a device action that leads to it, and then reads back the recorded calls
 * with their points, colours and rendition. Recorded calls pile up on the device, so a test that
 * loops over cases clears them before each case.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/rendition.h>
#include <korvo/renderer/shape_engine.h>

#include "support/recording_device.h"

namespace {

using korvo::test::Call;
using korvo::test::Recording_Device;

// copy() is the sole override, so every draw_2d_ method called below runs the base class's own
// fallback.
struct Default_Engine : KT_Shape_Engine_Data {
  KT_Counted* copy() const override { return nullptr; }
};

class Shape_Engine : public ::testing::Test {
protected:
  Shape_Engine() {
    device_.spy(KT_Coordinates::In_2DI);
    rendition_.writable_line().pattern = KT_Line_Pattern::shape;
    rendition_.writable_line().shape = engine_.line_shape(1);
    rendition_.writable_face().pattern = KT_Face_Pattern::shape;
    rendition_.writable_face().fill_shape = engine_.fill_shape(2);
    rendition_.writable_marker().symbol = KT_Marker_Symbol::shape;
    rendition_.writable_marker().shape = engine_.marker_shape(3);
  }

  // The order matters: rendition_ is built from the address of device_, and members are destroyed
  // in reverse, so the rendition lets go of its shapes, which point back at engine_, while the
  // engine still exists.
  Recording_Device device_;
  Default_Engine engine_;
  KT_Rendition rendition_{&device_};
};

TEST_F(Shape_Engine, AShapeCopiesAsItsOwnKind) {
  const KT_Pointer<KT_Counted> copy = rendition_.face().fill_shape->copy();
  const auto* shape = dynamic_cast<const KT_Fill_Shape_Data*>(copy.get());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->engine, &engine_);
  EXPECT_EQ(shape->id, 2);
}

TEST_F(Shape_Engine, FallsBackToTheActionThatFitsTheArrays) {
  // The first point shows that coordinates are rounded, not cut off: 0.5 becomes 1, -0.6 becomes
  // -1 and 1.4 becomes 1, where truncation would give 0, 0 and 1.
  const KT_Point points[] = {{0.5f, -0.6f, 1.4f}, {9, 0, 0}, {0, 9, 0}};
  const std::vector<KT_DCI_Point> rounded = {{1, -1, 1}, {9, 0, 0}, {0, 9, 0}};
  const KT_RGB32 colors[3] = {};
  const KT_Parameter parameters[3] = {};
  const KT_Vector normals[3] = {};
  const float w[3] = {};
  // The colours and their kind stand together for the reader; six cases make the padding of no account.
  const struct {  // NOLINT(clang-analyzer-optin.performance.Padding)
    const KT_RGB32* colors;
    KT_Shape_Color kind;
    const KT_Parameter* parameters;
    const KT_Vector* normals;
    KT_Shading strips, markers;
  } cases[] = {
      {nullptr, KT_Shape_Color::Per_Vertex, nullptr, nullptr, KT_Shading::Plain, KT_Shading::Plain},
      {colors, KT_Shape_Color::Single, nullptr, nullptr, KT_Shading::Colorized, KT_Shading::Colorized},
      {colors, KT_Shape_Color::Per_Element, nullptr, nullptr, KT_Shading::Colorized, KT_Shading::Colorized},
      {colors, KT_Shape_Color::Per_Vertex, nullptr, nullptr, KT_Shading::Gouraud, KT_Shading::Colorized},
      {colors, KT_Shape_Color::Per_Pixel, nullptr, normals, KT_Shading::Phong, KT_Shading::Colorized},
      {colors, KT_Shape_Color::Per_Vertex, parameters, normals, KT_Shading::Textured, KT_Shading::Textured},
  };
  for (const auto& c : cases) {
    // The trace prints the index of the case, since a failure in the loop would otherwise not tell
    // which row it belongs to.
    SCOPED_TRACE(&c - cases);
    device_.calls.clear();
    engine_.draw_2d_polytriangle(&device_, &rendition_, 3, points, c.colors, c.kind, c.parameters, 1, w, c.normals);
    engine_.draw_2d_polyline(&device_, &rendition_, 3, points, c.colors, c.kind, c.parameters, 1, w, c.normals);
    engine_.draw_2d_polymarker(&device_, &rendition_, 3, points, c.colors, c.kind, c.parameters, 1, c.normals);
    ASSERT_EQ(device_.calls.size(), 3u);

    const KT_Primitive primitives[] = {KT_Primitive::Polytriangle, KT_Primitive::Polyline, KT_Primitive::Polymarker};
    for (std::size_t i = 0; i < 3; ++i) {
      const Call& call = device_.calls[i];
      const KT_Action_Info info = korvo::action_info(call.action);
      EXPECT_EQ(info.primitive, primitives[i]);
      EXPECT_EQ(info.shading, primitives[i] == KT_Primitive::Polymarker ? c.markers : c.strips);
      // One colour serves the whole call unless there is one per element. Markers given Per_Vertex
      // or Per_Pixel colours therefore fall back to Colorized with a single colour, while their
      // triangles still get Gouraud, Phong or Textured.
      EXPECT_EQ(call.single, info.shading == KT_Shading::Colorized && c.kind != KT_Shape_Color::Per_Element);
      EXPECT_EQ(call.points_as<KT_DCI_Point>(), rounded);
    }
    // w is passed in every case, but it reaches the triangle action just in the last two rows,
    // whose Phong and Textured actions also take normals.
    EXPECT_EQ(device_.calls[0].w.empty(), c.normals == nullptr);
  }
}

TEST_F(Shape_Engine, TakesTheShapeOutOfACopyOfTheRendition) {
  const std::vector<KT_Point> points(100, {1, 2, 3});
  const KT_Shape_Color none = KT_Shape_Color::None;
  engine_.draw_2d_polytriangle(&device_, &rendition_, 100, points.data(), nullptr, none, nullptr, 1, nullptr, nullptr);
  engine_.draw_2d_polyline(&device_, &rendition_, 100, points.data(), nullptr, none, nullptr, 1, nullptr, nullptr);
  engine_.draw_2d_polymarker(&device_, &rendition_, 100, points.data(), nullptr, none, nullptr, 1, nullptr);

  const std::vector<Call>& calls = device_.calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].points_as<KT_Point>(), points);
  EXPECT_EQ(calls[0].rendition->face().pattern, KT_Face_Pattern::solid);
  EXPECT_EQ(calls[1].rendition->line().pattern, KT_Line_Pattern::solid);
  EXPECT_EQ(calls[2].rendition->marker().symbol, KT_Marker_Symbol::circle);
  EXPECT_FALSE(calls[2].rendition->marker().shape);
  // The caller's rendition must come through with its shapes in place; the solid patterns and the
  // circle belong to the rendition that the device was handed.
  EXPECT_TRUE(rendition_.face().fill_shape && rendition_.line().shape && rendition_.marker().shape);
}

TEST_F(Shape_Engine, IsNotHandedMarkersThatLieNowhere) {
  const KT_Point points[] = {{NAN, 1, 0}, {5, 6, 0}};
  // The call enters with two points and the recorded one has a single point, so the NAN marker was
  // dropped on the way and the count lowered with it.
  device_.action<KT_Action::Draw_2D_Polymarker>()(&rendition_, 2, points);
  ASSERT_EQ(device_.calls.size(), 1u);
  EXPECT_EQ(device_.calls[0].points_as<KT_Point>(), std::vector{points[1]});
}

TEST_F(Shape_Engine, CutsAPolygonIntoTriangles) {
  // The corner at 5, 4 cuts a notch of 10 * 6 / 2 = 30 out of a square of 100, which leaves 70. A
  // plain fan from the first corner would cover 50 + 5 + 25 = 80, so the area check tells a real
  // triangulation from a fan.
  const KT_Point notched[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 4, 0}, {0, 10, 0}};
  const KT_RGB32 red(255, 0, 0);
  const struct {
    int count;
    std::size_t triangles;
    double area;
  } cases[] = {{-1, 0, 0}, {2, 0, 0}, {3, 1, 50}, {5, 3, 70}};
  for (const auto& c : cases) {
    device_.calls.clear();
    engine_.draw_2d_polygon(&device_, &rendition_, c.count, notched, &red);
    EXPECT_EQ(device_.calls.size(), c.triangles);

    double area = 0;
    for (const Call& call : device_.calls) {
      EXPECT_EQ(call.action, KT_Action::Draw_2DI_Colorized_Polytriangle);
      EXPECT_TRUE(call.single);
      EXPECT_EQ(call.colors.at(0), red);
      // Half the length of the cross product is the triangle's area; taking its absolute value
      // lets triangles of either winding count, and makes overlaps add up instead of cancelling.
      area += std::abs(cross(call.points[1] - call.points[0], call.points[2] - call.points[0]).z) / 2;
    }
    EXPECT_EQ(area, c.area);
  }
}

}  // namespace
