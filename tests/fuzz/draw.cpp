// Calls the drawing actions that take unclipped input (2D, 2DD and 2DI) with arbitrary arguments and drawing state,
// on a guarded device of each colour system. Whatever it is given, no pixel may land outside the device's window.

#include <cstdlib>
#include <utility>
#include <vector>

#include <korvo/korvo.h>

#include "fuzz/arguments.h"
#include "fuzz/input.h"
#include "fuzz/shading.h"
#include "support/image_device.h"

namespace korvo::fuzz {
namespace {

/// A function for pen devices, which takes unclipped device points as the actions do.
template <auto function>
void run_pen_function(const KT_Renderer_Data& device, const KT_Rendition& rendition, Arguments& arguments) {
  // `function` is a pointer, so its type is stripped to the plain function type before Call is
  // instantiated with it.
  Call<std::remove_pointer_t<decltype(function)>>::template run_function<function>(device, rendition, arguments);
}

using Runner = void (*)(const KT_Renderer_Data&, const KT_Rendition&, Arguments&);

// Must stay constexpr, because add_runner asks it at compile time. An entry whose `has_standard`
// is false is refused whatever its coordinates.
constexpr bool takes_unclipped_input(const KT_Action_Info& info) {
  return info.has_standard &&
         (info.coordinates == KT_Coordinates::In_2D || info.coordinates == KT_Coordinates::In_2DD ||
          info.coordinates == KT_Coordinates::In_2DI);
}

template <std::size_t slot>
void add_runner(std::vector<Runner>& runners) {
  constexpr auto action = static_cast<KT_Action>(slot);
  // For an action that fails the test the branch is discarded without being instantiated, so Call
  // need not cope with the argument types of actions in other coordinates.
  if constexpr (takes_unclipped_input(korvo::action_info(action))) {
    runners.push_back(&Call<KT_Action_Function<action>>::template run<action>);
  }
}

template <std::size_t... slots>
std::vector<Runner> make_runners(std::index_sequence<slots...>) {
  // The fold below runs from left to right, so the runners stand in action order with the six pen
  // functions behind them. They are picked by position: another order, or a new entry, makes the
  // same input call something else.
  std::vector<Runner> runners;
  (add_runner<slots>(runners), ...);
  runners.insert(runners.end(),
                 {&run_pen_function<&KD_Vector_Fill_2D_Polyline>, &run_pen_function<&KD_Vector_Fill_2DI_Polyline>,
                  &run_pen_function<&KD_Fill_2D_Polygon>, &run_pen_function<&KD_Fill_2DI_Polygon>,
                  &run_pen_function<&KD_Fill_2D_Polytriangle>, &run_pen_function<&KD_Fill_2DI_Polytriangle>});
  return runners;
}

const std::vector<Runner>& runners() {
  // Built on the first call and kept for the life of the process, so later inputs reuse the table.
  static const std::vector<Runner> all = make_runners(std::make_index_sequence<korvo::action_count>());
  return all;
}

/// A clip region: a rectangle, a rectangle with a hole, or a few arbitrary corners.
KT_Contour_Set region(Input& input, int extent) {
  std::vector<KT_Point> points;
  std::vector<int> counts;
  // Corners reach two pixels beyond `extent` on either side, so an edge can fall just inside, on
  // or just outside the border.
  const auto corner = [&] { return static_cast<float>(input.between(-2, extent + 2)); };
  const int kind = input.between(0, 2);
  if (kind < 2) {
    for (int contour = 0; contour <= kind; ++contour) {
      // Nothing sorts the corners, so a rectangle may be empty or run the other way round. The
      // second one is chosen independently of the first and need not lie within it.
      const float x0 = corner(), x1 = corner(), y0 = corner(), y1 = corner();
      points.insert(points.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
      counts.push_back(4);
    }
  } else {
    // Zero is allowed and gives a set with one contour that has no points.
    counts.push_back(input.between(0, 8));
    for (int i = 0; i < counts.back(); ++i) {
      points.emplace_back(static_cast<float>(input.coordinate(extent)), static_cast<float>(input.coordinate(extent)),
                          0);
    }
  }
  return {static_cast<int>(counts.size()), counts.data(), points.data(), true};
}

/// Drawing state of every kind that the 2D stage and the device stage read.
void vary(KT_Rendition& rendition, Input& input, int extent) {
  // Each read consumes bytes, so adding, removing or moving one changes the meaning of all that
  // the same input supplies after it.
  if (input.flag()) {
    const KT_Int_Rectangle clip{input.int_coordinate(extent), input.int_coordinate(extent),
                                input.int_coordinate(extent), input.int_coordinate(extent)};
    rendition.set_hard_clip(clip);
  }
  // One value in four sets a region. An input that has run out reads zero and does so too: its
  // single rectangle has all four corners at (-2, -2).
  if (input.between(0, 3) == 0) rendition.set_complex_clip(region(input, extent));

  KT_Line_Data& line = rendition.writable_line();
  line.pattern = input.between(-1, 36);
  // The bytes select an entry and are not the weight itself: a raw 12 gives 12 % 9 = 3, the fourth
  // entry, which is 3.
  line.weight = input.one_of({0, 1, 2, 3, 5, 12, 40, -3, 100000});
  line.start_cap = input.between(0, 4);
  line.end_cap = input.between(0, 4);
  line.dash_start_cap = input.between(0, 4);
  line.dash_end_cap = input.between(0, 4);
  line.join = input.between(0, 5);
  line.miter_angle = static_cast<float>(input.coordinate(1));
  line.miter_limit = static_cast<float>(input.coordinate(8));
  line.pattern_unit = input.one_of({1.0f, 0.5f, 3.0f, 1e-7f, 0.0f, -1.0f, 1e30f});
  line.fit_pattern = input.flag();
  line.join_in_gaps = input.flag();
  line.end_cap_in_gaps = input.flag();
  line.use_face_pattern = input.flag();
  line.no_outline = input.flag();
  if (line.pattern == KT_Line_Pattern::user && input.flag()) {
    // The upper bound of the count below must not exceed the length of this array, or the pattern
    // could be read past its end.
    const short lengths[] = {input.take<short>(), input.take<short>(), input.take<short>()};
    line.dash_pattern = KT_Dash_Pattern(input.between(-1, 3), lengths, input.take<short>());
  }

  KT_Face_Data& face = rendition.writable_face();
  face.pattern = input.between(-1, KT_Face_Pattern::count);
  face.z_offset = input.one_of({0, 5, -5, 1 << 30, -(1 << 30)});
  face.hatch_scale = input.one_of({1.0f, 0.25f, 4.0f, 0.0f, -1.0f, 1e-9f});
  face.pattern_percentage = static_cast<float>(input.between(-10, 120));
  // A hatch without families draws nothing.
  if (input.flag() || face.pattern == KT_Face_Pattern::hatch) {
    const KT_Parallel_Line_Set families[] = {
        {static_cast<float>(input.coordinate(extent)), static_cast<float>(input.coordinate(extent)),
         static_cast<float>(input.coordinate(1)), static_cast<float>(input.coordinate(4)),
         static_cast<float>(input.coordinate(4))}};
    face.hatch_pattern = KT_Hatch_Pattern(1, families, true);
  }

  if (face.pattern == KT_Face_Pattern::user) {
    const int columns = input.between(0, 9), rows = input.between(0, 9);
    // Rows are padded to whole bytes: 9 columns and 3 rows need 2 * 3 = 6 bytes, and one is added.
    // The extra byte keeps the vector from being empty when either dimension is zero, so `data()`
    // still points at an element.
    std::vector<unsigned char> bits(static_cast<std::size_t>((columns + 7) / 8 * rows) + 1);
    for (unsigned char& byte : bits) byte = input.take<std::uint8_t>();
    face.user_pattern = KT_Fill_Pattern(columns, rows, bits.data(), true);
  }

  // Colours by value or by palette entry, which may not exist.
  if (input.flag()) rendition.set_color(input.take<KT_RGB32>());
  if (input.flag()) rendition.set_color_index(input.between(-2, 300));
  if (input.flag()) rendition.set_contrast_color(input.take<KT_RGB32>());
  if (input.flag()) rendition.set_contrast_color_index(input.between(-2, 300));

  // What the lit and textured triangles read.
  if (input.flag()) rendition.set_material(any_material(input));
  if (input.flag()) rendition.writable_color().light_set = lights(input);

  KT_Marker_Data& marker = rendition.writable_marker();
  marker.size = input.one_of({0, 1, 3, 10, 40, -10, 1 << 20});
  marker.symbol = input.between(-1, 41);

  KT_Misc_Data& misc = rendition.writable_misc();
  // Covers every combination of the three lowest bits.
  misc.pattern_flags = input.between(0, 7);
  misc.pattern_origin = {input.int_coordinate(extent), input.int_coordinate(extent)};
  misc.rendering_flags = input.between(0, 7);
  misc.lighting_interpolation = input.one_of(
      {KT_Lighting_Interpolation::gouraud, KT_Lighting_Interpolation::faceted, KT_Lighting_Interpolation::phong, 7});
  vary_text(rendition.writable_text_attributes(), input);
  // Chosen apart from the buffer depth that the device was asked for, so the two need not agree.
  rendition.writable_transform().has_z_buffer = input.flag();
}

}  // namespace
}  // namespace korvo::fuzz

// The fuzzer calls this once per input. Device and rendition are made anew each time, and only the
// table of runners carries over, so a case replays alone as it ran among others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo::fuzz;
  Input input({data, size});
  // Both sizes are at least 1, as the range starts there: a raw 100 gives 1 + 100 % 48 = 5.
  const int width = input.between(1, 48);
  const int height = input.between(1, 48);
  korvo::test::Image_Device device(width, height, input.one_of(color_systems));
  if (input.flag()) {
    device.requested_renderer_options().set_line_thickness(input.one_of({0.5f, 2.0f, 0.0f, -1.0f, 1e9f}));
    device.requested_renderer_options().set_buffer_depth(input.one_of({0, 16, 24, 31}));
    // The options are set before this call. If it fails, the input is dropped without drawing
    // anything.
    if (device.establish() != 0) return 0;
  }

  KT_Rendition rendition(&device);
  // Only the width serves as extent, so on a device that is not square the vertical coordinates
  // are scaled by the width as well.
  vary(rendition, input, width);
  // All calls share one rendition and differ in function and arguments. An input used up by the
  // state above makes no call at all.
  for (int call = 0; call < 3 && !input.empty(); ++call) {
    Arguments arguments(input, device.window());
    const auto& all = runners();
    // `between` includes its upper bound, hence the -1. The table must not be empty, or the range
    // would have no values and the remainder would divide by zero; the pen functions, added
    // unconditionally, ensure that.
    all[static_cast<std::size_t>(input.between(0, static_cast<int>(all.size()) - 1))](device, rendition, arguments);
  }
  // Aborting is what makes the fuzzer report the input as a crash; a return value would not.
  if (!device.guards_intact()) std::abort();
  device.allow_strays();
  return 0;
}
