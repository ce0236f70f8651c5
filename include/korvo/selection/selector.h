#pragma once

/// @file
/// The device that finds out which primitives are hit, nearest first.

#include <korvo/core/array.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/device.h>
#include <korvo/selection/selector_item.h>

/// A device that runs drawing calls through the standard actions, counts the primitives and files those that are hit.
///
/// A driver derives from it and decides what a hit is: it replaces a low action, such as the pixel rows of its colour
/// system, and sets `hit` and `hit_distance` there. A host then begins a picture, draws each object after
/// set_selection_key(), ends the picture and takes the hits with show_next_selection_item(). In the source tree,
/// docs/hosts.md shows a driver that tests one pixel and examples/pick runs it.
///
/// Every outermost action call is one primitive, with these exceptions. A 3D shell, a lattice, 3D text and the 2DD
/// actions count once for each lower call that they make. Gray8 and CMYK32 rows, read-back and frame buffers are not
/// counted themselves. Clears and depth images do nothing. Coloured, shaded and textured primitives are drawn plain.
///
/// The local option "Is Selector" is true in the requested and the current options.
class KORVO_API KT_Selector_Data : public KT_Device_Data {
public:
  KT_Selector_Data();
  ~KT_Selector_Data() override;

  /// Discards the items, and starts again with a path of one null key.
  void begin_picture(const KT_Document_Info* document) override;
  void end_picture() override {}
  void update(const KT_Int_Rectangle& /*area*/) override {}
  using KT_Device_Data::update;
  void palette_changed() override {}

  /// Sets the key of one level of the path, and restarts the count of primitives. The path never gets shorter within a
  /// picture, and the other levels keep what they last held: null at first. A negative level does nothing.
  void set_selection_key(const void* key, int level);

  /// Moves the nearest item into `*item`; of equal distances, the later hit comes first. Returns false, and leaves
  /// `*item` alone, when there is none.
  bool show_next_selection_item(KT_Selector_Item* item);

  /// Files the current primitive if it was hit. The actions call it after each outermost primitive.
  void add_selection_item();

  /// Installs the selector's actions, as the constructor does, over any that the driver has set in their slots.
  void set_selector_actions();

  KT_Growable_Array<const void*> keys{16};  ///< The key path, by level.
  int key_depth = 0;                        ///< The highest level set in this picture.
  int primitive_index = 0;                  ///< The primitives drawn since a key was last set.
  int item_count = 0;                       ///< The items filed in this picture; taking one does not lower it.
  int nesting = 0;                          ///< The counted action calls in progress.

  bool one_item_per_key_path = false;   ///< Keep only the nearest hit of each path, the earlier of equals.
  bool accept_conditional_hits = true;  ///< File hits whose `conditional_hit` is set.
  int driver_setting = 1;               ///< For the driver; the library does not read it.

  KT_Selector_Item* items = nullptr;  ///< The owned list of items, by ascending distance.

  // The driver's verdict on the current primitive. These are mutable because actions receive their layer as const.
  mutable float hit_distance = 0;        ///< Kept from one primitive to the next.
  mutable bool hit = false;              ///< Cleared at the start of each primitive.
  mutable bool conditional_hit = false;  ///< Cleared at the start of each primitive.

protected:
  /// Whether the item was filed under the current path.
  bool keys_match(const KT_Selector_Item& item) const;

private:
  void discard_items();
};
