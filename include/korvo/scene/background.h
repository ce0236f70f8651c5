#pragma once

/// @file
/// Backgrounds. Hosts build them and drivers interpret them: the library only keeps and copies their values.

#include <array>
#include <cstdint>

#include <korvo/math/color.h>
#include <korvo/scene/handle_kind.h>
#include <korvo/scene/image.h>

enum class KT_Background_Type : std::int32_t { None, Solid, Gradient, Image, Groundplane, Skybox };

/// The base of all kinds of background.
class KORVO_API KT_Background_Data : public korvo::Cloneable<KT_Background_Data> {
public:
  virtual KT_Background_Type type() const { return type_; }

  std::int32_t options = 0;

protected:
  explicit KT_Background_Data(KT_Background_Type kind = KT_Background_Type::None) : type_(kind) {}

private:
  KT_Background_Type type_;
};

class KORVO_API KT_Solid_Background_Data : public korvo::Cloneable<KT_Solid_Background_Data, KT_Background_Data> {
public:
  KT_Solid_Background_Data() : Cloneable(KT_Background_Type::Solid) {}

  KT_RGB32 color{};
};

class KORVO_API KT_Gradient_Background_Data : public korvo::Cloneable<KT_Gradient_Background_Data, KT_Background_Data> {
public:
  KT_Gradient_Background_Data() : Cloneable(KT_Background_Type::Gradient) {}

  std::array<KT_RGB32, 3> colors{};
  std::array<std::int32_t, 3> values{};
};

class KORVO_API KT_Image_Background_Data : public korvo::Cloneable<KT_Image_Background_Data, KT_Background_Data> {
public:
  KT_Image_Background_Data() : Cloneable(KT_Background_Type::Image) {}

  KT_Shared_Image image;
  std::array<std::int32_t, 2> values{};
  std::array<bool, 3> flags{true, true, true};
  std::array<std::int32_t, 4> further_values{};
};

class KORVO_API KT_Groundplane_Background_Data
    : public korvo::Cloneable<KT_Groundplane_Background_Data, KT_Background_Data> {
public:
  KT_Groundplane_Background_Data() : Cloneable(KT_Background_Type::Groundplane) {}

  std::array<std::int32_t, 6> values{};
};

class KORVO_API KT_Skybox_Background_Data : public korvo::Cloneable<KT_Skybox_Background_Data, KT_Background_Data> {
public:
  KT_Skybox_Background_Data() : Cloneable(KT_Background_Type::Skybox) {}

  std::array<float, 9> parameters{0.025f, 0.000666667f, 0.000666667f, 0.000666667f, 0, 0.25f, 0.5f, 0, 0.1f};
  std::array<KT_RGB32, 2> colors{KT_RGB32(0x66, 0x66, 0x66), KT_RGB32(0, 0, 0)};
  std::array<double, 3> wide_parameters{-0.35f, -1.0f, 0.45f};  ///< The defaults are floats, widened.
  std::array<float, 3> factors{1, 1, 1};
  std::array<bool, 2> flags{};
  float last_parameter = 10000;
  bool last_flag = false;
  std::int32_t value = 0;
};

/// A handle to a background of any kind; empty by default.
class KORVO_API KT_Background : public korvo::Handle_Kind<KT_Background_Data> {
public:
  using Handle_Kind::Handle_Kind;

  KT_Background() = default;
  KT_Background(const KT_Background&) = default;
  KT_Background& operator=(const KT_Background&) = default;
  virtual ~KT_Background() = default;

  /// The data if it is a `Kind`, else null.
  template <class Kind>
  const Kind* as() const {
    return dynamic_cast<const Kind*>(data());
  }

  /// `make_writable` if the data is a `Kind`, else null.
  template <class Kind>
  Kind* make_writable_as() {
    return as<Kind>() ? static_cast<Kind*>(make_writable()) : nullptr;
  }
};

namespace korvo {

/// A background handle that builds data of its own kind.
template <class Data>
class Typed_Background : public Handle_Kind<Data, KT_Background> {
public:
  Typed_Background() { Typed_Background::create_data(); }

  /// Gives a handle without data a new background with the defaults of its kind.
  virtual void create_data() {
    if (!*this) this->pointer_ = this->build();
  }
};

}  // namespace korvo

class KT_Groundplane_Background : public korvo::Typed_Background<KT_Groundplane_Background_Data> {};
class KT_Skybox_Background : public korvo::Typed_Background<KT_Skybox_Background_Data> {};
