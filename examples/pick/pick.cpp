// Picking: a selector that tests one pixel, and a host that asks it which of four cards lie there, and then picks a
// solid cube.

#include <cstdio>

#include <korvo/korvo.h>

namespace {

/// The driver's half. The standard actions reduce every primitive to rows of pixels, so a primitive is hit when one of
/// its rows covers the pixel. The base class does the counting, filing and sorting.
class Pixel_Selector final : public KT_Selector_Data {
public:
  Pixel_Selector(KT_Int_XY window_size, KT_Int_XY pixel) : pixel_(pixel) {
    KT_Renderer_Options& options = own_renderer_options();
    options.set_window_size(window_size);
    options.set_color_system(KT_Color_System::Direct);  // So that the rows arrive as RGB32,
    options.set_buffer_depth(16);                       // and with their depths.
    set_action<KT_Action::Draw_DCI_RGB32_Image>(&test_rows);
  }

  int establish_configuration() override { return 0; }

private:
  static void test_rows(const KT_Renderer_Data* renderer, const KT_Rendition* /*rendition*/, const KT_DCI_Point* start,
                        const KT_DCI_Point* end, int /*row_bytes*/, const KT_RGB32* /*pixels*/, int /*resolution*/,
                        const KT_Packing* /*packing*/) {
    const auto& self = static_cast<const Pixel_Selector&>(*renderer);
    const auto [x, y] = self.pixel_;
    if (x < start->x || x > end->x || y > start->y || y < end->y) return;

    const double along = end->x > start->x ? double(x - start->x) / (end->x - start->x) : 0;
    const auto depth = static_cast<float>(start->z + along * (end->z - start->z));

    // One primitive may cover the pixel more than once; its nearest cover counts.
    if (!self.hit || depth < self.hit_distance) self.hit_distance = depth;
    self.hit = true;
  }

  KT_Int_XY pixel_;
};

struct Card {
  const char* name;
  KT_Point center;
};

constexpr Card cards[] = {
    {"queen", {0.1F, 0, 0}},
    {"king", {-0.1F, 0.1F, 2}},
    {"joker", {0.6F, 0, -1}},  // Beside the pixel.
    {"ace", {0, -0.1F, -2}},
};

void draw(const KT_Renderer_Data& renderer, const KT_Rendition& rendition, const Card& card) {
  const auto [x, y, z] = card.center;
  const KT_Point corners[] = {
      {x - 0.2F, y - 0.3F, z}, {x + 0.2F, y - 0.3F, z}, {x + 0.2F, y + 0.3F, z}, {x - 0.2F, y + 0.3F, z}};
  const KT_Polygon face(4, corners, false);
  renderer.action<KT_Action::Draw_3D_Polygon>()(&rendition, &face);
}

/// A cube of side 2 about the origin, each face a strip of its own.
KT_Shell cube() {
  static constexpr KT_Point corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                         {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
  static constexpr int lengths[] = {4, 4, 4, 4, 4, 4};
  static constexpr int strips[] = {0, 1, 4, 5, 2, 3, 6, 7, 3, 0, 7, 4, 1, 2, 5, 6, 0, 1, 3, 2, 4, 5, 7, 6};
  KT_Shell shell(8, corners, /*copy=*/false);
  shell.set_indices(6, lengths, strips, /*copy=*/false);
  return shell;
}

/// Takes the items, nearest first, and prints each under the name that `name_of` gives its key.
template <class Name>
void print_items(Pixel_Selector& selector, Name name_of) {
  for (KT_Selector_Item item; selector.show_next_selection_item(&item);) {
    std::printf("  %s, primitive %d, at depth %.0f\n", name_of(item.keys[0]), item.primitive_index, item.distance);
  }
}

}  // namespace

int main() {
  auto* selector = new Pixel_Selector({640, 480}, {320, 240});
  const KT_Renderer owner(selector);
  if (!selector || selector->establish_all() != 0) return 1;

  KT_Camera camera;
  camera.set_position(KT_Point(0, 0, -10), KT_Point(0, 0, 0));
  KT_Rendition rendition(owner);
  rendition.set_camera(camera);

  // The host's half: draw the scene as ever, naming each object by a key first.
  selector->begin_picture_all(nullptr);
  for (const Card& card : cards) {
    selector->set_selection_key(&card, 0);
    draw(*selector, rendition, card);
  }
  selector->end_picture_all();
  std::puts("Under the middle of the window, nearest first:");
  print_items(*selector, [](const void* key) { return static_cast<const Card*>(key)->name; });

  // A shell counts once for each call that it makes below, and this one makes a call for each face. Without
  // one_item_per_key_path each of them that covers the pixel is an item: here the near face and the far face.
  const KT_Shell solid = cube();
  for (const bool one_item_per_key_path : {false, true}) {
    selector->one_item_per_key_path = one_item_per_key_path;
    selector->begin_picture_all(nullptr);
    selector->set_selection_key(&solid, 0);
    selector->action<KT_Action::Draw_3D_Shell>()(&rendition, &solid);
    selector->end_picture_all();
    std::printf("A cube there, %s:\n", one_item_per_key_path ? "with one item per key path" : "with every hit");
    print_items(*selector, [&](const void* key) { return key == &solid ? "cube" : "something else"; });
  }
}
