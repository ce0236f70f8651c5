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

/// A Cache_Owner for the few classes that delete the cache which a new one replaces.
class Replacing_Cache_Owner : private Cache_Owner {
public:
  using Cache_Owner::cached_data;
  using Cache_Owner::invalidate_cached_data;

  /// Takes ownership of `cache`, and deletes an earlier cache unless it is the same one.
  void set_cached_data(const KT_Cached_Data* cache) const {
    if (cache != cached_data()) invalidate_cached_data();
    Cache_Owner::set_cached_data(cache);
  }

protected:
  Replacing_Cache_Owner() = default;
  Replacing_Cache_Owner(const Replacing_Cache_Owner&) = default;
  ~Replacing_Cache_Owner() = default;
};

}  // namespace korvo
