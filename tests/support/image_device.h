#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/recording_device.h"

namespace korvo::test {

/// A recording device that keeps the pixels it is sent, in any colour system. It stores blocks that are in its own form
/// as they come, without clipping, blending or a depth test, and hands all others to the standard converters.
///
/// Guard cells surround the window and catch every pixel that falls outside it; touching one fails the test when the
/// device is destroyed. A mapped device starts with a 6 x 6 x 6 colour cube. establish() blanks the picture and fits
/// it to the window.
class Image_Device : public Recording_Device {
public:
  explicit Image_Device(int width = 100, int height = 100, KT_Color_System system = KT_Color_System::Direct);
  ~Image_Device() override;

  /// The pixel's colour, decoded by the current options; (0, 0, 0, 0) when it was never drawn.
  KT_RGB32 pixel(int x, int y) const;
  /// The pixel as it was sent: an index, a gray level, a bit, or four bytes with the first in memory lowest.
  std::uint32_t raw(int x, int y) const { return cell(x, y).value; }
  /// How often the pixel was drawn.
  int hits(int x, int y) const { return cell(x, y).hits; }
  /// The depth of the pixel's last block, interpolated from its first column to its last.
  int z(int x, int y) const { return cell(x, y).z; }

  const KT_Int_Rectangle& window() const { return window_; }
  /// The pixels that were drawn, by rising y and then rising x.
  std::vector<KT_Int_XY> drawn() const;
  /// A line of text for each row of `area`, highest y first: '#' where a pixel was drawn and '.' elsewhere.
  std::vector<std::string> mask(const KT_Int_Rectangle& area) const;
  std::vector<std::string> mask() const { return mask(window_); }
  /// Writes the picture with y upwards, each pixel `zoom` wide, undrawn ones as a pale checkerboard.
  void write_png(const std::string& path, int zoom = 1) const;

  /// Blanks the window; the guards stay as they are.
  void clear();
  bool guards_intact() const;
  /// For a test that draws outside the window on purpose.
  void allow_strays() { strays_allowed_ = true; }

  int establish_configuration() override;

private:
  struct Cell {
    std::uint32_t value = 0;
    int z = 0;
    int hits = 0;
  };

  template <KT_Action slot, class Pixel, class... Form>
  static void draw_block(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
                         const KT_DCI_Point* end, int row_bytes, const Pixel* pixels, Form... form);

  /// Positions outside the window lead to the nearest guard cell.
  std::size_t offset(std::int64_t x, std::int64_t y) const;
  const Cell& cell(int x, int y) const { return cells_[offset(x, y)]; }

  KT_Action_Table standards_ = actions();
  KT_Int_Rectangle window_{};
  std::vector<Cell> cells_;
  std::string first_stray_;
  bool strays_allowed_ = false;
};

}  // namespace korvo::test
