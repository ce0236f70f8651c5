/// @file
/// The counted data behind cameras.
#pragma once

#include <korvo/core/object.h>
#include <korvo/math/matrix.h>
#include <korvo/math/point.h>
#include <korvo/math/precision.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>

/// The projection matrix takes every value but `Perspective` as orthographic.
enum class KT_Camera_Projection : int { Perspective = 0, Orthographic = 1 };

/// What camera data of both precisions has in common.
class KORVO_API KT_Camera_Data : public KT_Counted {
public:
  KT_Precision precision() const { return precision_; }

  KT_Camera_Projection projection() const { return projection_; }
  void set_projection(KT_Camera_Projection projection) { projection_ = projection; }

  /// Whether the field fills the viewport instead of keeping its aspect.
  bool stretched() const { return stretched_; }
  void set_stretched(bool stretched) { stretched_ = stretched; }

  /// The w at or below which a point is too near to be drawn. In perspective w is 0 at the eye and 1 at the target.
  float wlimit() const { return wlimit_; }
  void set_wlimit(float wlimit) { wlimit_ = wlimit; }

protected:
  explicit KT_Camera_Data(KT_Precision precision) : precision_(precision) {}

private:
  KT_Precision precision_;
  KT_Camera_Projection projection_ = KT_Camera_Projection::Perspective;
  bool stretched_ = false;
  float wlimit_ = 0.05f;
};

namespace korvo {

/// The size of what a camera sees at the distance of its target, in world units.
template <class T>
struct Camera_Field {
  T width, height;

  template <class U>
  constexpr explicit operator Camera_Field<U>() const {
    return {static_cast<U>(width), static_cast<U>(height)};
  }
  friend constexpr bool operator==(const Camera_Field&, const Camera_Field&) = default;
};

/// The angles, in radians, by which a view is sheared along its depth.
template <class T>
struct Camera_Obliquity {
  T x, y;

  template <class U>
  constexpr explicit operator Camera_Obliquity<U>() const {
    return {static_cast<U>(x), static_cast<U>(y)};
  }
  friend constexpr bool operator==(const Camera_Obliquity&, const Camera_Obliquity&) = default;
};

/// A camera in float or double. Its operations work in place and never copy; `KT_Camera` is the handle.
///
/// A request that would leave no view frame, such as an eye on the target or a view along the up vector, changes
/// nothing. Angles are in radians.
template <class T>
class Camera_Data final : public Cloneable<Camera_Data<T>, KT_Camera_Data> {
public:
  using Scalar = T;

  /// Looks from (0, 0, -5) at the origin, with y up and a field of 2 by 2, in perspective.
  Camera_Data() : Cloneable<Camera_Data, KT_Camera_Data>(precision_of<T>) {}

  /// Widens or narrows data of the other precision.
  template <class U>
  explicit Camera_Data(const Camera_Data<U>& other) : Camera_Data() {
    this->set_projection(other.projection());
    this->set_stretched(other.stretched());
    this->set_wlimit(other.wlimit());
    position_ = Basic_Point<T>(other.position());
    target_ = Basic_Point<T>(other.target());
    up_ = Basic_Vector<T>(other.up());
    field_ = static_cast<Camera_Field<T>>(other.field());
    obliquity_ = static_cast<Camera_Obliquity<T>>(other.obliquity());
    ortho_range_ = static_cast<T>(other.ortho_range());
    right_ = Basic_Vector<T>(other.right());
    dir_ = Basic_Vector<T>(other.dir());
  }

  const Basic_Point<T>& position() const { return position_; }
  const Basic_Point<T>& target() const { return target_; }

  /// \name The view frame
  /// Unit vectors, orthogonal but for the turns under 2.56 degrees that moving one point alone lets pass.
  /// \{
  const Basic_Vector<T>& right() const { return right_; }
  const Basic_Vector<T>& up() const { return up_; }
  /// From the eye towards the target.
  const Basic_Vector<T>& dir() const { return dir_; }
  /// From the target towards the eye.
  Basic_Vector<T> view_vector() const { return -dir_; }
  /// \}

  /// Neither side of the field may be 0.
  const Camera_Field<T>& field() const { return field_; }
  void set_field(const Camera_Field<T>& field) { field_ = field; }

  const Camera_Obliquity<T>& obliquity() const { return obliquity_; }
  void set_obliquity(const Camera_Obliquity<T>& obliquity) { obliquity_ = obliquity; }

  /// How far an orthographic view reaches on either side of the target, in target distances.
  T ortho_range() const { return ortho_range_; }
  void set_ortho_range(T range) { ortho_range_ = range; }

  /// \name Placing
  /// In perspective the field grows with the target distance, so that its angle stays the same.
  /// \{
  void set_position(const Basic_Point<T>& position, const Basic_Point<T>& target);
  void set_position(const Basic_Point<T>& position, const Basic_Point<T>& target, const Basic_Vector<T>& up);

  /// Moves the eye alone; the up vector turns with the view.
  void set_position(const Basic_Point<T>& position);

  /// Moves the target alone; the up vector turns with the view.
  void set_target(const Basic_Point<T>& target);

  /// Takes the part of `up` that is orthogonal to the view direction.
  void set_up_vector(const Basic_Vector<T>& up);
  /// \}

  /// \name Moving
  /// \{

  /// Divides the field by `factor`.
  void zoom(T factor);

  /// Moves eye and target by `offset`, which is given along right, up and the view direction.
  void dolly(const Basic_Vector<T>& offset);

  /// Takes the eye round the target: first about the up vector, then about the right vector.
  void orbit(T across, T over);

  /// Takes the target round the eye: first about the up vector, then about the right vector.
  void pan(T across, T over);

  /// Turns the up vector about the view direction.
  void roll(T angle);
  /// \}

  /// World to view space, which has its origin at the target and its axes along right, up and the view direction.
  Typed_Matrix<T> viewing_matrix() const;

  /// View space to projected space, in which the field runs from -1 to 1.
  Typed_Matrix<T> projection_matrix() const;

private:
  T distance() const { return (target_ - position_).length(); }

  void place(Basic_Point<T> position, Basic_Point<T> target);
  void swing_to(const Basic_Point<T>& position, const Basic_Point<T>& target);
  void turn(T about_up, T about_right);

  Basic_Point<T> position_{0, 0, -5};
  Basic_Point<T> target_{0, 0, 0};
  Basic_Vector<T> up_{0, 1, 0};
  Camera_Field<T> field_{2, 2};
  Camera_Obliquity<T> obliquity_{0, 0};
  T ortho_range_ = 4;
  Basic_Vector<T> right_{1, 0, 0};
  Basic_Vector<T> dir_{0, 0, 1};
};

extern template class KORVO_TEMPLATE_API Camera_Data<float>;
extern template class KORVO_TEMPLATE_API Camera_Data<double>;

}  // namespace korvo

using KT_Camera_Field = korvo::Camera_Field<float>;
using KT_Camera_Field_D = korvo::Camera_Field<double>;
using KT_Camera_Obliquity = korvo::Camera_Obliquity<float>;
using KT_Camera_Obliquity_D = korvo::Camera_Obliquity<double>;
using KT_Camera_Single_Data = korvo::Camera_Data<float>;
using KT_Camera_Double_Data = korvo::Camera_Data<double>;
