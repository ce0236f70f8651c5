/// \file
/// Planes that cut 3D geometry.
#pragma once

#include <cstdint>

#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/matrix.h>
#include <korvo/math/plane.h>
#include <korvo/platform/api.h>

/// A plane in world coordinates. Whatever has a x + b y + c z + d >= 0 is cut away.
class KORVO_API KT_Cutting_Plane_Data : public korvo::Cloneable<KT_Cutting_Plane_Data> {
public:
  explicit KT_Cutting_Plane_Data(const KT_Plane& world) : plane(world), plane_d(world) {}
  explicit KT_Cutting_Plane_Data(const KT_Plane_D& world) : plane(world), plane_d(world) {}

  const KT_Plane plane;
  const KT_Plane_D plane_d;

  /// The plane in device coordinates, as `KT_Cutting_Plane_Set::validate_screen_planes` last left it. Its normal has
  /// unit length, or is zero when the plane lies at infinity there: then `d` alone tells the side of every point.
  mutable KT_Plane screen_plane{};

private:
  friend class KT_Cutting_Plane_Set;

  // Kept here rather than in the set, because a plane may join a set late and may belong to several.
  mutable std::uint32_t validated_matrix_id_ = 0;
};

/// The handle of a `KT_Cutting_Plane_Data`.
class KORVO_API KT_Cutting_Plane : public KT_Handle<KT_Cutting_Plane_Data> {
public:
  KT_Cutting_Plane() = default;
  explicit KT_Cutting_Plane(const KT_Plane& plane);
  explicit KT_Cutting_Plane(const KT_Plane_D& plane);
};

/// Cutting planes in the order in which they were added. A set is never copied on write.
class KORVO_API KT_Cutting_Plane_Set_Data : public KT_Counted {
public:
  /// Returns null.
  KT_Counted* copy() const override { return nullptr; }

  /// Appends `plane`, unless it is an empty handle.
  void add(const KT_Cutting_Plane& plane);

  const KT_HandleList<KT_Cutting_Plane>& planes() const { return planes_; }
  int count() const { return count_; }

private:
  KT_HandleList<KT_Cutting_Plane> planes_;
  int count_ = 0;
};

/// The handle of a `KT_Cutting_Plane_Set_Data`. An empty handle cuts nothing.
class KORVO_API KT_Cutting_Plane_Set : public KT_Handle<KT_Cutting_Plane_Set_Data> {
public:
  KT_Cutting_Plane_Set() = default;
  explicit KT_Cutting_Plane_Set(const KT_Cutting_Plane& plane);

  /// Appends `plane` in place, so every handle and rendition that shares the set gains it.
  void add(const KT_Cutting_Plane& plane);

  /// Brings the screen plane of each plane up to date for `world_to_device`; an empty matrix is the identity.
  /// The screen planes are a cache, filled in place even when the set is shared.
  void validate_screen_planes(const KT_Matrix& world_to_device) const;

protected:
  /// Gives the handle a new set without planes.
  void allocate();
};
