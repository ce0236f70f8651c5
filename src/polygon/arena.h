#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvo {

/// Memory for records that die together: handed out by bumping a pointer and freed all at once. Addresses are stable,
/// and no destructor is run.
class Heap_Arena {
public:
  Heap_Arena() = default;
  Heap_Arena(const Heap_Arena&) = delete;
  Heap_Arena& operator=(const Heap_Arena&) = delete;
  ~Heap_Arena();

  /// A new record, initialised with braces.
  template <class T, class... Arguments>
  T* make(Arguments&&... arguments) {
    static_assert(std::is_trivially_destructible_v<T>);
    return ::new (static_cast<void*>(array<T>(1))) T{std::forward<Arguments>(arguments)...};
  }

  /// Uninitialised room for `count` elements. Throws std::bad_alloc when the heap has none.
  template <class T>
  T* array(std::size_t count) {
    static_assert(alignof(T) <= alignment);
    // `T` may be a pointer, and then the size of the pointer itself is meant.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    const std::size_t bytes = (count * sizeof(T) + alignment - 1) / alignment * alignment;
    if (bytes > static_cast<std::size_t>(end_ - next_)) grow(bytes);
    return static_cast<T*>(static_cast<void*>(std::exchange(next_, next_ + bytes)));
  }

protected:
  static constexpr std::size_t alignment = 8;

  Heap_Arena(std::byte* first_block, std::size_t bytes)
      : next_(first_block), end_(first_block + bytes), total_bytes_(bytes) {}

private:
  struct alignas(alignment) Block {
    Block* previous;
  };

  void grow(std::size_t bytes);

  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t total_bytes_ = 0;
  Block* newest_block_ = nullptr;
};

/// The arena of one call. Its first block lies inside the object, so small jobs never reach the heap.
class Arena : public Heap_Arena {
public:
  Arena() : Heap_Arena(inline_block_, sizeof inline_block_) {}

private:
  alignas(alignment) std::byte inline_block_[16 * 1024];
};

/// Lets a standard container live in an arena. What the container gives back is not reused.
template <class T>
struct Arena_Allocator {
  using value_type = T;

  Arena_Allocator(Heap_Arena& home) : arena(&home) {}
  template <class Other>
  Arena_Allocator(const Arena_Allocator<Other>& other) : arena(other.arena) {}

  T* allocate(std::size_t count) { return arena->array<T>(count); }
  void deallocate(T*, std::size_t) {}
  friend bool operator==(const Arena_Allocator&, const Arena_Allocator&) = default;

  Heap_Arena* arena;
};

template <class T>
using Arena_Vector = std::vector<T, Arena_Allocator<T>>;

}  // namespace korvo
