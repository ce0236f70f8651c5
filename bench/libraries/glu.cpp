/*
 * Triangulates polygons with the GLU tessellator, whose callbacks append the corners to a list of
 * coordinates. Calls go in the order `begin`, `add_ring` for each ring, `end`.
 */
#include "libraries/glu.h"

#include "contestants.h"

namespace bench::with_glu {
namespace {

void ignore_edge_flag(GLboolean) {}

// GLU passes back the pointer given to `gluTessVertex`, and then the one given to
// `gluTessBeginPolygon`.
void keep_vertex(const float* xy, std::vector<float>* triangles) {
  triangles->insert(triangles->end(), xy, xy + 2);
}

}  // namespace

Tessellator::Tessellator() {
  // An edge-flag callback makes GLU deliver separate triangles instead of fans and strips.
  gluTessCallback(tessellator_, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&ignore_edge_flag));
  gluTessCallback(tessellator_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&keep_vertex));
  gluTessNormal(tessellator_, 0, 0, 1);
}

void Tessellator::begin() {
  triangles_.clear();
  gluTessBeginPolygon(tessellator_, &triangles_);
}

void Tessellator::add_ring(std::span<const float> xy) {
  gluTessBeginContour(tessellator_);
  for (; !xy.empty(); xy = xy.subspan(2)) {
    GLdouble position[] = {xy[0], xy[1], 0};
    // GLU keeps this pointer, so the points must stay in place until `end`. It copies `position`,
    // which may go at once.
    gluTessVertex(tessellator_, position, const_cast<float*>(xy.data()));
  }
  gluTessEndContour(tessellator_);
}

Result run(const Rings& rings) {
  Tessellator tessellator;
  const auto triangulate = [&] {
    tessellator.begin();
    for (const Ring& ring : rings) tessellator.add_ring(ring);
    tessellator.end();
  };
  // `begin` already empties the list, so there is nothing to prepare.
  const double time = median_ms([] {}, triangulate);
  return {time, area_of_triangles(tessellator.triangles())};
}

}  // namespace bench::with_glu
