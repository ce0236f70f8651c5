/// \file
/// A counted holder for a driver's render buffer.
#pragma once

#include <array>
#include <cstdint>

#include <korvo/core/cached_data.h>

/// The library stores and copies these values; what they mean is the driver's business.
class KORVO_API KT_RenderBuffer_Data : public korvo::Cloneable<KT_RenderBuffer_Data>, private korvo::Cache_Owner {
public:
  KT_RenderBuffer_Data(std::int32_t first, std::int32_t second) : construction_values{first, second} {}

  using Cache_Owner::cached_data;
  using Cache_Owner::invalidate_cached_data;

  /// Takes ownership of `cache`. Unlike other data, a render buffer deletes the cache that this replaces.
  void set_cached_data(const KT_Cached_Data* cache) const {
    if (cache != cached_data()) {
      invalidate_cached_data();
      Cache_Owner::set_cached_data(cache);
    }
  }

  std::array<std::int32_t, 4> values{};
  std::array<std::int64_t, 2> wide_values{};
  std::array<std::int32_t, 2> construction_values;
  bool flag = true;
};
