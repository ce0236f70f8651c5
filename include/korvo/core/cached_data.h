#pragma once

/// @file
/// Caches that drivers attach to data objects.

#include <cstdint>
#include <utility>

#include <korvo/core/object.h>

/// Base of a driver's cache. The library stores, owns and deletes such objects, and never looks inside.
class KORVO_API KT_Cached_Data : public KT_Object {
public:
  ~KT_Cached_Data() override;

  std::uint64_t driver_value = 0;  ///< For the driver's own use.
};

namespace korvo {

/// Base through which a data class owns a driver's cache. A copy starts without one. A cache is not part of the data's
/// value, so it is changed through const data, without copy-on-write.
class Cache_Owner {
public:
  Cache_Owner& operator=(const Cache_Owner&) = delete;

  /// The driver's cache, or null.
  const KT_Cached_Data* cached_data() const { return cache_; }

  /// Takes ownership of `cache`. An earlier cache is not deleted: it goes back to the driver that made it.
  void set_cached_data(const KT_Cached_Data* cache) const { cache_ = cache; }

  /// Deletes the driver's cache, if there is one.
  void invalidate_cached_data() const { delete std::exchange(cache_, nullptr); }

protected:
  Cache_Owner() = default;
  Cache_Owner(const Cache_Owner& /*other*/) noexcept {}
  ~Cache_Owner() { invalidate_cached_data(); }

private:
  mutable const KT_Cached_Data* cache_ = nullptr;
};

}  // namespace korvo
