// The plane in which boolean operations work. Coordinates are doubles whatever the operands' precision, so that for
// float input every decision is practically exact; only the points that an operation makes are rounded to float.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include <korvo/polygon/contour_types.h>

namespace korvo::overlay {

/// A position or a direction in the projected axes.
struct Planar {
  double u, v;

  friend bool operator==(Planar a, Planar b) { return a.u == b.u && a.v == b.v; }
  friend Planar operator-(Planar a, Planar b) { return {a.u - b.u, a.v - b.v}; }
};

/// One of the two projected coordinates.
using Axis = double Planar::*;

inline double cross(Planar a, Planar b) {
  return a.u * b.v - a.v * b.u;
}

inline double dot(Planar a, Planar b) {
  return a.u * b.u + a.v * b.v;
}

inline Axis major_axis(Planar direction) {
  return std::abs(direction.v) > std::abs(direction.u) ? &Planar::v : &Planar::u;
}

inline Axis other_axis(Axis axis) {
  return axis == &Planar::u ? &Planar::v : &Planar::u;
}

/// A point of an operand or of the result.
struct Site : Planar {
  static constexpr KT_Contour_Point_Source made = -1;

  double depth;  ///< The coordinate that the projection drops.
  KT_Contour_Point_Source source = made;
  bool ends_line = false;  ///< The edge from here only closes an open line's loop, and is no part of the line.
};

/// The edge from one site of an array to the next. Its parameter runs from 0 to 1.
struct Edge {
  const Site* sites;

  const Site& start() const { return sites[0]; }
  const Site& end() const { return sites[1]; }
  Planar direction() const { return end() - start(); }

  Planar at(double parameter) const {
    return {start().u + parameter * direction().u, start().v + parameter * direction().v};
  }

  /// The parameter of a point on the edge's line.
  double parameter_of(Planar point) const {
    const Axis axis = major_axis(direction());
    return (point - start()).*axis / direction().*axis;
  }
};

/// Where the lines of two edges meet, as a parameter along each. Parallel lines give no finite ones.
struct Line_Crossing {
  double determinant;
  double on_first;
  double on_second;
};

/// `Real` is the precision of the arithmetic.
template <class Real = double>
Line_Crossing intersect_segments(Edge first, Edge second) {
  const auto difference = [](double a, double b) { return static_cast<Real>(a) - static_cast<Real>(b); };
  const Real first_u = difference(first.end().u, first.start().u);
  const Real first_v = difference(first.end().v, first.start().v);
  const Real second_u = difference(second.end().u, second.start().u);
  const Real second_v = difference(second.end().v, second.start().v);
  const Real gap_u = difference(second.start().u, first.start().u);
  const Real gap_v = difference(second.start().v, first.start().v);
  const Real determinant = second_u * first_v - second_v * first_u;
  return {determinant, (gap_v * second_u - gap_u * second_v) / determinant,
          (gap_v * first_u - gap_u * first_v) / determinant};
}

/// An axis-parallel rectangle; empty by default.
struct Box {
  static constexpr double infinity = std::numeric_limits<double>::infinity();

  Planar low{infinity, infinity};
  Planar high{-infinity, -infinity};

  static Box everything() { return {{-infinity, -infinity}, {infinity, infinity}}; }

  /// Holds everything that the tolerances let touch `edge`.
  static Box around(Edge edge) {
    const Planar a = edge.start();
    const Planar b = edge.end();
    const double margin = 1e-5 * (std::abs(b.u - a.u) + std::abs(b.v - a.v));
    return {{std::min(a.u, b.u) - margin, std::min(a.v, b.v) - margin},
            {std::max(a.u, b.u) + margin, std::max(a.v, b.v) + margin}};
  }

  /// Bounds of `other` that are not numbers are ignored.
  void add(const Box& other) {
    low = {std::min(low.u, other.low.u), std::min(low.v, other.low.v)};
    high = {std::max(high.u, other.high.u), std::max(high.v, other.high.v)};
  }

  Box cut_to(const Box& other) const {
    return {{std::max(low.u, other.low.u), std::max(low.v, other.low.v)},
            {std::min(high.u, other.high.u), std::min(high.v, other.high.v)}};
  }

  bool is_empty() const { return !(low.u <= high.u && low.v <= high.v); }
  bool meets(const Box& other) const { return !cut_to(other).is_empty(); }
  bool contains(Planar point) const { return meets({point, point}); }
  double half_perimeter() const { return (high.u - low.u) + (high.v - low.v); }
};

}  // namespace korvo::overlay
