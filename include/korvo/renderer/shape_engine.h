#pragma once

#include <korvo/core/object.h>
#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/shape.h>

class KT_Renderer_Data;
class KT_Rendition;

/// What the colours given to a shape engine belong to.
enum class KT_Shape_Color : int {
  None = -1,        ///< There are no colours, or one for the whole primitive.
  Single = 0,       ///< One colour for the whole primitive.
  Per_Element = 1,  ///< One for each triangle, segment or marker.
  Per_Vertex = 2,   ///< One for each point.
  Per_Pixel = 3,    ///< Base colours of a primitive that is lit or textured at each pixel.
};

/// Draws the primitives whose rendition asks for a line, fill or marker shape. Drivers derive from it. The virtual
/// operations are declared in the order of their table slots, on which drivers built apart from the library rely.
///
/// The shape to draw is the one in the rendition. Points are unclipped device points, and every array but the points
/// may be null. Unless it is overridden, an operation on float points rounds them and calls its integer form, and the
/// integer form draws the primitive without its shape through the 2DI actions of `renderer`.
class KORVO_API KT_Shape_Engine_Data : public KT_Counted {
public:
  /// \name Shapes of this engine
  /// \{
  virtual KT_Fill_Shape fill_shape(int id) const;
  virtual KT_Line_Shape line_shape(int id) const;
  virtual KT_Marker_Shape marker_shape(int id) const;
  /// \}

  /// Holds its place in the table for the driver's own use. The library never calls it; by default it does nothing.
  virtual void module_operation() {}

  /// \name Polygons
  /// By default these are cut into triangles for this engine's `draw_2d_polytriangle`. `color` points to one colour.
  /// \{
  virtual void draw_2d_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                               const KT_DCI_Point* points, const KT_RGB32* color) const;
  virtual void draw_2d_polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                               const KT_Point* points, const KT_RGB32* color) const;
  /// \}

  /// \name Triangle strips
  /// \{
  virtual void draw_2d_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const KT_DCI_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                    const KT_Parameter* parameters, int parameter_width, const float* w,
                                    const KT_Vector* normals) const;
  virtual void draw_2d_polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                    const KT_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                    const KT_Parameter* parameters, int parameter_width, const float* w,
                                    const KT_Vector* normals) const;
  /// \}

  /// \name Polylines
  /// \{
  virtual void draw_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_DCI_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                const KT_Parameter* parameters, int parameter_width, const float* w,
                                const KT_Vector* normals) const;
  virtual void draw_2d_polyline(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                const KT_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                const KT_Parameter* parameters, int parameter_width, const float* w,
                                const KT_Vector* normals) const;
  /// \}

  /// \name Markers
  /// By default these are circles.
  /// \{
  virtual void draw_2d_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_DCI_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                  const KT_Parameter* parameters, int parameter_width, const KT_Vector* normals) const;
  virtual void draw_2d_polymarker(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int count,
                                  const KT_Point* points, const KT_RGB32* colors, const KT_Shape_Color& kind,
                                  const KT_Parameter* parameters, int parameter_width, const KT_Vector* normals) const;
  /// \}
};
