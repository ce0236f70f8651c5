// What is inside a region, worked out in the plainest way and independently of the engine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <korvo/polygon/contour_set.h>

namespace korvo::test {

struct Xy {
  double x = 0;
  double y = 0;

  friend bool operator==(const Xy&, const Xy&) = default;
};
using Ring = std::vector<Xy>;
using Rings = std::vector<Ring>;

/// Seeded numbers that are the same on every platform.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  double uniform(double low, double high) { return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53; }
  /// Both bounds are included.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }

private:
  std::uint64_t state_;
};

/// Twice the area of the triangle, positive when it turns counter-clockwise.
inline double turn(Xy a, Xy b, Xy c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

template <class Visit>
void for_each_edge(const Ring& ring, Visit visit) {
  for (std::size_t i = 0; i < ring.size(); ++i) visit(ring[i], ring[(i + 1) % ring.size()]);
}

inline double signed_area(const Ring& ring) {
  double twice = 0;
  for_each_edge(ring, [&](Xy a, Xy b) { twice += turn(ring[0], a, b); });
  return twice / 2;
}

inline int winding_number(const Ring& ring, Xy p) {
  int winding = 0;
  for_each_edge(ring, [&](Xy a, Xy b) {
    if (a.y <= p.y && p.y < b.y && turn(a, b, p) > 0) ++winding;
    if (b.y <= p.y && p.y < a.y && turn(a, b, p) < 0) --winding;
  });
  return winding;
}

inline int winding_number(const Rings& rings, Xy p) {
  int winding = 0;
  for (const Ring& ring : rings) winding += winding_number(ring, p);
  return winding;
}

inline bool is_inside(int winding, KT_Fill_Rule rule) {
  return rule == KT_Fill_Rule::Even_Odd ? winding % 2 != 0 : winding != 0;
}

inline bool inside(const Rings& rings, Xy p, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  return is_inside(winding_number(rings, p), rule);
}

inline double distance_to_segment(Xy a, Xy b, Xy p) {
  const Xy d{b.x - a.x, b.y - a.y};
  const double squared = d.x * d.x + d.y * d.y;
  const double t = squared > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / squared, 0.0, 1.0) : 0;
  const Xy gap{a.x + t * d.x - p.x, a.y + t * d.y - p.y};
  return std::sqrt(gap.x * gap.x + gap.y * gap.y);
}

inline double distance_to_edges(const Rings& rings, Xy p) {
  double least = std::numeric_limits<double>::infinity();
  for (const Ring& ring : rings) {
    for_each_edge(ring, [&](Xy a, Xy b) { least = std::min(least, distance_to_segment(a, b, p)); });
  }
  return least;
}

/// Up to `count` points in and just around the rings' bounding box that keep `margin` away from every edge.
inline std::vector<Xy> sample_points(Random& random, const Rings& rings, int count, double margin = 1e-2) {
  constexpr double huge = std::numeric_limits<double>::max();
  Xy low{huge, huge};
  Xy high{-huge, -huge};
  for (const Ring& ring : rings) {
    for (const Xy p : ring) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  std::vector<Xy> samples;
  for (int i = 0; i < count && low.x <= high.x; ++i) {
    const Xy p{low.x + (high.x - low.x) * random.uniform(-0.05, 1.05),
               low.y + (high.y - low.y) * random.uniform(-0.05, 1.05)};
    if (distance_to_edges(rings, p) > margin) samples.push_back(p);
  }
  return samples;
}

/// The area of the part of the plane where `keeps(winding in a, winding in b)` holds. The plane is cut into vertical
/// slabs at every vertex and every crossing of two edges, so that within a slab no edges cross and the region between
/// two neighbouring edges is a trapezoid.
template <class Keeps>
double area_where(const Rings& a, const Rings& b, Keeps keeps) {
  struct Side {
    Xy from, to;
    bool of_a;
    double y_at(double x) const { return from.y + (x - from.x) * (to.y - from.y) / (to.x - from.x); }
  };
  // Relative to a point near the shapes, so that differences of nearby coordinates are exact.
  Xy origin{};
  for (const Rings* rings : {&a, &b}) {
    for (const Ring& ring : *rings) {
      if (!ring.empty()) origin = ring[0];
    }
  }
  std::vector<Side> sides;
  std::vector<double> cuts;
  for (const Rings* rings : {&a, &b}) {
    for (const Ring& ring : *rings) {
      for_each_edge(ring, [&](Xy p, Xy q) {
        const Xy from{p.x - origin.x, p.y - origin.y};
        const Xy to{q.x - origin.x, q.y - origin.y};
        cuts.push_back(from.x);
        if (from.x != to.x) sides.push_back({from, to, rings == &a});
      });
    }
  }
  for (std::size_t i = 0; i < sides.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const Side& s = sides[i];
      const Side& t = sides[j];
      const double ends_s = turn(t.from, t.to, s.from) * turn(t.from, t.to, s.to);
      const double ends_t = turn(s.from, s.to, t.from) * turn(s.from, s.to, t.to);
      if (!(ends_s < 0 && ends_t < 0)) continue;
      const double along = turn(t.from, t.to, s.from) / (turn(t.from, t.to, s.from) - turn(t.from, t.to, s.to));
      cuts.push_back(s.from.x + along * (s.to.x - s.from.x));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  double area = 0;
  std::vector<const Side*> across;
  for (std::size_t k = 1; k < cuts.size(); ++k) {
    const double left = cuts[k - 1];
    const double right = cuts[k];
    const double middle = (left + right) / 2;
    across.clear();
    for (const Side& side : sides) {
      if (std::min(side.from.x, side.to.x) < middle && middle < std::max(side.from.x, side.to.x)) {
        across.push_back(&side);
      }
    }
    std::sort(across.begin(), across.end(),
              [&](const Side* s, const Side* t) { return s->y_at(middle) < t->y_at(middle); });
    int winding[2] = {0, 0};
    for (std::size_t i = 0; i + 1 < across.size(); ++i) {
      const Side& low = *across[i];
      winding[low.of_a ? 0 : 1] += low.to.x > low.from.x ? 1 : -1;
      if (!keeps(winding[0], winding[1])) continue;
      const Side& high = *across[i + 1];
      area += (right - left) * ((high.y_at(left) - low.y_at(left)) + (high.y_at(right) - low.y_at(right))) / 2;
    }
  }
  return area;
}

/// The area that the rings enclose by the fill rule.
inline double area_of(const Rings& rings, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd) {
  return area_where(
      rings, {}, [rule](int winding, int) { return rule == KT_Fill_Rule::Even_Odd ? winding % 2 != 0 : winding != 0; });
}

/// A set that owns its points, in the plane at `z`.
template <class Point = KT_Point>
KT_Contour_Set make_set(const Rings& rings, KT_Fill_Rule rule = KT_Fill_Rule::Even_Odd, double z = 0) {
  using Real = decltype(Point::x);
  std::vector<int> counts;
  std::vector<Point> points;
  points.reserve(1);  // Even no points have an array, and so a precision.
  for (const Ring& ring : rings) {
    counts.push_back(static_cast<int>(ring.size()));
    for (const Xy p : ring) points.push_back({static_cast<Real>(p.x), static_cast<Real>(p.y), static_cast<Real>(z)});
  }
  KT_Contour_Set set(static_cast<int>(counts.size()), counts.data(), points.data(), true);
  set.make_writable()->set_fill_rule(rule);
  return set;
}

/// The x and y of a set of either precision.
inline Rings rings_of(const KT_Contour_Set_Data& set) {
  Rings rings(static_cast<std::size_t>(set.contour_count()));
  int index = 0;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    for (int j = 0; j < set.counts()[i]; ++j, ++index) {
      rings[i].push_back(set.points() ? Xy{set.points()[index].x, set.points()[index].y}
                                      : Xy{set.points_d()[index].x, set.points_d()[index].y});
    }
  }
  return rings;
}

/// The rings as a C++ initialiser, for failure messages.
inline std::string describe(const Rings& rings) {
  std::ostringstream text;
  text.precision(9);
  text << '{';
  for (const Ring& ring : rings) {
    text << '{';
    for (const Xy p : ring) text << '{' << p.x << ',' << p.y << "},";
    text << "},";
  }
  text << '}';
  return text.str();
}

}  // namespace korvo::test
