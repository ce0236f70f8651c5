// A host that draws one square into an image, with the library's own modules, and on a device from another module.

#include <algorithm>
#include <cstdio>

#include <korvo/korvo.h>

namespace {

constexpr int side = 20;
constexpr KT_RGB32 color(255, 128, 0);

// Runs one whole picture. The counting device zeroes its count in begin_picture and adds the
// option "Pixels" in end_picture, so the option can be read only after this returns.
void draw_square(const KT_Renderer& renderer) {
  const KT_Point corners[] = {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
  const KT_Rendition rendition(renderer);
  renderer->begin_picture_all(nullptr);
  renderer->action<KT_Action::Draw_2D_Polygon>()(&rendition, 4, corners, &color);
  renderer->update_all();
  renderer->end_picture_all();
}

// Counts the pixels of exactly the drawn color in the 64 by 64 image. A failure gives -1, which
// can't pass for a count.
int pixels_in_image() {
  rvx_render_stack stack;
  if (!stack.configure({0, 0}, {64, 64})) return -1;
  draw_square(stack.renderer());
  const auto* pixels = reinterpret_cast<const KT_RGB32*>(stack.image_data()->pixels);
  return static_cast<int>(std::count(pixels, pixels + 64 * 64, color));
}

int pixels_on_device() {
  auto* entry = reinterpret_cast<KT_Device_Entry*>(KD_Load_Dynamic_Routine(L"counter12.kdi", L"KD_Device"));
  const KT_Renderer device(entry ? entry() : nullptr);
  if (!device || device->establish_all() != 0) return -1;
  draw_square(device);
  return device->current_options().find(L"Pixels")->value().elements<int>()[0];
}

}  // namespace

// The device handle is local to pixels_on_device(), so it is gone before the module that holds the
// device's code is unloaded. Success needs 20 * 20 = 400 pixels from both.
int main() {
  const int in_image = pixels_in_image();
  const int on_device = pixels_on_device();
  KD_Unload_Dynamic_Routine(L"counter12.kdi", L"KD_Device");
  std::printf("%d pixels in the image and %d on the device, of %d\n", in_image, on_device, side * side);
  return in_image == side * side && on_device == side * side ? 0 : 1;
}
