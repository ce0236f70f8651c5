// One scene on a device of each colour system. A device supplies the image action of its own system, and the library
// dithers everything into that form.

#include <algorithm>
#include <cstdint>

#include "support/canvas.h"

using namespace korvo::example;

namespace {

constexpr int panel_width = 300, panel_height = 240;

/// A device of few levels that keeps, in an image, what its pixels would look like.
class Preview_Device : public KT_Device_Data {
public:
  // Sets up the requested options and the one image action that matches the colour system.
  // `levels` must be at least 2, because color_of_levels divides by the highest level, `levels` -
  // 1.
  Preview_Device(KT_Color_System system, int levels) : top_(levels - 1) {
    KT_Renderer_Options& options = requested_renderer_options();
    options.set_window_size({panel_width, panel_height});
    options.set_color_system(system);
    options.set_color_resolution(levels);

    switch (system) {
      case KT_Color_System::Mapped:
        // A cube with `levels` steps on each axis; 6 gives 216 colours, which 8-bit indices can
        // name. The member keeps the palette because draw_index8 looks the colours up again.
        palette_.install(KT_Color_Cube({levels, levels, levels}, 1, 0));
        options.set_palette(palette_);
        set_action<KT_Action::Draw_DCI_Index8_Image>(draw_index8);
        break;
      case KT_Color_System::Direct: set_action<KT_Action::Draw_DCI_RGB32_Image>(draw_rgb32); break;
      case KT_Color_System::Bitonal: set_action<KT_Action::Draw_DCI_Bitonal_Image>(draw_bitonal); break;
      case KT_Color_System::Gray: set_action<KT_Action::Draw_DCI_Gray8_Image>(draw_gray8); break;
      // Any system not named above is treated as CMYK.
      default: set_action<KT_Action::Draw_DCI_CMYK32_Image>(draw_cmyk32); break;
    }
  }

  const KT_Shared_Image& picture() const { return picture_; }

  // The overrides from here to palette_changed have nothing to do, since rows go straight into the
  // picture as they arrive.
  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info*) override {}
  void end_picture() override {}
  void update(const KT_Int_Rectangle&) override {}
  void palette_changed() override {}

private:
  using Corner = const KT_DCI_Point*;

  // The actions are static functions without an object, so they recover it from the renderer they
  // are given. The cast holds because only this class's constructor installs them, on its own
  // object.
  static const Preview_Device& self(const KT_Renderer_Data* renderer) {
    return static_cast<const Preview_Device&>(*renderer);
  }

  KT_RGB32 color_of_levels(int red, int green, int blue) const {
    // Stretches a level to a byte: with 4 levels, 2 becomes 2 * 255 / 3 = 170. Negative levels,
    // which draw_cmyk32 can produce, count as 0; a level above top_ would not fit the byte.
    const auto byte = [&](int level) { return static_cast<std::uint8_t>(std::max(level, 0) * 255 / top_); };
    return {byte(red), byte(green), byte(blue)};
  }

  // The scene has no images and no complex clip, so blocks are single rows.
  template <class Color_At>
  void store_row(Corner start, Corner end, Color_At color_at) const {
    auto* row = reinterpret_cast<KT_RGB32*>(picture_->rows_reversed[start->y]);
    // The end pixel is included, and color_at receives the offset from the start, not x: a row
    // from 10 asks for 2 at x = 12. Nothing is clipped here, so the row must already lie inside
    // the panel.
    for (int x = start->x; x <= end->x; ++x) row[x] = color_at(x - start->x);
  }

  static void draw_index8(const KT_Renderer_Data* renderer, const KT_Rendition*, Corner start, Corner end, int,
                          const unsigned char* indices) {
    self(renderer).store_row(start, end, [&](int i) { return self(renderer).palette_.color(indices[i]); });
  }

  static void draw_rgb32(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, Corner start, Corner end,
                         int row_bytes, const KT_RGB32* pixels, int levels, const KT_Packing* packing) {
    const Preview_Device& device = self(renderer);
    // `levels` is the scale of the incoming pixels. Storing a row of 256 levels on a device of 4
    // would scale 255 to 21675, far beyond a byte. Once the levels match, the row is stored, which
    // ends the round trip.
    if (levels != device.top_ + 1) {
      // The standard action sends the row back here with the device's levels.
      return KD_Standard_Draw_DCI_RGB32_Image(renderer, rendition, start, end, row_bytes, pixels, levels, packing);
    }
    device.store_row(start, end,
                     [&](int i) { return device.color_of_levels(pixels[i].red, pixels[i].green, pixels[i].blue); });
  }

  static void draw_bitonal(const KT_Renderer_Data* renderer, const KT_Rendition*, Corner start, Corner end, int,
                           const unsigned char* bits, const KT_Bitonal_Format*) {
    self(renderer).store_row(start, end, [&](int i) {
      // Eight pixels share a byte, lowest bit first: pixel 10 is bit 2 of byte 1. The device has 2
      // levels, so a set bit comes out white and a clear one black.
      const int level = bits[i / 8] >> i % 8 & 1;
      return self(renderer).color_of_levels(level, level, level);
    });
  }

  static void draw_gray8(const KT_Renderer_Data* renderer, const KT_Rendition*, Corner start, Corner end, int,
                         const unsigned char* grays, int) {
    // The gray values are levels of the device, not bytes; with 8 levels, 7 is white.
    self(renderer).store_row(start, end,
                             [&](int i) { return self(renderer).color_of_levels(grays[i], grays[i], grays[i]); });
  }

  static void draw_cmyk32(const KT_Renderer_Data* renderer, const KT_Rendition*, Corner start, Corner end, int,
                          const KT_CMYK32* inks, int) {
    const Preview_Device& device = self(renderer);
    device.store_row(start, end, [&](int i) {
      // Black darkens all three channels, and each ink then takes away from its own. With 2
      // levels, black and cyan together give red 1 - 1 - 1 = -1, which color_of_levels raises to
      // 0.
      const int light = device.top_ - inks[i].black;
      return device.color_of_levels(light - inks[i].cyan, light - inks[i].magenta, light - inks[i].yellow);
    });
  }

  int top_;
  KT_Palette palette_;
  // The format has to stay RGB32, because store_row writes the rows as KT_RGB32.
  KT_Shared_Image picture_{panel_width, panel_height, KT_Image_Format::RGB32, 0, nullptr, false};
};

// Paints from back to front, since later shapes cover earlier ones: sky, sun, mountain, hill,
// house.
void draw_scene(const KT_Renderer& renderer) {
  KT_Rendition rendition(renderer);
  // The corners go in zigzag order, so that the first three and the last three form the two
  // triangles that fill the panel.
  const KT_DCI_Point sky[] = {{0, 0, 0}, {panel_width, 0, 0}, {0, panel_height, 0}, {panel_width, panel_height, 0}};
  const KT_RGB32 dusk[] = {{255, 200, 150}, {255, 240, 200}, colors::blue, {150, 200, 255}};
  renderer->action<KT_Action::Draw_DCI_Gouraud_Polytriangle>()(&rendition, 4, sky, dusk);

  const KT_Point sun(215, 150, 0), radii(42, 42, 0);
  const KT_RGB32 sunlight(255, 245, 160);
  renderer->action<KT_Action::Draw_2D_Ellipse>()(&rendition, &sun, &radii, 0.0, 7.0, 0.0, &sunlight);

  const KT_Point peak[] = {{10, 30, 0}, {230, 30, 0}, {115, 200, 0}};
  const KT_RGB32 rock[] = {colors::ink, colors::violet, {255, 255, 255}};
  renderer->action<KT_Action::Draw_2D_Gouraud_Polytriangle>()(&rendition, 3, peak, rock);

  // The hill spans x from -60 to 460 and y from -150 to 70, beyond the panel on three sides. The
  // library has to clip it, as store_row does not.
  const KT_Point hill(200, -40, 0), hill_radii(260, 110, 0);
  const KT_DCI_Point house[] = {{215, 45, 0},  {265, 45, 0}, {265, 80, 0}, {275, 80, 0},
                                {240, 110, 0}, {205, 80, 0}, {215, 80, 0}};
  renderer->action<KT_Action::Draw_2D_Ellipse>()(&rendition, &hill, &hill_radii, 0.0, 7.0, 0.0, &colors::green);
  rendition.set_color({140, 30, 30});
  renderer->action<KT_Action::Draw_2DI_Polygon>()(&rendition, 7, house, nullptr);
}

}  // namespace

int main() {
  struct Panel {
    const char* name;
    KT_Color_System system;
    int levels;
  };
  constexpr Panel panels[] = {{"direct, 256 levels", KT_Color_System::Direct, 256},
                              {"direct, 4 levels", KT_Color_System::Direct, 4},
                              {"mapped, a 6 x 6 x 6 cube", KT_Color_System::Mapped, 6},
                              {"bitonal", KT_Color_System::Bitonal, 2},
                              {"gray, 8 levels", KT_Color_System::Gray, 8},
                              {"CMYK, 2 levels", KT_Color_System::CMYK32, 2}};

  Canvas canvas(960, 570);
  for (int i = 0; const Panel& panel : panels) {
    // Each panel has a device of its own, which owns the picture and lives to the end of the loop
    // body, so the picture must be drawn onto the canvas before then.
    const auto device = korvo::make_object<Preview_Device>(panel.system, panel.levels);
    const KT_Renderer renderer(device.get());
    // Has to come after the constructor has requested its options and before the first drawing.
    renderer->establish_all();
    draw_scene(renderer);

    // Lays the panels out in three columns and two rows: i = 4 gives (330, 279). The point is the
    // picture's upper left corner, so the label goes a panel height and 18 more below it.
    const KT_DCI_Point corner(15 + i % 3 * 315, 554 - i / 3 * 275, 0);
    canvas.draw<KT_Action::Draw_2DI_Image>(canvas.rendition(), &corner, &device->picture());
    canvas.label(corner.x, corner.y - panel_height - 18, panel.name, 12);
    ++i;
  }
  return canvas.save("color_systems");
}
