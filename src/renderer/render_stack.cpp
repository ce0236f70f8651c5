#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

#include <korvo/core/dynamic_load.h>
#include <korvo/renderer/device.h>
#include <korvo/renderer/module_entries.h>
#include <korvo/renderer/render_stack.h>

#include "core/at_unload.h"

namespace {

constexpr int row_alignment = 4;

template <class Entry>
struct Stack_Module {
  /// Whether the entry routine is at hand, now or from an earlier call.
  bool load() {
    if (!entry) entry = reinterpret_cast<Entry*>(KD_Load_Dynamic_Routine(file, routine));
    return entry != nullptr;
  }

  void unload() const {
    if (entry) KD_Unload_Dynamic_Routine(file, routine);
  }

  const wchar_t* file;
  const wchar_t* routine;
  Entry* entry = nullptr;
};

constinit Stack_Module<KT_Device_Entry> device_module{L"blank12.kdi", L"KD_Device"};
constinit Stack_Module<KT_Renderer_Entry> renderer_module{L"rvx12.kdi", L"KD_Renderer"};
constinit Stack_Module<KT_Font_Engine_Entry> font_engine_module{L"wglyph12.kdi", L"KD_Font_Engine"};
std::mutex modules_lock;

void unload_stack_modules() {
  device_module.unload();
  renderer_module.unload();
  font_engine_module.unload();
}

void set_if_present(KT_Option_Table& table, const KT_String& name, const KT_Option_Value& value) {
  if (KT_Option* option = table.find(name)) option->set(value);
}

}  // namespace

rvx_render_stack::rvx_render_stack() : no_color_buffer_(L"Color Buffer", KT_Option::Scope::Local, nullptr) {
  if (!load_stack_modules()) return;

  const KT_Option_Value on(true);
  set_if_present(renderer_->requested_options(), L"Alpha Blending", on);
  set_if_present(renderer_->requested_options(), L"Use Mask", on);
  set_if_present(font_engine_->options(), L"Native Rasterization", on);
}

rvx_render_stack::~rvx_render_stack() {
  // The host may keep the renderer, which must then no longer name the image.
  withdraw_image();
  // The image goes last: a driver may still finish its work on it as it is destroyed.
  device_ = {};
  renderer_ = {};
  font_engine_ = {};
}

bool rvx_render_stack::load_stack_modules() {
  const std::scoped_lock guard(modules_lock);
  korvo::run_at_unload(unload_stack_modules);

  const bool has_device = device_module.load();
  const bool has_renderer = renderer_module.load();
  const bool has_font_engine = font_engine_module.load();
  if (!has_device || !has_renderer || !has_font_engine) return false;

  const KT_Renderer device(device_module.entry());
  if (!device) return false;
  const KT_Renderer renderer(renderer_module.entry(device));
  if (!renderer) return false;
  const KT_Font_Engine font_engine(font_engine_module.entry(renderer));
  if (!font_engine) return false;

  device_ = device;
  renderer_ = renderer;
  font_engine_ = font_engine;
  return true;
}

bool rvx_render_stack::configure(const KT_Int_XY& origin, const KT_Int_XY& size) {
  const bool can_draw = device_ && renderer_ && font_engine_ && size.x > 0 && size.y > 0;
  try {
    if (can_draw && prepare_image(size) && establish_layers(origin, size)) return true;
  } catch (const std::bad_alloc&) {
    // Layers that are half established must not keep an image.
  }
  flush();
  return false;
}

bool rvx_render_stack::prepare_image(const KT_Int_XY& size) {
  if (!image_ || image_->width != size.x || image_->height != size.y) {
    flush();
    image_ = korvo::try_make_object<KT_Image_Data>(size.x, size.y, KT_Image_Format::RGB32, row_alignment, nullptr,
                                                   /*share=*/false);
    if (!image_ || image_->is_empty()) return false;
  }

  const KT_Image_Data& image = *image_.make_writable(/*modify_in_place=*/true);
  std::memset(image.pixels, 0, static_cast<std::size_t>(image.row_bytes) * static_cast<std::size_t>(image.height));
  return true;
}

bool rvx_render_stack::establish_layers(const KT_Int_XY& origin, const KT_Int_XY& size) {
  device_->requested_renderer_options().set_color_system(KT_Color_System::Direct);
  if (device_->establish() != 0) return false;

  set_if_present(renderer_->requested_options(), no_color_buffer_.name(), KT_Option_Value(image_.get()));
  KT_Renderer_Options& requested = renderer_->requested_renderer_options();
  requested.set_color_system(KT_Color_System::Direct);
  requested.set_window_size(size);
  requested.set_window_origin(origin);
  if (renderer_->establish() != 0) return false;

  // A picture without text is still a picture.
  static_cast<void>(font_engine_->establish_configuration());
  return true;
}

void rvx_render_stack::flush() {
  withdraw_image();
  image_ = {};
}

void rvx_render_stack::withdraw_image() {
  if (!image_ || !renderer_) return;
  set_if_present(renderer_->requested_options(), no_color_buffer_.name(), no_color_buffer_.value());
  set_if_present(renderer_->current_options(), no_color_buffer_.name(), no_color_buffer_.value());
}
