/// @file
/// Camera handles. Copies share their data until one of them changes; an empty handle stands for the default camera.
#pragma once

#include <korvo/math/camera_data.h>
#include <korvo/math/matrix.h>
#include <korvo/math/precision_handle.h>
#include <korvo/platform/api.h>

class KT_Camera;

namespace korvo {

/// The operations of every camera handle. `Camera_Data` describes them; arguments are converted to the precision of
/// the data. An empty `KT_Camera` gets double data from the `_d` readers and from `_D` arguments, else single data.
template <class Data>
class Camera_Handle : public Precision_Handle<Data, Camera_Data> {
public:
  using Scalar = typename Precision_Handle<Data, Camera_Data>::Scalar;
  using Precision_Handle<Data, Camera_Data>::Precision_Handle;

  /// \name Reading
  /// \{
  KT_Camera_Projection projection() const { return this->filled().projection(); }
  bool stretched() const { return this->filled().stretched(); }
  float wlimit() const { return this->filled().wlimit(); }

  KT_Point position() const {
    return read<KT_Point>([](const auto& c) { return c.position(); });
  }
  KT_Point_D position_d() const {
    return read<KT_Point_D, double>([](const auto& c) { return c.position(); });
  }
  KT_Point target() const {
    return read<KT_Point>([](const auto& c) { return c.target(); });
  }
  KT_Point_D target_d() const {
    return read<KT_Point_D, double>([](const auto& c) { return c.target(); });
  }
  KT_Vector right() const {
    return read<KT_Vector>([](const auto& c) { return c.right(); });
  }
  KT_Vector_D right_d() const {
    return read<KT_Vector_D, double>([](const auto& c) { return c.right(); });
  }
  KT_Vector up() const {
    return read<KT_Vector>([](const auto& c) { return c.up(); });
  }
  KT_Vector_D up_d() const {
    return read<KT_Vector_D, double>([](const auto& c) { return c.up(); });
  }
  KT_Vector dir() const {
    return read<KT_Vector>([](const auto& c) { return c.dir(); });
  }
  KT_Vector_D dir_d() const {
    return read<KT_Vector_D, double>([](const auto& c) { return c.dir(); });
  }
  KT_Vector view_vector() const {
    return read<KT_Vector>([](const auto& c) { return c.view_vector(); });
  }
  KT_Vector_D view_vector_d() const {
    return read<KT_Vector_D, double>([](const auto& c) { return c.view_vector(); });
  }
  KT_Camera_Field field() const {
    return read<KT_Camera_Field>([](const auto& c) { return c.field(); });
  }
  KT_Camera_Field_D field_d() const {
    return read<KT_Camera_Field_D, double>([](const auto& c) { return c.field(); });
  }
  KT_Camera_Obliquity obliquity() const {
    return read<KT_Camera_Obliquity>([](const auto& c) { return c.obliquity(); });
  }
  KT_Camera_Obliquity_D obliquity_d() const {
    return read<KT_Camera_Obliquity_D, double>([](const auto& c) { return c.obliquity(); });
  }
  float ortho_range() const {
    return read<float>([](const auto& c) { return c.ortho_range(); });
  }
  double ortho_range_d() const {
    return read<double, double>([](const auto& c) { return c.ortho_range(); });
  }

  /// The height of the field divided by its width.
  float field_aspect() const {
    return read<float>([](const auto& c) { return c.field().height / c.field().width; });
  }
  double field_aspect_d() const { return field_d().height / field_d().width; }

  /// A new matrix of the camera's precision.
  KT_Matrix viewing_matrix() const {
    return read<KT_Matrix>([](const auto& c) { return c.viewing_matrix(); });
  }
  KT_Matrix projection_matrix() const {
    return read<KT_Matrix>([](const auto& c) { return c.projection_matrix(); });
  }
  /// \}

  /// \name Changing
  /// \{
  void set_projection(KT_Camera_Projection projection) {
    this->edit([&](auto& c) { c.set_projection(projection); });
  }
  void set_stretched(bool stretched) {
    this->edit([&](auto& c) { c.set_stretched(stretched); });
  }
  void set_wlimit(float wlimit) {
    this->edit([&](auto& c) { c.set_wlimit(wlimit); });
  }
  void set_ortho_range(double range) {
    this->edit([&]<class T>(Camera_Data<T>& c) { c.set_ortho_range(T(range)); });
  }
  template <class U = Scalar>
  void set_field(const Camera_Field<U>& field) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) { c.set_field(static_cast<Camera_Field<T>>(field)); });
  }
  template <class U = Scalar>
  void set_obliquity(const Camera_Obliquity<U>& obliquity) {
    this->template edit<U>(
        [&]<class T>(Camera_Data<T>& c) { c.set_obliquity(static_cast<Camera_Obliquity<T>>(obliquity)); });
  }
  template <class U = Scalar>
  void set_position(const Basic_Point<U>& position) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) { c.set_position(Basic_Point<T>(position)); });
  }
  template <class U = Scalar>
  void set_position(const Basic_Point<U>& position, const Basic_Point<U>& target) {
    this->template edit<U>(
        [&]<class T>(Camera_Data<T>& c) { c.set_position(Basic_Point<T>(position), Basic_Point<T>(target)); });
  }
  template <class U = Scalar>
  void set_position(const Basic_Point<U>& position, const Basic_Point<U>& target, const Basic_Vector<U>& up) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) {
      c.set_position(Basic_Point<T>(position), Basic_Point<T>(target), Basic_Vector<T>(up));
    });
  }
  template <class U = Scalar>
  void set_target(const Basic_Point<U>& target) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) { c.set_target(Basic_Point<T>(target)); });
  }
  template <class U = Scalar>
  void set_up_vector(const Basic_Vector<U>& up) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) { c.set_up_vector(Basic_Vector<T>(up)); });
  }
  template <class U = Scalar>
  void dolly(const Basic_Vector<U>& offset) {
    this->template edit<U>([&]<class T>(Camera_Data<T>& c) { c.dolly(Basic_Vector<T>(offset)); });
  }
  void zoom(double factor) {
    this->edit([&]<class T>(Camera_Data<T>& c) { c.zoom(T(factor)); });
  }
  void orbit(double across, double over) {
    this->edit([&]<class T>(Camera_Data<T>& c) { c.orbit(T(across), T(over)); });
  }
  void pan(double across, double over) {
    this->edit([&]<class T>(Camera_Data<T>& c) { c.pan(T(across), T(over)); });
  }
  void roll(double angle) {
    this->edit([&]<class T>(Camera_Data<T>& c) { c.roll(T(angle)); });
  }
  /// \}

private:
  template <class Result, class Default = Scalar, class Getter>
  Result read(Getter get) const {
    return this->template visit<Default>([&](const auto& c) { return static_cast<Result>(get(c)); });
  }
};

/// A camera whose data always has precision `T`.
template <class T>
class Typed_Camera : public Camera_Handle<Camera_Data<T>> {
public:
  using Camera_Handle<Camera_Data<T>>::Camera_Handle;

  /// Gives the handle new default data. Out of memory leaves it empty.
  void allocate() { this->pointer_ = try_make_object<Camera_Data<T>>(); }

private:
  friend class ::KT_Camera;
};

}  // namespace korvo

using KT_Camera_Single = korvo::Typed_Camera<float>;
using KT_Camera_Double = korvo::Typed_Camera<double>;

/// A camera of either precision: from where, and how, a scene is seen.
class KORVO_API KT_Camera : public korvo::Camera_Handle<KT_Camera_Data> {
public:
  using Camera_Handle::Camera_Handle;
  KT_Camera() = default;

  /// Shares the data of a typed camera.
  template <class T>
  KT_Camera(const korvo::Typed_Camera<T>& typed) {
    share(typed);
  }

  /// Gives the handle new default data. Out of memory leaves it empty.
  void allocate(const KT_Precision& precision);

  /// Widens single data; an empty handle gets default double data.
  void convert_to_double();

  /// This camera in single precision, or an empty handle when one of its numbers is beyond 1e30 in magnitude.
  KT_Camera_Single single() const;
};
