#pragma once

#include <cstdint>

#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/device.h>

/// The base of plotter drivers. The textured rasterizer recognises a device of this class and treats it as paper.
class KORVO_API KT_Plotter_Device_Data : public KT_Device_Data {
public:
  /// How a plot must be split into bands. Values other than None are the driver's own.
  enum class BandReqEnum : std::int32_t { None };

  using KT_Device_Data::KT_Device_Data;
  ~KT_Plotter_Device_Data() override;

  /// Whether transparency is plotted; false until it is set.
  virtual bool get_plot_transparency() const;
  virtual void set_plot_transparency(bool on);

  /// By default false.
  virtual bool can_alpha_blend() const;
  /// Stores the band for `area` and returns true when the plot is banded. By default false.
  virtual bool get_banding_rectangle(const KT_Int_Rectangle* area, KT_Int_Rectangle& band);
  /// By default false.
  virtual bool is_preplot_pass() const;
  /// By default true.
  virtual bool get_tessellate_text_to_triangles() const;
  /// By default None.
  virtual BandReqEnum get_banding_requirements(long width, long height, KT_Int_Rectangle area);
  /// Tells the driver of text that is about to be drawn. By default does nothing.
  virtual void truetype_text_info(const KT_Int_Rectangle* bounds, const unsigned short* text, int length,
                                  const KT_Rendition* rendition);

private:
  bool plot_transparency_ = false;
};
