#pragma once

/// @file
/// Fog. Hosts build it and drivers interpret it: the library only keeps and copies its values.

#include <array>
#include <cstdint>

#include <korvo/core/object.h>
#include <korvo/scene/handle_kind.h>

/// The kind of a fog. Codes other than `Default` are for hosts and drivers to agree on.
enum class KT_Fog_Type : std::int32_t { Default };

/// The base from which a host or a driver derives its kinds of fog.
class KORVO_API KT_Fog_Data : public korvo::Cloneable<KT_Fog_Data> {
public:
  virtual KT_Fog_Type type() const { return type_code; }

  KT_Fog_Type type_code = KT_Fog_Type::Default;
  std::array<std::int32_t, 2> values{};
  std::int32_t code = 0;
  bool flag = false;
  std::array<float, 5> parameters{1, 0, 1, 0, 1};

protected:
  KT_Fog_Data() = default;
};

/// The handle of a KT_Fog_Data; empty by default.
class KT_Fog : public korvo::Handle_Kind<KT_Fog_Data> {
public:
  using Handle_Kind::Handle_Kind;
};
