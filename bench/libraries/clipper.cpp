/*
 * Intersects two rings with Clipper, on coordinates scaled to integers beforehand, and reports the
 * area of the last result as the check.
 */
#include <cmath>

#include <clipper.hpp>

#include "contestants.h"

namespace bench::with_clipper {
namespace {

/// Clipper works in integers.
constexpr double units_per_pixel = 1 << 16;

// One pixel is 65,536 units, so 1.5 becomes 98,304.
ClipperLib::Path path_of(const Ring& ring) {
  ClipperLib::Path path;
  for (std::size_t i = 0; i < ring.size(); i += 2) {
    path.emplace_back(std::llround(ring[i] * units_per_pixel), std::llround(ring[i + 1] * units_per_pixel));
  }
  return path;
}

}  // namespace

Result run(const Overlap& overlap) {
  const ClipperLib::Path first = path_of(overlap.first), second = path_of(overlap.second);
  ClipperLib::Paths result;
  const auto intersect = [&] {
    ClipperLib::Clipper clipper;
    clipper.AddPath(first, ClipperLib::ptSubject, /*Closed=*/true);
    clipper.AddPath(second, ClipperLib::ptClip, /*Closed=*/true);
    clipper.Execute(ClipperLib::ctIntersection, result);
  };
  const double time = median_ms([&] { result.clear(); }, intersect);

  double area = 0;
  // Areas are signed: holes count as negative, so the sum is the net area.
  for (const ClipperLib::Path& path : result) area += ClipperLib::Area(path);
  // Area grows with the square of the scale, hence the division by it twice.
  return {time, area / (units_per_pixel * units_per_pixel)};
}

}  // namespace bench::with_clipper
