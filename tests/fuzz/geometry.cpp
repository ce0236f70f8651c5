// Draws 3D geometry with arbitrary points, attribute arrays and index lists, under an arbitrary camera, lighting,
// culling and cutting planes, on a guarded device. No pixel may land outside the window, and no index list may lead
// the library outside an array.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <korvo/korvo.h>

#include "fuzz/input.h"
#include "fuzz/shading.h"
#include "support/image_device.h"

namespace korvo::fuzz {
namespace {

constexpr int window = 40;

/// The arrays of one set, each as long as its count says, so that only the index lists can lead astray.
struct Arrays {
  // Members are initialised in the order of their declaration, so the count is read before the
  // precision. A count of zero is valid and leaves the point and attribute arrays empty.
  explicit Arrays(Input& input) : count(input.between(0, 24)), in_double(input.flag()) {
    for (int i = 0; i < count; ++i) {
      // Most values fall between -0.75 and 1.25: for an extent of 4 the usual branch of
      // `coordinate` yields -6 to 10, which is then divided by 8. The rest may be huge, infinite
      // or not a number.
      points_d.emplace_back(input.coordinate(4) / 8, input.coordinate(4) / 8, input.coordinate(4) / 8);
      // Derived from the double point instead of being read anew, so both precisions describe the
      // same geometry.
      points.emplace_back(static_cast<float>(points_d.back().x), static_cast<float>(points_d.back().y),
                          static_cast<float>(points_d.back().z));
      // Normals, colours and parameters grow in the same loop as the points. The setters that take
      // no count depend on this equal length.
      normals.emplace_back(static_cast<float>(input.coordinate(2)), static_cast<float>(input.coordinate(2)),
                           static_cast<float>(input.coordinate(2)));
      colors.push_back(input.take<KT_RGB32>());
      parameters.push_back({static_cast<float>(input.coordinate(1)), static_cast<float>(input.coordinate(1)), 1});
    }
    const int length = input.between(0, 40);
    // The upper bound is included, so `count` itself, one past the last point, also turns up. With
    // no points at all, every index is out of range.
    for (int i = 0; i < length; ++i) {
      // Mostly indices that exist, and now and then one that does not.
      indices.push_back(input.between(0, 15) == 0 ? input.int_coordinate(count) : input.between(0, count));
    }
    const int runs = input.between(0, 6);
    std::size_t run_points = 0;
    for (int i = 0; i < runs; ++i) {
      // A negative length is kept in the list but counts as zero in the sum: 3, -1 and 5 need 8
      // indices. If only 6 were read, the loop below adds 2.
      lengths.push_back(input.between(-1, 12));
      run_points += static_cast<std::size_t>(std::max(lengths.back(), 0));
    }
    // The runs' lengths say how long the list is, and a list of unstated length ends with its marks.
    while (indices.size() < run_points) indices.push_back(input.between(0, count));
    // `listed` subtracts exactly these two marks, so the two places must change together. A list
    // of 8 indices is stored as 10 entries.
    indices.insert(indices.end(), {-1, -1});
  }

  /// The length of the list without its end marks.
  int listed() const { return static_cast<int>(indices.size()) - 2; }

  /// A set of the points in the precision that the input chose.
  template <class Set>
  Set make() const {
    // The pointer type selects the constructor, and `count` holds for either array.
    return in_double ? Set(count, points_d.data(), true) : Set(count, points.data(), true);
  }

  // Declared ahead of `in_double` and the arrays, as the constructor reads it first.
  int count;
  bool in_double;
  std::vector<KT_Point> points;
  std::vector<KT_Point_D> points_d;
  std::vector<KT_Vector> normals;
  std::vector<KT_RGB32> colors;
  std::vector<KT_Parameter> parameters;
  std::vector<int> indices;
  std::vector<int> lengths;
};

/// An index list at least as long as the primitive's, so that the lists of attribute indices stay within themselves.
std::vector<int> index_list(Input& input, const Arrays& arrays, int count) {
  // The size includes the two end marks and 64 spare entries, so it is never below 66.
  std::vector<int> list(arrays.indices.size() + 64);
  // `count` is here the number of attribute values, not of points. Once the input has run out, the
  // choice reads zero and `int_coordinate` returns the first of its far values, so the remaining
  // entries are the smallest int and not 0.
  for (int& index : list) index = input.between(0, 15) == 0 ? input.int_coordinate(count) : input.between(0, count);
  return list;
}

template <class Set>
void add_vertex_data(Set& set, Input& input, const Arrays& arrays) {
  // No count is passed, so each array must have an element for every point, as the constructor of
  // Arrays provides.
  if (input.flag()) set.set_vertex_colors(arrays.colors.data(), true);
  if (input.flag()) set.set_vertex_normals(arrays.normals.data(), true);
  if (input.flag()) set.set_vertex_parameters(arrays.parameters.data(), 1, true);
}

template <class Set>
void add_segment_data(Set& set, Input& input, const Arrays& arrays) {
  // The vertex arrays serve for segments too. The stated number never exceeds their length, but it
  // may be lower than the number of segments drawn.
  if (input.flag()) set.set_segment_colors(input.between(0, arrays.count), arrays.colors.data(), true);
  if (input.flag()) set.set_segment_normals(input.between(0, arrays.count), arrays.normals.data(), true);
}

template <KT_Action slot, class Strip>
void draw_strip(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, const Arrays& arrays,
                int strip_width) {
  auto set = arrays.make<Strip>();
  add_vertex_data(set, input, arrays);
  add_segment_data(set, input, arrays);
  if (input.flag()) {
    // The length is passed without the end marks, though they still follow in the array.
    set.set_connectivity(arrays.listed(), arrays.indices.data(), input.flag(), true);
  } else {
    set.set_natural_connectivity(strip_width);
  }
  // `slot` and the type of the set must belong together, as the set is passed by its address. The
  // pairs are fixed in the switch of the fuzz target.
  device.action<slot>()(&rendition, &set);
}

template <KT_Action slot, class Complex>
void draw_complex(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, const Arrays& arrays) {
  auto set = arrays.make<Complex>();
  // Unlike in the strips, the number of vertex attributes is stated and may be smaller than the
  // number of points.
  if (input.flag()) set.set_vertex_colors(input.between(0, arrays.count), arrays.colors.data(), true);
  if (input.flag()) set.set_vertex_normals(input.between(0, arrays.count), arrays.normals.data(), true);
  if (input.flag()) set.set_vertex_parameters(input.between(0, arrays.count), arrays.parameters.data(), 1, true);
  add_segment_data(set, input, arrays);
  if (input.flag()) {
    // Three entries, which is also the highest number that can be passed below.
    const KT_Material materials[] = {KT_Basic_Material(), KT_Material(), any_material(input)};
    set.set_materials(input.between(0, 3), materials, true);
  }
  if (input.flag()) {
    // The constructor of Arrays has made the list at least as long as the sum of the positive
    // lengths.
    set.set_indices(static_cast<int>(arrays.lengths.size()), arrays.lengths.data(), arrays.indices.data(), true);
  } else {
    set.set_natural_connectivity();
  }
  // All four lists are read before the flags that decide on their use. Each has at least 66
  // entries of four bytes or more, so an input with no more than 1056 bytes left here runs out,
  // reads the flags as false and uses none of them.
  const std::vector<int> lists[] = {index_list(input, arrays, arrays.count), index_list(input, arrays, arrays.count),
                                    index_list(input, arrays, arrays.count), index_list(input, arrays, 3)};
  if (input.flag()) set.set_vertex_color_indices(lists[0].data(), true);
  if (input.flag()) set.set_vertex_normal_indices(lists[1].data(), true);
  if (input.flag()) set.set_segment_color_indices(lists[2].data(), true);
  if (input.flag()) set.set_material_indices(lists[3].data(), true);
  device.action<slot>()(&rendition, &set);
}

template <KT_Action slot, class Points>
void draw_points(const KT_Renderer_Data& device, const KT_Rendition& rendition, const Arrays& arrays) {
  // Takes nothing from the input: the points alone define the primitive.
  const auto set = arrays.make<Points>();
  device.action<slot>()(&rendition, &set);
}

/// Text at a point of the set, or at an arbitrary one.
void draw_text(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, const Arrays& arrays) {
  // The value `count` stands for the arbitrary point, so a set without points always takes that
  // branch.
  const int at = input.between(0, arrays.count);
  const KT_Point_D anchor = at < arrays.count
                                ? arrays.points_d[static_cast<std::size_t>(at)]
                                : KT_Point_D(input.coordinate(4), input.coordinate(4), input.coordinate(4));
  // A negative length reads up to the terminating null.
  wchar_t characters[9] = {};
  // Only eight of the nine elements are written. The last stays null, so reading up to the
  // terminator ends within the array. A null may also occur earlier, before the stated length is
  // reached.
  for (int i = 0; i < 8; ++i) characters[i] = static_cast<wchar_t>(input.int_coordinate(128));
  const int length = input.between(-1, 8);
  const KT_Point anchor_f(static_cast<float>(anchor.x), static_cast<float>(anchor.y), static_cast<float>(anchor.z));
  const KT_Text text =
      arrays.in_double ? KT_Text(&anchor, characters, length, true) : KT_Text(&anchor_f, characters, length, true);
  device.action<KT_Action::Draw_3D_Text>()(&rendition, &text);
}

void light(KT_Rendition& rendition, Input& input) {
  KT_Camera camera;
  // The fixed -4 keeps the first point apart from the origin, whatever x and y are.
  camera.set_position({static_cast<float>(input.coordinate(2)), static_cast<float>(input.coordinate(2)), -4}, {0, 0, 0},
                      {0, 1, 0});
  // Either extent may be zero or negative.
  camera.set_field({static_cast<float>(input.coordinate(4) / 8), static_cast<float>(input.coordinate(4) / 8)});
  rendition.set_camera(camera);
  if (input.flag()) {
    KT_Matrix matrix;
    // A factor may be zero or negative, which makes the matrix singular or mirrors the geometry.
    matrix.scale(input.coordinate(2), input.coordinate(2), input.coordinate(2));
    rendition.set_modelling_matrix(matrix);
  }
  static constexpr int shadings[] = {KT_Lighting_Interpolation::gouraud, KT_Lighting_Interpolation::faceted,
                                     KT_Lighting_Interpolation::phong, 7};
  KT_Misc_Data& misc = rendition.writable_misc();
  misc.lighting_interpolation = input.one_of(shadings);
  misc.backface_culling = input.flag();
  // A whole byte, so the lowest eight option bits occur in every combination.
  misc.advanced_options = input.take<std::uint8_t>();
  misc.rendering_flags = input.between(0, 7);
  for (int planes = input.between(0, 2); planes > 0; --planes) {
    const KT_Plane plane(static_cast<float>(input.coordinate(1)), static_cast<float>(input.coordinate(1)),
                         static_cast<float>(input.coordinate(1)), static_cast<float>(input.coordinate(1)));
    // The first plane creates the set and the second is added to it. All four coefficients may be
    // zero, as they are once the input has run out.
    if (!misc.cutting_planes) {
      misc.cutting_planes = KT_Cutting_Plane_Set(KT_Cutting_Plane(plane));
    } else {
      misc.cutting_planes.add(KT_Cutting_Plane(plane));
    }
  }
  if (input.flag()) rendition.writable_color().light_set = lights(input);
  if (input.flag()) rendition.set_material(any_material(input));
  vary_text(rendition.writable_text_attributes(), input);
  rendition.writable_line().weight = input.one_of({1, 3, 9});
  rendition.writable_marker().size = input.one_of({0, 4, 12});
}

}  // namespace
}  // namespace korvo::fuzz

// State is read before geometry and geometry before the primitive, so cases that differ only in
// the choice below draw the same points under the same camera.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo::fuzz;
  Input input({data, size});
  korvo::test::Image_Device device(window, window, input.one_of(color_systems));
  if (input.flag()) {
    device.requested_renderer_options().set_buffer_depth(input.one_of({16, 24}));
    if (device.establish() != 0) return 0;
  }
  KT_Rendition rendition(&device);
  light(rendition, input);
  // Lives until the end of the function, so the arrays outlast every set made from them.
  const Arrays arrays(input);

  // The range has ten values: 8 has no label and reaches the default. An input that has run out
  // reads zero and draws a shell.
  switch (input.between(0, 9)) {
    case 9: draw_text(device, rendition, input, arrays); break;
    case 0: draw_complex<KT_Action::Draw_3D_Shell, KT_Shell>(device, rendition, input, arrays); break;
    case 1: draw_complex<KT_Action::Draw_3D_Lattice, KT_Lattice>(device, rendition, input, arrays); break;
    case 2: draw_strip<KT_Action::Draw_3D_Tristrip, KT_Tristrip>(device, rendition, input, arrays, 2); break;
    case 3: draw_strip<KT_Action::Draw_3D_Linestrip, KT_Linestrip>(device, rendition, input, arrays, 1); break;
    case 4: draw_points<KT_Action::Draw_3D_Polytriangle, KT_Polytriangle>(device, rendition, arrays); break;
    case 5: draw_points<KT_Action::Draw_3D_Polyline, KT_Polyline>(device, rendition, arrays); break;
    case 6: draw_points<KT_Action::Draw_3D_Polymarker, KT_Polymarker>(device, rendition, arrays); break;
    case 7: draw_points<KT_Action::Draw_3D_Polygon, KT_Polygon>(device, rendition, arrays); break;
    default: {
      auto set = arrays.make<KT_Markerstrip>();
      if (input.flag()) set.set_vertex_colors(arrays.colors.data(), true);
      // There is no natural connectivity to set in the other case: the strip is then drawn as it
      // was constructed.
      if (input.flag()) {
        set.set_connectivity(arrays.listed(), arrays.indices.data(), input.flag(), true);
      }
      device.action<KT_Action::Draw_3D_Markerstrip>()(&rendition, &set);
    }
  }
  // Checked after the drawing and while the device still exists. Aborting makes the fuzzer keep
  // the input as a crash.
  if (!device.guards_intact()) std::abort();
  device.allow_strays();
  return 0;
}
