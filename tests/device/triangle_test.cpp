/*
 * Draws triangle strips with plain, colorized, Gouraud, Phong and textured views and checks what
 * reaches the device. Many tests build a Canvas, set up its rendition, call strip, and read back
 * hit counts, masks, pixels, depths or the queries that a probe material recorded. Others take two
 * roads to one result, such as draw against draw_with or walk_triangle against walk_sections, and
 * ask for equal records. The rest spy on device actions to see where a strip is passed on. A
 * setting in the rendition has to be made before the strip that it is to affect.
 */
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include <korvo/scene/standard_lights.h>

#include "device/dci_strip.h"
#include "span_fixtures.h"
#include "support/counting_heap.h"
#include "support/recording_device.h"

namespace korvo::test::spans {
namespace {

// The left edge runs up column 0 from the first corner to the third, so pixel (0, 6) lies three
// quarters of the way between their attributes.
const Pixels wedge = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};

// Splits a triangle of the rectangle at a random inner point, again and again.
std::vector<Pixels> random_triangulation(Dice& dice, int width, int height) {
  std::vector<Pixels> triangles = {{{0, 0, 0}, {width, 0, 0}, {width, height, 0}},
                                   {{0, 0, 0}, {width, height, 0}, {0, height, 0}}};
  for (int i = 0; i < 25; ++i) {
    const KT_DCI_Point p(dice(0, width), dice(0, height), 0);
    const auto is_left = [&](KT_DCI_Point a, KT_DCI_Point b) {
      // The strict comparison leaves out points on an edge or a corner, so a split makes no
      // triangle without area. With a height of 1 no whole-number point is strictly inside, and
      // the rectangle stays two triangles.
      return (b.x - a.x) * (p.y - a.y) > (b.y - a.y) * (p.x - a.x);
    };
    const auto found = std::find_if(triangles.begin(), triangles.end(), [&](const Pixels& t) {
      return is_left(t[0], t[1]) && is_left(t[1], t[2]) && is_left(t[2], t[0]);
    });
    if (found == triangles.end()) continue;
    // The copy is needed because the next statement overwrites the found triangle, and the
    // insertion after it may reallocate the vector and invalidate the iterator. The three parts
    // keep the winding of the whole, which is_left relies on in later rounds.
    const Pixels t = *found;
    *found = {t[0], t[1], p};
    triangles.insert(triangles.end(), {{t[1], t[2], p}, {t[2], t[0], p}});
  }
  // Shuffling waits until the splits are done, since is_left needs one winding. It sends corners
  // to the rasterizer in varying order and with either winding.
  for (Pixels& corners : triangles) std::shuffle(corners.begin(), corners.end(), dice.engine);
  return triangles;
}

TEST(Triangles, EveryKindCoversATriangulatedRectangleExactlyOnce) {
  Dice dice;
  for (const int height : {1, 7, 63, 64, 65, 128, 130, 180}) {
    const int width = dice(20, 60);
    const std::vector<Pixels> triangles = random_triangulation(dice, width, height);
    Sample_Views::for_triangles([&](const auto& view) {
      Canvas canvas(width, height);
      for (const Pixels& corners : triangles) canvas.strip(corners, view);
      // A count of 0 would be a gap between neighbours, and 2 an edge that both of them drew.
      for (int i = 0; i < width * height; ++i) ASSERT_EQ(canvas.hits(i % width, i / width), 1) << height << ' ' << i;
    });
  }
}

TEST(Triangles, EveryKindLeavesOutTheTopAndRightEdges) {
  Sample_Views::for_triangles([](const auto& view) {
    Canvas canvas(7, 5);
    canvas.strip({{3, 0, 0}, {0, 2, 0}, {6, 4, 0}}, view);
    // The mask lists the top row first. On row y = 2 the edges stand at 0 and 4.5; the right one
    // rounds to 5 and is left out, which gives columns 0 to 4. Row 4 holds just the highest corner
    // and stays empty.
    EXPECT_EQ(canvas.mask(), (std::vector<std::string>{".......", "...##..", "#####..", "..##...", "......."}));
  });
}

// Where the long edge crosses the middle corner's row at exactly the x that the short edge above starts at, the sides
// tie and the long edge is the left one. In the first triangle the long edge steps 13 * 65536 / 739 = 1152, which
// reaches 9 * 65536 after 512 rows; above, the short edge steps 4 * 65536 / 227 = 1154 and draws ahead of it, into the
// next column in rows 654 and 711 only. In the second the long edge steps -2 * 65536 / 511 = -256, which meets the
// middle corner at row 256; the short edge then steps -257, falls behind the long edge on the left, and nothing is
// drawn. Taking the short edge as the left one at a tie would turn both around.
TEST(Triangles, TheLongEdgeIsTheLeftWhereTheUpperSectionStartsAtItsX) {
  struct Case {
    Pixels corners;
    Pixels covered;
  };
  // The first two cases are one triangle given from different corners, so the choice of the left
  // edge must not depend on their order.
  const Case cases[] = {{{{0, 0, 0}, {9, 512, 0}, {13, 739, 0}}, {{11, 654, 0}, {12, 711, 0}}},
                        {{{13, 739, 0}, {0, 0, 0}, {9, 512, 0}}, {{11, 654, 0}, {12, 711, 0}}},
                        {{{2, 0, 0}, {1, 256, 0}, {0, 511, 0}}, {}}};
  for (const Case& tested : cases) {
    Sample_Views::for_triangles([&](const auto& view) {
      Canvas canvas(16, 740);
      canvas.strip(tested.corners, view);
      Pixels covered;
      for (int y = 0; y < 740; ++y) {
        for (int x = 0; x < 16; ++x) {
          if (canvas.hits(x, y) > 0) covered.emplace_back(x, y, 0);
        }
      }
      EXPECT_EQ(covered, tested.covered) << tested.corners[0].x;
    });
  }
}

TEST(Triangles, DepthAndColourFollowTheEdgesAcrossBatches) {
  constexpr int rows = 130;
  for (const int rise : {3, -3, 5'000'001}) {
    Canvas canvas(300, rows);
    canvas.rendition.writable_face().z_offset = 100;
    const KT_RGB32 colors[] = {black, black, red};
    canvas.strip({{0, 0, 50}, {299, 0, 50}, {0, rows, 50 + rise}}, Gouraud{colors});
    for (int y = 0; y < rows; ++y) {
      // The corner depth of 50 plus the offset of 100 gives 150. With a rise of 3, row 50 adds 150
      // / 130 = 1.15, rounded to 1, for a depth of 151.
      ASSERT_EQ(canvas.z(0, y), 150 + std::lround(static_cast<double>(y) * rise / rows)) << y;
      // Row 65 asks for 127.5, so a tolerance just over a half admits both 127 and 128.
      ASSERT_NEAR(canvas.pixel(0, y).red, 255.0 * y / rows, 0.501) << y;
    }
  }
}

// The batches that a triangle's walk hands on: each batch's row and count, then the column, depth and red of both ends
// of each span.
std::vector<int> spans_of(const Strip_Triangle& triangle, bool level_road, const KT_RGB32* colors) {
  std::vector<int> record;
  const auto rasterize = [&](const KT_Span* spans, int count, int first_y) {
    // Recording the row and count makes two walks differ if they divide the same spans into other
    // batches.
    record.insert(record.end(), {first_y, count});
    for (const KT_Span& span : std::span(spans, count)) {
      for (const KT_Span_Edge& edge : {span.left, span.right})
        record.insert(record.end(), {edge.x.value, edge.z.value, edge.red.value});
    }
  };
  const auto start_color = [=](int from, int to, int rows) { return Color_Walk(colors[from], colors[to], rows); };
  // draw may choose how it gets the depth, while draw_with is told to use Depth_Walk. The second
  // is the yardstick for the first.
  if (level_road) {
    triangle.draw(rasterize, start_color);
  } else {
    triangle.draw_with<Depth_Walk>(rasterize, start_color);
  }
  return record;
}

TEST(Triangles, ALevelTriangleHasTheSpansThatSteppingItsDepthGives) {
  Dice dice;
  Canvas canvas(1, 1);
  KT_Rendition& rendition = canvas.rendition;
  for (int trial = 0; trial < 3000; ++trial) {
    // Raw engine output is not held to a small range, so nothing here keeps the sum of depth and
    // offset within an int.
    const auto any_int = [&] { return static_cast<int>(dice.engine()); };
    rendition.writable_face().z_offset = trial % 3 == 0 ? 0 : any_int();
    const int z = trial % 5 == 0 ? any_int() : dice(-3, 3);
    const int height = trial % 7 == 0 ? 200 : 40;
    Pixels corners;
    Colors colors;
    for (int i = 0; i < 3; ++i) {
      // Now and then a corner off the level, which both roads step alike.
      corners.emplace_back(dice(0, 300), dice(-height, height),
                           trial % 11 == 0 && i == 2 ? wrapping_sum(z, dice(1, 9)) : z);
      colors.push_back(dice.color());
    }
    const Strip_Triangle triangle(&rendition, corners.data(), 0);
    if (triangle.is_empty()) continue;
    ASSERT_EQ(spans_of(triangle, true, colors.data()), spans_of(triangle, false, colors.data())) << trial;
  }
}

// The rows that a walk hands on: for each, its y, then the x, depth, red and normal x that both edges store.
template <class Walk>
std::vector<int> rows_walked(Walk walk, const Pixels& corners, const Colors& colors, const KT_Vector* normals) {
  std::vector<int> record;
  const auto start_edge = [&](int from, int to, int rows) {
    return Walk_Set<Depth_Walk, Color_Walk, Normal_Walk>(Depth_Walk(corners[from].z, corners[to].z, rows),
                                                         Color_Walk(colors[from], colors[to], rows),
                                                         Normal_Walk(normals[from], normals[to], rows));
  };
  walk(corners.data(), order_corners(corners.data()), start_edge, [&](int y, const auto& left, const auto& right) {
    record.push_back(y);
    for (const auto* edge : {&left, &right}) {
      KT_Span_Edge stored{};
      edge->attributes.store(stored);
      // The normal's float is recorded by its bits, so the two walks have to agree exactly and not
      // just closely.
      record.insert(record.end(),
                    {edge->x.value, stored.z.value, stored.red.value, std::bit_cast<int>(stored.normal[0].value)});
    }
  });
  return record;
}

// Triangles of one row take a road of their own, checked here against the walk by sections that any other takes.
TEST(Triangles, OneRowHasTheEdgesOfTheWalkBySections) {
  Dice dice;
  int one_row = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const int height = trial % 10 == 0 ? 4 : 1;
    const int base = dice(-3, 3);
    Pixels corners;
    Colors colors;
    std::vector<KT_Vector> normals;
    for (int i = 0; i < 3; ++i) {
      const int reach = trial % 3 == 0 ? 3 : 32767;
      corners.emplace_back(dice(0, reach), base + dice(0, height), static_cast<int>(dice.engine()));
      colors.push_back(dice.color());
      normals.push_back({static_cast<float>(dice(-9, 9)) / 7, 0, 1});
    }
    const auto ordered = order_corners(corners.data());
    // Triangles whose corners all share a row are not counted, but they are not skipped either:
    // both walks must agree on them too.
    one_row += corners[ordered.top].y - corners[ordered.bottom].y == 1;
    const auto one_walk = [](auto&&... arguments) { walk_triangle(arguments...); };
    const auto by_sections = [](auto&&... arguments) { walk_sections(arguments...); };
    ASSERT_EQ(rows_walked(one_walk, corners, colors, normals.data()),
              rows_walked(by_sections, corners, colors, normals.data()))
        << trial;
  }
  // The 18000 trials of height 1 give one row unless all three corners share a y, which happens
  // about once in four, so some 13500 are expected. Without this bound the test could pass while
  // hardly trying the short road.
  EXPECT_GT(one_row, 10000);
}

TEST(Triangles, StripColoursAdvancePastEmptyTriangles) {
  const Pixels strip = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {4, 8, 0}, {12, 8, 0}};
  for (const bool single : {false, true}) {
    Canvas canvas;
    canvas.strip(strip, Colorized{Sample_Views::colors, single});
    // The first three points lie on row 0 and make an empty triangle, which still uses up the
    // first colour. Pixel (5, 1) is in the second triangle and (8, 6) in the third. A single
    // colour stays red for both.
    EXPECT_EQ(canvas.pixel(5, 1), single ? red : green);
    EXPECT_EQ(canvas.pixel(8, 6), single ? red : blue);
  }
}

TEST(Triangles, GouraudIsFlatWhenNearlySoOrUnderATransparentPattern) {
  const auto corner_alpha = [](std::uint8_t alpha, int pattern) {
    Canvas canvas;
    canvas.rendition.set_face_pattern(pattern);
    const unsigned char clear_bits[] = {0};
    canvas.rendition.writable_face().user_pattern = KT_Fill_Pattern(1, 1, clear_bits, true);
    const KT_RGB32 colors[] = {{9, 9, 9, 100}, {9, 9, 9, 100}, {9, 9, 9, alpha}};
    canvas.strip(wedge, Gouraud{colors});
    return canvas.pixel(0, 6).alpha;
  };
  // At three quarters of the edge, alphas of 100 and 103 would blend to 102, but a difference of 3
  // is drawn flat in the first corner's colour. A difference of 4 is blended: 100 + 4 * 6 / 8 =
  // 103. Under the user pattern even 200 stays flat, where blending would give 175.
  EXPECT_EQ(corner_alpha(103, KT_Face_Pattern::solid), 100);
  EXPECT_EQ(corner_alpha(104, KT_Face_Pattern::solid), 103);
  EXPECT_EQ(corner_alpha(200, KT_Face_Pattern::user), 100);
}

TEST(Triangles, PlainOnesUseIndicesOnlyWhereThereIsAPalette) {
  for (const auto system : {KT_Color_System::Mapped, KT_Color_System::Direct, KT_Color_System::Bitonal,
                            KT_Color_System::Gray, KT_Color_System::CMYK32}) {
    Canvas canvas(10, 10, system);
    canvas.rendition.set_color(red);
    canvas.spy({KT_Action::Draw_DCI_Index8_Image, KT_Action::Draw_DCI_RGB32_Image}, Then::Continue);
    canvas.strip(wedge);
    const bool mapped = system == KT_Color_System::Mapped;
    EXPECT_EQ(canvas.calls.at(0).action, mapped ? KT_Action::Draw_DCI_Index8_Image : KT_Action::Draw_DCI_RGB32_Image);
    // With a palette the recorded pixels are indices, so the colour is read from the canvas, which
    // the spy lets the call reach. Otherwise the recorded row is read, because a gray or bitonal
    // canvas cannot hold red.
    EXPECT_EQ(mapped ? canvas.pixel(0, 0) : canvas.calls[0].pixels_as<KT_RGB32>()[0], red);
  }
}

TEST(Triangles, PhongPositionsAreCorrectedAlongTheEdges) {
  const KT_Point positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 8, 0}};
  const float w[] = {1, 1, 3};
  // The third query is pixel (0, 1), halfway between corners with y = 0, w = 1 and y = 8, w = 3.
  // Linear interpolation gives 4. Flag 4 corrects positions by w: (0 / 1 + 8 / 3) / (1 / 1 + 1 /
  // 3) = 2. Flag 1 leaves positions alone, and the normal is the plain midpoint in each case.
  for (const auto& [flags, y] : {std::pair(0, 4.f), {1, 4}, {4, 2}}) {
    Canvas canvas;
    const auto& queries = canvas.probe_material().queries;
    canvas.rendition.set_color(green);
    canvas.rendition.writable_misc().rendering_flags = flags;
    canvas.strip({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, Phong{Sample_Views::normals, nullptr, positions, w});
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[2].point, KT_Point(0, y, 0));
    EXPECT_EQ(queries[2].view, KT_Vector(0, 0, 8));
    EXPECT_EQ(queries[2].normal, normalized(KT_Vector(0.5f, 0, 0.5f)));
    EXPECT_EQ(canvas.pixel(0, 1), green);
  }
}

TEST(Triangles, MissingPositionsAndWComeFromTheDevicePoints) {
  // Device (x, y, z) = world (x, y, 1) / world z, so w = world z = 1 / device z.
  const float exchange_z_and_w[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
  KT_Matrix world_to_device;
  world_to_device.set_as_4x4(exchange_z_and_w);
  Canvas canvas;
  canvas.clip_nowhere();
  const auto& queries = canvas.probe_material().queries;
  canvas.rendition.writable_transform().world_to_device = world_to_device;
  canvas.rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_positions;

  const Pixels corners = {{0, 0, 1}, {2, 0, 1}, {0, 2, 4}};
  canvas.strip(corners, Sample_Views::phong);
  canvas.strip(corners, Sample_Views::textured);
  ASSERT_EQ(queries.size(), 6u);
  for (const int last : {2, 5}) {
    // The last pixel of each strip is halfway between world points (0, 0, 1) with w = 1 and (0,
    // 0.5, 0.25) with w = 0.25. Divided by w these sum to (0, 2, 2), and the reciprocals of w sum
    // to 5, which gives 0.4 for both y and z.
    EXPECT_FLOAT_EQ(queries[last].point.y, 0.4f);
    EXPECT_FLOAT_EQ(queries[last].point.z, 0.4f);
  }

  // The float actions derive them before rounding.
  canvas.spy(KT_Coordinates::In_DCI);
  const std::vector<KT_Point> points = {{2.5f, -1.5f, 0.25f}, {-2.5f, 0.5f, 0.5f}, {0, 0, 1}};
  canvas.strip(points, Sample_Views::phong);
  canvas.strip(points, Sample_Views::textured);
  // Halves round upwards, for negative values too: 2.5 becomes 3, -1.5 becomes -1 and -2.5 becomes
  // -2.
  EXPECT_EQ(canvas.calls.at(0).points_as<KT_DCI_Point>(), (Pixels{{3, -1, 0}, {-2, 1, 1}, {0, 0, 1}}));
  // The first point has z = 0.25, so w = 4 and its position is (-2.5 * 4, -1.5 * 4, 4). Its
  // rounded z of 0 would have no reciprocal.
  EXPECT_EQ(canvas.calls.at(0).positions.at(0), KT_Point_D(-10, -6, 4));
  for (const Call& call : canvas.calls) EXPECT_EQ(call.w, (std::vector<float>{4, 2, 1}));
}

TEST(Triangles, TextureParametersAreTheFirstOfEachPoint) {
  const KT_Parameter parameters[] = {{9, 9, 9}, {9, 9, 9}, {0, 0, 0}, {9, 9, 9},
                                     {1, 0, 0}, {9, 9, 9}, {0, 8, 0}, {9, 9, 9}};
  const float w[] = {9, 1, 1, 3};
  // The first triangle is empty, so the queries come from points 1 to 3, whose parameters start at
  // indices 2, 4 and 6; the nines must not show up. Halfway between v = 0, w = 1 and v = 8, w = 3
  // the plain value is 4. Here flag 1 brings the correction to 2, and flag 4, which corrects
  // positions, does not.
  for (const auto& [flags, v] : {std::pair(0, 4.f), {4, 4}, {1, 2}}) {
    Canvas canvas;
    const auto& queries = canvas.probe_material().queries;
    canvas.rendition.writable_misc().rendering_flags = flags;
    canvas.strip({{5, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, Textured{nullptr, parameters, 2, w, nullptr});
    EXPECT_EQ(queries.at(2).parameters, std::vector(2, KT_Parameter{0, v, 0}));
  }
}

TEST(Triangles, TexturesAreLitByFaceByCornerOrByPixel) {
  Canvas canvas;
  Probe_Material& material = canvas.probe_material();
  material.answer = KT_RGBA(0.5f, 0.25f, 0);
  canvas.rendition.writable_color().light_set = KT_Light_Set(KT_Distant_Light({0, 0, -1}));

  // The colour that default materials give a white matt and a black glossy surface.
  const auto expected = [&](const KT_Vector& normal) {
    KT_Basic_Material matt;
    matt.set_specular({0, 0, 0});
    const KT_RGBA bright(white), dark(black);
    // A lit texture is taken as its colour times the light on a white matt surface plus the gloss
    // on a black one, so the two parts are shaded separately.
    const float factor = matt.shade(&canvas.rendition, &normal, nullptr, &bright, nullptr, 1, nullptr).red;
    const float term = KT_Basic_Material().shade(&canvas.rendition, &normal, nullptr, &dark, nullptr, 1, nullptr).red;
    return 255.99 * (0.5 * factor + term);
  };
  const KT_Vector tilted(0.6f, 0, 0.8f), grazing(0.96f, 0, 0.28f);
  // If the two normals gave nearly the same colour, the comparisons below could not tell them
  // apart.
  ASSERT_GT(std::abs(expected(tilted) - expected(grazing)), 20);

  const KT_Vector normals[] = {tilted, tilted, tilted, grazing};
  const Pixels square = {{0, 0, 0}, {0, 8, 0}, {8, 0, 0}, {8, 8, 0}};
  const Textured view{nullptr, Sample_Views::parameters, 1, nullptr, normals};
  canvas.strip(square, view);
  EXPECT_NEAR(canvas.pixel(2, 2).red, expected(tilted), 1);
  // The pixel is halfway from the middle of the shared diagonal, where both ends are tilted, to
  // the grazing corner, hence the mean of the two colours.
  EXPECT_NEAR(canvas.pixel(6, 6).red, (expected(tilted) + expected(grazing)) / 2, 1);
  for (const auto& query : material.queries) ASSERT_FALSE(query.lit || query.normal);

  canvas.rendition.writable_misc().lighting_interpolation = KT_Lighting_Interpolation::phong;
  canvas.strip(square, view);
  EXPECT_TRUE(material.queries.back().lit && material.queries.back().normal);
  // The material now does the lighting itself, so its answer is drawn as it is: 0.5 * 255.99 gives
  // 127 and 0.25 * 255.99 gives 63.
  EXPECT_EQ(canvas.pixel(6, 6), KT_RGB32(127, 63, 0));
}

TEST(Triangles, HatchesBecomePolygonsOverAnOptionalSolidFill) {
  const Pixels square = {{0, 0, 0}, {0, 8, 0}, {8, 0, 0}, {8, 8, 0}};
  const auto check = [&](const auto& view, int flags, int polygon_flags, const Colors& second_color) {
    Canvas canvas;
    canvas.spy({KT_Action::Draw_DC_Polygon});
    canvas.rendition.set_face_pattern(KT_Face_Pattern::hatch);
    canvas.rendition.writable_misc().pattern_flags = flags;
    canvas.strip(square, view);
    // With flags of 1 the two triangles are first filled, 8 * 8 = 64 pixels, and the polygons go
    // without that flag. With 3 nothing is filled here. The spied polygons themselves do not reach
    // the canvas.
    EXPECT_EQ(canvas.drawn().size(), flags == 1 ? 64u : 0u);
    ASSERT_EQ(canvas.calls.size(), 2u);
    const Call& second = canvas.calls[1];
    EXPECT_EQ(second.points_as<KT_DCI_Point>(), Pixels(square.begin() + 1, square.end()));
    EXPECT_EQ(second.rendition->face().pattern, KT_Face_Pattern::hatch);
    EXPECT_EQ(second.rendition->misc().pattern_flags, polygon_flags);
    EXPECT_EQ(second.colors, second_color);
  };
  check(Plain{}, 1, 0, {});
  check(Plain{}, 3, 2, {});
  check(Sample_Views::colorized, 0, 0, {green});
  check(Colorized{Sample_Views::colors, true}, 3, 2, {red});
  check(Sample_Views::gouraud, 1, 0, {});
  check(Sample_Views::gouraud, 3, 3, {green});
  check(Phong{Sample_Views::normals, nullptr, nullptr, nullptr}, 2, 2, {});
  check(Sample_Views::textured, 2, 2, {green});
}

TEST(Triangles, FillShapesGoToTheirEngine) {
  using enum KT_Shape_Color;
  Canvas canvas;
  canvas.rendition.set_face_pattern(KT_Face_Pattern::shape);
  canvas.rendition.writable_misc().lighting_interpolation = KT_Lighting_Interpolation::phong;
  // No fill shape is set yet, and the strip must leave the canvas empty.
  canvas.strip(wedge);

  const Probe_Engine engine;
  canvas.rendition.writable_face().fill_shape = engine.fill_shape(0);
  Sample_Views::for_triangles([&](const auto& view) { canvas.strip(wedge, view); });
  canvas.strip(std::vector<KT_Point>(3, {0, 0, 0}), Sample_Views::textured);
  EXPECT_EQ(engine.requests,
            (std::vector<Probe_Engine::Request>{
                {None, 1}, {Per_Element, 1}, {Per_Vertex, 1}, {Per_Pixel, 0}, {Per_Pixel, 1}, {Per_Vertex, 1}}));
  EXPECT_TRUE(canvas.drawn().empty());
}

TEST(Triangles, BrokenInputDrawsNothing) {
  Canvas canvas;
  canvas.clip_nowhere();
  Sample_Views::for_triangles([&]<class View>(const View& view) {
    canvas.strip({{0, 0, 0}, {8, 8, 0}}, view);
    // A default view has no arrays to read from. The plain view is left out because it needs none
    // and would draw the wedge.
    if (View::shading != KT_Shading::Plain) canvas.strip(wedge, View{});
  });
  EXPECT_TRUE(canvas.drawn().empty());
}

// Out of contract: walked here, the rows of a strip that leaves the hard clip would be written outside the window and,
// for a vast one, take minutes. It is clipped as the 2DI action of its kind clips it.
TEST(Triangles, StripsThatLeaveTheHardClipAreClippedLikeTheirTwoDIKind) {
  const std::vector<KT_DCI_Point> strips[] = {
      {{INT_MIN, INT_MIN, INT_MAX}, {INT_MAX, 0, INT_MIN}, {0, INT_MAX, 0}},
      {{10, -(1 << 30), 5}, {60, 1 << 30, 5}, {90, 40, 5}, {-5, 120, 5}},
      // A corner on row 100, the top edge that a fill leaves out, is still inside.
      {{20, 20, 0}, {80, 30, 0}, {50, 100, 0}, {90, 90, 0}}};
  Sample_Views::for_triangles([&]<class View>(const View& view) {
    for (const auto& points : strips) {
      Canvas drawn, expected;
      drawn.strip(points, view);
      send_polytriangle<KT_Coordinates::In_2DI>(&expected, &expected.rendition, static_cast<int>(points.size()),
                                                points.data(), view);
      EXPECT_TRUE(drawn.guards_intact());
      // Without this, two empty canvases would pass as equal.
      EXPECT_FALSE(drawn.drawn().empty());
      EXPECT_EQ(drawn.mask(), expected.mask());
      for (const auto [x, y] : expected.drawn()) ASSERT_EQ(drawn.raw(x, y), expected.raw(x, y)) << x << ", " << y;
    }
  });
}

// A float strip reaches the integer action of its kind with each point rounded as a point alone is; one with a point
// that is not finite or rounds to outside the fill's reach goes to the 2D action of its kind as it came. Random strips
// of both kinds whose points come from the float ones in different ways, plain and Phong, near the window's edges and
// at the limits of an int.
TEST(Triangles, FloatStripsReachTheIntegerActionRoundedPointByPoint) {
  using enum KT_Action;
  Recording_Device device(40, 30);
  device.spy({Draw_DCI_Polytriangle, Draw_DCI_Phong_Polytriangle, Draw_2D_Polytriangle, Draw_2D_Phong_Polytriangle});
  const KT_Rendition rendition(&device);
  const KT_Int_Rectangle reach{0, 40, 0, 30};
  Dice dice;
  std::mt19937 engine(61);
  const auto coordinate = [&](float low, float high) {
    switch (dice(0, 30)) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return std::numeric_limits<float>::infinity();
      // The first value is one more than INT_MAX, the second the next float below INT_MIN, so
      // neither rounds to an int.
      case 2: return dice(0, 1) == 0 ? 2147483648.0f : -2147483904.0f;
      case 3: return std::round(std::uniform_real_distribution<float>(low, high)(engine)) + 0.5f;
      default: return std::uniform_real_distribution<float>(low, high)(engine);
    }
  };
  int walked = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<KT_Point> points;
    std::vector<KT_Vector> normals;
    for (int i = dice(3, 9); i > 0; --i) {
      points.emplace_back(coordinate(-1.5f, 41.5f), coordinate(-1.5f, 31.5f), static_cast<float>(dice(0, 9000)) / 7);
      normals.emplace_back(0, 0, 1);
    }
    const int count = static_cast<int>(points.size());
    const bool phong = trial % 2 == 1;
    device.calls.clear();
    if (phong) {
      device.action<Draw_DC_Phong_Polytriangle>()(&rendition, count, points.data(), normals.data(), nullptr, nullptr,
                                                  nullptr);
    } else {
      device.action<Draw_DC_Polytriangle>()(&rendition, count, points.data());
    }
    std::vector<KT_DCI_Point> expected;
    for (const KT_Point& point : points) expected.push_back(rounded(point));
    // Finiteness is asked of the float points, since the rounded ones no longer show whether a
    // coordinate was NaN or infinite.
    const bool inside = std::ranges::all_of(points, [&](const KT_Point& p) { return is_finite(p); }) &&
                        std::ranges::all_of(expected, [&](const KT_DCI_Point& p) { return reach.contains(p.x, p.y); });
    ASSERT_EQ(device.calls.size(), 1u) << trial;
    const Call& call = device.calls[0];
    if (inside) {
      ASSERT_EQ(call.action, phong ? Draw_DCI_Phong_Polytriangle : Draw_DCI_Polytriangle) << trial;
      ASSERT_EQ(call.points_as<KT_DCI_Point>(), expected) << trial;
      ++walked;
    } else {
      ASSERT_EQ(call.action, phong ? Draw_2D_Phong_Polytriangle : Draw_2D_Polytriangle) << trial;
    }
  }
  // Both roads must have been taken often enough for the test to mean anything.
  EXPECT_GT(std::min(walked, 2000 - walked), 300);
}

TEST(Triangles, WildCoordinatesGiveOnlyWellFormedRows) {
  Canvas canvas;
  canvas.clip_nowhere();
  int rows = 0;
  canvas.on<KT_Action::Draw_DCI_RGB32_Image>(
      [&](auto, auto, const KT_DCI_Point* start, const KT_DCI_Point* end, auto...) {
        ++rows;
        EXPECT_TRUE(0 <= start->x && start->x <= end->x && end->x < 65535 && start->y == end->y);
      });
  canvas.rendition.writable_face().z_offset = INT_MAX;
  canvas.rendition.writable_misc().rendering_flags = 5;

  Dice dice;
  // The limits of an int and of 16 bits; 65536 + 9 would pass for column 9 if its upper bits were
  // dropped.
  const int wild[] = {INT_MIN, -32768, -1, 0, 40, 32768, 65536 + 9, INT_MAX};
  for (int trial = 0; trial < 40; ++trial) {
    // Adding up to 3 stays within an int at both ends, and the corners are at most three rows
    // apart, so the walks stay short.
    const int y = trial % 2 == 0 ? INT_MIN : INT_MAX - 3;
    Pixels points(3);
    for (KT_DCI_Point& point : points) point = {wild[dice(0, 7)], y + dice(0, 3), wild[dice(0, 7)]};
    Sample_Views::for_triangles([&](const auto& view) { canvas.strip(points, view); });
    Sample_Views::for_lines([&](const auto& view) { canvas.line(points, view); });
  }
  EXPECT_GT(rows, 0);
}

TEST(Triangles, SolidPrimitivesOfUpTo64PointsAllocateNothing) {
  Canvas canvas;
  std::vector<KT_Point> zigzag;
  zigzag.reserve(64);
  for (int i = 0; i < 64; ++i) zigzag.emplace_back(KT_DCI_Point(i, i % 2 * 9, 0));
  Colors colors(64);
  Dice dice;
  std::generate(colors.begin(), colors.end(), [&] { return dice.color(); });

  // Constructed after the points and colours are in place, so that the count covers the drawing
  // alone.
  const Counting_Heap heap;
  const auto draw = [&](const auto& view) {
    canvas.strip(zigzag, view);
    canvas.line(zigzag, view);
  };
  draw(Plain{});
  draw(Colorized{colors.data(), false});
  draw(Gouraud{colors.data()});
  EXPECT_EQ(heap.allocations, 0);
}

TEST(Triangles, MoreThan64PointsDrawAsTheirPartsDo) {
  constexpr int count = 70, height = 10;
  Dice dice;
  std::vector<KT_Point> zigzag;
  Colors colors;
  std::vector<KT_Vector> normals;
  std::vector<KT_Parameter> parameters;
  for (int i = 0; i < count; ++i) {
    zigzag.emplace_back(KT_DCI_Point(i, i % 2 * (height - 1), 7 * i));
    colors.push_back(dice.color());
    normals.push_back({zigzag[i].x, 5, 30});
    parameters.push_back({zigzag[i].x, zigzag[i].y, 0});
  }

  const auto check = [&]<class View>(const View& view) {
    Canvas whole(count, height), parts(count, height);
    const auto& whole_queries = whole.probe_material().queries;
    const auto& parts_queries = parts.probe_material().queries;
    // The parentheses make this a copy of a range; braces would make a vector of two pointers.
    const auto part = [&](int first, int size) { return std::vector(&zigzag[first], &zigzag[first] + size); };
    whole.strip(zigzag, view);
    // Triangle i starts at point i, so its view is moved on by i elements to pick up the same
    // attributes.
    for (int i = 0; i + 2 < count; ++i) parts.strip(part(i, 3), view.advanced(i));
    if constexpr (View::shading != KT_Shading::Textured) {
      whole.line(zigzag, view);
      for (int i = 0; i + 1 < count; ++i) parts.line(part(i, 2), view.advanced(i));
    }
    // Pixel (67, 0) belongs to the triangle of points 66 to 68, which shows that the strip was
    // drawn past its 64th point.
    EXPECT_GT(whole.hits(count - 3, 0), 0);
    for (int y = 0; y < height; ++y) ASSERT_EQ(whole.row(y, count), parts.row(y, count));
    EXPECT_TRUE(whole_queries == parts_queries);
  };
  check(Plain{});
  check(Colorized{colors.data(), false});
  check(Gouraud{colors.data()});
  check(Phong{normals.data(), colors.data(), nullptr, nullptr});
  check(Textured{colors.data(), parameters.data(), 1, nullptr, normals.data()});
}

}  // namespace
}  // namespace korvo::test::spans
