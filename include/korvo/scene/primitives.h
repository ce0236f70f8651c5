#pragma once

/// @file
/// The arguments of the 3D actions. Each is built like the geometry set under it, or converts from one and shares its
/// data.
///
/// The standard 3D actions check, once in each call, the index lists that the call reads. When an index lies beyond
/// its array, nothing of the primitive is drawn. Mind that a natural shell or lattice reads its segment data by
/// position: one colour for each face needs a list of segment colour indices.
///
/// A draw completes the handle's data with what it needs and the set lacks: connectivity, segment normals, the other
/// form of the colours. So a handle must not be drawn from two threads at once. Generated segment normals are those of
/// faces or of lines: to draw one set as both, give each primitive its own handle before the first draw.

#include <korvo/scene/complex_segment_set.h>
#include <korvo/scene/text.h>

namespace korvo {

/// A geometry set under the name of one primitive.
template <class Set>
class Primitive : public Set {
public:
  using Set::Set;
  Primitive(const Set& set) : Set(set) {}
};

}  // namespace korvo

/// Faces: each run is a triangle strip, with a material of its own.
class KT_Shell : public korvo::Primitive<KT_Complex_Segment_Set> {
public:
  using Primitive::Primitive;
};

/// Lines: each run is a polyline, with a material of its own.
class KT_Lattice : public korvo::Primitive<KT_Complex_Segment_Set> {
public:
  using Primitive::Primitive;
};

/// Triangle strips: an index list of strip width 2.
class KT_Tristrip : public korvo::Primitive<KT_Segment_Set> {
public:
  using Primitive::Primitive;
};

/// Line strips: an index list of strip width 1.
class KT_Linestrip : public korvo::Primitive<KT_Segment_Set> {
public:
  using Primitive::Primitive;
};

/// Markers, in their vertex colours, at the points of a single run, or at all points when there is no index list.
class KT_Markerstrip : public korvo::Primitive<KT_Vertex_Set> {
public:
  using Primitive::Primitive;
};

/// One triangle strip.
class KT_Polytriangle : public korvo::Primitive<KT_Point_Set> {
public:
  using Primitive::Primitive;
};

class KT_Polyline : public korvo::Primitive<KT_Point_Set> {
public:
  using Primitive::Primitive;
};

/// A marker at every point.
class KT_Polymarker : public korvo::Primitive<KT_Point_Set> {
public:
  using Primitive::Primitive;
};

/// The corners of one planar polygon.
class KORVO_API KT_Polygon_Data : public korvo::Cloneable<KT_Polygon_Data, KT_Point_Set_Data> {
public:
  using Cloneable::Cloneable;
};

class KT_Polygon : public korvo::Geometry_Handle<KT_Polygon_Data, KT_Point_Set> {
public:
  using Geometry_Handle::Geometry_Handle;
};
