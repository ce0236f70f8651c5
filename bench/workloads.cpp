/*
 * Builds the benchmark's inputs from seeded random streams and closed formulas, so that repeated
 * calls give the same data. A few shared generators make walks, polygons, rings and a torus, and
 * the public functions choose their seeds, counts and sizes. The order of random draws is part of
 * the result: adding, dropping or moving one changes whatever follows it in that stream.
 */
#include "workloads.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace bench {
namespace {

constexpr double turn = 2 * std::numbers::pi;

// splitmix64. Draw at most once per expression, so that evaluation order cannot matter.
class Random {
public:
  // The workloads use different stream numbers, so a change to the draws of one leaves the data of
  // the others alone.
  explicit Random(std::uint64_t stream) : state_(0x4B6F72766F000000 + stream) {}

  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // The upper 53 bits fit a double exactly, and the factor of 2^-53 makes them a fraction from 0
  // to just below 1.
  double uniform(double low, double high) { return low + (high - low) * (next() >> 11) * 0x1p-53; }
  // The mask makes the colour opaque and sets a bit in each channel, so red, green and blue are at
  // least 16 and time_drawing can tell the pixel from black.
  std::uint32_t color() { return static_cast<std::uint32_t>(next()) | 0xFF101010; }

private:
  std::uint64_t state_;
};

Strokes random_walks(Random random, int count, int segments_each) {
  constexpr int margin = 8;
  Strokes strokes;
  strokes.points_each = segments_each + 1;
  for (int i = 0; i < count; ++i) {
    strokes.colors.push_back(random.color());
    double x = std::round(random.uniform(margin, frame_width - margin));
    double y = std::round(random.uniform(margin, frame_height - margin));
    for (int j = 0; j <= segments_each; ++j) {
      strokes.xy.insert(strokes.xy.end(), {float(x), float(y)});
      // From a length of 2 up, the longer of dx and dy is at least 1.41 and rounds to 1 or more,
      // so no segment has zero length.
      const double length = random.uniform(2, 100);
      const double angle = random.uniform(0, turn);
      const double dx = std::round(length * std::cos(angle));
      const double dy = std::round(length * std::sin(angle));
      // A step that would cross the margin is taken the other way: from x = 20, dx = -30 would
      // reach -10, so x becomes 50. The frame is much wider than two steps of 100, so the reversed
      // step stays inside.
      x += x + dx < margin || x + dx > frame_width - margin ? -dx : dx;
      y += y + dy < margin || y + dy > frame_height - margin ? -dy : dy;
    }
  }
  return strokes;
}

// Corners go round a circle of the given diameter; every second one is pulled in by `notch`.
Shapes scattered_polygons(Random random, int count, int corners, double diameter, double notch = 0) {
  const double radius = diameter / 2;
  Shapes shapes;
  shapes.points_each = corners;
  for (int i = 0; i < count; ++i) {
    shapes.colors.push_back(random.color());
    // Keeps the centre a radius and one more pixel from the edges, so that the rounded corners
    // stay inside the frame.
    const double x = random.uniform(radius + 1, frame_width - radius - 1);
    const double y = random.uniform(radius + 1, frame_height - radius - 1);
    const double phase = random.uniform(0, turn);
    for (int j = 0; j < corners; ++j) {
      // The jitter is at most 0.15 of a step each way, so neighbours stay at least 0.7 of a step
      // apart and the corners keep their order round the centre.
      const double angle = phase + turn * (j + random.uniform(-0.15, 0.15)) / corners;
      // Only odd corners move in: a notch of 0.6 puts them at 0.4 to 0.7 of the radius. The random
      // number is drawn for even corners too, so `notch` does not alter the sequence.
      const double r = radius * (1 - j % 2 * notch * random.uniform(0.5, 1));
      shapes.xy.push_back(float(std::round(x + r * std::cos(angle))));
      shapes.xy.push_back(float(std::round(y + r * std::sin(angle))));
    }
  }
  return shapes;
}

// Tilted triangles at random depths, in no particular order.
Depth_Triangles depth_triangles(Random& random, int count, double diameter) {
  // The outlines get a generator of their own, seeded by a single draw, so the caller's stream
  // moves on by one step here however many triangles there are.
  const Shapes flat = scattered_polygons(Random(random.next()), count, 3, diameter);
  Depth_Triangles triangles;
  for (int i = 0; i < count; ++i) {
    const float* p = flat.points(i);
    const double depth = random.uniform(0.1, 0.9);
    for (int j = 0; j < 3; ++j) {
      // Depths end up between 0.05 and 0.95, clear of both ends of the depth range.
      const float z = float(depth + random.uniform(-0.05, 0.05));
      triangles.xyz.insert(triangles.xyz.end(), {p[2 * j], p[2 * j + 1], z});
    }
  }
  return triangles;
}

// Star-shaped, so simple: smooth lobes plus radial noise about as large as one edge.
Ring wobbly_ring(Random& random, int n, double x, double y, double radius, int lobes) {
  const double phase = random.uniform(0, turn);
  const double noise = std::min(turn / n, 0.1);
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double angle = turn * i / n;
    // The sine gives up to 0.15 and the noise up to 0.1, so the distance from the centre stays
    // between 0.75 and 1.25 of `radius`. With angles that only grow, the ring cannot cross itself.
    const double wobble = 0.15 * std::sin(lobes * angle + phase) + random.uniform(-noise, noise);
    ring.push_back(float(x + radius * (1 + wobble) * std::cos(angle)));
    ring.push_back(float(y + radius * (1 + wobble) * std::sin(angle)));
  }
  return ring;
}

// A torus of `around` by `across` quadrilaterals, each split into two triangles along the diagonal from (i + 1, j)
// to (i, j + 1). Its edges are the rings in both directions and the helices that the diagonals make.
Mesh indexed_torus(bool as_edges) {
  constexpr int around = 800, across = 500;
  constexpr double radius = 0.44, tube = 0.18, tilt = 0.95, distance = 4;
  // Wraps both indices. The helices run i below zero, where % gives a negative remainder, hence
  // the added `around`: i = -1 becomes 799. A negative j is not handled.
  const auto point = [](int i, int j) { return (i % around + around) % around * across + j % across; };

  Mesh torus;
  const double c = std::cos(tilt), s = std::sin(tilt);
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < across; ++j) {
      const double u = turn * i / around, v = turn * j / across;
      const double nx = std::cos(u) * std::cos(v), ny = std::sin(u) * std::cos(v), nz = std::sin(v);
      const double x = radius * std::cos(u) + tube * nx, y = radius * std::sin(u) + tube * ny, z = tube * nz;
      torus.normals.insert(torus.normals.end(), {float(nx), float(c * ny + s * nz), float(c * nz - s * ny)});
      // Positions get the same tilt about the x axis as the normals, but only they are moved away
      // from the eye.
      torus.positions.insert(torus.positions.end(), {float(x), float(c * y + s * z), float(c * z - s * y - distance)});
    }
  }
  if (!as_edges) {
    for (int i = 0; i < around; ++i) {
      for (int j = 0; j < across; ++j) {
        torus.triangles.insert(torus.triangles.end(), {point(i, j), point(i + 1, j), point(i, j + 1)});
        torus.triangles.insert(torus.triangles.end(), {point(i, j + 1), point(i + 1, j), point(i + 1, j + 1)});
      }
    }
    return torus;
  }
  const auto add_loop = [&](int i, int j, int di, int dj, int length) {
    torus.edge_lengths.push_back(length + 1);
    // Stores length + 1 points; the last wraps round to the first and so closes the loop.
    for (int k = 0; k <= length; ++k) torus.edges.push_back(point(i + k * di, j + k * dj));
  };
  for (int i = 0; i < around; ++i) add_loop(i, 0, 0, 1, across);
  for (int j = 0; j < across; ++j) add_loop(0, j, 1, 0, around);
  const int helices = std::gcd(around, across);
  // The gcd of 800 and 500 gives 100 helices of 8 * 500 = 4000 steps, which bring both indices
  // back to their start. Together they cover the 400,000 diagonals once each.
  for (int i = 0; i < helices; ++i) add_loop(i + around, 0, -1, 1, around / helices * across);
  return torus;
}

}  // namespace

namespace workloads {

Strokes lines() {
  return random_walks(Random(1), 1000, 100);
}

Strokes wide() {
  Strokes strokes = random_walks(Random(2), 1000, 10);
  strokes.width = 9;
  return strokes;
}

Strokes dashed() {
  Strokes strokes = random_walks(Random(3), 1000, 20);
  strokes.dash = 10;
  strokes.gap = 6;
  return strokes;
}

Shapes fill_small() {
  return scattered_polygons(Random(4), 100'000, 3, 18);
}

Shapes fill_large() {
  return scattered_polygons(Random(5), 1000, 3, 580);
}

Shapes polygons() {
  return scattered_polygons(Random(6), 5000, 20, 104, 0.6);
}

Depth_Triangles gouraud() {
  Random random(7);
  Depth_Triangles triangles = depth_triangles(random, 10'000, 116);
  for (int i = 0; i < triangles.vertex_count(); ++i) triangles.colors.push_back(random.color());
  return triangles;
}

Depth_Triangles textured() {
  Random random(8);
  Depth_Triangles triangles = depth_triangles(random, 2000, 232);
  for (int i = 0; i < triangles.vertex_count(); ++i) {
    triangles.w.push_back(float(random.uniform(1, 3)));
    // The second corner is shifted by 1 in u and the third by 1 in v, so no triangle collapses in
    // texture space. Coordinates reach 1.5, which needs a repeating texture.
    triangles.uv.push_back(float(random.uniform(0, 0.5) + (i % 3 == 1)));
    triangles.uv.push_back(float(random.uniform(0, 0.5) + (i % 3 == 2)));
  }
  for (std::uint32_t y = 0; y < texture_size; ++y) {
    for (std::uint32_t x = 0; x < texture_size; ++x) {
      // Red holds x and green holds y, which both fit a byte, while blue is a checkerboard of 32
      // texels: (40, 0) gives 0xFF and (40, 40) gives 0x20.
      triangles.texture.push_back(0xFF000000 | x << 16 | y << 8 | ((x ^ y) & 32 ? 0xFF : 0x20));
    }
  }
  return triangles;
}

Mesh mesh() {
  constexpr int steps = 500;
  constexpr double tube = 0.42, tilt = 0.95, lift = 0.19, distance = 4;
  Mesh torus;
  torus.strip_count = steps;
  // A strip has 1002 vertices and so 1000 triangles; 500 strips make the 500,000.
  torus.strip_length = 2 * (steps + 1);

  const auto append_tilted = [](std::vector<float>& to, double x, double y, double z, double dy, double dz) {
    const double c = std::cos(tilt), s = std::sin(tilt);
    to.insert(to.end(), {float(x), float(c * y + s * z + dy), float(c * z - s * y + dz)});
  };
  for (int strip = 0; strip < steps; ++strip) {
    for (int i = 0; i < torus.strip_length; ++i) {
      // Even vertices lie on the strip's own ring and odd ones on the next. The remainders make
      // the last strip meet the first, and each strip's last pair repeat its first, with exactly
      // equal coordinates, so there are no cracks.
      const double u = turn * ((strip + i % 2) % steps) / steps;
      const double v = turn * (i / 2 % steps) / steps;
      const double nx = std::cos(u) * std::cos(v), ny = std::sin(u) * std::cos(v), nz = std::sin(v);
      // Normals are directions, so they are tilted but not shifted.
      append_tilted(torus.normals, nx, ny, nz, 0, 0);
      append_tilted(torus.positions, std::cos(u) + tube * nx, std::sin(u) + tube * ny, tube * nz, lift, -distance);
    }
  }
  return torus;
}

Mesh mesh_lit() {
  return indexed_torus(/*as_edges=*/false);
}

Mesh edges() {
  return indexed_torus(/*as_edges=*/true);
}

Image blit() {
  Random random(9);
  Image image(frame_width * frame_height);
  for (std::uint32_t& pixel : image) pixel = random.color();
  return image;
}

Overlap boolean(int n) {
  Random random(10);
  Overlap overlap;
  // The rings have nearly the same centre and the same mean radius but different numbers of lobes,
  // so their outlines run close together and cross many times.
  overlap.first = wobbly_ring(random, n, 950, 540, 420, 17);
  overlap.second = wobbly_ring(random, n, 970, 535, 420, 23);
  return overlap;
}

Rings triangulate(int n) {
  Random random(11);
  Rings rings{wobbly_ring(random, n / 2, 960, 540, 450, 17)};
  for (int i = 0; i < 20; ++i) {
    // The outermost hole centres are 275 from the middle and holes reach at most 45 further, which
    // is 320; the boundary never comes closer than 337.5. Centres 110 apart keep the holes from
    // touching. With n = 1000 the boundary has 500 vertices and each hole 25; the division drops
    // remainders.
    rings.push_back(wobbly_ring(random, n / 40, 740 + 110 * (i % 5), 375 + 110 * (i / 5), 36, 3));
  }
  return rings;
}

Clipped_Shapes clipped(int edges) {
  Random random(12);
  return {.region = wobbly_ring(random, edges, 960, 540, 420, 17),
          .triangles = scattered_polygons(Random(13), 20'000, 3, 18),
          .hatched = scattered_polygons(Random(14), 500, 4, 104)};
}

}  // namespace workloads
}  // namespace bench
