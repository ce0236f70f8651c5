// How the primitives that share the walkers differ.
#pragma once

#include "stage3d/sink.h"
#include "stage3d/strip.h"

namespace korvo::stage3d {

/// When and where the material is asked for colours.
enum class Shading {
  None,
  Every_Vertex,     ///< Each vertex of each element.
  Sliding_Cache,    ///< Each vertex, once for each side while consecutive triangles share it.
  Point_Cache,      ///< Each point, once for each side.
  First_Vertex,     ///< One colour for each element, which is then drawn alone.
  Last_Vertex,      ///< One colour for each element.
  First_Use_Ahead,  ///< One colour for each segment normal, before the walk, at the first element that has it.
  Last_Use_Ahead,   ///< The same at the last such element.
};

struct Primitive_Rules {
  int minimum_points;
  int head;
  Shading smooth;   ///< With vertex normals, unless the colours are per segment.
  Shading faceted;  ///< With segment normals, unless the colours are per vertex.
  Double_Phong double_phong;

  /// Only faces are textured, obey the options that ignore colours, and are culled within strips.
  constexpr bool has_faces() const { return head == triangle_head; }
};

// clang-format off
inline constexpr Primitive_Rules
    shell     {3, triangle_head, Shading::Sliding_Cache, Shading::First_Vertex,    Double_Phong::With_Positions},
    tristrip  {3, triangle_head, Shading::Point_Cache,   Shading::First_Use_Ahead, Double_Phong::Without_Positions},
    lattice   {3, line_head,     Shading::Every_Vertex,  Shading::Last_Vertex,     Double_Phong::With_Positions},
    linestrip {2, line_head,     Shading::Every_Vertex,  Shading::Last_Use_Ahead,  Double_Phong::Past_The_Table},
    polyline  {2, line_head,     Shading::None,          Shading::None,            Double_Phong::With_Positions};
// clang-format on

}  // namespace korvo::stage3d
