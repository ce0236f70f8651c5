#pragma once

/// @file
/// Contour sets: planar regions with holes, and the operations on them.

#include <memory>
#include <optional>

#include <korvo/core/object.h>
#include <korvo/core/own_or_borrow.h>
#include <korvo/core/pointer.h>
#include <korvo/math/point.h>
#include <korvo/platform/api.h>
#include <korvo/polygon/contour_types.h>

namespace korvo {
struct KT_Contour_Processing_Info;
struct Self_Union;
}  // namespace korvo

/// A planar region bounded by closed contours, in single or double precision, with a fill rule.
///
/// The points of all contours follow one another in one array. A contour closes by itself and may repeat its first
/// point; one whose count is 0 or less has no points. Without the copy flag the set refers to the caller's arrays,
/// which must outlive it, and allocates nothing.
///
/// Operations fill caches inside the set, also the const ones and also in a second operand, so a set belongs to one
/// thread at a time.
class KORVO_API KT_Contour_Set_Data : public korvo::Cloneable<KT_Contour_Set_Data> {
public:
  KT_Contour_Set_Data(int contour_count, const int* counts, const KT_Point* points, bool copy);
  KT_Contour_Set_Data(int contour_count, const int* counts, const KT_Point_D* points, bool copy);
  /// One contour, or none when `count` is 0 or less.
  KT_Contour_Set_Data(int count, const KT_Point* points, bool copy);
  KT_Contour_Set_Data(int count, const KT_Point_D* points, bool copy);
  /// Copies the arrays that `source` owns and shares those it borrows. The fill rule and the axes start afresh.
  KT_Contour_Set_Data(const KT_Contour_Set_Data& source);
  KT_Contour_Set_Data& operator=(const KT_Contour_Set_Data&) = delete;
  ~KT_Contour_Set_Data() override;

  int contour_count() const { return static_cast<int>(counts_.size()); }
  const int* counts() const { return counts_.data(); }
  int total_points() const { return total_points_; }
  /// Null unless the set is in single precision.
  const KT_Point* points() const { return points_.data(); }
  /// Null unless the set is in double precision.
  const KT_Point_D* points_d() const { return points_d_.data(); }
  bool owns_arrays() const { return owns_arrays_; }

  /// The points of that precision (or null), to be changed before the next operation. Borrowed arrays are copied.
  KT_Point* writable_points();
  KT_Point_D* writable_points_d();
  /// Replaces borrowed arrays by copies that the set owns.
  void force_allocation();

  KT_Fill_Rule fill_rule() const { return fill_rule_; }
  /// Set it after make_writable(): a copy starts even-odd again.
  void set_fill_rule(KT_Fill_Rule rule) { fill_rule_ = rule; }

  /// The axes of all planar work but point_inside. Unless forced they are chosen once, from the points.
  KT_Projection_Axes projection_axes() const;
  /// Drops the axis in which `normal` is longest; ties favour keeping (x, y), then (x, z).
  void force_projection(const KT_Vector& normal);
  /// Anything but two axes in increasing order is ignored.
  void force_projection(KT_Projection_Axes axes);

  /// Combines this set with `other` in this set's axes; with a null `other`, unites this set with itself.
  ///
  /// Returns new data that nobody holds yet, or null when the precisions differ. Result contours may turn either way
  /// and contain collinear points. A crossing takes its third coordinate from `other`. Crossings closer together than
  /// 1e-5 of an edge's length (1e-11 in double precision, unless the pieces cut that finely do not join up) become one
  /// vertex.
  ///
  /// Edges that cross, touch, coincide or retrace one another exactly are handled reliably, also far from the origin.
  /// When a result cannot be traced, or bounds no area where it must, the operation is tried again: with crossings
  /// judged by their angle alone, for floats at the tolerances of doubles, and last with every vertex that lies within
  /// 1e-5 (1e-11 in double precision) of an edge put into that edge, which moves the edge by less than that. A
  /// double-precision set that cannot be united with itself at any tolerance is not tried again: it comes back as it
  /// is, with the contour-by-contour fill rule.
  ///
  /// What is left: of pairs of sets 1e-3 across in single precision or 1e-6 in double, and of smaller ones, from 0.3%
  /// to 40% by the shapes are combined partly wrongly, and up to 15% lose the whole of a result, most where the edges
  /// of double-precision sets cross one another; of sets 1e-2 across in single or 1e-5 in double, under 1% go partly
  /// wrong. Edges that miss one another by a hair are ambiguous: of sets made mostly of such edges, hardly any go wrong
  /// in single precision and about 0.1% in double. Of pairs with vertices on one another and on one another's edges,
  /// off by up to 100 steps of the precision, about 0.1% in double and 0.06% in single are wrong by more than rounding
  /// the crossings can make them, mostly in a small part of one result, but one pair in 5,000 loses nearly all of one.
  /// A contour with a coordinate that is not finite in this set's axes is left out.
  ///
  /// The time is about n log n in the number of edges and crossings, as long as few edges' bounding boxes overlap
  /// and contours are not nested thousands deep. A set keeps its index, so clipping many small shapes to one region
  /// costs only what lies near each.
  /// @throws std::bad_alloc
  KT_Contour_Set_Data* process(const KT_Contour_Operation& operation, const KT_Contour_Set_Data* other) const;

  /// Whether the x and y of `point` lie inside by the fill rule. A point on the boundary may count as either.
  bool point_inside(const KT_Point& point) const;
  bool point_inside(const KT_Point_D& point) const;

  /// @name Cutting into triangles
  /// Calls `callback` for each triangle, of either orientation and possibly of no area, before returning. A callback
  /// of the other precision than the set's receives nothing.
  ///
  /// Contours may cross, touch and retrace one another. Heights closer than about 1e-6 (1e-12 in double precision)
  /// count as equal, so detail of that size, or of the rounding step of the coordinates, is not kept: of sets 1e-4
  /// across about 1% are cut wrongly, and of sets 1e-6 across nearly all; in double precision, about 3% of those 1e-10
  /// across and nearly all of those 1e-12 across.
  /// Single-precision sets more than about 1e18 across are cut wrongly. A contour with a coordinate that is not finite
  /// in the set's axes is left out.
  /// @throws std::bad_alloc
  /// @{
  void triangulate(KT_Triangle_Callback<KT_Point> callback, void* user_data) const;
  void triangulate(KT_Triangle_Callback<KT_Point_D> callback, void* user_data) const;
  void triangulate(KT_Sourced_Triangle_Callback<KT_Point> callback, void* user_data) const;
  void triangulate(KT_Sourced_Triangle_Callback<KT_Point_D> callback, void* user_data) const;
  /// @}

  /// @name Cutting into simple polygons
  /// Like triangulate, with polygons of at most `point_limit` points. A limit below 3 means 65535. They run
  /// counter-clockwise in the set's axes and may touch themselves where the set does. Triangles, a convex set, and
  /// under KT_Fill_Rule::Contour_By_Contour every contour within the limit, however short, keep their own direction.
  /// @{
  void polygonize(KT_Polygon_Callback<KT_Point> callback, void* user_data, int point_limit) const;
  void polygonize(KT_Polygon_Callback<KT_Point_D> callback, void* user_data, int point_limit) const;
  void polygonize(KT_Sourced_Polygon_Callback<KT_Point> callback, void* user_data, int point_limit) const;
  void polygonize(KT_Sourced_Polygon_Callback<KT_Point_D> callback, void* user_data, int point_limit) const;
  /// @}

  /// For the library's own use: the union of the set with itself, computed once.
  const korvo::Self_Union& validate_self_union() const;
  /// For the library's own use: what operations have learnt about the set, made on first need.
  korvo::KT_Contour_Processing_Info& processing_info() const;

private:
  void take(int contour_count, const int* counts, const KT_Point* points, const KT_Point_D* points_d, bool copy);

  int single_count_ = 0;  // What counts_ refers to in a borrowing set of one contour.
  korvo::Own_Or_Borrow<int> counts_;
  korvo::Own_Or_Borrow<KT_Point> points_;
  korvo::Own_Or_Borrow<KT_Point_D> points_d_;
  KT_Fill_Rule fill_rule_ = KT_Fill_Rule::Even_Odd;
  int total_points_ = 0;
  bool owns_arrays_ = false;
  mutable std::optional<KT_Projection_Axes> axes_;
  mutable std::unique_ptr<korvo::KT_Contour_Processing_Info> processing_info_;
};

/// The handle of a KT_Contour_Set_Data. It is empty by default and when the data could not be allocated.
class KORVO_API KT_Contour_Set : public KT_Handle<KT_Contour_Set_Data> {
public:
  using KT_Handle::KT_Handle;
  KT_Contour_Set() = default;
  KT_Contour_Set(int contour_count, const int* counts, const KT_Point* points, bool copy);
  KT_Contour_Set(int contour_count, const int* counts, const KT_Point_D* points, bool copy);
  KT_Contour_Set(int count, const KT_Point* points, bool copy);
  KT_Contour_Set(int count, const KT_Point_D* points, bool copy);

  /// The data, which must exist, ready for a change: a copy when it was shared.
  KT_Contour_Set_Data* make_writable() { return pointer_.make_writable(); }
};

/// The intersection, in the axes of `a`. An empty handle when either is empty or the precisions differ.
/// @throws std::bad_alloc
KORVO_API KT_Contour_Set KD_Intersect_Contour_Sets(const KT_Contour_Set& a, const KT_Contour_Set& b);

/// Tidies contours in place: removes repeated points, a closing point that repeats the first, and spikes (points from
/// which the contour runs straight back), all by exact comparison. Afterwards `counts` holds the new counts, some
/// possibly 0, and the contours follow one another without gaps.
KORVO_API void cleanup_contour_set(int contour_count, int* counts, KT_Point* points);
KORVO_API void cleanup_contour_set(int contour_count, int* counts, KT_Point_D* points);
