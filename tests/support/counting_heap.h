#pragma once

#include <cstddef>

namespace korvo::test {

/// While it lives, counts what goes through the heap functions, and can make them fail. Its blocks are the C
/// runtime's, like those of the default functions, so objects may cross its lifetime in either direction.
class Counting_Heap {
public:
  Counting_Heap();
  Counting_Heap(const Counting_Heap&) = delete;
  Counting_Heap& operator=(const Counting_Heap&) = delete;
  ~Counting_Heap();

  /// Lets `count` more requests succeed and fails every later one.
  void fail_after(long long count) { requests_until_failure_ = count; }
  void stop_failing() { requests_until_failure_ = never; }

  /// Blocks handed out less blocks returned.
  long long live_blocks() const { return allocations - releases; }

  long long allocations = 0;
  long long releases = 0;
  long long failures = 0;
  bool fail_by_throwing = false;  ///< A failure throws an exception of the host's own instead of returning null.

private:
  static constexpr long long never = -1;

  void* allocate(std::size_t size);

  long long requests_until_failure_ = never;
};

}  // namespace korvo::test
