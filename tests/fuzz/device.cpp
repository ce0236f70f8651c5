// Calls what the draw target cannot reach: frame buffers, the frame-buffer mask, span lines and rectangles, and the
// device-stage ellipses, arcs, markers, dots, triangle strips, polylines, polygons and images given coordinates
// anywhere, far outside the hard clip included. No pixel may land outside the window, and every call must end in a time
// that follows the window.

#include <cstdlib>
#include <utility>
#include <vector>

#include <korvo/device/frame_buffer_mask.h>
#include <korvo/device/span_lines.h>
#include <korvo/korvo.h>

#include "fuzz/arguments.h"
#include "fuzz/input.h"
#include "fuzz/shading.h"
#include "support/image_device.h"

namespace korvo::fuzz {
namespace {

using enum KT_Action;

// The braces fix the reading order to x, y, z. One extent serves both x and y, and the third
// coordinate has a small range of its own.
KT_Point point(Input& input, int extent) {
  return {static_cast<float>(input.coordinate(extent)), static_cast<float>(input.coordinate(extent)),
          static_cast<float>(input.coordinate(4))};
}

KT_DCI_Point integer_point(Input& input, int extent) {
  return {input.int_coordinate(extent), input.int_coordinate(extent), input.int_coordinate(4)};
}

// Everything is read before the case is chosen, in float and integer form alike, so the four cases
// share one input layout and differ only in the number read last.
void draw_curve(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, int extent) {
  const KT_Point center = point(input, extent), radii = point(input, extent);
  const KT_DCI_Point integer_center = integer_point(input, extent), integer_radii = integer_point(input, extent);
  const double start = input.coordinate(4), end = input.coordinate(4), rotation = input.coordinate(2);
  const KT_RGB32 color = input.take<KT_RGB32>();
  // Either null, for a call without a color of its own, or the address of the local above, which
  // lasts until the action returns.
  const KT_RGB32* colored = input.flag() ? &color : nullptr;
  switch (input.between(0, 3)) {
    case 0: return device.action<Draw_DC_Ellipse>()(&rendition, &center, &radii, start, end, rotation, colored);
    case 1:
      return device.action<Draw_DCI_Ellipse>()(&rendition, &integer_center, &integer_radii, start, end, rotation,
                                               colored);
    case 2: return device.action<Draw_DC_Elliptical_Arc>()(&rendition, &center, &radii, start, end, rotation, colored);
    default:
      return device.action<Draw_DCI_Elliptical_Arc>()(&rendition, &integer_center, &integer_radii, start, end, rotation,
                                                      colored);
  }
}

// The rendition is taken by value, so the symbol and size set here do not carry over to later
// calls.
void draw_markers(const KT_Renderer_Data& device, KT_Rendition rendition, Input& input, int extent) {
  rendition.writable_marker().symbol = input.between(-1, 41);
  // Runs from negative and zero up to the largest int, 2147483647, where doubling or adding to a
  // size in int arithmetic would overflow. The huge sizes also test that the time spent follows
  // the window and not the marker.
  rendition.writable_marker().size = input.one_of({0, 3, 10, 1 << 12, 1 << 20, 1 << 30, 2147483647, -5});
  std::vector<KT_Point> points;
  std::vector<KT_DCI_Point> integer_points;
  const int count = input.between(0, 4);
  // Both lists are filled whichever is drawn, so the flag below changes the action and not the
  // reading of the points. A count of 0 passes the data pointer of an empty vector, which may be
  // null.
  for (int i = 0; i < count; ++i) {
    points.push_back(point(input, extent));
    integer_points.push_back(integer_point(input, extent));
  }
  if (input.flag()) {
    device.action<Draw_DC_Polymarker>()(&rendition, count, points.data());
  } else {
    device.action<Draw_DCI_Polymarker>()(&rendition, count, integer_points.data());
  }
}

void draw_dot(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, int extent) {
  const KT_RGB32 color = input.take<KT_RGB32>();
  // Unlike the markers, a dot reads its position after the flag, and only in the form that it
  // draws.
  if (input.flag()) {
    const KT_Point at = point(input, extent);
    device.action<Draw_DC_Dot>()(&rendition, &at, &color);
  } else {
    const KT_DCI_Point at = integer_point(input, extent);
    device.action<Draw_DCI_Dot>()(&rendition, &at, &color);
  }
}

void use_frame_buffer(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, int extent) {
  // An optional clear first, so that a buffer is shown both after a clear and without one.
  if (input.flag()) device.action<Clear_Drawing_Buffer>()(&rendition);
  static constexpr KT_Image_Format formats[] = {KT_Image_Format::Bitonal, KT_Image_Format::Index8,
                                                KT_Image_Format::RGB32,   KT_Image_Format::Gray8,
                                                KT_Image_Format::CMYK32,  KT_Image_Format::Depth16};
  const KT_Image_Format format = input.one_of(formats);
  KT_Shared_Image buffer;
  // With an extent of 48 the sizes run from -2 to 96: negative, zero, within the window and up to
  // twice its width.
  device.action<Create_Frame_Buffer>()(input.between(-2, 2 * extent), input.between(-2, 2 * extent), &format, &buffer);
  // Creation may leave no buffer, or an empty one, for the odd sizes above. Without the flag the
  // buffer is shown with the contents that creation gave it.
  if (buffer && !buffer->is_empty() && input.flag()) {
    // Counts whole rows, any padding included, so every byte of the image can come from the input
    // whatever its format.
    const int bytes = buffer->row_bytes * buffer->height;
    for (int i = 0; i < bytes; ++i) static_cast<unsigned char*>(buffer->pixels)[i] = input.take<std::uint8_t>();
  }
  const KT_DCI_Point corner1 = integer_point(input, extent), corner2 = integer_point(input, extent);
  // Runs whatever creation gave, so the action also meets a missing or empty buffer. The two
  // corners are independent points and may come in either order.
  device.action<Display_Frame_Buffer>()(&corner1, &corner2, &buffer, input.int_coordinate(extent),
                                        input.int_coordinate(extent));
}

void use_mask(Input& input, int extent) {
  // One mask lives through all rounds, so a later configuration meets the size and contents left
  // by the one before, growing or shrinking it.
  Frame_Buffer_Mask mask;
  for (int round = input.between(1, 3); round > 0; --round) {
    mask.establish_configuration(input.between(-2, 2 * extent), input.between(-2, 2 * extent),
                                 input.int_coordinate(extent), input.int_coordinate(extent));
    std::vector<KT_Point> corners;
    const int count = input.between(0, 8);
    for (int i = 0; i < count; ++i) corners.push_back(point(input, extent));
    // The region may have fewer than three corners, or none at all, and then encloses no area.
    const KT_Contour_Set region(count, corners.data(), /*copy=*/true);
    switch (input.between(0, 2)) {
      case 0: mask.clear_and_rasterize_mask(region); break;
      // Rasterizes or clears without a new region, so it can come in the first round, before any
      // region was given.
      case 1: mask.rasterize_mask(input.take<std::uint8_t>()); break;
      default: mask.clear_mask(input.take<std::uint8_t>()); break;
    }
  }
}

void draw_span_line(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input, int extent) {
  // Both forms of the ends, the colors and the normals are read ahead of the switch, so that all
  // eight cases share one input layout.
  const KT_Point ends[] = {point(input, extent), point(input, extent)};
  const KT_DCI_Point integer_ends[] = {integer_point(input, extent), integer_point(input, extent)};
  const KT_RGB32 colors[] = {input.take<KT_RGB32>(), input.take<KT_RGB32>()};
  // The first normal is fixed and the second leans only in x. With z kept at 1 it is longer than a
  // unit vector unless x is zero.
  const KT_Vector normals[] = {{0, 0, 1}, {static_cast<float>(input.coordinate(1)), 0, 1}};
  const KT_Point positions[] = {ends[0], ends[1]};
  const float w[] = {1, static_cast<float>(input.coordinate(1))};
  // One flag decides for colors, positions and w together: the Phong lines get all three or none,
  // not a mixture.
  const bool optional = input.flag();
  switch (input.between(0, 7)) {
    case 0: return KD_Span_DC_Line(&device, &rendition, ends);
    case 1: return KD_Span_DCI_Line(&device, &rendition, integer_ends);
    case 2: return KD_Span_DC_Colorized_Line(&device, &rendition, ends, colors);
    case 3: return KD_Span_DCI_Colorized_Line(&device, &rendition, integer_ends, colors);
    case 4: return KD_Span_DC_Gouraud_Line(&device, &rendition, ends, colors);
    case 5: return KD_Span_DCI_Gouraud_Line(&device, &rendition, integer_ends, colors);
    case 6:
      return KD_Span_DC_Phong_Line(&device, &rendition, ends, normals, optional ? colors : nullptr,
                                   optional ? positions : nullptr, optional ? w : nullptr);
    default:
      return KD_Span_DCI_Phong_Line(&device, &rendition, integer_ends, normals, optional ? colors : nullptr,
                                    optional ? positions : nullptr, optional ? w : nullptr);
  }
}

/// A triangle strip, a polyline, a polygon or an image of the device-coordinate actions, of any shading kind, with
/// points anywhere: those that leave the hard clip go back to the actions that clip.
void draw_primitive(const KT_Renderer_Data& device, KT_Rendition rendition, Input& input, int extent) {
  // Every list below gets exactly this many entries, so any of them can go with the count. Small
  // counts matter: 0, 1 and 2 points make no triangle.
  const int count = input.between(0, 9);
  std::vector<KT_Point> points;
  std::vector<KT_DCI_Point> integer_points;
  std::vector<KT_RGB32> colors;
  std::vector<KT_Vector> normals;
  std::vector<KT_Parameter> parameters;
  for (int i = 0; i < count; ++i) {
    points.push_back(point(input, extent));
    integer_points.push_back(integer_point(input, extent));
    colors.push_back(input.take<KT_RGB32>());
    normals.emplace_back(static_cast<float>(input.coordinate(1)), static_cast<float>(input.coordinate(1)), 1.0f);
    parameters.push_back({static_cast<float>(input.coordinate(2)), static_cast<float>(input.coordinate(2)), 1});
  }
  // Changes only the copy of the rendition taken by value, so pattern and material last for this
  // one primitive.
  rendition.set_face_pattern(input.one_of({KT_Face_Pattern::solid, KT_Face_Pattern::hatch}));
  if (input.flag()) rendition.set_material(textured_material(input));
  const KT_Point* at = points.data();
  const KT_DCI_Point* integer_at = integer_points.data();
  const KT_RGB32* color = colors.data();
  // Made for every primitive though only the last two cases use it, as its size is read before the
  // case is chosen. It is given a null pointer for its pixels.
  const KT_Shared_Image image(input.between(1, 64), input.between(1, 64), KT_Image_Format::RGB32, 0, nullptr, false);
  switch (input.between(0, 17)) {
    case 0: return device.action<Draw_DC_Polytriangle>()(&rendition, count, at);
    case 1: return device.action<Draw_DCI_Polytriangle>()(&rendition, count, integer_at);
    // This case alone reads one more flag, after the case number, so the others are not shifted by
    // it.
    case 2: return device.action<Draw_DC_Colorized_Polytriangle>()(&rendition, count, at, color, input.flag());
    case 3: return device.action<Draw_DCI_Colorized_Polytriangle>()(&rendition, count, integer_at, color, false);
    case 4: return device.action<Draw_DC_Gouraud_Polytriangle>()(&rendition, count, at, color);
    case 5: return device.action<Draw_DCI_Gouraud_Polytriangle>()(&rendition, count, integer_at, color);
    case 6:
      return device.action<Draw_DC_Phong_Polytriangle>()(&rendition, count, at, normals.data(), color, nullptr,
                                                         nullptr);
    case 7:
      return device.action<Draw_DCI_Phong_Polytriangle>()(&rendition, count, integer_at, normals.data(), color, nullptr,
                                                          nullptr);
    case 8:
      return device.action<Draw_DC_Textured_Polytriangle>()(&rendition, count, at, color, parameters.data(), 1, nullptr,
                                                            normals.data());
    // Leaves out the colors and normals that the case above supplies, so the textured strip is
    // tried with and without them.
    case 9:
      return device.action<Draw_DCI_Textured_Polytriangle>()(&rendition, count, integer_at, nullptr, parameters.data(),
                                                             1, nullptr, nullptr);
    case 10: return device.action<Draw_DC_Polygon>()(&rendition, count, at, color);
    case 11: return device.action<Draw_DCI_Polygon>()(&rendition, count, integer_at, nullptr);
    case 12: return device.action<Draw_DC_Polyline>()(&rendition, count, at);
    case 13: return device.action<Draw_DCI_Colorized_Polyline>()(&rendition, count, integer_at, color, false);
    case 14: return device.action<Draw_DC_Gouraud_Polyline>()(&rendition, count, at, color);
    case 15:
      return device.action<Draw_DCI_Phong_Polyline>()(&rendition, count, integer_at, normals.data(), color, nullptr,
                                                      nullptr);
    // An image needs one position, and an empty list has none to point to. The void() gives the
    // other branch the same type, as the conditional expression requires.
    case 16: return count > 0 ? device.action<Draw_DC_Image>()(&rendition, at, &image) : void();
    default: return count > 0 ? device.action<Draw_DCI_Image>()(&rendition, integer_at, &image) : void();
  }
}

void fill_rectangle(const KT_Renderer_Data& device, KT_Rendition rendition, Input& input, int extent) {
  // The range takes in both ends, so -1 and count itself are tried along with the values between
  // them.
  rendition.writable_face().pattern = input.between(-1, KT_Face_Pattern::count);
  // The four coordinates are read independently, so a side may come before its opposite one and
  // the rectangle may be inverted or lie outside the window.
  KD_Span_DC_Rectangle(&device, &rendition, input.int_coordinate(extent), input.int_coordinate(extent),
                       input.int_coordinate(extent), input.int_coordinate(extent));
}

using Runner = void (*)(const KT_Renderer_Data&, const KT_Rendition&, Arguments&);

/// The device-stage actions that the calls above leave out: triangles, lines, polygons and images.
constexpr bool is_drawn_from_points(const KT_Action_Info& info) {
  const bool in_device_coordinates =
      info.coordinates == KT_Coordinates::In_DC || info.coordinates == KT_Coordinates::In_DCI;
  const bool is_chosen = info.primitive == KT_Primitive::Polytriangle || info.primitive == KT_Primitive::Polyline ||
                         info.primitive == KT_Primitive::Polygon || info.primitive == KT_Primitive::Image;
  // Must stay usable at compile time: make_runners() tests it in an if constexpr.
  return info.has_standard && in_device_coordinates && is_chosen;
}

// Goes through every action slot at compile time and keeps a pointer to Call::run for each one
// that qualifies. The fold adds them in slot order, so a runner's index depends on how many
// qualifying slots come before it.
template <std::size_t... slots>
std::vector<Runner> make_runners(std::index_sequence<slots...>) {
  std::vector<Runner> runners;
  const auto add = [&]<std::size_t slot>() {
    constexpr auto action = static_cast<KT_Action>(slot);
    // The test has to be if constexpr: for a slot that is turned down, Call is not instantiated,
    // and so its function type need not fit the specialization.
    if constexpr (is_drawn_from_points(korvo::action_info(action))) {
      runners.push_back(&Call<KT_Action_Function<action>>::template run<action>);
    }
  };
  (add.template operator()<slots>(), ...);
  return runners;
}

void draw_from_points(const KT_Renderer_Data& device, const KT_Rendition& rendition, Input& input,
                      const KT_Int_Rectangle& window) {
  // Built on the first use and kept for later inputs, as the list does not depend on the input.
  static const std::vector<Runner> runners = make_runners(std::make_index_sequence<korvo::action_count>());
  // A new object for each call restarts the count of ints. Its pools are read before the runner is
  // chosen.
  Arguments arguments(input, window);
  runners[static_cast<std::size_t>(input.between(0, static_cast<int>(runners.size()) - 1))](device, rendition,
                                                                                            arguments);
}

}  // namespace
}  // namespace korvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo::fuzz;
  Input input({data, size});
  // Small windows keep each input quick. The width alone later serves as the extent for both axes,
  // so in a narrow, tall window points can gather near the top.
  const int width = input.between(1, 48);
  const int height = input.between(1, 48);
  korvo::test::Image_Device device(width, height, input.one_of(color_systems));
  if (input.flag()) {
    device.requested_renderer_options().set_line_thickness(input.one_of({0.5f, 2.0f, 0.0f, -1.0f, 40.0f}));
    // The options are set before the device is established with them. If it refuses, for instance
    // over a thickness of zero or below, the input ends here without any drawing.
    if (device.establish() != 0) return 0;
  }
  KT_Rendition rendition(&device);
  if (input.flag()) {
    // Reads two x values, then two y values, without sorting them, so the clip can be inverted,
    // empty or partly outside the window.
    rendition.set_hard_clip({input.int_coordinate(width), input.int_coordinate(width), input.int_coordinate(height),
                             input.int_coordinate(height)});
  }
  // These line settings stay for all calls below, since the functions that change a rendition work
  // on copies.
  rendition.writable_line().pattern = input.between(-1, 36);
  rendition.writable_line().weight = input.one_of({0, 1, 2, 5, -3});

  // At most three calls, and fewer once the input runs out, so a short input does not go on
  // drawing from nothing.
  for (int call = 0; call < 3 && !input.empty(); ++call) {
    // The kept cases are read with these numbers: a new kind goes behind one of them.
    switch (input.between(0, 6)) {
      case 0: draw_curve(device, rendition, input, width); break;
      case 1: draw_markers(device, rendition, input, width); break;
      case 2: draw_dot(device, rendition, input, width); break;
      case 3: use_frame_buffer(device, rendition, input, width); break;
      case 4: use_mask(input, width); break;
      case 5: draw_span_line(device, rendition, input, width); break;
      default:
        // Number 6 splits on a further flag, which leaves the numbers 0 to 5 as they were.
        if (input.flag()) {
          fill_rectangle(device, rendition, input, width);
        } else {
          draw_from_points(device, rendition, input, device.window());
        }
        break;
    }
  }
  // After the others, so that the kept cases keep their meaning.
  for (int call = 0; call < 3 && !input.empty(); ++call) draw_primitive(device, rendition, input, width);
  // Looked at once, after all the drawing, so an abort tells that some call wrote outside the
  // window but not which one.
  if (!device.guards_intact()) std::abort();
  device.allow_strays();
  return 0;
}
