#pragma once

/// @file
/// Shadow maps. Hosts build them and drivers render them: the library only keeps and copies their values.

#include <array>
#include <cstdint>

#include <korvo/core/cached_data.h>
#include <korvo/scene/handle_kind.h>
#include <korvo/scene/image.h>

/// A copy shares the three counted references.
class KORVO_API KT_Shadow_Map_Data : public korvo::Cloneable<KT_Shadow_Map_Data>, public korvo::Cache_Owner {
public:
  KT_Shadow_Map_Data(int width, int height)
      : depth_image(korvo::make_object<KT_Image_Handle_Data>(KT_Image_Format::Depth32, width, height)) {}

  KT_Pointer<KT_Counted> driver_data;
  std::int32_t code = 0;
  KT_Pointer<KT_Counted> attachment;
  KT_Pointer<KT_Image_Handle_Data> depth_image;  ///< What the map is rendered into.
  std::array<std::int32_t, 3> values{};
  bool flag = true;
};

/// The handle of a KT_Shadow_Map_Data. It is empty when memory is exhausted.
class KT_Shadow_Map : public korvo::Handle_Kind<KT_Shadow_Map_Data> {
public:
  static constexpr int default_size = 512;

  KT_Shadow_Map() : KT_Shadow_Map(default_size, default_size) {}
  KT_Shadow_Map(int width, int height) : Handle_Kind(build(width, height)) {}
};
