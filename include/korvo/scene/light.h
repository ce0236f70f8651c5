#pragma once

#include <array>
#include <cstdint>

#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/color.h>
#include <korvo/math/parameter.h>
#include <korvo/math/point.h>
#include <korvo/math/vector.h>
#include <korvo/platform/api.h>
#include <korvo/scene/handle_kind.h>

class KT_Rendition;

/// The class of a light's data. `Filter` is that of the base classes.
enum class KT_Lighting_Type : int {
  Filter = 0,
  Ambient = 1,
  Distant = 2,
  Point = 3,
  Spot = 4,
  Photometric_Point = 5,
  Photometric_Spot = 6,
  Photometric_Web = 7,
  Photometric_Distant = 8,
  Photometric_Sun = 9,
};

/// How light fades with distance. Any other value acts as `Constant`.
enum class KT_Lighting_Attenuation : int {
  Constant = 0,   ///< It does not fade.
  Linear = 1,     ///< Divided by the distance.
  Quadratic = 2,  ///< Divided by the squared distance.
};

/// The light that arrives at a point.
struct KT_Lighting_Info {
  KT_RGB color;
  /// Unit vector from the point toward the light; zero for ambient light.
  KT_Vector direction;
  /// The light's own position field, valid while the light lives unchanged; null for a light without a position.
  const KT_Point* position;
};

/// The interface of every light. Illuminating only reads, so threads may share a light.
class KORVO_API KT_Filter_Data : public KT_Counted {
public:
  virtual KT_Lighting_Type type() const { return KT_Lighting_Type::Filter; }
  virtual KT_Lighting_Attenuation attenuation() const { return KT_Lighting_Attenuation::Constant; }

  /// The light that reaches `point` (world space; null means the origin). The library's lights read no other argument.
  virtual KT_Lighting_Info illuminate(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point* point,
                                      const KT_Parameter* parameters) const = 0;

  /// `illuminate` at the point narrowed to float, or at a null point when a coordinate exceeds 1e30 in magnitude.
  virtual KT_Lighting_Info illuminate_d(const KT_Rendition* rendition, const KT_Vector* normal, const KT_Point_D* point,
                                        const KT_Parameter* parameters) const;

  /// Kept alive for derived filters; the library does not read it.
  KT_Pointer<KT_Filter_Data> linked_filter;

protected:
  KT_Filter_Data() = default;
  explicit KT_Filter_Data(const KT_Pointer<KT_Filter_Data>& linked) : linked_filter(linked) {}
};

/// Shadow settings for drivers. The library only defaults and copies them.
struct KT_Shadow_Parameters {
  std::int32_t samples = 16;
  bool enabled = false;
  std::int32_t shape = 0;
  float density = 1.0f;
  std::array<std::int32_t, 5> driver_words{};
  bool use_map = false;
  std::int32_t map_size = 128;
  float softness = 4.0f;
  std::int32_t map_id = -1;
};

/// The base of the lights that have shadow settings.
class KORVO_API KT_Shadow_Params_Holder_Data : public KT_Filter_Data {
public:
  KT_Shadow_Parameters shadow;
};

/// The base of the lights that have a colour.
class KORVO_API KT_Light_Data : public KT_Shadow_Params_Holder_Data {
public:
  KT_RGB color{1.0f, 1.0f, 1.0f};
};

/// A handle to a light of any kind; empty by default.
class KT_Filter : public korvo::Handle_Kind<KT_Filter_Data> {
public:
  using Handle_Kind::Handle_Kind;
};

/// A handle to a light with shadow settings; empty by default.
class KT_Shadow_Params_Holder : public korvo::Handle_Kind<KT_Shadow_Params_Holder_Data, KT_Filter> {
public:
  using Handle_Kind::Handle_Kind;
};

/// A handle to a light with a colour; empty by default.
class KT_Light : public korvo::Handle_Kind<KT_Light_Data, KT_Shadow_Params_Holder> {
public:
  using Handle_Kind::Handle_Kind;
};

/// The lights of a scene. A set is assembled once and then shared unchanged: it is never cloned.
class KORVO_API KT_Light_Set_Data : public KT_Counted {
public:
  /// Always null.
  KT_Counted* copy() const override { return nullptr; }

  /// Appends a light. One that is added twice shines twice; an empty handle hides every light after it.
  void add(const KT_Filter& light);

  KT_HandleList<KT_Filter> lights;
  std::int32_t count = 0;
};

/// A handle to a light set; empty by default. Geometry is lit only when its rendition holds a set.
class KORVO_API KT_Light_Set : public KT_Handle<KT_Light_Set_Data> {
public:
  KT_Light_Set() = default;

  /// A set of this one light; empty when memory is exhausted.
  explicit KT_Light_Set(const KT_Filter& light);

  /// Replaces what the handle holds by a new set without lights, or by none when memory is exhausted.
  void allocate();

  /// Appends a light in place, so every handle that shares the set sees it. An empty handle gets a set first.
  /// @throws std::bad_alloc
  void add(const KT_Filter& light);
};
