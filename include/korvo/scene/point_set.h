#pragma once

/// @file
/// Point sets: the root of the geometry behind the 3D primitives.
///
/// Every array of a set is either owned or borrowed, as the `copy` flag given with it says. A borrowed array must
/// outlive the set; a copy of a set owns all its arrays. Every change deletes the driver's cache. A setter
/// may be given the very array that it replaces; any other array of the set should be given with `copy`.

#include <cstdint>
#include <utility>

#include <korvo/core/cached_data.h>
#include <korvo/math/point.h>
#include <korvo/scene/geometry_array.h>
#include <korvo/scene/handle_kind.h>

/// Points in single or double precision. Read the fields freely; change them through the setters.
///
/// Geometry sets have the virtual operations of every counted object and no others, since drivers built apart from the
/// library rely on that table. Where the kinds of set differ, the base asks which kind it is.
class KORVO_API KT_Point_Set_Data : public korvo::Cloneable<KT_Point_Set_Data>, public korvo::Cache_Owner {
public:
  /// Borrows `source` when it is given and `copy` is false, and otherwise owns `point_count` points.
  KT_Point_Set_Data(int point_count, const KT_Point* source, bool copy);
  KT_Point_Set_Data(int point_count, const KT_Point_D* source, bool copy);

  /// Replaces the `count` points, by the rule of the constructors.
  void set_points(const KT_Point* source, bool copy);
  void set_points(const KT_Point_D* source, bool copy);

  /// The KT_Ownership bits of the arrays that the set owns, those of a derived set's arrays included.
  std::uint32_t ownership() const;

  korvo::Geometry_Array<KT_Point> points;      ///< Null when the points are double: test this one first.
  korvo::Geometry_Array<KT_Point_D> points_d;  ///< Null when the points are float.
  int count;                                   ///< Never negative.

protected:
  /// Called when something from which a set generates normals has changed. Only segment sets generate them.
  void drop_generated_normals();
};

namespace korvo {

/// The handle of one class of geometry data; `Base` is the handle of its base class.
template <class Data, class Base = KT_Handle<Data>>
class Geometry_Handle : public Handle_Kind<Data, Base> {
  using Kind = Handle_Kind<Data, Base>;

public:
  /// New data with these points, by the rule of KT_Point_Set_Data. The handle is empty when memory is exhausted.
  Geometry_Handle(int count, const KT_Point* points, bool copy) : Kind(Kind::build(count, points, copy)) {}
  Geometry_Handle(int count, const KT_Point_D* points, bool copy) : Kind(Kind::build(count, points, copy)) {}
  explicit Geometry_Handle(KT_Pointer<Data> data) noexcept : Kind(std::move(data)) {}

  /// Also deletes the driver's cache. For filling an array through its `writable_data`, of which normals that were
  /// generated earlier learn nothing.
  Data* make_writable(bool modify_in_place = false) {
    Data* set = Kind::make_writable(modify_in_place);
    set->invalidate_cached_data();
    return set;
  }

protected:
  /// The elements of one of the data's arrays; null for the empty handle.
  template <class T, class Owner>
  const T* elements(Geometry_Array<T> Owner::*array) const {
    return *this ? (this->data()->*array).data() : nullptr;
  }
};

}  // namespace korvo

/// The handle of a KT_Point_Set_Data. Like all geometry handles it reads through `->` and copies on write.
class KT_Point_Set : public korvo::Geometry_Handle<KT_Point_Set_Data> {
public:
  using Geometry_Handle::Geometry_Handle;

  void set_points(const KT_Point* points, bool copy) { writable().set_points(points, copy); }
  void set_points(const KT_Point_D* points, bool copy) { writable().set_points(points, copy); }
};
