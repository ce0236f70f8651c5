/*
 * Gives a device its own renderer options and option table as the base ones, and reports a palette
 * change when the options are optimized.
 */
#include <korvo/renderer/device.h>

KT_Device_Data::KT_Device_Data() = default;

KT_Device_Data::KT_Device_Data(const KT_Renderer_Data* parent) : KT_Renderer_Data(parent) {}

KT_Device_Data::~KT_Device_Data() = default;

KT_Renderer_Options& KT_Device_Data::base_renderer_options() {
  return own_renderer_options_;
}

const KT_Renderer_Options& KT_Device_Data::base_renderer_options() const {
  return own_renderer_options_;
}

KT_Option_Table& KT_Device_Data::base_option_table() {
  return own_options_;
}

void KT_Device_Data::optimize_current_options() {
  own_renderer_options_.optimize(current_renderer_options());
  KT_Option& own_palette = *own_renderer_options_.palette_;
  if (own_palette.is_set()) {
    // Called while the palette is still set, so that it can be read there; unsetting it afterwards
    // ends this change.
    palette_changed();
    own_palette.unset();
  }
}
