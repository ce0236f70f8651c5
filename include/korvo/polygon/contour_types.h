#pragma once

/// @file
/// The small types around contour sets: fill rules, operations, axes and callbacks.

#include <cstdint>

#include <korvo/math/point.h>

/// Which points a contour set counts as inside.
enum class KT_Fill_Rule : std::int32_t {
  /// A ray from the point crosses the contours an odd number of times.
  Even_Odd = 0,
  /// Nonzero winding. The set is united with itself before it is cut into triangles or polygons.
  Self_Union = 1,
  /// Nonzero winding. When all contours turn the same way each is cut by itself, so pieces may overlap;
  /// otherwise the set is cut as an even-odd one.
  Contour_By_Contour = 2,
};

/// What KT_Contour_Set_Data::process makes of "this" set and the "other" one.
class KT_Contour_Operation {
public:
  enum Code : std::int32_t {
    Intersection = 0,
    Union = 1,
    This_Minus_Other = 2,
    Other_Minus_This = 3,
    Lines_Inside = 4,   ///< The other set's contours, taken as open lines, where they lie inside this set.
    Lines_Outside = 5,  ///< The same where they lie outside. A line along the boundary is kept by both.
    Empty = 6,          ///< The empty set, as is every code without a name.
    Copy_Other = 7,
  };

  constexpr KT_Contour_Operation(std::int32_t code) : code_(code) {}
  constexpr operator Code() const { return static_cast<Code>(code_); }

private:
  std::int32_t code_;
};

/// The two coordinates (0 x, 1 y, 2 z; u < v) in which the planar work on a contour set is done.
struct KT_Projection_Axes {
  int u = 0;
  int v = 1;

  friend bool operator==(const KT_Projection_Axes&, const KT_Projection_Axes&) = default;
};

/// Where a delivered vertex comes from: the index of an input point, counted over all contours, or a negative
/// tag (-1, -2, ...) for a vertex made where edges meet.
using KT_Contour_Point_Source = std::int32_t;

/// @name Receivers of triangles and polygons
/// `Point` is KT_Point or KT_Point_D. Points and sources are valid only during the call.
/// @{
template <class Point>
using KT_Triangle_Callback = void (*)(const Point* a, const Point* b, const Point* c, void* user_data);

template <class Point>
using KT_Sourced_Triangle_Callback = void (*)(const Point* a, const Point* b, const Point* c,
                                              const KT_Contour_Point_Source* source_a,
                                              const KT_Contour_Point_Source* source_b,
                                              const KT_Contour_Point_Source* source_c, void* user_data);

template <class Point>
using KT_Polygon_Callback = void (*)(int count, const Point* points, void* user_data);

template <class Point>
using KT_Sourced_Polygon_Callback = void (*)(int count, const Point* points, const KT_Contour_Point_Source* sources,
                                             void* user_data);
/// @}
