#pragma once

#include <korvo/platform/api.h>
#include <korvo/renderer/option_table.h>

/// A typed view of the three local options through which a host hands a driver the handles of its window system. All
/// start null; the library stores them and never reads them. A setter marks its option set.
class KORVO_API KT_Device_Options {
public:
  /// Adds the options to `table`, which must outlive the view.
  explicit KT_Device_Options(KT_Option_Table& table);
  KT_Device_Options(const KT_Device_Options&) = delete;
  KT_Device_Options& operator=(const KT_Device_Options&) = delete;

  /// "Window ID"
  const void* window_id() const { return window_id_->leading<const void*>(); }
  void set_window_id(const void* id);

  /// "Context ID"
  const void* context_id() const { return context_id_->leading<const void*>(); }
  void set_context_id(const void* id);

  /// "Colormap ID"
  const void* colormap_id() const { return colormap_id_->leading<const void*>(); }
  void set_colormap_id(const void* id);

private:
  KT_Option* window_id_;
  KT_Option* context_id_;
  KT_Option* colormap_id_;
};
