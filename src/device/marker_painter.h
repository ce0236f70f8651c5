// Drawing the markers of one call.
#pragma once

#include <optional>

#include <korvo/device/marker_symbol.h>

#include "device/attribute_views.h"

namespace korvo {

/// The glyph of a built-in marker symbol; null for any other code.
const KT_Marker_Glyph* built_in_glyph(int symbol);

/// How far a built-in symbol reaches from the marked point, in marker sizes.
float marker_reach(int symbol);

/// Runs glyphs. All the markers of one painter share its private renditions.
class Marker_Painter {
public:
  Marker_Painter(const KT_Renderer_Data* renderer, const KT_Rendition* rendition);

  /// Draws one marker as KD_Draw_Marker_Symbol does.
  void draw(const KT_Point& center, const KT_RGB32* color, bool clip, const KT_Marker_Glyph* glyph = nullptr);

private:
  template <KT_Coordinates coordinates>
  class Interpreter;

  const KT_Rendition& arc_rendition();

  const KT_Renderer_Data* renderer_;
  KT_Rendition plain_;
  std::optional<KT_Rendition> for_arcs_;
};

/// The colour of marker `i`; null stands for the rendition's.
inline const KT_RGB32* marker_color(const Plain&, int) {
  return nullptr;
}

inline const KT_RGB32* marker_color(const Colorized& view, int i) {
  return view.advanced(i).colors;
}

/// Hands markers to the engine of the rendition's marker shape. Without a shape nothing is drawn.
template <class Point>
void send_to_marker_shape(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                          const Point* points, const Shape_Arguments& shape) {
  if (const KT_Shape_Engine_Data* engine = rendition->marker().shape.engine()) {
    engine->draw_2d_polymarker(renderer, rendition, count, points, shape.colors, shape.kind, shape.parameters,
                               shape.parameter_width, shape.normals);
  }
}

}  // namespace korvo
