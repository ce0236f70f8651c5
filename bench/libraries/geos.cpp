/*
 * Runs intersection and constrained Delaunay triangulation through the C interface of GEOS.
 * `polygon_of` prepares the input, and `time_operation` times the call and takes the area of the
 * last result.
 */
#include <cstdlib>

#include <geos_c.h>

#include "contestants.h"

namespace bench::with_geos {
namespace {

// The first ring is the shell and the rest are holes, so `rings` must not be empty. GEOS wants
// closed rings, so the first point is repeated: four points become five.
GEOSGeometry* polygon_of(const Rings& rings) {
  std::vector<GEOSGeometry*> closed;
  for (const Ring& ring : rings) {
    std::vector<double> xy(ring.begin(), ring.end());
    xy.insert(xy.end(), {ring[0], ring[1]});
    closed.push_back(GEOSGeom_createLinearRing(GEOSCoordSeq_copyFromBuffer(xy.data(), xy.size() / 2, 0, 0)));
  }
  GEOSGeometry* polygon = GEOSGeom_createPolygon(closed[0], closed.data() + 1, closed.size() - 1);
  if (GEOSisValid(polygon) != 1) std::abort();
  return polygon;
}

Result time_operation(const std::function<GEOSGeometry*()>& operation) {
  GEOSGeometry* result = nullptr;
  // The former result is destroyed before it is replaced; at first it is null. The last one
  // survives for the area.
  const double time = median_ms([&] { GEOSGeom_destroy(result); }, [&] { result = operation(); });
  double area = 0;
  if (!result || !GEOSArea(result, &area)) std::abort();
  return {time, area};
}

}  // namespace

Result run(const Overlap& overlap) {
  initGEOS(nullptr, nullptr);
  const GEOSGeometry* first = polygon_of({overlap.first});
  const GEOSGeometry* second = polygon_of({overlap.second});
  return time_operation([&] { return GEOSIntersection(first, second); });
}

Result run(const Rings& rings) {
  initGEOS(nullptr, nullptr);
  const GEOSGeometry* polygon = polygon_of(rings);
  return time_operation([&] { return GEOSConstrainedDelaunayTriangulation(polygon); });
}

}  // namespace bench::with_geos
