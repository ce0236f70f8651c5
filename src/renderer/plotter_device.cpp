#include <korvo/renderer/plotter_device.h>

KT_Plotter_Device_Data::~KT_Plotter_Device_Data() = default;

bool KT_Plotter_Device_Data::get_plot_transparency() const {
  return plot_transparency_;
}

void KT_Plotter_Device_Data::set_plot_transparency(bool on) {
  plot_transparency_ = on;
}

bool KT_Plotter_Device_Data::can_alpha_blend() const {
  return false;
}

bool KT_Plotter_Device_Data::get_banding_rectangle(const KT_Int_Rectangle*, KT_Int_Rectangle&) {
  return false;
}

bool KT_Plotter_Device_Data::is_preplot_pass() const {
  return false;
}

bool KT_Plotter_Device_Data::get_tessellate_text_to_triangles() const {
  return true;
}

KT_Plotter_Device_Data::BandReqEnum KT_Plotter_Device_Data::get_banding_requirements(long, long, KT_Int_Rectangle) {
  return BandReqEnum::None;
}

void KT_Plotter_Device_Data::truetype_text_info(const KT_Int_Rectangle*, const unsigned short*, int,
                                                const KT_Rendition*) {}
