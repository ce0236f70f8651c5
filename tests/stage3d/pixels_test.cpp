// The stage on top of the real lower stages: what reaches the pixels.
#include <algorithm>
#include <limits>
#include <random>

#include <korvo/korvo.h>

#include "stage.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

/// The pixels of a zigzag that dips behind the w limit, with normals and colours at its points.
template <class Set, class Point, class Draw>
std::vector<KT_RGB32> picture(Draw draw, int interpolation, bool cut) {
  // These numbers are exact in both precisions, also where an edge meets the limit or the plane.
  const std::vector<KT_Point> points{
      landing_at(4, 4), landing_at(4, 36), landing_at(36, 4), {0.5f, 0.5f, 0}, landing_at(4, 44)};
  const KT_Vector normals[] = {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, -1}, {-1, 0, -1}};
  const KT_RGB32 colors[] = {red, green, blue, red, green};
  auto set = make_set<Set, Point>(points);
  if constexpr (std::derived_from<Set, KT_Complex_Segment_Set>) {
    // A complex set takes a count with each array, because index lists may address an array apart
    // from the points. Passing set->count gives each point one normal and one colour, as in the
    // plain set below.
    set.set_vertex_normals(set->count, normals, false);
    set.set_vertex_colors(set->count, colors, false);
  } else {
    set.set_vertex_normals(normals, false);
    set.set_vertex_colors(colors, false);
  }

  Image_Device device(64, 64);
  KT_Rendition rendition(&device);
  look_along_z(rendition.writable_transform());
  rendition.writable_color().light_set.add(KT_Distant_Light({0, 0, -1}));
  rendition.writable_misc().lighting_interpolation = interpolation;
  // The plane is zero where 64x = 20z, which is x = 20 on the device, and the side below zero
  // stays. The edge at x = 4 survives, while the slanted one loses its part right of 20.
  if (cut) rendition.writable_misc().cutting_planes.add(KT_Cutting_Plane(KT_Plane(64, 0, -20, 0)));
  draw(&device, &rendition, &set);

  std::vector<KT_RGB32> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) pixels.push_back(device.pixel(x, y));
  }
  EXPECT_GT(device.hits(4, 20), 0);
  // Pixel (32, 8) lies on the edge from (4, 36) to (36, 4), where x + y = 40, and right of the
  // plane. With the check before it, this keeps two blank or uncut pictures from passing as equal.
  EXPECT_EQ(device.hits(32, 8) > 0, !cut);
  return pixels;
}

// Double Phong lines pass the action table by, so only their pixels show what they carry.
TEST(Pixels, LinesLookAlikeAsLatticeOrLinestripInEitherPrecision) {
  using Lighting = KT_Lighting_Interpolation;
  for (const int mode : {Lighting::faceted, Lighting::gouraud, Lighting::phong}) {
    for (const bool cut : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", cut " << cut);
      const auto expected = picture<KT_Lattice, KT_Point>(KD_Standard_Draw_3D_Lattice, mode, cut);
      // The outer parentheses keep the commas between template arguments from splitting the
      // macro's argument. A mismatch prints no pixels, so the trace has to name the mode and the
      // cut.
      EXPECT_TRUE((picture<KT_Lattice, KT_Point_D>(KD_Standard_Draw_3D_Lattice, mode, cut)) == expected);
      EXPECT_TRUE((picture<KT_Linestrip, KT_Point>(KD_Standard_Draw_3D_Linestrip, mode, cut)) == expected);
      EXPECT_TRUE((picture<KT_Linestrip, KT_Point_D>(KD_Standard_Draw_3D_Linestrip, mode, cut)) == expected);
    }
  }
}

TEST(Pixels, APointThatIsNoNumberIsNotDrawnAtTheOrigin) {
  Image_Device device(64, 64);
  KT_Rendition rendition(&device);
  const std::vector<KT_Point> points{{0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}, {std::nanf(""), 0, 0}};
  const auto check = [&](auto action, const auto& primitive) {
    // Without this, pixels left by the primitive before could satisfy the check that something was
    // drawn.
    device.clear();
    action(&device, &rendition, &primitive);
    const std::vector<KT_Int_XY> drawn = device.drawn();
    EXPECT_FALSE(drawn.empty());
    // The three good points land around the middle of the window, so a pixel at 16 or less in x or
    // y points to the fourth. all_of is true for an empty list, hence the check before it.
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](KT_Int_XY at) { return at.x > 16 && at.y > 16; }));
  };
  check(KD_Standard_Draw_3D_Shell, make_set<KT_Shell>(points));
  check(KD_Standard_Draw_3D_Polytriangle, make_set<KT_Polytriangle>(points));
  check(KD_Standard_Draw_3D_Polyline, make_set<KT_Polyline>(points));
  check(KD_Standard_Draw_3D_Polymarker, make_set<KT_Polymarker>(points));
}

KT_Material textured_material() {
  KT_Simple_Image_Texture texture;
  KT_RGB32 texels[] = {red, green, blue, red};
  // The texels are a local array that ends with this function, while the returned material lives
  // on, so the image must not share them.
  texture.make_writable()->source_image = KT_Shared_Image(2, 2, KT_Image_Format::RGB32, 4, texels, /*share=*/false);
  KT_Basic_Textured_Material material;
  material.make_writable()->texture = texture;
  return material;
}

/// Sets and renditions whose numbers are mostly sensible, and now and then anything at all.
class Mischief {
public:
  // Gives 0 to limit - 1. The limit must be above zero, since the remainder by zero is undefined.
  int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
  bool one_in(int odds) { return below(odds) == 0; }

  template <class Set>
  Set point_set() {
    // Zero to eight points, so empty sets and sets too short for one triangle or line come up as
    // well.
    const std::vector<KT_Point> points = triples<KT_Point>(below(9));
    return one_in(2) ? make_set<Set>(points) : make_set<Set, KT_Point_D>(points);
  }

  KT_Segment_Set strips() {
    auto set = with_segment_data<KT_Segment_Set>();
    // The plain set has no counts of its own for vertex arrays, so they are sized by the points.
    // The width runs from -1 to 2, and 2 * count parameters leave two for each point at the
    // widest.
    const int count = set->count, width = below(4) - 1;
    if (one_in(2)) set.set_vertex_colors(std::vector(count, red).data(), true);
    if (one_in(2)) set.set_vertex_normals(triples<KT_Vector>(count).data(), true);
    if (one_in(2)) set.set_vertex_parameters(triples<KT_Parameter>(2 * count).data(), width, true);
    if (one_in(2)) {
      std::vector<int> list = indices(1 + below(12));
      // A complemented entry ends a strip, so ends fall at random places and a list may have none.
      // Unlike a minus sign, ~ is defined for the least int too and also marks entry 0, as -1.
      for (int& entry : list) entry = one_in(5) ? ~entry : entry;
      set.set_connectivity(static_cast<int>(list.size()), list.data(), true, true);
    }
    return set;
  }

  KT_Complex_Segment_Set runs(const KT_Material& material) {
    using Set = KT_Complex_Segment_Set;
    auto set = with_segment_data<Set>();
    // The counts here go up to the real size of the array and never past it: 8 colours, 8 normals,
    // 16 parameters for 8 points at width 2. What leads outside an array is thus an index, not a
    // false count.
    if (one_in(2)) set.set_vertex_colors(below(9), std::vector(8, red).data(), true);
    if (one_in(2)) set.set_vertex_normals(below(9), triples<KT_Vector>(8).data(), true);
    if (one_in(2)) set.set_vertex_parameters(below(9), triples<KT_Parameter>(16).data(), below(4) - 1, true);
    // The lengths are -1 to 5 and 0 to 5, so together they never ask for more than the ten indices
    // given. They are drawn even when the set ends up without them.
    if (const int lengths[] = {below(7) - 1, below(6)}; one_in(2)) {
      set.set_indices(2, lengths, indices(10).data(), true);
    }
    // The second material is an empty handle, and the count may be zero, so a material index can
    // meet either.
    if (const KT_Material materials[] = {material, {}, material}; one_in(3)) {
      set.set_materials(below(4), materials, true);
    }
    // Ten entries reach for the longest case, two runs of five, and for eight points without runs.
    // Each list is set or left out by itself, so indices also come without the array they point
    // into.
    for (const auto set_list :
         {&Set::set_vertex_color_indices, &Set::set_vertex_normal_indices, &Set::set_vertex_parameter_indices,
          &Set::set_segment_color_indices, &Set::set_segment_normal_indices, &Set::set_material_indices}) {
      if (one_in(3)) (set.*set_list)(indices(10).data(), true);
    }
    return set;
  }

  // Builds a rendition that may lack a material or lights, or have a wild w limit. The loop adds
  // planes until one_in(3) fails, so two renditions in three have none and the average is half a
  // plane.
  KT_Rendition rendition(const KT_Renderer_Data& device, const KT_Material& material) {
    KT_Rendition result(&device);
    result.set_material(one_in(10) ? KT_Material() : material);
    if (!one_in(4)) result.writable_color().light_set.add(KT_Point_Light({number(), number(), number()}));
    if (one_in(4)) result.writable_transform().scaled_wlimit = number();
    KT_Misc_Data& misc = result.writable_misc();
    misc.lighting_interpolation = below(4);
    misc.rendering_flags = below(8);
    misc.backface_culling = one_in(4);
    while (one_in(3)) misc.cutting_planes.add(KT_Cutting_Plane(KT_Plane(number(), number(), number(), number())));
    return result;
  }

private:
  // Eleven times in twelve the size is a hundredth step from 0 to 1.49, for example 75 / 100 =
  // 0.75; otherwise it is one of the wild values. The sign is drawn last, so negative zero and
  // both infinities occur.
  float number() {
    using Limits = std::numeric_limits<float>;
    constexpr float wild[] = {0, Limits::denorm_min(), 8, 1e9f, Limits::max(), Limits::infinity(), Limits::quiet_NaN()};
    const float size = one_in(12) ? wild[below(std::size(wild))] : static_cast<float>(below(150)) / 100;
    return one_in(2) ? size : -size;
  }

  template <class Triple>
  std::vector<Triple> triples(int count) {
    std::vector<Triple> result(count);
    for (Triple& triple : result) triple = {number(), number(), number()};
    return result;
  }

  // Mostly 0 to 3, which still lies outside a set of fewer points; 8 is the first index past the
  // largest set. At one wild entry in forty, about 78 of 100 lists of ten hold none and get past a
  // check for them.
  std::vector<int> indices(int count) {
    constexpr int wild[] = {-1, 8, 1 << 30, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    std::vector<int> result(count);
    for (int& index : result) index = one_in(40) ? wild[below(std::size(wild))] : below(4);
    return result;
  }

  // The arrays handed over here are temporaries that end with their statement, so the last
  // argument must be true; picture passes false because its arrays outlive the draw.
  template <class Set>
  Set with_segment_data() {
    auto set = point_set<Set>();
    if (one_in(2)) set.set_segment_colors(below(11), std::vector(10, KT_RGBA(blue)).data(), true);
    if (one_in(2)) set.set_segment_normals(below(11), triples<KT_Vector>(10).data(), true);
    return set;
  }

  // The seed is fixed, so a failing round comes back when the same build runs again. Adding or
  // removing a draw anywhere in the class changes every set after it.
  std::mt19937 random_{3};
};

// The device fails the test for a pixel outside its window, and the sanitizers for the rest.
TEST(Pixels, NoSetReachesBeyondItsArraysOrTheWindow) {
  Image_Device device(16, 16);
  const KT_Material plain = KT_Basic_Material(), textured = textured_material();
  Mischief mischief;
  for (int round = 0; round < 1000; ++round) {
    const KT_Material& material = mischief.one_in(3) ? textured : plain;
    const KT_Rendition rendition = mischief.rendition(device, material);
    const auto draw = [&](auto action, const auto& primitive) { action(&device, &rendition, &primitive); };

    const KT_Complex_Segment_Set runs = mischief.runs(material);
    draw(KD_Standard_Draw_3D_Shell, KT_Shell(runs));
    draw(KD_Standard_Draw_3D_Lattice, KT_Lattice(runs));
    // The second entry reduces the runs to a plain segment set, so the strip actions also meet
    // data that began as runs, not only lists made for them.
    for (const KT_Segment_Set& strips : {mischief.strips(), KT_Segment_Set(runs)}) {
      draw(KD_Standard_Draw_3D_Tristrip, KT_Tristrip(strips));
      draw(KD_Standard_Draw_3D_Linestrip, KT_Linestrip(strips));
      draw(KD_Standard_Draw_3D_Markerstrip, KT_Markerstrip(strips));
    }
    draw(KD_Standard_Draw_3D_Polytriangle, KT_Polytriangle(runs));
    draw(KD_Standard_Draw_3D_Polyline, KT_Polyline(runs));
    draw(KD_Standard_Draw_3D_Polymarker, KT_Polymarker(runs));
    draw(KD_Standard_Draw_3D_Polygon, mischief.point_set<KT_Polygon>());
  }
  // Nothing clears the device between rounds, so this looks at all of them together. If every set
  // were turned away, the loop would pass without having tested anything.
  EXPECT_FALSE(device.drawn().empty());
}

}  // namespace
}  // namespace korvo::test
