#include <cmath>
#include <limits>

#include <korvo/math/arc_cosine.h>
#include <korvo/math/camera_data.h>

namespace korvo {
namespace {

/// The cosine of the smallest turn, 2.56 degrees, for which the up vector follows the view; and that turn's sine.
constexpr float small_turn_cosine = 0.999f;
constexpr double small_turn_sine = 0.045;

template <class T>
Basic_Vector<T> rotated(const Basic_Vector<T>& vector, const Basic_Vector<T>& axis, T angle) {
  Matrix_Data<T> rotation;
  rotation.rotate(axis, angle);
  rotation.adjoin(rotation);
  Basic_Vector<T> result;
  rotation.transform(vector, result);
  return normalized(result);
}

/// Whether a x b is zero. What rounding leaves of terms that cancel counts as zero: it points anywhere.
template <class T>
bool are_parallel(const Basic_Vector<T>& a, const Basic_Vector<T>& b) {
  const auto cancel = [](T p, T q) { return std::abs(p - q) <= 4 * std::numeric_limits<T>::epsilon() * std::abs(p); };
  return cross(a, b).length() == 0 ||
         (cancel(a.y * b.z, a.z * b.y) && cancel(a.z * b.x, a.x * b.z) && cancel(a.x * b.y, a.y * b.x));
}

}  // namespace

/// Stores both points with the direction between them. The rest of the frame is the caller's to mend.
template <class T>
void Camera_Data<T>::place(Basic_Point<T> position, Basic_Point<T> target) {
  const T old_distance = distance();
  position_ = position;
  target_ = target;
  dir_ = normalized(target - position);
  if (this->projection() == KT_Camera_Projection::Perspective) {
    field_ = {field_.width / old_distance * distance(), field_.height / old_distance * distance()};
  }
}

template <class T>
void Camera_Data<T>::set_up_vector(const Basic_Vector<T>& up) {
  const Basic_Vector<T> unit_up = normalized(up);
  if (are_parallel(unit_up, dir_)) {
    return;
  }
  right_ = normalized(cross(unit_up, dir_));
  up_ = normalized(cross(dir_, right_));
}

template <class T>
void Camera_Data<T>::set_position(const Basic_Point<T>& position, const Basic_Point<T>& target) {
  set_position(position, target, up_);
}

template <class T>
void Camera_Data<T>::set_position(const Basic_Point<T>& position, const Basic_Point<T>& target,
                                  const Basic_Vector<T>& up) {
  // The argument may be a member of this camera, which is about to change.
  const Basic_Vector<T> new_up = up;
  if (position == target || are_parallel(normalized(new_up), normalized(target - position))) {
    return;
  }
  place(position, target);
  set_up_vector(new_up);
}

/// Places the camera and takes the frame along by the shortest turn.
template <class T>
void Camera_Data<T>::swing_to(const Basic_Point<T>& position, const Basic_Point<T>& target) {
  const Basic_Vector<T> old_dir = dir_;
  place(position, target);

  if (const T cosine = dot(old_dir, dir_); cosine < small_turn_cosine) {
    // A reversal has no one axis; the up vector serves as it is.
    if (cosine > -small_turn_cosine) {
      up_ = rotated<T>(up_, normalized(cross(old_dir, dir_)), KD_ACos(static_cast<float>(cosine)));
    }
    right_ = normalized(cross(up_, dir_));
  }
  // Small turns leave the frame behind, and many of them would flatten it.
  if (std::abs(dot(dir_, right_)) > small_turn_sine || std::abs(dot(dir_, up_)) > small_turn_sine) {
    set_up_vector(up_);
  }
}

template <class T>
void Camera_Data<T>::set_position(const Basic_Point<T>& position) {
  if (position != position_ && position != target_) {
    swing_to(position, target_);
  }
}

template <class T>
void Camera_Data<T>::set_target(const Basic_Point<T>& target) {
  if (target != position_ && target != target_) {
    swing_to(position_, target);
  }
}

template <class T>
void Camera_Data<T>::zoom(T factor) {
  field_ = {field_.width / factor, field_.height / factor};
}

template <class T>
void Camera_Data<T>::dolly(const Basic_Vector<T>& offset) {
  if (offset == Basic_Vector<T>{}) {
    return;
  }
  const Basic_Vector<T> step = offset.x * right_ + offset.y * up_ + offset.z * dir_;
  position_ = position_ + step;
  target_ = target_ + step;
}

/// Turns the frame alone. The caller moves one of the two points to match.
template <class T>
void Camera_Data<T>::turn(T about_up, T about_right) {
  if (about_up != 0) {
    dir_ = rotated(dir_, up_, about_up);
    right_ = normalized(cross(up_, dir_));
  }
  if (about_right != 0) {
    dir_ = rotated(dir_, right_, about_right);
    up_ = normalized(cross(dir_, right_));
  }
}

template <class T>
void Camera_Data<T>::orbit(T across, T over) {
  if (across != 0 || over != 0) {
    turn(across, -over);
    position_ = target_ - distance() * dir_;
  }
}

template <class T>
void Camera_Data<T>::pan(T across, T over) {
  if (across != 0 || over != 0) {
    turn(-across, over);
    target_ = position_ + distance() * dir_;
  }
}

template <class T>
void Camera_Data<T>::roll(T angle) {
  if (angle != 0) {
    up_ = rotated(up_, dir_, angle);
    right_ = normalized(cross(up_, dir_));
  }
}

template <class T>
Typed_Matrix<T> Camera_Data<T>::viewing_matrix() const {
  Typed_Matrix<T> matrix;
  matrix.translate(-target_.x, -target_.y, -target_.z);
  matrix.change_basis({right_.x, up_.x, dir_.x}, {right_.y, up_.y, dir_.y}, {right_.z, up_.z, dir_.z});
  matrix.shear_z(obliquity_.x, obliquity_.y);
  return matrix;
}

template <class T>
Typed_Matrix<T> Camera_Data<T>::projection_matrix() const {
  const bool perspective = this->projection() == KT_Camera_Projection::Perspective;
  Typed_Matrix<T> matrix;
  matrix.project(field_.width, field_.height, perspective ? distance() : distance() * ortho_range_, perspective);
  return matrix;
}

template class KORVO_TEMPLATE_INSTANCE Camera_Data<float>;
template class KORVO_TEMPLATE_INSTANCE Camera_Data<double>;

}  // namespace korvo
