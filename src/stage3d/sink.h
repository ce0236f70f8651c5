// Where the stage's output goes: the action that suits a strip's attributes and precision.
#pragma once

#include <span>

#include <korvo/math/plane.h>
#include <korvo/renderer/renderer.h>
#include <korvo/renderer/rendition.h>

#include "stage3d/strip.h"

namespace korvo::stage3d {

/// How double-precision strips with normals leave. Drivers see the difference.
enum class Double_Phong {
  With_Positions,
  Without_Positions,
  Past_The_Table,  ///< A polyline goes straight to the standard function.
};

struct Sink {
  const KT_Renderer_Data* renderer;
  const KT_Rendition* rendition;
  std::span<const KT_Plane> planes;  ///< The cutting planes, in device coordinates.
  Double_Phong double_phong = Double_Phong::With_Positions;

  bool cuts() const { return !planes.empty(); }
  float w_limit() const { return static_cast<float>(rendition->transform().scaled_wlimit); }
  bool corrects_parameters() const {
    return (rendition->misc().rendering_flags & KT_Rendering_Flags::perspective_parameters) != 0;
  }
};

/// What is known of a strip's place. Float strips inside the hard clip skip the 2D stage.
enum class Extent { Anywhere, Inside };

/// Hands a strip to one action as it is, without looking at the planes.
template <class Point>
void draw_triangles(const Sink& sink, const Strip<Point>& strip, Extent extent = Extent::Anywhere);

template <class Point>
void draw_polyline(const Sink& sink, const Strip<Point>& strip, Extent extent = Extent::Anywhere);

}  // namespace korvo::stage3d
