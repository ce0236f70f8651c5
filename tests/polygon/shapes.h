// Seeded random regions. Every coordinate is a float value, so both precisions see the same shape.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "oracle.h"

namespace korvo::test {

inline Xy rounded_to_float(Xy p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

inline Rings joined(Rings a, const Rings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Counter-clockwise.
inline Ring rectangle(double x_min, double y_min, double x_max, double y_max) {
  return {{x_min, y_min}, {x_max, y_min}, {x_max, y_max}, {x_min, y_max}};
}

/// The same outline from a random point and in a random direction.
inline Ring shuffled(Random& random, Ring ring) {
  if (random.between(0, 1)) std::reverse(ring.begin(), ring.end());
  std::rotate(ring.begin(), ring.begin() + random.between(0, static_cast<int>(ring.size()) - 1), ring.end());
  return ring;
}

/// General position: rings of 3 to `max_points` points anywhere in [0, 100] squared, crossing freely.
inline Rings random_tangle(Random& random, int ring_count, int max_points) {
  Rings rings(static_cast<std::size_t>(ring_count));
  for (Ring& ring : rings) {
    for (int i = random.between(3, max_points); i > 0; --i) {
      ring.push_back(rounded_to_float({random.uniform(0, 100), random.uniform(0, 100)}));
    }
  }
  return rings;
}

/// A simple counter-clockwise ring whose points lie between two radii.
inline Ring random_star(Random& random, int count, Xy centre, double inner_radius, double outer_radius) {
  Ring ring;
  for (int i = 0; i < count; ++i) {
    const double angle = 2 * std::numbers::pi * (i + random.uniform(-0.2, 0.2)) / count;
    const double radius = random.uniform(inner_radius, outer_radius);
    ring.push_back(rounded_to_float({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}));
  }
  return ring;
}

/// Rectangles of either orientation with whole corners in [0, grid]: they overlap and share edges and corners.
inline Rings random_rectilinear(Random& random, int ring_count, int grid) {
  Rings rings;
  for (int i = 0; i < ring_count; ++i) {
    const int x = random.between(0, grid - 1);
    const int y = random.between(0, grid - 1);
    const int x_max = random.between(x + 1, grid);
    const int y_max = random.between(y + 1, grid);
    rings.push_back(shuffled(random, rectangle(x, y, x_max, y_max)));
  }
  return rings;
}

/// Whole points in [0, grid] with no further promise: edges cross, touch and retrace one another.
inline Ring random_grid_ring(Random& random, int count, int grid) {
  Ring ring;
  for (int i = 0; i < count; ++i) {
    ring.push_back({static_cast<double>(random.between(0, grid)), static_cast<double>(random.between(0, grid))});
  }
  return ring;
}

/// Whether two segments with whole coordinates have any point in common.
inline bool segments_meet(Xy a, Xy b, Xy c, Xy d) {
  return turn(a, b, c) * turn(a, b, d) <= 0 && turn(c, d, a) * turn(c, d, b) <= 0 &&
         std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
         std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
}

inline bool is_simple(const Ring& ring) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Xy a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
    if (turn(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) <= 0) return false;
    for (std::size_t j = i + 2; j < (i == 0 ? n - 1 : n); ++j) {
      if (segments_meet(a, b, ring[j], ring[(j + 1) % n])) return false;
    }
  }
  return true;
}

/// A simple ring of 3 to `max_points` whole points in [0, grid], grown by putting random points into its edges.
inline Ring random_simple_grid_ring(Random& random, int max_points, int grid) {
  Ring ring;
  while (ring.empty() || !is_simple(ring)) ring = random_grid_ring(random, 3, grid);
  const int wanted = random.between(3, max_points);
  for (int attempt = 0; attempt < 20 * wanted && static_cast<int>(ring.size()) < wanted; ++attempt) {
    const int place = random.between(0, static_cast<int>(ring.size()));
    ring.insert(ring.begin() + place, random_grid_ring(random, 1, grid)[0]);
    if (!is_simple(ring)) ring.erase(ring.begin() + place);
  }
  return ring;
}

/// A simple outline on the grid, then up to `max_holes` holes of either orientation that touch nothing.
inline Rings random_grid_polygon(Random& random, int max_points, int grid, int max_holes = 2) {
  Rings rings{random_simple_grid_ring(random, max_points, grid)};
  for (int attempt = 0; attempt < 8 * max_holes && static_cast<int>(rings.size()) <= max_holes; ++attempt) {
    const Xy corner = random_grid_ring(random, 1, grid)[0];
    if (!inside(rings, corner)) continue;
    Ring hole = random_simple_grid_ring(random, 5, 2);
    for (Xy& p : hole) p = {p.x + corner.x - 1, p.y + corner.y - 1};
    bool fits = inside(rings, hole[0]);
    for (const Ring& ring : rings) {
      fits = fits && winding_number(hole, ring[0]) == 0;
      for_each_edge(ring, [&](Xy a, Xy b) {
        for_each_edge(hole, [&](Xy c, Xy d) { fits = fits && !segments_meet(a, b, c, d); });
      });
    }
    if (fits) rings.push_back(hole);
  }
  return rings;
}

/// A square of side 2 * `side` + 1 with `side` x `side` unit holes.
inline Rings grid_of_holes(int side) {
  Rings rings{rectangle(0, 0, 2 * side + 1, 2 * side + 1)};
  for (int y = 1; y < 2 * side; y += 2) {
    for (int x = 1; x < 2 * side; x += 2) rings.push_back(rectangle(x, y, x + 1, y + 1));
  }
  return rings;
}

}  // namespace korvo::test
