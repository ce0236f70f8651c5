// Collects what triangulate and polygonize deliver, and judges it against the winding-number oracle.
#pragma once

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "oracle.h"

namespace korvo::test {

using Sources = std::vector<int>;

// Entry k of `rings` and entry k of `sources` describe the same piece, vertex by vertex, so the
// two are appended to together.
struct Pieces {
  Rings rings;
  std::vector<Sources> sources;

  // Absolute areas let the pieces turn either way. Overlaps count again, so a piece delivered
  // twice makes the sum too large.
  double area() const {
    double sum = 0;
    for (const Ring& ring : rings) sum += std::abs(signed_area(ring));
    return sum;
  }
};

template <class Point = KT_Point>
Pieces triangles_of(const KT_Contour_Set& set) {
  Pieces pieces;
  // The lambda captures nothing and reaches the result through `data`, which is the `&pieces`
  // handed over with it below.
  const KT_Sourced_Triangle_Callback<Point> collect = [](const Point* a, const Point* b, const Point* c, const int* i,
                                                         const int* j, const int* k, void* data) {
    static_cast<Pieces*>(data)->rings.push_back({{a->x, a->y}, {b->x, b->y}, {c->x, c->y}});
    static_cast<Pieces*>(data)->sources.push_back({*i, *j, *k});
  };
  set->triangulate(collect, &pieces);
  return pieces;
}

template <class Point = KT_Point>
Pieces polygons_of(const KT_Contour_Set& set, int limit) {
  Pieces pieces;
  const KT_Sourced_Polygon_Callback<Point> collect = [](int count, const Point* points, const int* sources,
                                                        void* data) {
    Ring& ring = static_cast<Pieces*>(data)->rings.emplace_back();
    for (int i = 0; i < count; ++i) ring.push_back({points[i].x, points[i].y});
    static_cast<Pieces*>(data)->sources.emplace_back(sources, sources + count);
  };
  set->polygonize(collect, &pieces, limit);
  return pieces;
}

/// Whether each sample inside `region` lies in exactly one piece, and each other sample in none.
inline testing::AssertionResult covers_once(const Rings& pieces, const Rings& region, const std::vector<Xy>& samples,
                                            KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  for (const Xy p : samples) {
    int cover = 0;
    // Absolute values keep overlapping pieces of opposite turn from cancelling: windings 1 and -1
    // give a cover of 2, not 0.
    for (const Ring& piece : pieces) cover += std::abs(winding_number(piece, p));
    if (cover != (inside(region, p, rule) ? 1 : 0)) {
      return testing::AssertionFailure() << p.x << ',' << p.y << " is covered " << cover << " times in "
                                         << describe(region);
    }
  }
  return testing::AssertionSuccess();
}

/// Whether each source names the input point that equals its vertex, or is a tag that stands for one point only.
inline testing::AssertionResult sources_are_true(const Pieces& pieces, const Rings& region) {
  Ring input;
  // Sources are taken to count through the rings in order: after a ring of 4 points, source 5 is
  // the second point of the next ring.
  for (const Ring& ring : region) input.insert(input.end(), ring.begin(), ring.end());
  std::map<int, Xy> made;
  for (std::size_t i = 0; i < pieces.rings.size(); ++i) {
    for (std::size_t j = 0; j < pieces.rings[i].size(); ++j) {
      const int source = pieces.sources[i][j];
      const Xy p = pieces.rings[i][j];
      // `emplace` keeps the first point stored for a negative tag, so a tag seen at (1, 2) and
      // later at (1, 3) fails. Other sources are range-checked before they index. Equality is
      // exact, so for a float set the region has to hold float values.
      const bool is_true = source < 0 ? made.emplace(source, p).first->second == p
                                      : source < std::ssize(input) && input[static_cast<std::size_t>(source)] == p;
      if (!is_true) return testing::AssertionFailure() << "source " << source << " in " << describe(region);
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace korvo::test
