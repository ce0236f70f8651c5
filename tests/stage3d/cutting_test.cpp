/*
 * Checks how triangles and polylines are cut at the w limit and by cutting planes, first through
 * direct calls with hand-worked numbers and then through whole draws. The fixture holds one
 * primitive's attributes, passes them to the function under test and returns what the stage's
 * device recorded. An attribute vector left empty is passed as null. The last test draws random
 * primitives and compares the area or length on the device with a second, simpler clipper that
 * works in object space before projection.
 */
#include <algorithm>
#include <array>
#include <numbers>
#include <random>

#include <korvo/stage3d/cutting.h>

#include "stage.h"

namespace korvo::test {
namespace {

using Points = std::vector<KT_Point_D>;
using Colors = std::vector<KT_RGB32>;

// An index past the end gives null, so the size of a vector decides what is passed: no colours
// give three nulls, and a single colour gives one pointer and two nulls, which is how the tests
// ask for one colour for the whole triangle.
template <class T>
const T* entry(const std::vector<T>& values, std::size_t index) {
  return index < values.size() ? &values[index] : nullptr;
}

/// The arguments of the exported functions. The planes are given in device coordinates.
template <class Point>
class Cutting : public testing::Test, public Stage {
protected:
  // A plane removes the points where its value is zero or more: {1, 0, 0, -4} keeps x < 4.
  // Validation is repeated after each added plane, before any cut uses the set.
  void add_screen_plane(const KT_Plane& plane) {
    planes.add(KT_Cutting_Plane(plane));
    planes.validate_screen_planes({});
  }

  // The parameter type of pass() selects the version of each exported function that takes this
  // suite's Point.
  const std::vector<Call>& clip() { return pass(KD_Draw_Clipped_2DW_Triangle); }
  const std::vector<Call>& cut() { return pass(KD_Cut_2DW_Triangle); }

  // Takes every point in one call, unlike pass(), so w needs at least as many entries as there are
  // points. The default four are enough for the lines drawn here.
  const std::vector<Call>& cut_line(bool flat = false) {
    device.calls.clear();
    KD_Cut_2DW_Polyline(&device, &rendition, &planes, static_cast<int>(points.size()), points.data(), entry(colors, 0),
                        flat, entry(parameters, 0), width, w.data(), entry(normals, 0));
    return device.calls;
  }

  static constexpr bool is_double = std::same_as<Point, KT_Point_D>;

  KT_Cutting_Plane_Set planes;
  std::vector<Point> points;
  // In front of the w limit, which is 1 unless a test sets another.
  std::vector<float> w{2, 2, 2, 2};
  Colors colors;
  std::vector<KT_Parameter> parameters;
  // Parameters per vertex: those of vertex i start at i * width in the flat vector.
  int width = 1;
  std::vector<KT_Vector> normals;

private:
  using Function = void(const KT_Renderer_Data*, const KT_Rendition*, const KT_Cutting_Plane_Set*, const Point*,
                        const Point*, const Point*, float, float, float, const KT_RGB32*, const KT_RGB32*,
                        const KT_RGB32*, const KT_Parameter*, const KT_Parameter*, const KT_Parameter*, int,
                        const KT_Vector*, const KT_Vector*, const KT_Vector*);

  // Needs at least three points and three w values, as they are indexed unchecked. The result
  // refers to the device's own list, which the next pass() or cut_line() clears, so a Call taken
  // from it must be read before then.
  const std::vector<Call>& pass(Function* function) {
    device.calls.clear();
    function(&device, &rendition, &planes, &points[0], &points[1], &points[2], w[0], w[1], w[2], entry(colors, 0),
             entry(colors, 1), entry(colors, 2), entry(parameters, 0), entry(parameters, width),
             entry(parameters, std::size_t{2} * width), width, entry(normals, 0), entry(normals, 1), entry(normals, 2));
    return device.calls;
  }
};

using Precisions = testing::Types<KT_Point, KT_Point_D>;
TYPED_TEST_SUITE(Cutting, Precisions);

KT_Shading shading_of(const Call& call) {
  return action_info(call.action).shading;
}

// The limit is w = 1. The first edge runs from w 2 to 0 and crosses halfway; the edge to the third
// corner runs from 2 to -2 and crosses after (2 - 1) / 4 = 1/4, at x = 8 / 4 = 2. Red to green at
// 1/4 gives 191.25 and 63.75, cut down to 191 and 63. Depth is not interpolated: the crossings get
// 0, where halfway from 0.5 would give 0.25.
TYPED_TEST(Cutting, CarriesEveryAttributeToTheWLimit) {
  this->points = {{0, 0, 0.5}, {4, 4, 0}, {8, 0, 0}};
  this->w = {2, 0, -2};
  this->colors = {red, blue, green};
  this->normals = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  this->width = 9;
  for (int i = 0; i < 27; ++i) {
    this->parameters.push_back({static_cast<float>(i), 1, 0});
  }

  ASSERT_EQ(this->clip().size(), 1u);
  const Call& piece = this->device.calls[0];
  EXPECT_EQ(piece.action,
            this->is_double ? KT_Action::Draw_2DD_Textured_Polytriangle : KT_Action::Draw_2D_Textured_Polytriangle);
  EXPECT_EQ(piece.points, (Points{{0, 0, 0.5}, {2, 2, 0}, {2, 0, 0}}));
  EXPECT_EQ(piece.w, (std::vector<float>{2, 1, 1}));
  EXPECT_EQ(piece.colors, (Colors{red, {127, 0, 127}, {191, 63, 0}}));
  EXPECT_FLOAT_EQ(piece.normals.at(1).y, std::sqrt(0.5f));
  // Parameter k of vertex v starts as 9 * v + k, so halfway to the second vertex adds 4.5, and a
  // quarter of the way to the third adds 18 / 4 = 4.5 as well.
  EXPECT_EQ(piece.parameters.at(9 + 8), (KT_Parameter{8 + 4.5f, 1, 0}));
  EXPECT_EQ(piece.parameters.at(18), (KT_Parameter{4.5f, 1, 0}));
}

// Only the middle corner is behind the limit, which leaves four points. In float the corner with w
// 3 (x = 1) leads the one with w 2; in double the order follows the triangle round from the
// removed corner, so the third corner (x = 2) comes first.
TYPED_TEST(Cutting, OrdersCornersByWInFloatAndByTurningInDouble) {
  this->points = {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}};
  this->w = {3, 0, 2};
  const Points piece = this->clip().at(0).points;
  ASSERT_EQ(piece.size(), 4u);
  EXPECT_EQ(piece[0].x, this->is_double ? 2 : 1);
  EXPECT_EQ(piece[1].x, this->is_double ? 1 : 2);
}

// Corners in front of the limit come already divided by w, the others do not. With a limit of 2,
// the corner at x = 8 and w = 2 therefore lands at 8 / 2 = 4. On the edge to w = 0 the crossing is
// halfway, at undivided y = 4, which divides to 2.
TYPED_TEST(Cutting, TakesACornerOnTheLimitAsUndivided) {
  this->rendition.writable_transform().scaled_wlimit = 2;
  this->points = {{0, 0, 0.5}, {8, 0, 0}, {0, 8, 0}};
  this->w = {4, 2, 0};
  EXPECT_EQ(this->clip().at(0).points, (Points{{0, 0, 0.5}, {4, 0, 0}, {0, 2, 0}}));

  // No corner is above the limit of 2, so merely touching it draws nothing.
  this->w = {2, 1, 2};
  EXPECT_TRUE(this->clip().empty());
  this->w = {3, 4, 5};
  EXPECT_EQ(this->clip().at(0).points, (Points{{0, 0, 0.5}, {8, 0, 0}, {0, 8, 0}}));
}

// Comparisons with a NaN are false, so a test of w can let one through depending on how it is
// phrased and which corner it looks at. Each corner takes a turn; the other two are in front of
// the limit.
TYPED_TEST(Cutting, DropsATriangleWithAWThatIsNoNumber) {
  this->points = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};
  for (int corner = 0; corner < 3; ++corner) {
    this->w = {3, 4, 5};
    this->w[corner] = std::nanf("");
    EXPECT_TRUE(this->clip().empty()) << corner;
  }
}

TYPED_TEST(Cutting, SpreadsOneColourWhereTheActionWantsThemPerVertex) {
  this->points = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};
  this->w = {2, 2, 0};
  this->colors = {red};
  EXPECT_EQ(shading_of(this->clip().at(0)), KT_Shading::Colorized);
  EXPECT_TRUE(this->device.calls[0].single);

  // This plane removes nothing, as x stays far below 100, but its presence changes the path: the
  // four-cornered piece left by the w limit now arrives as two calls, with the colour repeated per
  // vertex in the second.
  this->add_screen_plane({1, 0, 0, -100});
  EXPECT_EQ(shading_of(this->cut().at(0)), KT_Shading::Colorized);
  ASSERT_EQ(this->clip().size(), 2u);
  EXPECT_EQ(shading_of(this->device.calls[1]), KT_Shading::Gouraud);
  EXPECT_EQ(this->device.calls[1].colors, Colors(3, red));

  this->normals.assign(3, {0, 0, 1});
  const Call& piece = this->cut().at(0);
  EXPECT_EQ(shading_of(piece), KT_Shading::Phong);
  EXPECT_EQ(piece.colors, Colors(3, red));
  EXPECT_TRUE(piece.w.empty() && piece.positions.empty());
}

// The strip takes corners alternately from both ends of the polygon. With x < 4 and y < 6 the
// polygon is (0,0), (4,0), (4,4), (2,6), (0,6), and the strip starts at (0,6), (0,0), (2,6), (4,0)
// and ends with (4,4). In the last case the first plane removes everything, and the second, which
// keeps everything, must not bring it back.
TYPED_TEST(Cutting, LeavesAConvexPolygonAsOneStrip) {
  const struct {
    std::vector<KT_Plane> planes;
    Points strip;
  } cases[] = {
      {{}, {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}}},
      {{{1, 0, 0, -4}}, {{0, 0, 0}, {4, 0, 0}, {0, 8, 0}, {4, 4, 0}}},
      {{{1, 0, 0, -4}, {0, 1, 0, -6}}, {{0, 6, 0}, {0, 0, 0}, {2, 6, 0}, {4, 0, 0}, {4, 4, 0}}},
      {{{1, 0, 0, -8}}, {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}, {8, 0, 0}}},  // A corner on the plane is doubled.
      {{{0, 0, 1, 0}}, {}},                                             // The triangle lies in the plane.
      {{{-1, 0, 0, 9}, {1, 0, 0, -100}}, {}},
  };
  this->points = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};
  for (const auto& [planes, strip] : cases) {
    this->planes = {};
    for (const KT_Plane& plane : planes) {
      this->add_screen_plane(plane);
    }
    ASSERT_EQ(this->cut().size(), strip.empty() ? 0u : 1u);
    EXPECT_TRUE(strip.empty() || this->device.calls[0].points == strip) << planes.size();
  }
}

// The plane cuts both edges halfway, at 127.5 per channel. Each channel rounds toward its value at
// the edge's start, so red to blue gives {128, 0, 127} and blue to red {127, 0, 128}. With
// perspective on, u becomes (0/1 + 1/3) / (1/1 + 1/3) = 0.25 instead of 0.5, while w stays the
// plain mean of 1 and 3.
TYPED_TEST(Cutting, RoundsColoursTowardTheEdgesStartAndCorrectsOnlyParameters) {
  this->points = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};
  this->w = {1, 3, 1};
  this->colors = {red, blue, red};
  this->parameters = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  this->add_screen_plane({1, 0, 0, -4});
  EXPECT_EQ(this->cut().at(0).parameters.at(1).u, 0.5f);

  this->rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_parameters;
  const Call& piece = this->cut().at(0);
  EXPECT_EQ(piece.colors, (Colors{red, {128, 0, 127}, red, {127, 0, 128}}));
  EXPECT_EQ(piece.parameters.at(1).u, 0.25f);
  EXPECT_FLOAT_EQ(piece.parameters.at(3).u, 0.25f);
  EXPECT_EQ(piece.w, (std::vector<float>{1, 2, 1, 2}));
}

// Reads each call as a strip. The winding alternates from one triangle to the next, so each area
// is made positive before summing; doubled corners add zero.
double area(const std::vector<Call>& calls) {
  double sum = 0;
  for (const Call& call : calls) {
    for (std::size_t i = 2; i < call.points.size(); ++i) {
      sum += std::abs(cross(call.points[i - 1] - call.points[i], call.points[i - 2] - call.points[i]).z) / 2;
    }
  }
  return sum;
}

// The planes touch a circle of radius 10 that lies wholly inside the triangle, so a regular
// polygon of 150 corners remains, with area n * r² * tan(pi / n). Each corner carries 200
// parameters, 30000 in all, equal everywhere so that any misplaced entry shows.
TYPED_TEST(Cutting, GrowsItsBuffersForManyPlanes) {
  constexpr int sides = 150;
  constexpr float step = 2 * std::numbers::pi_v<float> / sides;
  for (int i = 0; i < sides; ++i) {
    this->add_screen_plane({std::cos(static_cast<float>(i) * step), std::sin(static_cast<float>(i) * step), 0, -10});
  }
  this->points = {{-50, -30, 0}, {50, -30, 0}, {0, 60, 0}};
  this->width = 200;
  this->parameters.assign(600, {1, 2, 3});
  EXPECT_NEAR(area(this->cut()), sides * 100 * std::tan(step / 2), 0.01);
  EXPECT_EQ(this->device.calls[0].parameters, (std::vector<KT_Parameter>(std::size_t{sides} * 200, {1, 2, 3})));
}

// An end on a plane is kept if the rest of the segment is on the kept side, and removed if it is
// not. Planes that meet at x = 2 from both sides leave a piece of zero length, which is still
// drawn. In the grazing case the ends are at -4e-7 and 4e-7 from the plane, and nothing is drawn,
// although an exact cut would keep x from 0 to 4.
TYPED_TEST(Cutting, KeepsThePartOfASegmentThatNoPlaneRemoves) {
  const struct {
    std::vector<KT_Plane> planes;
    std::vector<double> x;
  } cases[] = {
      {{{1, 0, 0, -2}}, {0, 2}},
      {{{-1, 0, 0, 2}, {1, 0, 0, -6}}, {2, 6}},
      {{{1, 0, 0, -8}, {-1, 0, 0, 0}}, {0, 8}},  // Both ends lie on a plane.
      {{{1, 0, 0, 0}}, {}},
      {{{1, 0, 0, -2}, {-1, 0, 0, 2}}, {2, 2}},
      {{{1, 0, 0, -2}, {-1, 0, 0, 3}}, {}},
      {{{1e-7f, 1, 0, -4e-7f}}, {}},  // Grazing.
  };
  this->points = {{0, 0, 0}, {8, 0, 0}};
  for (const auto& [planes, expected] : cases) {
    this->planes = {};
    for (const KT_Plane& plane : planes) {
      this->add_screen_plane(plane);
    }
    std::vector<double> x;
    for (const Call& call : this->cut_line()) {
      x.insert(x.end(), {call.points.at(0).x, call.points.at(1).x});
    }
    EXPECT_EQ(x, expected);
  }
}

// The line leaves x < 4 and comes back, giving (0,0) to (4,0) and (4,4) to (0,8). Flat colouring
// takes a segment's colour from its start point, hence blue for the second piece.
TYPED_TEST(Cutting, CutsAPolylineIntoPiecesWithTheirAttributes) {
  this->points = {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}};
  this->w = {2, 4, 4};
  this->colors = {red, blue, green};
  this->add_screen_plane({1, 0, 0, -4});
  ASSERT_EQ(this->cut_line().size(), 2u);
  EXPECT_EQ(this->device.calls[0].colors, (Colors{red, {127, 0, 127}}));
  EXPECT_EQ(this->device.calls[1].colors, (Colors{{0, 127, 127}, green}));
  EXPECT_EQ(this->cut_line(true).at(1).colors, Colors{blue});
  EXPECT_TRUE(this->device.calls[1].single);

  this->parameters = {{0, 0, 0}, {3, 0, 0}, {5, 0, 0}};
  this->rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_parameters;
  // In double the parameters are not drawn, even when given, so the textured checks below apply to
  // float alone.
  if (this->is_double) {
    EXPECT_EQ(this->cut_line().at(0).action, KT_Action::Draw_2DD_Gouraud_Polyline);
    return;
  }
  this->normals = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  const std::vector<Call>& pieces = this->cut_line(true);
  EXPECT_EQ(pieces.at(0).action, KT_Action::Draw_2D_Textured_Polyline);
  // With w of 2 and 4, halfway gives (0/2 + 3/4) / (1/2 + 1/4) = 1. The second segment has equal w
  // at both ends, so its u is the plain mean of 3 and 5.
  EXPECT_FLOAT_EQ(pieces[0].parameters.at(1).u, 1);
  EXPECT_FLOAT_EQ(pieces[0].normals.at(1).x, std::sqrt(0.5f));
  EXPECT_TRUE(pieces[0].w.empty());
  EXPECT_EQ(pieces.at(1).parameters.at(0).u, 4);
  EXPECT_EQ(pieces[1].colors, Colors(2, blue));
}

/// The projected area of what lies in front of the w limit and below a plane, by clipping in object space.
double expected_area(Points polygon, const KT_Plane& plane) {
  // The first plane keeps z > 1, the w limit. It leaves no z below 1, so the later divisions by z
  // cannot meet zero.
  for (const KT_Plane_D& limit : {KT_Plane_D(0, 0, -1, 1), KT_Plane_D(plane)}) {
    Points kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const KT_Point_D &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
      const double at_p = dot(limit.normal(), as_vector(p)) + limit.d,
                   at_q = dot(limit.normal(), as_vector(q)) + limit.d;
      if (at_p < 0) {
        kept.push_back(p);
      }
      // One value is negative and the other is not, so the divisor is never zero.
      if ((at_p < 0) != (at_q < 0)) {
        kept.push_back(p + (q - p) * (at_p / (at_p - at_q)));
      }
    }
    polygon = kept;
  }
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KT_Point_D &p = polygon[i], &q = polygon[(i + 1) % polygon.size()];
    // The shoelace sum over the projected corners; the projection's scale of 64 is applied to both
    // axes after the loop. An emptied polygon sums to zero.
    sum += (p.x * q.y - p.y * q.x) / (p.z * q.z);
  }
  return std::abs(sum) * 64 * 64 / 2;
}

/// The projected length of what lies in front of the w limit and below a plane, by clipping in object space.
double expected_length(const Points& line, const KT_Plane& plane) {
  double sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    KT_Point_D p = line[i - 1], q = line[i];
    bool kept = true;
    for (const KT_Plane_D& limit : {KT_Plane_D(0, 0, -1, 1), KT_Plane_D(plane)}) {
      const double at_p = dot(limit.normal(), as_vector(p)) + limit.d,
                   at_q = dot(limit.normal(), as_vector(q)) + limit.d;
      if (at_p >= 0 && at_q >= 0) {
        kept = false;
        break;
      }
      // Exactly one end is outside here, and it moves to the crossing. An end q exactly on the
      // plane is left alone, since the crossing would be q itself.
      if (at_p >= 0 || at_q > 0) {
        (at_p >= 0 ? p : q) = p + (q - p) * (at_p / (at_p - at_q));
      }
    }
    if (kept) {
      sum += std::hypot(64 * (p.x / p.z - q.x / q.z), 64 * (p.y / p.z - q.y / q.z));
    }
  }
  return sum;
}

double length(const std::vector<Call>& calls) {
  double sum = 0;
  for (const Call& call : calls) {
    for (std::size_t i = 1; i < call.points.size(); ++i) {
      sum += std::hypot(call.points[i].x - call.points[i - 1].x, call.points[i].y - call.points[i - 1].y);
    }
  }
  return sum;
}

TYPED_TEST(Cutting, PiecesCoverWhatIsInFrontOfTheLimitAndKept) {
  std::mt19937 random(1);
  const auto number = [&](float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 1000) / 1000;
  };

  for (int round = 0; round < 400; ++round) {
    Stage stage;
    KT_Transform_Data& transform = stage.rendition.writable_transform();
    // A corner at x = 2 and depth 1 lands 64 * 2 = 128 from the centre. The hard clip is set far
    // beyond that, because the expected values do not account for it.
    transform.hard_clip = {-10000, 10000, -10000, 10000};
    if (round % 2 == 1) {
      // Without a z buffer the limit is not at depth 0, and a crossing needs a depth of its own for the planes.
      transform.has_z_buffer = false;
      transform.world_to_device.translate(0, 0, 5);
      transform.object_to_device = transform.world_to_device;
    }
    std::vector<KT_Point> corners;
    corners.reserve(3);
    for (int i = 0; i < 3; ++i) {
      // One corner in eight lies exactly on the limit, a case that the random steps would seldom
      // hit.
      corners.push_back({number(-2, 2), number(-2, 2), random() % 8 == 0 ? 1 : number(-2, 5)});
    }
    const Points triangle(corners.begin(), corners.end());
    const KT_Plane plane{number(-1, 1), number(-1, 1), number(-1, 1), number(-1, 1)};
    const auto polytriangle = make_set<KT_Polytriangle, TypeParam>(corners);
    const auto shell = make_set<KT_Shell, TypeParam>(corners);
    const auto polyline = make_set<KT_Polyline, TypeParam>(corners);
    const auto linestrip = make_set<KT_Linestrip, TypeParam>(corners);
    const auto lattice = make_set<KT_Lattice, TypeParam>(corners);

    // The plane {0, 0, 0, -1} is negative everywhere and removes nothing, so this expects the cut
    // at the limit alone.
    EXPECT_NEAR(area(stage.draw(polytriangle)), expected_area(triangle, {0, 0, 0, -1}), 0.5) << round;
    const double whole = expected_length(triangle, {0, 0, 0, -1});
    EXPECT_NEAR(length(stage.draw(polyline)), whole, 1e-4 * whole + 0.01) << round;
    // Both sides of the plane are drawn in turn. Without the clearing, the second side would be
    // cut by the first plane too and nothing would remain.
    for (const KT_Plane& side : {plane, plane * -1}) {
      stage.rendition.clear_cutting_planes();
      stage.add_plane(side);
      EXPECT_NEAR(area(stage.draw(polytriangle)), expected_area(triangle, side), 0.5) << round;
      EXPECT_NEAR(area(stage.draw(shell)), expected_area(triangle, side), 0.5) << round;
      const double kept = expected_length(triangle, side);
      EXPECT_NEAR(length(stage.draw(polyline)), kept, 1e-4 * kept + 0.01) << round;
      EXPECT_NEAR(length(stage.draw(linestrip)), kept, 1e-4 * kept + 0.01) << round;
      EXPECT_NEAR(length(stage.draw(lattice)), kept, 1e-4 * kept + 0.01) << round;
    }
  }
}

}  // namespace
}  // namespace korvo::test
