/*
 * Tests how triangles, lines and dots are cut by a complex clip region. Some tests let the canvas
 * draw and compare pixels, depths and hit counts; others spy on the device actions and inspect the
 * pieces themselves. Where a piece gets a new corner, its depth, color, normal, parameters and
 * weight have to match the position of that corner in the original primitive. The last tests cover
 * lack of memory and primitives that lie outside.
 */
#include <algorithm>
#include <new>

#include "span_fixtures.h"
#include "support/counting_heap.h"

namespace korvo::test::spans {
namespace {

TEST(Complex_Clip, PiecesOfEveryKindLieOnTheTrianglesPlane) {
  // So steep that, left to itself, the polygon engine would work in x and z.
  const Pixels triangle = {{0, 0, 1000}, {90, 0, 1000}, {0, 90, 91000}};
  Sample_Views::for_triangles([&](const auto& view) {
    // With 20 the region lies wholly within the triangle; with 100 the slanted edge, at x = 80 to
    // 60 for these rows, cuts it as well.
    for (const int right : {20, 100}) {
      Canvas whole, clipped;
      whole.strip(triangle, view);
      clipped.clip_to(10, static_cast<float>(right), 10, 30);
      clipped.strip(triangle, view);
      for (int i = 0; i < 100 * 100; ++i) {
        const int x = i % 100, y = i / 100;
        const bool inside = x >= 10 && x < right && y >= 10 && y < 30 && whole.hits(x, y) != 0;
        // A count of exactly 1 shows that the pieces neither overlap nor leave a seam.
        ASSERT_EQ(clipped.hits(x, y), inside ? 1 : 0) << x << ' ' << y;
        // The corners give z = 1000 + 1000 * y, and pieces must keep to that plane wherever they
        // were cut.
        ASSERT_EQ(clipped.z(x, y), inside ? 1000 + 1000 * y : 0) << x << ' ' << y;
      }
    }
  });
}

TEST(Complex_Clip, TheRegionKeepsItsFillRuleAndFollowsANegativeViewport) {
  const KT_Point squares[] = {{10, 10, 0}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0},
                              {20, 20, 0}, {40, 20, 0}, {40, 40, 0}, {20, 40, 0}};
  const int counts[] = {4, 4};
  KT_Contour_Set region(2, counts, squares, false);
  // Two squares of 400 pixels overlap in 100, so their union has 700. An even-odd fill would drop
  // the overlap and leave 600.
  region.make_writable()->set_fill_rule(KT_Fill_Rule::Self_Union);

  for (const int origin : {0, -5}) {
    Canvas canvas;
    canvas.rendition.set_complex_clip(region);
    // The region moves with the viewport's left edge while the triangle stays: at -5 the first
    // pixel is (5, 10).
    canvas.rendition.set_viewport({origin, 99, 0, 99});
    canvas.strip({{0, 0, 0}, {99, 0, 0}, {0, 99, 0}});
    EXPECT_EQ(canvas.drawn().size(), 700u);
    EXPECT_EQ(canvas.drawn().at(0), (KT_Int_XY{10 + origin, 10}));
  }
}

TEST(Complex_Clip, TrianglePiecesCarryInterpolatedAttributes) {
  const Pixels triangle = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const auto piece_at_2_3 = [&](const auto& view) {
    Canvas canvas;
    // The region's corner (2, 3) lies inside the triangle and becomes a vertex of the piece. There
    // the three corners weigh 0.5, 0.2 and 0.3, the source of the numbers expected below.
    canvas.clip_to(2, 50, 3, 50);
    canvas.spy(KT_Coordinates::In_DC);
    canvas.strip(triangle, view);
    EXPECT_EQ(canvas.calls.size(), 1u);
    const Call call = canvas.calls.at(0);
    // The piece is already cut, so its rendition must not ask for the same clip again.
    EXPECT_FALSE(call.rendition->transform().complex_clip);
    return std::pair(call,
                     std::find(call.points.begin(), call.points.end(), KT_Point_D(2, 3, 0)) - call.points.begin());
  };

  EXPECT_EQ(piece_at_2_3(Sample_Views::phong).first.action, KT_Action::Draw_DC_Polytriangle);
  EXPECT_TRUE(piece_at_2_3(Sample_Views::colorized).first.single);

  const auto [gouraud, corner] = piece_at_2_3(Sample_Views::gouraud);
  // 255 * 0.5, 255 * 0.2 and 255 * 0.3, with the fractions dropped.
  EXPECT_EQ(gouraud.colors.at(corner), KT_RGB32(127, 51, 76));

  // Two parameters per corner, of which only the first is carried on. The nines would show up in u
  // and v if the stride were wrong.
  const KT_Parameter parameters[] = {{0, 0, 1}, {9, 9, 9}, {1, 0, 1}, {9, 9, 9}, {0, 1, 1}, {9, 9, 9}};
  const float w[] = {1, 2, 3};
  const auto [textured, i] = piece_at_2_3(Textured{Sample_Views::colors, parameters, 2, w, Sample_Views::normals});
  EXPECT_EQ(textured.parameter_width, 1);
  EXPECT_FLOAT_EQ(textured.parameters.at(i).u, 0.2f);
  EXPECT_FLOAT_EQ(textured.parameters.at(i).v, 0.3f);
  // 0.5 * 1 + 0.2 * 2 + 0.3 * 3.
  EXPECT_FLOAT_EQ(textured.w.at(i), 1.8f);
  EXPECT_FLOAT_EQ(textured.normals.at(i).z, 0.5f);
  EXPECT_EQ(textured.colors.at(i), KT_RGB32(127, 51, 76));
}

TEST(Complex_Clip, LinePiecesCarryInterpolatedAttributes) {
  // The first two segments have no length on the device.
  const Pixels points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 2, 1000}};
  const KT_RGB32 colors[] = {red, green, black, white};
  const auto piece = [&](const auto& view) {
    Canvas canvas;
    // Cuts the last segment at x = 5, halfway along, which gives (5, 1, 500).
    canvas.clip_to(5, 50, -5, 50);
    canvas.spy(KT_Coordinates::In_DC);
    // A line of a single point yields no piece, so the call count below stays at 1.
    canvas.line({{7, 7, 0}}, view);
    canvas.line(points, view);
    EXPECT_EQ(canvas.calls.size(), 1u);
    Call call = canvas.calls.at(0);
    EXPECT_FALSE(call.rendition->transform().complex_clip);
    EXPECT_EQ(call.points, (std::vector<KT_Point_D>{{5, 1, 500}, {10, 2, 1000}}));
    return call;
  };

  EXPECT_EQ(piece(Plain{}).action, KT_Action::Draw_DC_Polyline);
  // Segments without length still count: the visible one is the third and takes colors[2]. With a
  // single color it takes colors[0].
  EXPECT_EQ(piece(Colorized{colors, false}).colors, Colors{black});
  EXPECT_EQ(piece(Colorized{colors, true}).colors, Colors{red});
  EXPECT_EQ(piece(Gouraud{colors}).colors, (Colors{{127, 127, 127}, white}));

  const float w[] = {1, 1, 1, 1};
  const Call phong = piece(Phong{Sample_Views::normals, nullptr, nullptr, w});
  EXPECT_EQ(phong.normals.at(0), normalized(KT_Vector(0.5f, 0, 0.5f)));
  // The weights given in the view are not passed on with the piece.
  EXPECT_TRUE(phong.colors.empty() && phong.w.empty());
}

TEST(Complex_Clip, ASegmentSeenEndOnTakesTheAttributesOfItsStart) {
  Canvas canvas;
  canvas.clip_to(2, 6, 2, 6);
  canvas.spy(KT_Coordinates::In_DC);
  // Both ends fall on one pixel and differ only in depth, so there is no length along which to
  // interpolate.
  const Pixels ends = {{4, 4, 10}, {4, 4, 90}};
  canvas.line(ends, Sample_Views::gouraud);
  canvas.line(ends, Sample_Views::phong);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].colors, Colors(2, red));
  EXPECT_EQ(canvas.calls[1].points_as<KT_DCI_Point>(), Pixels(2, ends[0]));
  EXPECT_EQ(canvas.calls[1].normals, std::vector(2, Sample_Views::normals[0]));
}

TEST(Complex_Clip, PieceColoursDoNotWrapInASliverFarFromTheOrigin) {
  // Single precision is so coarse here that the plane of red gives -4 at the last corner.
  const Pixels sliver = {{30000, 30000, 0}, {30007, 30003, 0}, {30009, 30004, 0}};
  const KT_RGB32 colors[] = {black, red, black};
  Canvas canvas;
  canvas.clip_to(0, 32767, 0, 32767);
  // Its pieces are only recorded, so the hard clip may reach beyond the window.
  canvas.rendition.set_hard_clip_unrestricted({0, 32767, 0, 32767});
  canvas.spy(KT_Coordinates::In_DC);
  canvas.strip(sliver, Gouraud{colors});
  const Call& piece = canvas.calls.at(0);
  // In eight bits -4 would wrap to 252, far outside the tolerance of 4. The corners are found by x
  // because a piece may list them in another order.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(piece.colors.at(i).red, piece.points.at(i).x == sliver[1].x ? 255 : 0, 4);
}

TEST(Complex_Clip, RunningOutOfMemoryIsReportedAndLeaksNothing) {
  const Pixels corners = {{0, 0, 0}, {30, 0, 0}, {0, 30, 0}};
  const Textured lit{Sample_Views::colors, Sample_Views::parameters, 1, nullptr, Sample_Views::normals};
  Canvas canvas;
  canvas.rendition.set_face_pattern(KT_Face_Pattern::first_large);
  canvas.clip_to(0, 20, 0, 20);
  const auto draw = [&] {
    canvas.strip(corners, lit);
    canvas.line(corners, Sample_Views::phong);
  };
  draw();  // Builds the caches of the region and the matrices, which stay.
  const std::vector<KT_Int_XY> expected = canvas.drawn();

  // Each round allows one more allocation before failure, until a round finishes without any. A
  // round that throws may stop halfway, so pixels are compared only after a complete one, but no
  // round may leave a block behind.
  for (long long allowed = 0;; ++allowed) {
    canvas.clear();
    Counting_Heap heap;
    heap.fail_after(allowed);
    try {
      draw();
      ASSERT_EQ(canvas.drawn(), expected) << allowed;
    } catch (const std::bad_alloc&) {
    }
    ASSERT_EQ(heap.live_blocks(), 0) << allowed;
    if (heap.failures == 0) break;
  }
}

TEST(Complex_Clip, DotsOutsideAreNotSent) {
  Canvas canvas;
  canvas.clip_to(2, 6, 2, 6);
  canvas.spy({KT_Action::Draw_DCI_RGB32_Image});
  for (const KT_DCI_Point& point : Pixels{{1, 4, 0}, {4, 4, 900}}) {
    canvas.action<KT_Action::Draw_DCI_Dot>()(&canvas.rendition, &point, &red);
  }
  ASSERT_EQ(canvas.calls.size(), 1u);
  // Only the second dot is inside. It arrives as an image whose two points both lie on it.
  EXPECT_EQ(canvas.calls[0].points_as<KT_DCI_Point>(), Pixels(2, {4, 4, 900}));
}

}  // namespace
}  // namespace korvo::test::spans
