#pragma once

#include <span>
#include <vector>

#include <GL/glu.h>

namespace bench::with_glu {

/// Cuts one polygon after another into separate triangles.
class Tessellator {
public:
  Tessellator();

  void begin();
  void add_ring(std::span<const float> xy);
  void end() { gluTessEndPolygon(tessellator_); }

  /// Of the last polygon, as x, y pairs.
  const std::vector<float>& triangles() const { return triangles_; }

private:
  GLUtesselator* tessellator_ = gluNewTess();
  std::vector<float> triangles_;
};

}  // namespace bench::with_glu
