// rvx12.kdi: the software renderer.

#include "software_renderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>

#include <korvo/renderer/module_entries.h>

#include "actions.h"

namespace rvx {
namespace {

// Sets up a renderer layer that draws into an RGB32 image the host supplies through an option. The
// constructor registers that option and puts the module's own actions over the standard ones. Each
// establish then fixes the pixel format, checks the image, resets the depths and describes both
// buffers in one Surface, which the actions reach through surface_of. Until an establish has
// succeeded with an image, surface_of gives them null.
constexpr int succeeded = 0;
constexpr int failed = 1;

/// Device depths are ints, and only those from 0 up are in order.
constexpr int most_depth_bits = std::numeric_limits<std::int32_t>::digits;

// Rows must be a whole number of pixels long, because make_surface divides row_bytes into a pitch
// counted in pixels.
bool is_usable(const KT_Image_Data& image) {
  return !image.is_empty() && image.format == KT_Image_Format::RGB32 &&
         is_native(image.color_resolution, image.packing) && image.row_bytes % sizeof(KT_RGB32) == 0;
}

/// The last of `count` coordinates from `first` on, or the last that there is.
int last_of(int first, int count) {
  // Summed in 64 bits, since an origin near the largest int would overflow: 10 and 5 give 14,
  // while 2147483000 and 1000 stop at 2147483647.
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{first} + count - 1, std::numeric_limits<int>::max()));
}

std::int32_t farthest_depth(int bits) {
  // 16 bits give 65535, 31 give 2147483647, and 0 or fewer give 0. The shift needs bits below 32,
  // which impose_pixel_format sees to.
  return static_cast<std::int32_t>((1U << std::max(bits, 0)) - 1);
}

}  // namespace

Software_Renderer::Software_Renderer(const KT_Renderer_Data* device) : KT_Renderer_Data(device) {
  const KT_Option color_buffer(L"Color Buffer", KT_Option::Scope::Local, nullptr);
  requested_options().add(color_buffer);
  // Kept so that surface_of can read the option's present value at every action, and notice a
  // withdrawn image without another establish.
  color_buffer_option_ = current_options().add(color_buffer);

  // Inherited standards would call on through the device's table, and never reach the actions below.
  set_standard_actions(/*frame_buffers=*/true);
  set_action<KT_Action::Draw_DCI_RGB32_Image>(draw_color_rows);
  set_action<KT_Action::Draw_DCI_Depth16_Image>(draw_depth16_rows);
  set_action<KT_Action::Draw_DCI_Depth32_Image>(draw_depth32_rows);
  set_action<KT_Action::Read_DCI_Color_Image>(read_colors);
  set_action<KT_Action::Read_DCI_Depth_Image>(read_depths);
  set_action<KT_Action::Clear_Drawing_Buffer>(clear_colors);
  set_action<KT_Action::Clear_Z_Buffer>(clear_depths);
  set_action<KT_Action::Draw_DCI_Polyline>(draw_polyline);
  set_action<KT_Action::Draw_DCI_Colorized_Polyline>(draw_colorized_polyline);
  set_action<KT_Action::Draw_DCI_Dot>(draw_dot);
  set_action<KT_Action::Draw_DC_Polyline>(draw_dc_polyline);
  set_action<KT_Action::Draw_DC_Colorized_Polyline>(draw_dc_colorized_polyline);
  set_action<KT_Action::Draw_DCI_Gouraud_Polyline>(draw_gouraud_polyline);
  set_action<KT_Action::Draw_DC_Gouraud_Polyline>(draw_dc_gouraud_polyline);
  set_action<KT_Action::Draw_DCI_Polytriangle>(draw_polytriangle);
  set_action<KT_Action::Draw_DCI_Colorized_Polytriangle>(draw_colorized_polytriangle);
  set_action<KT_Action::Draw_DCI_Gouraud_Polytriangle>(draw_gouraud_polytriangle);
  set_action<KT_Action::Draw_DCI_Textured_Polytriangle>(draw_textured_polytriangle);
}

int Software_Renderer::establish_configuration() {
  // Cleared first, so that a failed establish leaves no surface in use whose depth pointer
  // reset_depths may have freed.
  image_ = nullptr;
  // Has to come before reset_depths and make_surface, which both read the buffer depth that it
  // caps.
  impose_pixel_format();

  const KT_Image_Data* image = color_buffer();
  if (!image) return succeeded;
  if (!is_usable(*image) || !reset_depths(*image)) return failed;
  surface_ = make_surface(*image);
  // Set last, once surface_ is complete. Only the address is compared later, so another image in
  // the option draws nothing until the next establish.
  image_ = image;
  return succeeded;
}

// The standard actions convert every block, and renditions scale every depth, to what the current options describe,
// whatever the host has requested.
void Software_Renderer::impose_pixel_format() {
  KT_Renderer_Options& options = current_renderer_options();
  options.set_color_system(KT_Color_System::Direct);
  options.set_color_resolution(native_resolution);
  options.set_packing_order(KT_Packing());
  if (options.buffer_depth() > most_depth_bits) options.set_buffer_depth(most_depth_bits);
}

bool Software_Renderer::reset_depths(const KT_Image_Data& image) {
  const int bits = current_renderer_options().buffer_depth();
  // Widened before multiplying: 70000 by 70000 pixels is more than an int holds.
  const std::size_t count = bits > 0 ? static_cast<std::size_t>(image.width) * image.height : 0;
  // Frees the old buffer before the new one is allocated, so the two never take up memory
  // together. An unchanged size reuses its storage, and a count of 0 just releases it.
  if (count != depths_.size()) depths_ = korvo::Vector<std::int32_t>();
  try {
    depths_.assign(count, farthest_depth(bits));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Needs depths_ at its final size, as the surface keeps a bare pointer into it. Colours start at
// the row of y_max, the top one, so the span stores subtract the pitch as y grows.
Surface Software_Renderer::make_surface(const KT_Image_Data& image) {
  const KT_Renderer_Options& options = current_renderer_options();
  const KT_Int_XY origin = options.local_coordinates() ? KT_Int_XY{0, 0} : options.window_origin();
  // Both ends are inclusive: 640 columns from an origin of 100 run from 100 to 739.
  const KT_Int_Rectangle extent{origin.x, last_of(origin.x, image.width), origin.y, last_of(origin.y, image.height)};
  return {
      .extent = extent,
      .colors = reinterpret_cast<KT_RGB32*>(image.rows_reversed[steps(extent.y_min, extent.y_max)]),
      .color_pitch = image.row_bytes / std::ptrdiff_t{sizeof(KT_RGB32)},
      .depths = depths_.empty() ? nullptr : depths_.data(),
      .depth_pitch = image.width,
      .farthest = farthest_depth(options.buffer_depth()),
      .blends = options.alpha_blending(),
      .short_line_room = room_for_line_rows(extent, Surface::short_line_row),
      .short_span_room = room_for_four(extent),
  };
}

}  // namespace rvx

KORVO_MODULE_ENTRY KT_Renderer_Data* KD_Renderer(const KT_Renderer& device) {
  return device ? new rvx::Software_Renderer(device.data()) : nullptr;
}

// Stops the build if the entry's signature drifts from the type declared for it.
static_assert(std::is_same_v<decltype(KD_Renderer), KT_Renderer_Entry>);
