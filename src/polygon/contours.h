#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include <korvo/core/allocator.h>
#include <korvo/polygon/contour_set.h>

namespace korvo {

template <class Point>
using Real_Of = typename Point::Scalar;

/// The value for the precision of `Point`.
template <class Point>
constexpr Real_Of<Point> by_precision(float single_value, double double_value) {
  if constexpr (std::is_same_v<Point, KT_Point>) {
    return single_value;
  } else {
    return double_value;
  }
}

/// The engine's basic tolerance. The double one is deliberately a widened float.
template <class Point>
inline constexpr Real_Of<Point> planar_tolerance = by_precision<Point>(1e-6f, 1e-12f);

/// Whether a point round which the contours wind `winding` times is inside.
constexpr bool is_inside(int winding, KT_Fill_Rule rule) {
  return rule == KT_Fill_Rule::Even_Odd ? winding % 2 != 0 : winding != 0;
}

/// Reads the two projected coordinates of points.
template <class Point>
class Projection {
public:
  using Real = Real_Of<Point>;

  explicit Projection(KT_Projection_Axes axes)
      : u_(member(axes.u)), v_(member(axes.v)), dropped_(member(3 - axes.u - axes.v)) {}

  Real u(const Point& point) const { return point.*u_; }
  Real v(const Point& point) const { return point.*v_; }
  Real dropped(const Point& point) const { return point.*dropped_; }

  /// The point with these projected and dropped coordinates.
  Point point(Real u, Real v, Real dropped) const {
    Point result{};
    result.*u_ = u;
    result.*v_ = v;
    result.*dropped_ = dropped;
    return result;
  }

private:
  static constexpr Real Point::*member(int axis) { return axis == 0 ? &Point::x : axis == 1 ? &Point::y : &Point::z; }

  Real Point::*u_;
  Real Point::*v_;
  Real Point::*dropped_;
};

/// Contours that lie one after another in a point array. Iteration yields those that have points.
template <class Point>
struct Contours {
  std::span<const int> counts;
  std::span<const Point> points;

  class Iterator {
  public:
    Iterator(const int* count, const int* counts_end, const Point* first)
        : count_(count), counts_end_(counts_end), first_(first) {
      skip_empty();
    }

    std::span<const Point> operator*() const { return {first_, static_cast<std::size_t>(*count_)}; }
    Iterator& operator++() {
      first_ += *count_++;
      skip_empty();
      return *this;
    }
    bool operator==(const Iterator& other) const { return count_ == other.count_; }

  private:
    void skip_empty() {
      while (count_ != counts_end_ && *count_ <= 0) ++count_;
    }

    const int* count_;
    const int* counts_end_;
    const Point* first_;
  };

  Iterator begin() const { return {counts.data(), counts.data() + counts.size(), points.data()}; }
  Iterator end() const { return {counts.data() + counts.size(), counts.data() + counts.size(), nullptr}; }

  /// The index of one of the points, counted over all contours.
  int index_of(const Point* point) const { return static_cast<int>(point - points.data()); }
};

/// The contours of `set`; none when its points are not of this precision.
template <class Point>
Contours<Point> contours_of(const KT_Contour_Set_Data& set) {
  const Point* points = nullptr;
  if constexpr (std::is_same_v<Point, KT_Point>) {
    points = set.points();
  } else {
    points = set.points_d();
  }
  if (!points) return {};
  return {{set.counts(), static_cast<std::size_t>(set.contour_count())},
          {points, static_cast<std::size_t>(set.total_points())}};
}

/// The axes that remain when the one in which the normal (x, y, z) is longest is dropped.
KT_Projection_Axes axes_across(double x, double y, double z);

/// The axes in which the closed sequence `points` has the largest area, or failing any area, its first turn.
KT_Projection_Axes choose_projection_axes(std::span<const KT_Point> points);
KT_Projection_Axes choose_projection_axes(std::span<const KT_Point_D> points);

/// The union of a set with itself, in the set's axes.
struct Self_Union {
  /// Even-odd; or, when no outline could be traced, a copy of the set that is cut contour by contour.
  KT_Contour_Set set;
  /// For each point of `set` its index in the original, or a tag from -1 down to -made_count. Empty when `set` is a
  /// plain copy, whose points are their own sources.
  Vector<KT_Contour_Point_Source> sources;
  int made_count = 0;
};

}  // namespace korvo
