// How shells, tristrips, lattices and linestrips are grouped into calls, shaded and refused.
#include <limits>
#include <new>

#include "stage.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

using Colors = std::vector<KT_RGB32>;
using Lighting = KT_Lighting_Interpolation;

// Draws small zigzag sets through the staged device and compares the calls it receives with short
// text summaries, so grouping, shading and refusal are all checked from the driver's side. A test
// builds a set, changes the shared rendition through helpers such as cull and light, and then
// draws. That state lasts until the end of the test, so the order of steps within a test matters.
// An expected empty summary means that nothing at all was sent. The probe material records its
// shade calls, which lets tests count how often a point or segment is lit.
class Segment_Sets : public testing::Test, public Stage {
protected:
  Segment_Sets() { rendition.set_material(material.handle); }

  const Probe material;
};

// Gives every point the normal (0, 0, -1), the same direction that with_sides uses for a face
// toward the eye. Complex sets take an explicit count, so the branch must be chosen at compile
// time: the other call would not fit the type.
template <class Set>
void set_vertex_normals(Set& set) {
  const std::vector<KT_Vector> normals(set->count, {0, 0, -1});
  if constexpr (std::derived_from<Set, KT_Complex_Segment_Set>) {
    set.set_vertex_normals(set->count, normals.data(), true);
  } else {
    set.set_vertex_normals(normals.data(), true);
  }
}

/// A zigzag with normals. In `sides`, by segment normal index, 'f' faces the eye, 'b' faces away and '|' is edge-on.
template <class Set, class Point = KT_Point>
Set with_sides(std::string_view places, std::string_view sides) {
  Set set = zigzag<Set, Point>(places);
  set_vertex_normals(set);
  std::vector<KT_Vector> normals;
  for (const char side : sides) {
    // Any character other than 'f' and 'b' yields a zero z. Callers therefore use '-' as a filler
    // for shells, whose first two positions complete no triangle: "--fbf" describes triangles 012,
    // 123 and 234.
    normals.push_back({0, 0, side == 'f' ? -1.0f : side == 'b' ? 1.0f : 0.0f});
  }
  set.set_segment_normals(static_cast<int>(normals.size()), normals.data(), true);
  return set;
}

// The final true makes the set keep its own copy, which callers need because they often pass
// temporary vectors.
void set_runs(KT_Complex_Segment_Set& set, const std::vector<int>& lengths, const std::vector<int>& indices) {
  set.set_indices(static_cast<int>(lengths.size()), lengths.data(), indices.data(), true);
}

// In the list, the leading points (two for a strip of triangles, one for a line) stand alone, and
// each later point is followed by its segment index. A complemented point ends a run and a
// complemented segment index ends the list.
void set_list(KT_Segment_Set& set, const std::vector<int>& list) {
  set.set_connectivity(static_cast<int>(list.size()), list.data(), true, true);
}

TEST_F(Segment_Sets, FacesTakeTheShortcutOrAreGatheredIntoStrips) {
  // A strip wholly in view goes out as DC, and one that merely strays outside goes whole as 2D.
  // Once a 'b' point forces cutting, triangles are gathered again: in "..^^^..b" triangle 234 is
  // dropped, which leaves 0123 and 3456, and triangle 567 becomes a piece with two new points,
  // written as asterisks.
  const std::pair<const char*, const char*> walks[] = {
      {"..", ""},
      {"....", "DC 0123"},
      {"..^^^..", "2D 0123456"},
      {"^^^", ""},
      {"..^^^..b", "2D 0123, 2D 3456, 2D 65**"},
      {"...b...", "2D 012, 2D 21**, 2D 42**, 2D 45**, 2D 456"},
  };
  for (const auto& [places, calls] : walks) {
    EXPECT_EQ(summary(draw(zigzag<KT_Shell>(places))), calls);
    EXPECT_EQ(summary(draw(zigzag<KT_Tristrip>(places))), calls);
  }
  EXPECT_EQ(summary(draw(zigzag<KT_Shell, KT_Point_D>("...."))), "2DD 0123");

  add_distant_plane();
  // The plane removes nothing from these triangles, yet its presence alone makes each one go
  // separately. The rendition handed down no longer holds the plane, so the cut is not applied a
  // second time.
  EXPECT_EQ(summary(draw(zigzag<KT_Tristrip>("...."))), "2D 012, 2D 123");
  EXPECT_FALSE(device.calls.at(0).rendition->misc().cutting_planes);
}

TEST_F(Segment_Sets, RunsNeverJoinAndShortOnesOnlyTakeTheirPositions) {
  auto shell = zigzag<KT_Shell>(".......");
  // The lengths split the list into 012, nothing, 99, 45 and 3456. Point 99 does not exist, but a
  // run of one draws nothing and does not cause the set to be refused. The run 45 is too short for
  // a triangle and long enough for a lattice line.
  set_runs(shell, {3, 0, 1, 2, 4}, {0, 1, 2, 99, 4, 5, 3, 4, 5, 6});
  EXPECT_EQ(summary(draw(shell)), "2D 012, 2D 3456");
  EXPECT_EQ(summary(draw(KT_Lattice(shell))), "2D 012, 2D 45, 2D 3456");
  EXPECT_EQ(summary(draw(zigzag<KT_Lattice>(".."))), "");
  EXPECT_EQ(summary(draw(zigzag<KT_Linestrip>(".."))), "DC 01");

  auto strips = zigzag<KT_Tristrip>(".......");
  // The runs are 012 with segment 0, then 3456 with segments 1 and 2. The complemented 2 in a
  // segment's place ends the list, so the third triangle after it is not drawn.
  set_list(strips, {0, 1, ~2, 0, 3, 4, 5, 1, ~6, ~2, 0, 1, ~2, ~0});
  EXPECT_EQ(summary(draw(strips)), "2D 012, 2D 3456");
  // The last entry, 4, is a point without its segment index, so the strip stops at point 3.
  set_list(strips, {0, 1, 2, 0, 3, 1, 4});
  EXPECT_EQ(summary(draw(strips)), "2D 0123") << "a list without its end mark";
}

TEST_F(Segment_Sets, RunLengthsThatLeaveTheListLeaveNoRun) {
  // The set borrows the lengths and has counted six positions by the first; each case then overwrites them. The list
  // goes on past those six, so that only the count stops a run.
  const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // One bad length refuses the whole set, including a good run before it. The pair 3 and 4 needs
  // seven positions, -3 and 9 add up to six and are still refused, and 3 plus the largest int
  // would not fit an int. A zero or a two merely uses up its positions.
  const std::pair<std::vector<int>, const char*> cases[] = {
      {{3, 3}, "2D 012, 2D 345"},
      {{2, 4}, "2D 2345"},
      {{0, 6}, "2D 012345"},
      {{3, 4}, ""},
      {{3, 6}, ""},
      {{3, -1}, ""},
      {{-3, 9}, ""},
      {{3, std::numeric_limits<int>::max()}, ""},
  };
  std::vector<int> lengths{3, 3};
  auto shell = zigzag<KT_Shell>(".........");
  shell.set_indices(2, lengths.data(), list.data(), false);
  for (const auto& [given, calls] : cases) {
    // The set still points at this vector's storage, so every case must hold exactly two lengths.
    // A longer one could move the storage and leave the set with a dangling pointer.
    lengths = given;
    EXPECT_EQ(summary(draw(shell)), calls) << given[0] << ", " << given[1];
  }
}

TEST_F(Segment_Sets, CullingSplitsFacesAndSparesRunsOfLines) {
  // The five triangles are 012 and 123 in front, 234 behind, 345 edge-on and 456 in front.
  // Back-face culling keeps 0123 and 456, and front-face culling keeps 234. The edge-on triangle
  // is dropped by either.
  const auto strip = with_sides<KT_Tristrip>(".......", "ffb|f");
  cull(true);
  EXPECT_EQ(summary(draw(strip)), "2D 0123, 2D 456");
  // A set without normals is drawn whole even though culling is still on.
  EXPECT_EQ(summary(draw(zigzag<KT_Tristrip>("...."))), "DC 0123") << "no normals";
  EXPECT_EQ(summary(draw(with_sides<KT_Linestrip>("...", "bb"))), "DC 012");
  cull(false, true);
  EXPECT_EQ(summary(draw(strip)), "2D 234");
  cull(true, true);
  EXPECT_EQ(summary(draw(strip)), "");
}

// Both triangles share one segment normal across the line of sight, which faces the eye at the first triangle's last
// point and not at the second's. The value found at the later position decides for both.
TEST_F(Segment_Sets, TrianglesThatShareAFacingValueAreCulledByTheLastOfThem) {
  auto shell = make_set<KT_Shell>({landing_at(-20, 0), landing_at(-20, 20), landing_at(-10, 0), landing_at(10, 20)});
  const KT_Vector across(1, 0, 0);
  shell.set_segment_normals(1, &across, true);
  // Six zeros cover the longest layout below, two runs of three, and also serve the runs of three
  // and four positions.
  const int slots[] = {0, 0, 0, 0, 0, 0};
  cull(true);
  set_runs(shell, {3}, {0, 1, 2});
  shell.set_segment_normal_indices(slots, true);
  const bool first_is_seen = !draw(shell).empty();
  set_runs(shell, {3}, {1, 2, 3});
  shell.set_segment_normal_indices(slots, true);
  const bool second_is_seen = !draw(shell).empty();
  // The expectations below distinguish the last triangle's verdict from the first's only if the
  // two verdicts differ when each triangle is drawn alone.
  ASSERT_NE(first_is_seen, second_is_seen);

  set_runs(shell, {3, 3}, {0, 1, 2, 1, 2, 3});
  shell.set_segment_normal_indices(slots, true);
  // Whichever triangle comes last decides for both, so the result is all or nothing and never a
  // single triangle. The two runs give two calls because runs are not joined, while the strip of
  // four gives one.
  EXPECT_EQ(draw(shell).size(), second_is_seen ? 2u : 0u) << "as two runs";
  set_runs(shell, {4}, {0, 1, 2, 3});
  shell.set_segment_normal_indices(slots, true);
  EXPECT_EQ(draw(shell).size(), second_is_seen ? 1u : 0u) << "as one strip";
}

TEST_F(Segment_Sets, BackFacesOfARealViewAreThoseThatPointAway) {
  for (const KT_Handedness handedness : {KT_Handedness::Left, KT_Handedness::Right}) {
    // A new rendition discards the material and culling set before, so culling has to be switched
    // on again after this assignment.
    rendition = KT_Rendition(&device);
    rendition.set_handedness(handedness);
    cull(true);
    auto shell = make_set<KT_Shell>({{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}});
    for (const float toward_eye : {1.0f, -1.0f}) {
      // The triangle lies at the origin, so the camera position read as a vector points from it
      // toward the eye. The points and their order stay the same, so only the sign of the vertex
      // normals can change the side.
      const std::vector<KT_Vector> normals(3, as_vector(rendition.camera().position()) * toward_eye);
      shell.set_vertex_normals(3, normals.data(), true);
      EXPECT_EQ(draw(shell).size(), toward_eye > 0 ? 1u : 0u);
    }
  }
}

TEST_F(Segment_Sets, EachModeGroupsInItsOwnWay) {
  const struct {
    int interpolation;
    const char *shell, *tristrip, *lattice, *linestrip;
  } cases[] = {
      {Lighting::gouraud, "2D_Gouraud 0123", "2D_Gouraud 0123", "2D_Gouraud 01, 2D_Gouraud 12",
       "2D_Gouraud 01, 2D_Gouraud 12"},
      {Lighting::faceted, "2D_Colorized 012, 2D_Colorized 123", "DC_Colorized 0123", "2D_Colorized 012",
       "DC_Colorized 012"},
      {Lighting::phong, "2D_Phong 0123", "2D_Phong 0123", "DC_Phong 012", "DC_Phong 012"},
  };
  for (const auto& [interpolation, shell, tristrip, lattice, linestrip] : cases) {
    light(interpolation);
    // The strings differ in length because shells and lattices look up segment normals by list
    // position, four and three here, while tristrips have one for each triangle and linestrips one
    // for each line.
    EXPECT_EQ(summary(draw(with_sides<KT_Shell>("....", "ffff"))), shell);
    EXPECT_EQ(summary(draw(with_sides<KT_Tristrip>("....", "ff"))), tristrip);
    EXPECT_EQ(summary(draw(with_sides<KT_Lattice>("...", "fff"))), lattice);
    EXPECT_EQ(summary(draw(with_sides<KT_Linestrip>("...", "ff"))), linestrip);
  }
}

TEST_F(Segment_Sets, OnlyAnUncutLatticeSendsDoublePhongLinesThroughTheTable) {
  const auto reaches_slot = [&](const auto& set) {
    draw(set);
    return !device.calls_to(KT_Action::Draw_2DD_Phong_Polyline).empty();
  };
  light(Lighting::phong);
  const auto lattice = with_sides<KT_Lattice, KT_Point_D>("...", "fff");
  EXPECT_TRUE(reaches_slot(lattice));
  EXPECT_FALSE(reaches_slot(with_sides<KT_Linestrip, KT_Point_D>("...", "ff")));
  // The plane stays in the rendition, so this case has to come last.
  add_distant_plane();
  EXPECT_FALSE(reaches_slot(lattice));
}

TEST_F(Segment_Sets, TexturedFacesGoAloneOnlyWithSegmentData) {
  const Probe textured(true);
  rendition.set_material(textured.handle);
  const std::vector<KT_Parameter> parameters(4);
  auto shell = with_sides<KT_Shell>("....", "ffff");
  shell.set_vertex_parameters(4, parameters.data(), 1, true);
  EXPECT_EQ(summary(draw(shell)), "DC_Textured 0123");

  const int own_list[] = {0, 1, 2, 3};
  // An index list for the parameters keeps the triangles in one strip but moves it from the DC
  // call to the 2D one. Only the faceted light below, which needs a value for each face, splits
  // it.
  shell.set_vertex_parameter_indices(own_list, true);
  EXPECT_EQ(summary(draw(shell)), "2D_Textured 0123");
  light(Lighting::faceted);
  EXPECT_EQ(summary(draw(shell)), "2D_Textured 012, 2D_Textured 123");
  EXPECT_TRUE(textured->calls.empty());

  // With a parameter width of zero there is nothing to look the texture up with, and the shell is
  // not drawn at all instead of being drawn untextured.
  shell.set_vertex_parameters(4, parameters.data(), 0, false);
  EXPECT_EQ(summary(draw(shell)), "");
}

TEST_F(Segment_Sets, TexturedFacesObeyTheOptionsThatIgnoreColours) {
  using Options = KT_Advanced_Options;
  const Probe textured(true);
  rendition.set_material(textured.handle);
  const std::vector<KT_Parameter> parameters(4);
  auto strip = zigzag<KT_Tristrip>("....");
  strip.set_vertex_parameters(parameters.data(), 1, true);
  strip.set_vertex_colors(Colors(4, red).data(), true);
  // Copied before the 32-bit segment colours are set, so this strip shares the vertex colours but
  // holds its segment colours only as KT_RGBA.
  KT_Tristrip only_rgba = strip;
  const KT_RGB32 faces[] = {blue, green};
  strip.set_segment_colors(2, faces, true);
  const KT_RGBA faces_rgba[] = {KT_RGBA(blue), KT_RGBA(green)};
  only_rgba.set_segment_colors(2, faces_rgba, true);

  EXPECT_EQ(summary(draw(strip)), "DC_Textured 0123");
  EXPECT_EQ(device.calls.at(0).colors, Colors(4, red));

  // With vertex colours ignored, the 32-bit segment colours take over and each triangle goes alone
  // with three equal colours. The KT_RGBA ones are still not converted, because the strip holds
  // vertex colours, so that strip stays whole and uncoloured.
  rendition.set_advanced_options(Options::ignore_vertex_colors);
  EXPECT_EQ(summary(draw(strip)), "2D_Textured 012, 2D_Textured 123");
  EXPECT_EQ(device.calls.at(0).colors, Colors(3, blue));
  EXPECT_EQ(device.calls.at(1).colors, Colors(3, green));
  EXPECT_EQ(summary(draw(only_rgba)), "DC_Textured 0123");
  EXPECT_TRUE(device.calls.at(0).colors.empty()) << "segment colours are not converted beside vertex colours";
  EXPECT_FALSE(only_rgba->segment_colors_32);

  rendition.set_advanced_options(Options::ignore_vertex_colors | Options::ignore_segment_colors);
  EXPECT_EQ(summary(draw(strip)), "DC_Textured 0123");
  EXPECT_TRUE(device.calls.at(0).colors.empty());
  EXPECT_TRUE(textured->calls.empty());
}

TEST_F(Segment_Sets, GouraudColoursAreCachedForEachSide) {
  light(Lighting::gouraud);
  const auto shade_calls = [&](const auto& set) {
    material->calls.clear();
    draw(set);
    return material->calls.size();
  };
  EXPECT_EQ(shade_calls(with_sides<KT_Shell>(".....", "--fff")), 5u);
  // Triangle 012 shades three points for the front, and 123 shades its three again for the back.
  // Triangle 234 finds point 2 already lit for the front and shades only 3 and 4.
  EXPECT_EQ(shade_calls(with_sides<KT_Shell>(".....", "--fbf")), 3u + 3 + 2);
  EXPECT_EQ(summary(device.calls), "2D_Gouraud 012, 2D_Gouraud 123, 2D_Gouraud 234");
  EXPECT_EQ(shade_calls(with_sides<KT_Shell>("b....", "--fff")), 5u) << "from a piece into a strip";
  // The strip 0123 lights four points, and the cut triangle 234 then lights all its three again.
  // In the case above, going from a piece to a strip, nothing is lit twice.
  EXPECT_EQ(shade_calls(with_sides<KT_Shell>("....b", "--fff")), 4u + 3) << "from a strip to a piece";

  auto twice = with_sides<KT_Tristrip>("...", "ff");
  // The runs 012 and 210 use the same points and side, so the three colours of the first run serve
  // the second as well.
  set_list(twice, {0, 1, ~2, 0, 2, 1, ~0, ~1});
  EXPECT_EQ(shade_calls(twice), 3u);

  cull(true);
  // With 123 culled, the shell lights 0, 1, 2 and then 2, 3, 4, so point 2 is lit twice across the
  // gap. The tristrip keeps its colours over the same gap and needs five calls.
  EXPECT_EQ(shade_calls(with_sides<KT_Shell>(".....", "--fbf")), 6u);
  EXPECT_EQ(shade_calls(with_sides<KT_Tristrip>(".....", "fbf")), 5u);

  material->color = [](const Shade_Call&) { return KT_RGB32{}; };
  // A default KT_RGB32 from the material does not count as a cached colour, so each of the three
  // triangles shades its three points anew: nine calls where five would do.
  EXPECT_EQ(shade_calls(with_sides<KT_Tristrip>(".....", "fff")), 9u);
}

TEST_F(Segment_Sets, ASharedSegmentIsLitAtItsFirstFaceOrItsLastLine) {
  light(Lighting::faceted);
  material->color = [](const Shade_Call& call) { return call.point == KT_Point_D(landing_at(2, 0)) ? red : blue; };

  auto faces = with_sides<KT_Tristrip>(".....", "fb");
  // Triangles 012 and 123 share segment 0, and 234 has segment 1, which faces away. Red marks the
  // place of point 2, the last point of the first face. Lighting at 123 would give blue, and the
  // culled segment is not lit at all, hence the single shade call.
  set_list(faces, {0, 1, 2, 0, 3, 0, ~4, ~1});
  cull(true);
  EXPECT_EQ(draw(faces).at(0).colors, Colors(2, red));
  EXPECT_EQ(material->calls.size(), 1u);

  auto line = with_sides<KT_Linestrip>("...", "f");
  // Both lines share segment 0. The red at point 2 shows that the colour comes from the later
  // line, 12, and not from 01.
  set_list(line, {0, 1, 0, ~2, ~0});
  EXPECT_EQ(draw(line).at(0).colors, Colors(2, red));
}

TEST_F(Segment_Sets, OneSegmentColourServesAllSegmentsInEveryMode) {
  // The material hands back the base colour it was given, so a red result proves that the segment
  // colour reached the shading. A missing base would give a default colour instead.
  material->color = [](const Shade_Call& call) { return KT_RGB32(call.base.value_or(KT_RGBA{})); };
  auto set = zigzag<KT_Segment_Set>(".....");
  set_vertex_normals(set);
  set.set_segment_colors(1, &red, true);
  EXPECT_TRUE(draw(KT_Tristrip(set)).at(0).single);
  EXPECT_TRUE(draw(KT_Linestrip(set)).at(0).single);

  for (const int interpolation : {Lighting::gouraud, Lighting::faceted, Lighting::phong}) {
    light(interpolation);
    for (const bool faces : {false, true}) {
      const std::vector<Call>& calls = faces ? draw(KT_Tristrip(set)) : draw(KT_Linestrip(set));
      ASSERT_FALSE(calls.empty());
      // The number of colours sent depends on the mode, so the comparison takes as many reds as
      // arrived.
      EXPECT_EQ(calls.back().colors, Colors(calls.back().colors.size(), red));
      EXPECT_FALSE(calls.back().single);
    }
  }
}

TEST_F(Segment_Sets, OnlyLitFacesObeyTheOptionsThatIgnoreColours) {
  using Options = KT_Advanced_Options;
  auto set = with_sides<KT_Segment_Set>("...", "ff");
  set.set_vertex_colors(Colors(3, red).data(), true);
  set.set_segment_colors(1, &blue, true);

  rendition.set_advanced_options(Options::ignore_vertex_colors);
  // Without lighting the option has no effect and the vertex colours stay. Under Phong, lines keep
  // them too, while faces turn to the blue segment colour.
  EXPECT_EQ(draw(KT_Tristrip(set)).at(0).colors, Colors(3, red));
  light(Lighting::phong);
  EXPECT_EQ(draw(KT_Linestrip(set)).at(0).colors, Colors(3, red));
  EXPECT_EQ(draw(KT_Tristrip(set)).at(0).colors, Colors(3, blue));

  light(Lighting::gouraud);
  draw(KT_Tristrip(set));
  // Phong sends the 32-bit segment colour down as it is, but Gouraud shading takes a KT_RGBA base.
  // That conversion is not made here, so the material gets no base even though the vertex colours
  // are ignored.
  EXPECT_FALSE(material->calls.at(0).base) << "segment colours are not converted beside vertex colours";

  light(Lighting::phong);
  rendition.set_advanced_options(Options::ignore_vertex_colors | Options::ignore_segment_colors);
  EXPECT_EQ(draw(KT_Tristrip(set)).at(0).colors, Colors{});
}

TEST_F(Segment_Sets, EachRunTakesItsMaterialAndThatChoosesItsMode) {
  const Probe textured(true);
  const KT_Material materials[] = {{}, material.handle, textured.handle};
  const int material_indices[] = {2, 0, 1};
  // Only the first run is textured, so only its three positions need a valid parameter index. The
  // -1 entries show that the other runs' indices are not checked.
  const int parameter_indices[] = {0, 0, 0, -1, -1, -1, -1, -1, -1};
  const KT_Parameter parameter{};
  auto shell = zigzag<KT_Shell>(".....");
  set_vertex_normals(shell);
  set_runs(shell, {3, 3, 3}, {0, 1, 2, 1, 2, 3, 2, 3, 4});
  shell.set_vertex_parameters(1, &parameter, 1, true);
  shell.set_vertex_parameter_indices(parameter_indices, true);
  shell.set_materials(3, materials, true);
  shell.set_material_indices(material_indices, true);
  rendition.set_material(KT_Basic_Material());
  const KT_Material callers = rendition.front_material();

  light(Lighting::gouraud);
  EXPECT_EQ(summary(draw(shell)), "2D_Textured 012, 2D 123, 2D_Gouraud 234");
  EXPECT_EQ(device.calls.at(0).rendition->color().back_material.data(), textured.data);
  // The empty material of the second run replaces the caller's and leaves that run unlit. It does
  // not fall back to the basic material set above, which is back in place once the draw ends.
  EXPECT_FALSE(device.calls.at(1).rendition->front_material());
  EXPECT_EQ(material->calls.size(), 3u);
  EXPECT_EQ(rendition.front_material().data(), callers.data());

  // Lines are never textured: their runs are lit by whatever material they take.
  material->calls.clear();
  EXPECT_EQ(summary(draw(KT_Lattice(shell))), "2D_Gouraud 01, 2D_Gouraud 12, 2D 123, 2D_Gouraud 23, 2D_Gouraud 34");
  EXPECT_EQ(device.calls.at(0).rendition->front_material().data(), textured.data);
  // Each run has two lines of two points, and Gouraud lines light both ends every time: four
  // calls, with the middle point lit twice.
  EXPECT_EQ(textured->calls.size(), 4u);
  EXPECT_EQ(material->calls.size(), 4u);
}

TEST_F(Segment_Sets, LinesCarryTheirAttributesToTheWLimit) {
  auto line = make_set<KT_Linestrip>({{0, 0, 2}, {1, 0, 0}, {0, 1, 2}});
  const KT_Vector normals[] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  const KT_RGB32 colors[] = {red, blue, green};
  line.set_segment_colors(2, colors, true);
  EXPECT_EQ(draw(line).at(1).colors, Colors{blue});

  light(Lighting::phong);
  line.set_vertex_normals(normals, true);
  line.set_vertex_colors(colors, true);
  // The second line runs from depth 0 to depth 2 and is cut halfway, at w 1. Its new end takes the
  // halfway values of everything: position (0.5, 0.5, 1), a normal of (0.5, 0.5, 0) that is not
  // scaled back to unit length, and a blue-green mix whose 127.5 is cut to 127.
  const Call& second = draw(line).at(1);
  EXPECT_EQ(second.points, (std::vector<KT_Point_D>{{32, 32, 0}, {0, 32, 0.5}}));
  EXPECT_EQ(second.colors, (Colors{{0, 127, 127}, green}));
  EXPECT_EQ(second.normals.at(0), KT_Vector(0.5f, 0.5f, 0));
  EXPECT_EQ(second.positions.at(0), KT_Point_D(0.5, 0.5, 1));
  EXPECT_EQ(second.w, (std::vector<float>{1, 2}));
}

TEST_F(Segment_Sets, AWildSegmentIndexDrawsNothingAndGeneratesNothing) {
  light(Lighting::gouraud);
  for (const int segment : {1000, 1 << 30, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(segment);
    const bool plausible = segment == 1000;

    auto strip = zigzag<KT_Tristrip>("....");
    set_vertex_normals(strip);
    // Triangle 012 uses segment 0 and 123 uses the large index. Its complement is negative in
    // every case, down to the lowest int, so it still ends the list.
    const int pairs[] = {0, 1, 2, 0, ~3, ~segment};
    strip.set_connectivity(0, pairs, true, true);
    EXPECT_EQ(!draw(strip).empty(), plausible);
    // Normals are generated up to the highest index used, so index 1000 makes 1001 of them for two
    // triangles. For the refused sizes the count stays 0, and the condition also keeps segment + 1
    // from overflowing here.
    EXPECT_EQ(strip->segment_normal_count, plausible ? segment + 1 : 0);

    auto shell = zigzag<KT_Shell>("....");
    set_vertex_normals(shell);
    const int slots[] = {0, 0, 0, segment};
    shell.set_segment_normal_indices(slots, true);
    EXPECT_EQ(!draw(shell).empty(), plausible);
    EXPECT_EQ(shell->segment_normal_count, plausible ? segment + 1 : 0);
  }
}

TEST_F(Segment_Sets, AnIndexBeyondItsArrayDrawsNothing) {
  const Colors colors(2, red);
  auto shell = zigzag<KT_Shell>("....");
  shell.set_segment_colors(2, colors.data(), true);
  EXPECT_TRUE(draw(shell).empty()) << "one colour for each face, where each position needs one";
  // The first two positions of a run complete no triangle, so their -1 is not treated as an error.
  // Positions 2 and 3 name the colours of the two faces.
  const int face_colors[] = {-1, -1, 0, 1};
  shell.set_segment_color_indices(face_colors, true);
  EXPECT_FALSE(draw(shell).empty());

  light(Lighting::gouraud);
  // These are one past the last of four points, a negative index, and one so large that scaling it
  // to a byte offset in int would overflow.
  for (const int bad : {4, -1, 1 << 30}) {
    auto runs = zigzag<KT_Shell>("....");
    set_vertex_normals(runs);
    set_runs(runs, {3, 3}, {0, 1, 2, 1, bad, 3});
    EXPECT_TRUE(draw(runs).empty()) << bad;

    set_runs(runs, {3, 3}, {0, 1, 2, 1, 2, 3});
    runs.set_segment_normals(4, runs.vertex_normals(), true);
    // The good list ends at 3, the last of the four normals, so the only difference from the
    // refused list is the final entry.
    const int good[] = {0, 0, 0, 0, 0, 3};
    const int list[] = {0, 0, 0, 0, 0, bad};
    runs.set_segment_normal_indices(good, true);
    EXPECT_FALSE(draw(runs).empty());
    for (const auto set : {&KT_Shell::set_vertex_normal_indices, &KT_Shell::set_segment_normal_indices}) {
      // Each setter works on its own copy, so a refusal can come only from the one bad list just
      // set.
      KT_Shell copy = runs;
      (copy.*set)(list, true);
      EXPECT_TRUE(draw(copy).empty()) << bad;
    }
  }
  // Vertex normals that are read by point must be there for the last point too.
  auto few_normals = zigzag<KT_Shell>("....");
  set_runs(few_normals, {3, 3}, {0, 1, 2, 1, 2, 3});
  const std::vector<KT_Vector> normals(6, {0, 0, -1});
  few_normals.set_segment_normals(6, normals.data(), true);
  few_normals.set_vertex_normals(3, normals.data(), true);
  EXPECT_TRUE(draw(few_normals).empty());
  few_normals.set_vertex_normals(4, normals.data(), true);
  EXPECT_FALSE(draw(few_normals).empty());

  auto strip = with_sides<KT_Tristrip>("....", "f");
  // Two triangles need two segment normals and the strip has one, so even the first triangle,
  // whose normal exists, is not drawn.
  EXPECT_TRUE(draw(strip).empty());
  set_list(strip, {0, 1, ~4, ~0});
  EXPECT_TRUE(draw(strip).empty());

  set_runs(shell, {3, 3}, {0, 1, 2, 1, 2, 3});
  shell.set_segment_color_indices(nullptr, true);
  // Without an index list, two colours are enough for two runs. One material is not, and that
  // refuses the whole set.
  EXPECT_FALSE(draw(shell).empty());
  shell.set_materials(1, &material.handle, true);
  EXPECT_TRUE(draw(shell).empty());
}

TEST_F(Segment_Sets, DerivedDataStaysInTheDrawnHandleAlone) {
  light(Lighting::gouraud);
  auto shell = zigzag<KT_Shell>("...");
  set_vertex_normals(shell);
  shell.set_vertex_colors(3, Colors(3, red).data(), true);
  // This copy is taken before the draw. Drawing stores the generated indices, normals and
  // converted colours in the handle it was given, even through a const reference, and the copy
  // must not see them.
  const KT_Shell other = shell;
  draw(shell);
  EXPECT_TRUE(shell->indices && shell->segment_normal_indices && shell->segment_normals && shell->vertex_colors);
  EXPECT_FALSE(other->indices || other->segment_normal_indices || other->segment_normals || other->vertex_colors);

  const auto unseen = zigzag<KT_Shell>("^^^");
  draw(unseen);
  // A shell wholly out of view is rejected before any index list is generated.
  EXPECT_FALSE(unseen->indices);
}

TEST_F(Segment_Sets, UsesTheHeapOnlyPast64PointsAndLeaksNothingWhenThatFails) {
  // The call is replaced by one that does nothing, so the recording of calls adds no allocations
  // to the count.
  device.set_action<KT_Action::Draw_2D_Gouraud_Polytriangle>(&no_op);
  light(Lighting::gouraud);
  cull(true);
  // Exactly 64 points, the largest count that must stay off the heap, with a last point that
  // forces cutting.
  auto few = zigzag<KT_Tristrip>(std::string(63, '.') + "b");
  auto many = zigzag<KT_Tristrip>(std::string(100, '.'));
  for (KT_Tristrip* set : {&few, &many}) {
    set_vertex_normals(*set);
    // The first draw generates and stores the derived data. Doing it before the counting starts
    // leaves only the working memory of a draw to be measured.
    draw(*set);
  }

  Counting_Heap heap;
  draw(few);
  EXPECT_EQ(heap.allocations, 0);
  draw(many);
  // The start value is the number of allocations of one full draw, less one. Each pass then lets
  // one fewer succeed, so every allocation of the draw gets its turn to fail.
  for (long long spared = heap.allocations - 1; spared >= 0; --spared) {
    heap.fail_after(spared);
    EXPECT_THROW(draw(many), std::bad_alloc);
  }
  // If the large set had not used the heap, the loop would have run no pass and proved nothing.
  EXPECT_GT(heap.failures, 0);
  EXPECT_EQ(heap.live_blocks(), 0);
}

}  // namespace
}  // namespace korvo::test
