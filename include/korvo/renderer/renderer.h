#pragma once

#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/action_table.h>
#include <korvo/renderer/option_table.h>
#include <korvo/renderer/renderer_options.h>
#include <korvo/scene/palette.h>

/// The description of a document, agreed between a host and its drivers. The library only passes it on.
struct KT_Document_Info;

/// One layer of a renderer: a chain of layers that ends in a device. A layer sets the actions that it implements and
/// leaves the rest to its parent, the layer below.
///
/// A host builds the chain, sets requested options and calls establish_all() on the top layer. Each picture is then
/// begin_picture_all(), actions, update_all(), end_picture_all(). Options take effect at the next establish.
///
/// Layers are counted: create them with `new` and hold them in a KT_Renderer. A chain belongs to one thread at a time.
class KORVO_API KT_Renderer_Data : public KT_Counted {
public:
  /// A layer on `parent`, which must not be null and is kept alive by the layer.
  explicit KT_Renderer_Data(const KT_Renderer_Data* parent);
  KT_Renderer_Data(const KT_Renderer_Data&) = delete;
  KT_Renderer_Data& operator=(const KT_Renderer_Data&) = delete;
  ~KT_Renderer_Data() override;

  /// Null: layers are never cloned.
  KT_Counted* copy() const override;

  /// The layer below; null for a bottom layer.
  KT_Renderer_Data* parent() const { return parent_.shared_data(); }
  /// The layers built on this one, oldest first.
  const KT_PtrList<KT_Renderer_Data>& children() const { return children_; }
  /// The bottom layer of the chain.
  KT_Renderer_Data* device() const { return device_; }
  /// The number of layers below this one.
  int depth() const { return depth_; }

  /// The action in a slot, ready to call: `action<KT_Action::Draw_DCI_Polyline>()(rendition, count, points)`. It runs
  /// with the layer that supplied it as its renderer, so an inherited standard calls on through that layer's table.
  template <KT_Action slot>
  KT_Bound_Action<KT_Action_Function<slot>> action() const {
    return actions_.get<slot>();
  }
  const KT_Action_Table& actions() const { return actions_; }

  /// What the host asks of this layer.
  KT_Option_Table& requested_options() { return requested_options_; }
  const KT_Option_Table& requested_options() const { return requested_options_; }
  KT_Renderer_Options& requested_renderer_options() { return requested_renderer_options_; }
  const KT_Renderer_Options& requested_renderer_options() const { return requested_renderer_options_; }

  /// What is in force since the last establish. Drawing code reads these.
  KT_Option_Table& current_options() { return current_options_; }
  const KT_Option_Table& current_options() const { return current_options_; }
  KT_Renderer_Options& current_renderer_options() { return current_renderer_options_; }
  const KT_Renderer_Options& current_renderer_options() const { return current_renderer_options_; }

  // The virtual operations are declared in the order of their table slots, on which drivers built apart from the
  // library rely. Moving one, or adding one before the last, breaks those drivers.

  /// What the current options inherit from: the parent's current options, or a device's own.
  virtual KT_Renderer_Options& base_renderer_options();
  virtual const KT_Renderer_Options& base_renderer_options() const;

  /// The last option step of establish(): offers the current palette, when it is set, to the layers below. One that
  /// conflicts with theirs is not merged and stays this layer's current palette.
  virtual void optimize_current_options();
  /// Merges the palette that the child `layer` offers into this layer's and those below, and hands the result back.
  virtual void optimize_current_renderer_options(KT_Renderer_Data& layer);

  /// The option table behind base_renderer_options().
  virtual KT_Option_Table& base_option_table();

  /// This layer's own colours, as of the last establish.
  const KT_Palette& palette() const { return palette_; }

  /// Prepares this layer alone for drawing: refreshes its inherited actions and current options, runs
  /// establish_configuration() and merges its palette into the device's. Returns the driver's status.
  int establish();
  /// The driver's part of establish(). Returns 0 for success.
  virtual int establish_configuration() = 0;
  /// Establishes the chain from the bottom up. Returns 1, and leaves this layer as it is, when a layer below fails.
  virtual int establish_all();

  /// The first option step of establish(): withdraws the palette that was merged last time and takes the requested one.
  void remove_old_options();
  /// The second: current options become the base's global ones, overridden by those that the host has set, and the
  /// window is clamped into the base's. The last step is optimize_current_options().
  void update_current_options();

  /// The driver's start of a picture.
  virtual void begin_picture(const KT_Document_Info* document) = 0;
  /// Opens a picture on every layer, from the bottom up.
  virtual void begin_picture_all(const KT_Document_Info* document);
  /// The driver's end of a picture.
  virtual void end_picture() = 0;
  /// Closes the picture on every layer, from the top down.
  virtual void end_picture_all();

  /// The driver shows a rectangle of what was drawn.
  virtual void update(const KT_Int_Rectangle& area) = 0;
  /// Shows this layer's window: its local extent under "Local Coordinates", else its window extent.
  void update();
  /// Shows `area` on this layer and, shifted by each layer's window origin in turn, on the layers below.
  virtual void update_all(const KT_Int_Rectangle& area);
  /// Shows the local extent of every layer, from the top down.
  void update_all();

  /// Scratch memory of at least `bytes` bytes, owned by the layer. It only grows, and loses its contents when it does.
  /// Throws std::bad_alloc, leaving the layer without a buffer, when memory runs out.
  void* procure_raster_buffer(long bytes) const;
  /// The capacity of that memory, in bytes.
  long raster_buffer_size() const { return raster_buffer_size_; }

protected:
  /// Makes this layer the owner of a slot. Null gives the slot back to the parent at the next establish.
  template <KT_Action slot>
  void set_action(KT_Action_Function<slot>* function) {
    actions_.set<slot>(this, function);
  }
  /// Installs the standard functions with this layer as their owner, so that they call on through its table and reach
  /// the actions that it sets afterwards. The two frame-buffer slots are included only on request.
  void set_standard_actions(bool frame_buffers);
  /// Refreshes from the parent every action that this layer has not set.
  void inherit_actions();
  /// For a driver that writes entries itself, such as their `extra` word.
  KT_Action_Table& writable_actions() { return actions_; }

  /// For the driver to keep something alive as long as the layer.
  KT_Pointer<KT_Counted>& driver_reference() { return driver_reference_; }

private:
  friend class KT_Device_Data;

  /// A bottom layer with the standard actions; only a device can be one.
  KT_Renderer_Data();

  bool palette_awaits_merge() const;
  void note_palette_offer();
  bool pass_palette_down(const KT_Palette& palette);
  void withdraw_palette(const KT_Palette& palette);

  KT_Pointer<KT_Renderer_Data> parent_;
  KT_PtrList<KT_Renderer_Data> children_;
  KT_Renderer_Data* device_;
  KT_Action_Table actions_;
  KT_Pointer<KT_Counted> driver_reference_;
  bool palette_offered_ = false;  // The device's palette counts the entries of palette_, unless it awaits its merge.
  KT_Palette palette_;
  int depth_ = 0;
  KT_Option_Table requested_options_;
  KT_Option_Table current_options_;
  KT_Renderer_Options requested_renderer_options_{requested_options_};
  KT_Renderer_Options current_renderer_options_{current_options_};
  mutable long raster_buffer_size_ = 0;
  mutable void* raster_buffer_ = nullptr;
};

/// A counted reference to a layer. Layers are never copied on write: every handle reaches the same one.
class KORVO_API KT_Renderer : public KT_Handle<KT_Renderer_Data> {
public:
  KT_Renderer() = default;
  explicit KT_Renderer(const KT_Renderer_Data* layer) : KT_Handle(const_cast<KT_Renderer_Data*>(layer)) {}

  /// The layer; null for the empty handle.
  KT_Renderer_Data* data() const { return pointer_.shared_data(); }
  KT_Renderer_Data* operator->() const { return pointer_.shared_data(); }
};
