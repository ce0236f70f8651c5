#pragma once

#include <vector>

#include <korvo/scene/primitives.h>

namespace korvo::test {

/// The first `count` elements; none of a null array.
template <class T>
std::vector<T> first(int count, const Geometry_Array<T>& array) {
  return array ? std::vector<T>(array.data(), array.data() + count) : std::vector<T>();
}

inline std::vector<int> index_list(const KT_Vertex_Set& set) {
  return first(set->index_count, set->indices);
}

/// A handle with a clone of the data of `handle`.
template <class Handle>
Handle clone_of(const Handle& handle) {
  Handle clone = handle;
  clone.make_writable();
  return clone;
}

/// A driver's cache that counts its deletions.
class Watched_Cache : public KT_Cached_Data {
public:
  explicit Watched_Cache(int& deletions) : deletions_(deletions) {}
  ~Watched_Cache() override { ++deletions_; }

private:
  int& deletions_;
};

inline constexpr const KT_Point* no_points = nullptr;

}  // namespace korvo::test
