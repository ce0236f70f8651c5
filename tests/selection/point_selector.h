/*
 * Gives tests a selector that reports a hit when a row of pixels covers one chosen point. The
 * constructor sets the options, installs test_rows for rows of pixels, and only then establishes
 * the device and begins a picture, so a test can draw at once. What the base class has filed is
 * fetched with take_items.
 */
#pragma once

#include <vector>

#include <korvo/selection/selector.h>

#include "support/recording_device.h"

namespace korvo::test {

/// A selector, for the stack, of a 100 x 100 window. It flags a hit, at the row's depth, when a row covers `pixel`.
class Point_Selector : public KT_Selector_Data {
public:
  Point_Selector() {
    KT_Renderer_Options& options = requested_renderer_options();
    options.set_color_system(KT_Color_System::Direct);
    options.set_window_size({100, 100});
    options.set_buffer_depth(16);
    set_action<KT_Action::Draw_DCI_RGB32_Image>(&test_rows);
    establish();
    begin_picture_all(nullptr);
  }

  int establish_configuration() override { return 0; }

  std::vector<KT_Selector_Item> take_items() {
    std::vector<KT_Selector_Item> taken;
    for (KT_Selector_Item item; show_next_selection_item(&item);) taken.push_back(item);
    return taken;
  }

  using KT_Selector_Data::set_action;

  KT_Int_XY pixel{50, 50};

private:
  static void test_rows(const KT_Renderer_Data* renderer, const KT_Rendition*, const KT_DCI_Point* start,
                        const KT_DCI_Point* end, int, const KT_RGB32*, int, const KT_Packing*) {
    const auto& self = static_cast<const Point_Selector&>(*renderer);
    // The rectangle takes its smaller y first, while rows run from start down to end, so end->y
    // goes before start->y.
    if (!KT_Int_Rectangle{start->x, end->x, end->y, start->y}.contains(self.pixel.x, self.pixel.y)) return;
    self.hit = true;
    self.hit_distance = static_cast<float>(start->z);
  }

  Pin pin_{this};
};

}  // namespace korvo::test
