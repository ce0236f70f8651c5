#pragma once

#include <korvo/platform/api.h>
#include <korvo/renderer/device_options.h>
#include <korvo/renderer/renderer.h>

/// The bottom layer of a renderer, from which display and plotter drivers derive.
///
/// It starts with the standard actions, which reduce everything to blocks of pixels in the device's colour system and
/// leave those to the driver. So a driver sets at least the DCI image action of its colour system.
class KORVO_API KT_Device_Data : public KT_Renderer_Data {
public:
  KT_Device_Data();
  /// A device that inherits the actions of `parent`, but has base options and a palette of its own.
  explicit KT_Device_Data(const KT_Renderer_Data* parent);
  ~KT_Device_Data() override;

  /// The driver's own settings, from which the current options inherit. Their palette is the device's.
  KT_Option_Table& own_options() { return own_options_; }
  const KT_Option_Table& own_options() const { return own_options_; }
  KT_Renderer_Options& own_renderer_options() { return own_renderer_options_; }
  const KT_Renderer_Options& own_renderer_options() const { return own_renderer_options_; }

  KT_Device_Options& requested_device_options() { return requested_device_options_; }
  const KT_Device_Options& requested_device_options() const { return requested_device_options_; }
  KT_Device_Options& current_device_options() { return current_device_options_; }
  const KT_Device_Options& current_device_options() const { return current_device_options_; }

  KT_Renderer_Options& base_renderer_options() override;
  const KT_Renderer_Options& base_renderer_options() const override;
  KT_Option_Table& base_option_table() override;

  /// Merges the current palette into the device's own, and calls palette_changed() when that has changed.
  void optimize_current_options() override;
  /// The driver takes over the palette of own_renderer_options().
  virtual void palette_changed() = 0;

private:
  KT_Option_Table own_options_;
  KT_Renderer_Options own_renderer_options_{own_options_};
  KT_Device_Options requested_device_options_{requested_options()};
  KT_Device_Options current_device_options_{current_options()};
};
