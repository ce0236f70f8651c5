#pragma once

#include <bit>
#include <cstdint>

namespace korvo::test {

/// The least float of 0..1 at which `holds` does, for a test that holds at 1 and at every value above one at which it
/// holds. Positive floats are in the order of their bits, so this halves the range of bits until one is left.
template <class Holds>
float least_float_where(Holds holds) {
  std::uint32_t low = 0, high = std::bit_cast<std::uint32_t>(1.0f);
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (holds(std::bit_cast<float>(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::bit_cast<float>(low);
}

}  // namespace korvo::test
