#pragma once

/// @file
/// A counted holder for a driver's render buffer.

#include <array>
#include <cstdint>

#include <korvo/core/cached_data.h>

/// The library stores and copies these values; what they mean is the driver's business.
class KORVO_API KT_RenderBuffer_Data : public korvo::Cloneable<KT_RenderBuffer_Data>,
                                       public korvo::Replacing_Cache_Owner {
public:
  KT_RenderBuffer_Data(std::int32_t first, std::int32_t second) : construction_values{first, second} {}

  std::array<std::int32_t, 4> values{};
  std::array<std::int64_t, 2> wide_values{};
  std::array<std::int32_t, 2> construction_values;
  bool flag = true;
};
