#include <cstddef>
#include <utility>

#include <korvo/core/heap.h>
#include <korvo/renderer/renderer.h>

#include "renderer/extent.h"

KT_Renderer_Data::KT_Renderer_Data() : device_(this), actions_(KT_Action_Table::of_no_ops(this)) {
  set_standard_actions(true);
}

KT_Renderer_Data::KT_Renderer_Data(const KT_Renderer_Data* parent)
    : parent_(const_cast<KT_Renderer_Data*>(parent)),
      device_(parent->device_),
      actions_(KT_Action_Table::inherited_from(parent->actions_)),
      depth_(parent->depth_ + 1) {
  this->parent()->children_.append(this);
}

KT_Renderer_Data::~KT_Renderer_Data() {
  KD_ReleaseMemory(raster_buffer_);
  if (parent()) parent()->children_.remove(this);
}

KT_Counted* KT_Renderer_Data::copy() const {
  return nullptr;
}

KT_Renderer_Options& KT_Renderer_Data::base_renderer_options() {
  return parent()->current_renderer_options_;
}

const KT_Renderer_Options& KT_Renderer_Data::base_renderer_options() const {
  return parent()->current_renderer_options_;
}

KT_Option_Table& KT_Renderer_Data::base_option_table() {
  return parent()->current_options_;
}

void KT_Renderer_Data::inherit_actions() {
  if (parent()) actions_.inherit(parent()->actions_);
}

int KT_Renderer_Data::establish() {
  inherit_actions();
  remove_old_options();
  update_current_options();
  const int status = establish_configuration();
  note_palette_offer();  // Again, since the driver may have replaced the palette.
  optimize_current_options();
  return status;
}

int KT_Renderer_Data::establish_all() {
  if (parent() && parent()->establish_all() != 0) return 1;
  return establish();
}

void KT_Renderer_Data::remove_old_options() {
  if (palette_offered_ && !palette_awaits_merge()) withdraw_palette(palette_);
  palette_offered_ = false;
  palette_ = requested_renderer_options_.palette();
}

void KT_Renderer_Data::update_current_options() {
  current_options_.unset();
  current_options_.inherit(base_option_table());
  current_options_.set(requested_options_);
  if (parent()) current_renderer_options_.checkit(base_renderer_options());
  note_palette_offer();
}

void KT_Renderer_Data::optimize_current_options() {
  parent()->optimize_current_renderer_options(*this);
}

void KT_Renderer_Data::optimize_current_renderer_options(KT_Renderer_Data& layer) {
  KT_Option& own_palette = *current_renderer_options_.palette_;
  const KT_Option before = own_palette;
  const KT_Palette offered = layer.current_renderer_options_.palette();

  // When this layer's own palette was refused, the offer has not been checked against the device's and stops here.
  if (current_renderer_options_.optimize(layer.current_renderer_options_) &&
      (before.is_set() || !pass_palette_down(offered))) {
    // Nothing would withdraw colours that did not reach the device, so they stay with the layer that offered them.
    own_palette = before;
    layer.current_renderer_options_.set_palette(layer.current_renderer_options_.palette());
  }
  layer.current_options_.inherit(current_options_);
}

// A merge clears the is-set flag of the option that offered the palette.
bool KT_Renderer_Data::palette_awaits_merge() const {
  return current_renderer_options_.palette_->is_set();
}

// A merge replaces the current palette by the merged one, so what is to be withdrawn must be remembered before it.
void KT_Renderer_Data::note_palette_offer() {
  palette_offered_ = palette_awaits_merge();
  if (palette_offered_) palette_ = current_renderer_options_.palette();
}

// Only the child's colours travel on. The rest of this layer's palette came up from the device, which would count
// those entries a second time and never be rid of them.
bool KT_Renderer_Data::pass_palette_down(const KT_Palette& palette) {
  current_renderer_options_.set_palette(palette);
  optimize_current_options();
  return !palette_awaits_merge();
}

// The device keeps the use counts; the current palettes above it are copies, refreshed on the way back up.
void KT_Renderer_Data::withdraw_palette(const KT_Palette& palette) {
  KT_Renderer_Options& base = base_renderer_options();
  if (parent() && &base == &parent()->current_renderer_options_) {
    parent()->withdraw_palette(palette);
  } else {
    KT_Palette rest = base.palette();
    rest.remove(palette);
    base.set_palette(rest);
  }
  current_renderer_options_.palette_->inherit(base.palette_->value());
}

void KT_Renderer_Data::begin_picture_all(const KT_Document_Info* document) {
  if (parent()) parent()->begin_picture_all(document);
  begin_picture(document);
}

void KT_Renderer_Data::end_picture_all() {
  end_picture();
  if (parent()) parent()->end_picture_all();
}

void KT_Renderer_Data::update() {
  update(korvo::drawing_extent(current_renderer_options_));
}

void KT_Renderer_Data::update_all(const KT_Int_Rectangle& area) {
  update(area);
  if (parent()) parent()->update_all(korvo::shifted_extent(area, current_renderer_options_.window_origin()));
}

void KT_Renderer_Data::update_all() {
  update(current_renderer_options_.local_extent());
  if (parent()) parent()->update_all();
}

void* KT_Renderer_Data::procure_raster_buffer(long bytes) const {
  if (raster_buffer_size_ < bytes) {
    KD_ReleaseMemory(std::exchange(raster_buffer_, nullptr));
    raster_buffer_size_ = 0;
    raster_buffer_ = korvo::allocate(static_cast<std::size_t>(bytes));
    raster_buffer_size_ = bytes;
  }
  return raster_buffer_;
}
