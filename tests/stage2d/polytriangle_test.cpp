#include "stage2d/clipping_fixture.h"

namespace korvo::test {
namespace {

using enum KT_Action;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr KT_RGB32 colors[] = {gray(0), gray(40), gray(80), gray(120), gray(160), gray(200)};
constexpr KT_Vector normals[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}};
constexpr float w[] = {1, 2, 3, 4, 5, 6};

class Strip : public Clipping_Fixture {
protected:
  Strip() {
    for (int i = 0; i < 12; ++i) parameters.push_back({static_cast<float>(i), 0, 0});
  }

  /// Six points inside the hard clip, but for one that is moved up to `y`.
  template <class Point>
  static std::vector<Point> strip_with(int moved, typename Point::Scalar y) {
    std::vector<Point> points{{0, 0, 0}, {10, 20, 0}, {20, 0, 0}, {30, 20, 0}, {40, 0, 0}, {50, 20, 0}};
    points.at(moved).y = y;
    return points;
  }

  std::vector<KT_Parameter> parameters;  ///< Two for each point.
};

TEST_F(Strip, RunsStayWholeAndCrossingTrianglesAreCutOneByOne) {
  constexpr KT_Action cut = Draw_DC_Polytriangle, run = Draw_DCI_Polytriangle;
  const struct {
    std::vector<KT_DCI_Point> points;
    std::vector<KT_Action> actions;
  } cases[] = {
      {strip_with<KT_DCI_Point>(0, 49), {run}},
      {strip_with<KT_DCI_Point>(5, 50), {run, cut}},
      {strip_with<KT_DCI_Point>(2, 80), {cut, cut, cut, run}},
      {{{-500, -500, 0}, {900, -100, 0}, {0, 900, 0}}, {cut}},
      // The second triangle lies in the strip between x_max and the line of the cuts.
      {{{90, 0, 0}, {100, 0, 0}, {100, 9, 0}, {120, 0, 0}}, {cut}},
      {{{5, 5, 0}, {9, 9, 0}}, {run}},
      {{{5, 5, 0}, {-9, 9, 0}}, {}},
      {{{5, 5, 0}}, {}},
  };
  for (const auto& c : cases) {
    draw<Draw_2DI_Polytriangle>(c.points);
    EXPECT_EQ(device.called(), c.actions) << "case " << &c - cases;
  }
  draw<Draw_2DI_Polytriangle>(cases[1].points);
  EXPECT_THAT(calls.at(0).points, SizeIs(5));
}

TEST_F(Strip, AttributesFollowTheTrianglesThroughTheHardClip) {
  const auto points = strip_with<KT_DCI_Point>(2, 78);
  draw<Draw_2DI_Colorized_Polytriangle>(points, colors, false);
  ASSERT_THAT(calls, SizeIs(4));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].colors, Colors{colors[i]});
    EXPECT_EQ(calls[i].single, i < 3);
  }

  // The outline of the third triangle starts where its first edge comes back in, 28/58 of the way to the fourth point.
  draw<Draw_2DI_Gouraud_Polytriangle>(points, colors);
  EXPECT_EQ(calls.at(2).colors.at(0), gray(99));

  draw<Draw_2DI_Phong_Polytriangle>(points, normals, nullptr, nullptr, w);
  EXPECT_EQ(calls.at(2).normals.at(1), normalized(normals[3]));
  EXPECT_THAT(calls.at(2).w, IsEmpty());
  EXPECT_THAT(calls.at(3).w, ElementsAre(4, 5, 6));

  draw<Draw_2DI_Textured_Polytriangle>(points, nullptr, parameters.data(), 2, w, nullptr);
  EXPECT_EQ(calls.at(2).parameters.at(3), parameters[7]);
  EXPECT_EQ(calls.at(2).w.at(1), w[3]);
  EXPECT_EQ(calls.at(3).parameters, std::vector(parameters.begin() + 6, parameters.end()));
}

TEST_F(Strip, FarTrianglesArePreclippedWithTheArraysTheyHave) {
  device.spy(KT_Coordinates::In_2DI);
  const auto floats = strip_with<KT_Point>(2, 2 * safe_limit);
  const auto doubles = strip_with<KT_Point_D>(2, 2 * safe_limit);

  draw<Draw_2D_Colorized_Polytriangle>(floats, colors, false);
  ASSERT_THAT(calls, SizeIs(4));
  EXPECT_EQ(calls[2].points, (Points{{25, safe_limit, 0}, {30, 20, 0}, {30, safe_limit, 0}, {40, 0, 0}}));
  EXPECT_EQ(calls[2].colors, Colors{colors[2]});
  EXPECT_TRUE(calls[2].single);
  EXPECT_EQ(calls[3].colors, Colors{colors[3]});

  draw<Draw_2DD_Gouraud_Polytriangle>(doubles, colors);
  EXPECT_EQ(calls.at(2).colors, (Colors{gray(100), gray(120), gray(120), gray(160)}));

  draw<Draw_2D_Phong_Polytriangle>(floats, normals, nullptr, floats.data(), w);
  EXPECT_THAT(calls.at(2).normals, SizeIs(4));
  EXPECT_TRUE(calls.at(2).colors.empty() && calls.at(2).positions.empty() && calls.at(2).w.empty());
  EXPECT_THAT(calls.at(3).positions, SizeIs(3));
  draw<Draw_2DD_Phong_Polytriangle>(doubles, normals, colors, doubles.data(), w);
  EXPECT_THAT(calls.at(3).positions, IsEmpty());

  const std::vector<KT_Parameter> many(std::size_t{6} * 40, {1, 2, 3});
  draw<Draw_2D_Textured_Polytriangle>(floats, colors, many.data(), 40, nullptr, nullptr);
  EXPECT_EQ(calls.at(2).parameters, std::vector(std::size_t{4} * 40, many[0]));
  EXPECT_TRUE(calls.at(2).w.empty() && calls.at(2).normals.empty());
}

TEST_F(Strip, LosesOnlyTheTrianglesOfANonFinitePoint) {
  for (const float bad : {not_a_number, infinity}) {
    draw<Draw_2D_Colorized_Polytriangle>(strip_with<KT_Point>(1, bad), colors, false);
    ASSERT_THAT(pieces(), ElementsAre(Points{{20, 0, 0}, {30, 20, 0}, {40, 0, 0}, {50, 20, 0}}));
    EXPECT_EQ(calls[0].colors, (Colors{colors[2], colors[3]}));
  }
}

TEST_F(Strip, ReconstructsWOnlyWhenItIsCutAndTheRenditionAsks) {
  const auto w_of_run = [&](const std::vector<KT_DCI_Point>& points) {
    draw<Draw_2DI_Textured_Polytriangle>(points, nullptr, parameters.data(), 2, nullptr, nullptr);
    return calls.back().w;
  };
  auto points = strip_with<KT_DCI_Point>(2, 80);
  EXPECT_THAT(w_of_run(points), IsEmpty());

  rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_positions;
  EXPECT_THAT(w_of_run(strip_with<KT_DCI_Point>(0, 0)), IsEmpty());
  rendition.writable_transform(false).world_to_device = {};
  EXPECT_THAT(w_of_run(points), ElementsAre(1, 1, 1));

  // w = 1 + x / 100 in the world, so the device point x came from w = 100 / (100 - x).
  const float perspective[4][4] = {{1, 0, 0, 0.01f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  rendition.writable_transform(false).world_to_device.set_as_4x4(perspective);
  EXPECT_THAT(w_of_run(points), testing::Pointwise(testing::FloatNear(1e-5f), {100.0f / 70, 100.0f / 60, 2.0f}));
}

TEST_F(Strip, AFillShapeGetsItUnclippedAndADoubleStripInPieces) {
  const Noting_Engine engine;
  rendition.set_face_pattern(KT_Face_Pattern::shape);
  rendition.writable_face().fill_shape = KT_Fill_Shape(&engine, 0);
  draw<Draw_2D_Textured_Polytriangle>(strip_with<KT_Point>(5, 1e12f), nullptr, parameters.data(), 2, nullptr, nullptr);
  draw<Draw_2DD_Colorized_Polytriangle>(strip_with<KT_Point_D>(5, 1e12), colors, false);
  EXPECT_EQ(engine.notes, (std::vector<Noting_Engine::Note>{{false, 6, KT_Shape_Color::Per_Vertex, 2},
                                                            {true, 5, KT_Shape_Color::Per_Element, 1},
                                                            {true, 4, KT_Shape_Color::Single, 1}}));
  EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace korvo::test
