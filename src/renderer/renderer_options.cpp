#include <korvo/renderer/renderer_options.h>

#include "renderer/extent.h"

namespace {

template <class... Elements>
KT_Option* add_global(KT_Option_Table& table, const wchar_t* name, const Elements&... default_value) {
  return table.add(KT_Option(name, KT_Option::Scope::Global, default_value...));
}

}  // namespace

KT_Renderer_Options::KT_Renderer_Options(KT_Option_Table& table)
    : alpha_blending_(add_global(table, L"Alpha Blending", false)),
      backing_store_(add_global(table, L"Backing Store", false)),
      bitonal_format_(add_global(table, L"Bitonal Format", KT_Bitonal_Format().value)),
      buffer_depth_(add_global(table, L"Buffer Depth", 0)),
      color_system_(add_global(table, L"Color System", static_cast<int>(KT_Color_System::Mapped))),
      color_resolution_(add_global(table, L"Color Resolution", 256)),
      double_buffer_(add_global(table, L"Double Buffer", false)),
      line_thickness_(add_global(table, L"Line Thickness", 1.0f)),
      local_coordinates_(add_global(table, L"Local Coordinates", false)),
      palette_(add_global(table, L"Palette", empty_palette_)),
      pattern_scale_(add_global(table, L"Pattern_Scale", 50.0f)),
      pixel_aspect_(add_global(table, L"Pixel Aspect", 1.0f)),
      packing_order_(add_global(table, L"Packing Order", static_cast<int>(KT_Packing::native))),
      supports_complex_clip_(add_global(table, L"Supports Complex Clip", false)),
      window_origin_(add_global(table, L"Window Origin", 0, 0)),
      window_size_(add_global(table, L"Window Size", 0, 0)) {}

void KT_Renderer_Options::set_alpha_blending(bool on) {
  alpha_blending_->set(KT_Option_Value(on));
}

void KT_Renderer_Options::set_backing_store(bool on) {
  backing_store_->set(KT_Option_Value(on));
}

void KT_Renderer_Options::set_bitonal_format(KT_Bitonal_Format format) {
  bitonal_format_->set(KT_Option_Value(format.value));
}

void KT_Renderer_Options::set_buffer_depth(int bits) {
  buffer_depth_->set(KT_Option_Value(bits));
}

void KT_Renderer_Options::set_color_resolution(int levels) {
  color_resolution_->set(KT_Option_Value(levels));
}

void KT_Renderer_Options::set_color_system(KT_Color_System system) {
  color_system_->set(KT_Option_Value(static_cast<int>(system)));
}

void KT_Renderer_Options::set_double_buffer(bool on) {
  double_buffer_->set(KT_Option_Value(on));
}

void KT_Renderer_Options::set_line_thickness(float factor) {
  line_thickness_->set(KT_Option_Value(factor));
}

void KT_Renderer_Options::set_local_coordinates(bool on) {
  local_coordinates_->set(KT_Option_Value(on));
}

void KT_Renderer_Options::set_palette(const KT_Palette& palette) {
  palette_->set(KT_Option_Value(palette));
}

void KT_Renderer_Options::set_pattern_scale(float percent) {
  pattern_scale_->set(KT_Option_Value(percent));
}

void KT_Renderer_Options::set_packing_order(KT_Packing packing) {
  packing_order_->set(KT_Option_Value(static_cast<int>(packing.value)));
}

void KT_Renderer_Options::set_pixel_aspect(float aspect) {
  pixel_aspect_->set(KT_Option_Value(aspect));
}

void KT_Renderer_Options::set_supports_complex_clip(bool on) {
  supports_complex_clip_->set(KT_Option_Value(on));
}

void KT_Renderer_Options::set_window_origin(const KT_Int_XY& origin) {
  window_origin_->set(KT_Option_Value(origin.x, origin.y));
}

void KT_Renderer_Options::set_window_size(const KT_Int_XY& size) {
  window_size_->set(KT_Option_Value(size.x, size.y));
}

KT_Int_Rectangle KT_Renderer_Options::window_extent() const {
  return korvo::extent_of(window_origin(), window_size());
}

KT_Int_Rectangle KT_Renderer_Options::local_extent() const {
  return korvo::extent_of({0, 0}, window_size());
}

void KT_Renderer_Options::set_window_extent(const KT_Int_Rectangle& extent) {
  set_window_origin({extent.x_min, extent.y_min});
  set_window_size(korvo::size_of_extent(extent));
}

void KT_Renderer_Options::checkit(const KT_Renderer_Options& base) {
  if (!window_origin_->is_set() || !window_size_->is_set()) return;
  if (!base.window_origin_->is_set() || !base.window_size_->is_set()) return;
  set_window_extent(korvo::clamp_into(window_extent(), base.window_extent()));
}

bool KT_Renderer_Options::optimize(KT_Renderer_Options& other) {
  if (!other.palette_->is_set()) return false;
  KT_Palette merged = palette();
  if (!merged.install(other.palette())) return false;

  const KT_Option_Value value(merged);
  other.palette_->set(value);
  other.palette_->unset();
  palette_->set(value);
  return true;
}
