/// \file
/// Shapes: looks for lines, fills and markers that a shape engine draws.
#pragma once

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/platform/api.h>

class KT_Shape_Engine_Data;

/// Names one shape of one engine.
class KORVO_API KT_Shape_Data : public korvo::Cloneable<KT_Shape_Data> {
public:
  KT_Shape_Data(const KT_Shape_Engine_Data* shape_engine, int shape_id) : engine(shape_engine), id(shape_id) {}

  const KT_Shape_Engine_Data* engine;  ///< Not counted: the engine must outlive its shapes.
  int id;                              ///< The engine's own number for the shape.
};

/// One of an engine's line shapes.
class KORVO_API KT_Line_Shape_Data : public korvo::Cloneable<KT_Line_Shape_Data, KT_Shape_Data> {
public:
  using Cloneable::Cloneable;
};

/// One of an engine's fill shapes.
class KORVO_API KT_Fill_Shape_Data : public korvo::Cloneable<KT_Fill_Shape_Data, KT_Shape_Data> {
public:
  using Cloneable::Cloneable;
};

/// One of an engine's marker shapes.
class KORVO_API KT_Marker_Shape_Data : public korvo::Cloneable<KT_Marker_Shape_Data, KT_Shape_Data> {
public:
  using Cloneable::Cloneable;
};

namespace korvo {

/// The handle of one kind of shape data.
template <class Data>
class Shape : public KT_Handle<Data> {
public:
  Shape() = default;
  Shape(const KT_Shape_Engine_Data* engine, int id) : KT_Handle<Data>(try_make_object<Data>(engine, id)) {}

  /// The engine that draws the shape; null for an empty handle.
  const KT_Shape_Engine_Data* engine() const { return *this ? (*this)->engine : nullptr; }
};

}  // namespace korvo

using KT_Line_Shape = korvo::Shape<KT_Line_Shape_Data>;      ///< The look of `KT_Line_Pattern::shape`.
using KT_Fill_Shape = korvo::Shape<KT_Fill_Shape_Data>;      ///< The look of `KT_Face_Pattern::shape`.
using KT_Marker_Shape = korvo::Shape<KT_Marker_Shape_Data>;  ///< The look of `KT_Marker_Symbol::shape`.
