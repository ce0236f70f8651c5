#pragma once

#include <cstdint>

#include <korvo/core/cached_data.h>
#include <korvo/core/object.h>
#include <korvo/platform/api.h>
#include <korvo/scene/handle_kind.h>

/// A host's own description of a material, carried along for drivers. It is not a shader.
class KORVO_API KT_Extended_Material_Data : public korvo::Cloneable<KT_Extended_Material_Data>,
                                            public korvo::Replacing_Cache_Owner {
public:
  KT_Extended_Material_Data(void* data, std::int32_t value) : host_data(data), host_value(value) {}

  void* host_data;  ///< Not owned.
  std::int32_t host_value;
};

class KT_Extended_Material : public korvo::Handle_Kind<KT_Extended_Material_Data> {
public:
  KT_Extended_Material() : KT_Extended_Material(nullptr, 0) {}
  KT_Extended_Material(void* host_data, std::int32_t host_value) : Handle_Kind(build(host_data, host_value)) {}
};
