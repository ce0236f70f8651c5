/*
 * Picks a renderer action to suit a strip and hands it the strip's arrays as they are. Both public
 * functions go through `draw`, which settles the coordinate kind, then `draw_in`, which settles
 * the shading, and `call`, which looks the action up and runs it. The one way round the table is a
 * double-precision polyline with normals, when the sink asks for that.
 */
#include "stage3d/sink.h"

#include <concepts>

#include <korvo/renderer/action.h>

namespace korvo::stage3d {
namespace {

template <KT_Primitive Drawn, KT_Coordinates Kind, KT_Shading Shading, class Point, class... Attributes>
void call(const Sink& sink, const Strip<Point>& strip, Attributes... attributes) {
  sink.renderer->action<action_for<Drawn, Kind, Shading>>()(sink.rendition, strip.count, strip.points, attributes...);
}

template <KT_Primitive Drawn, KT_Coordinates Kind, class Point>
void draw_in(const Sink& sink, const Strip<Point>& strip) {
  using enum KT_Shading;
  // The first match wins: parameters outrank normals, and normals outrank colours. The outranked
  // arrays still travel as arguments, so a textured strip also hands over its colours and normals.
  if (strip.parameters) {
    call<Drawn, Kind, Textured>(sink, strip, strip.colors, strip.parameters, strip.parameter_width, strip.w,
                                strip.normals);
  } else if (strip.normals) {
    // A float strip keeps its positions whatever `double_phong` says.
    const bool drops_positions = Kind == KT_Coordinates::In_2DD && sink.double_phong == Double_Phong::Without_Positions;
    call<Drawn, Kind, Phong>(sink, strip, strip.normals, strip.colors, drops_positions ? nullptr : strip.positions,
                             strip.w);
  } else if (strip.coloring == Coloring::Per_Vertex) {
    call<Drawn, Kind, Gouraud>(sink, strip, strip.colors);
  } else if (strip.coloring != Coloring::None) {
    // Single and Per_Element share this action; the last argument tells it whether `colors` holds
    // one entry for the whole strip.
    call<Drawn, Kind, Colorized>(sink, strip, strip.colors, strip.coloring == Coloring::Single);
  } else {
    call<Drawn, Kind, Plain>(sink, strip);
  }
}

template <KT_Primitive Drawn, class Point>
void draw(const Sink& sink, const Strip<Point>& strip, Extent extent) {
  // For double points `extent` has no effect.
  if constexpr (std::same_as<Point, KT_Point_D>) {
    draw_in<Drawn, KT_Coordinates::In_2DD>(sink, strip);
  } else if (extent == Extent::Inside) {
    draw_in<Drawn, KT_Coordinates::In_DC>(sink, strip);
  } else {
    draw_in<Drawn, KT_Coordinates::In_2D>(sink, strip);
  }
}

}  // namespace

template <class Point>
void draw_triangles(const Sink& sink, const Strip<Point>& strip, Extent extent) {
  draw<KT_Primitive::Polytriangle>(sink, strip, extent);
}

template <class Point>
void draw_polyline(const Sink& sink, const Strip<Point>& strip, Extent extent) {
  if constexpr (std::same_as<Point, KT_Point_D>) {
    // Triangles with this setting still go through the table, positions included.
    if (strip.normals && sink.double_phong == Double_Phong::Past_The_Table) {
      KD_Standard_Draw_2DD_Phong_Polyline(sink.renderer, sink.rendition, strip.count, strip.points, strip.normals,
                                          strip.colors, strip.positions, strip.w);
      return;
    }
  }
  draw<KT_Primitive::Polyline>(sink, strip, extent);
}

template void draw_triangles(const Sink&, const Strip<KT_Point>&, Extent);
template void draw_triangles(const Sink&, const Strip<KT_Point_D>&, Extent);
template void draw_polyline(const Sink&, const Strip<KT_Point>&, Extent);
template void draw_polyline(const Sink&, const Strip<KT_Point_D>&, Extent);

}  // namespace korvo::stage3d
