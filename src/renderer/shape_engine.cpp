#include <korvo/polygon/contour_set.h>
#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>
#include <korvo/renderer/shape_engine.h>

#include "math/point_arrays.h"

namespace {

using korvo::Rounded_Points;

template <KT_Primitive primitive, KT_Shading shading>
auto action_2di(const KT_Renderer_Data* renderer) {
  return renderer->action<korvo::action_for<primitive, KT_Coordinates::In_2DI, shading>>();
}

/// Calls the action for `primitive` that makes the most of the arrays given.
template <KT_Primitive primitive>
void draw_shaded(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count, const KT_DCI_Point* points,
                 const KT_RGB32* colors, KT_Shape_Color kind, const KT_Parameter* parameters, int parameter_width,
                 const float* w, const KT_Vector* normals) {
  using enum KT_Shading;
  if (parameters) {
    action_2di<primitive, Textured>(renderer)(rendition, count, points, colors, parameters, parameter_width, w,
                                              normals);
  } else if (normals) {
    action_2di<primitive, Phong>(renderer)(rendition, count, points, normals, colors, nullptr, w);
  } else if (!colors) {
    action_2di<primitive, Plain>(renderer)(rendition, count, points);
  } else if (kind == KT_Shape_Color::Per_Vertex) {
    action_2di<primitive, Gouraud>(renderer)(rendition, count, points, colors);
  } else {
    action_2di<primitive, Colorized>(renderer)(rendition, count, points, colors, kind != KT_Shape_Color::Per_Element);
  }
}

/// Hands the triangles of one polygon back to the engine.
struct Polygon_Triangles {
  const KT_Shape_Engine_Data* engine;
  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
  const KT_RGB32* color;

  template <class Point>
  void draw(const Point* corners) const {
    engine->draw_2d_polytriangle(renderer, rendition, 3, corners, color, KT_Shape_Color::None, nullptr, 1, nullptr,
                                 nullptr);
  }

  static void receive(const KT_Point* a, const KT_Point* b, const KT_Point* c, void* self) {
    const KT_Point corners[] = {*a, *b, *c};
    static_cast<const Polygon_Triangles*>(self)->draw(corners);
  }
};

}  // namespace

KT_Fill_Shape KT_Shape_Engine_Data::fill_shape(int id) const {
  return {this, id};
}

KT_Line_Shape KT_Shape_Engine_Data::line_shape(int id) const {
  return {this, id};
}

KT_Marker_Shape KT_Shape_Engine_Data::marker_shape(int id) const {
  return {this, id};
}

void KT_Shape_Engine_Data::draw_2d_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_DCI_Point* points, const KT_RGB32* color) const {
  if (count < 3) return;
  Polygon_Triangles triangles{this, renderer, rendition, color};
  if (count == 3) {
    triangles.draw(points);
    return;
  }

  const korvo::Float_Points outline(count, points);
  KT_Contour_Set_Data polygon(count, outline.data(), /*copy=*/false);
  polygon.force_projection(KT_Vector(0, 0, 1));
  polygon.triangulate(&Polygon_Triangles::receive, &triangles);
}

void KT_Shape_Engine_Data::draw_2d_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                           const KT_Point* points, const KT_RGB32* color) const {
  draw_2d_polygon(renderer, rendition, count, Rounded_Points(count, points).data(), color);
}

void KT_Shape_Engine_Data::draw_2d_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                                const KT_Shape_Color& kind, const KT_Parameter* parameters,
                                                int parameter_width, const float* w, const KT_Vector* normals) const {
  KT_Rendition shapeless = *rendition;
  shapeless.set_face_pattern(KT_Face_Pattern::solid);
  draw_shaded<KT_Primitive::Polytriangle>(renderer, &shapeless, count, points, colors, kind, parameters,
                                          parameter_width, w, normals);
}

void KT_Shape_Engine_Data::draw_2d_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                int count, const KT_Point* points, const KT_RGB32* colors,
                                                const KT_Shape_Color& kind, const KT_Parameter* parameters,
                                                int parameter_width, const float* w, const KT_Vector* normals) const {
  draw_2d_polytriangle(renderer, rendition, count, Rounded_Points(count, points).data(), colors, kind, parameters,
                       parameter_width, w, normals);
}

void KT_Shape_Engine_Data::draw_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_DCI_Point* points, const KT_RGB32* colors,
                                            const KT_Shape_Color& kind, const KT_Parameter* parameters,
                                            int parameter_width, const float* w, const KT_Vector* normals) const {
  KT_Rendition shapeless = *rendition;
  shapeless.set_line_pattern(KT_Line_Pattern::solid);
  draw_shaded<KT_Primitive::Polyline>(renderer, &shapeless, count, points, colors, kind, parameters, parameter_width, w,
                                      normals);
}

void KT_Shape_Engine_Data::draw_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                            const KT_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                            const KT_Parameter* parameters, int parameter_width, const float* w,
                                            const KT_Vector* normals) const {
  draw_2d_polyline(renderer, rendition, count, Rounded_Points(count, points).data(), colors, kind, parameters,
                   parameter_width, w, normals);
}

void KT_Shape_Engine_Data::draw_2d_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_DCI_Point* points, const KT_RGB32* colors,
                                              const KT_Shape_Color& kind, const KT_Parameter* parameters,
                                              int parameter_width, const KT_Vector* normals) const {
  KT_Rendition shapeless = *rendition;
  if (shapeless.marker().symbol != KT_Marker_Symbol::circle) {
    KT_Marker_Data& marker = shapeless.writable_marker();
    marker.symbol = KT_Marker_Symbol::circle;
    marker.shape = {};
  }

  if (parameters) {
    renderer->action<KT_Action::Draw_2DI_Textured_Polymarker>()(&shapeless, count, points, colors, parameters,
                                                                parameter_width, normals);
  } else if (colors) {
    renderer->action<KT_Action::Draw_2DI_Colorized_Polymarker>()(&shapeless, count, points, colors,
                                                                 kind != KT_Shape_Color::Per_Element);
  } else {
    renderer->action<KT_Action::Draw_2DI_Polymarker>()(&shapeless, count, points);
  }
}

void KT_Shape_Engine_Data::draw_2d_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                              int count, const KT_Point* points, const KT_RGB32* colors,
                                              const KT_Shape_Color& kind, const KT_Parameter* parameters,
                                              int parameter_width, const KT_Vector* normals) const {
  draw_2d_polymarker(renderer, rendition, count, Rounded_Points(count, points).data(), colors, kind, parameters,
                     parameter_width, normals);
}
