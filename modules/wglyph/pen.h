#pragma once

#include <array>
#include <string_view>

#include <korvo/math/point.h>
#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>

#include "glyphs.h"

namespace wglyph {

/// Writes glyphs one after another along a baseline, as polylines of a renderer, which also clips them.
class Pen {
public:
  /// Takes size and rotation from the text attributes of `rendition`. The first glyph starts at `anchor`.
  Pen(const KT_Renderer_Data& renderer, const KT_Rendition& rendition, const KT_DCI_Point& anchor);

  void write(const Glyph& glyph);

private:
  /// Pixels along the baseline from the start of the glyph, and up from it.
  struct Place {
    double along, up;
  };

  void trace(std::string_view stroke);
  void curve_to(const Place& corner, const Place& end);
  void line_to(const Place& place);
  void lift();

  const KT_Renderer_Data& renderer_;
  KT_Rendition rendition_;
  KT_Point_D anchor_;
  double cosine_;
  double sine_;
  int weight_;
  double scale_;  // Pixels in a unit of the glyphs' grid.
  double advance_ = 0;

  Place place_{};
  std::array<KT_Point, 64> points_;
  int point_count_ = 0;
};

}  // namespace wglyph
