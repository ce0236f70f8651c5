#pragma once

// What a fuzz target makes of its bytes. Every value is defined for every input, and an input that runs out reads as
// zeros, so that a short case still means something.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>

namespace korvo::fuzz {

class Input {
public:
  explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }

  /// The next bytes as a trivially copyable value.
  template <class T>
  T take() {
    static_assert(std::is_trivially_copyable_v<T>);
    std::array<std::uint8_t, sizeof(T)> raw{};
    const std::size_t count = std::min(raw.size(), bytes_.size());
    std::copy_n(bytes_.begin(), count, raw.begin());
    bytes_ = bytes_.subspan(count);
    return std::bit_cast<T>(raw);
  }

  bool flag() { return (take<std::uint8_t>() & 1) != 0; }

  /// A value from `low` to `high`, both included.
  int between(int low, int high) {
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(take<std::uint16_t>() % span));
  }

  /// One of the values.
  template <class T, std::size_t N>
  T one_of(const T (&values)[N]) {
    return values[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
  }

  /// A coordinate: mostly near a window of `extent` pixels, else one of the values that break arithmetic.
  double coordinate(int extent) {
    static constexpr double far[] = {0,
                                     -1,
                                     0.5,
                                     32767,
                                     32768,
                                     -32768,
                                     1 << 20,
                                     -(1 << 20),
                                     1 << 30,
                                     -(1 << 30),
                                     2147483648.0,
                                     -2147483649.0,
                                     1e12,
                                     -1e12,
                                     1e20,
                                     -1e30,
                                     1e30,
                                     3.4e38,
                                     -3.4e38,
                                     1e-30,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     1e300};
    switch (take<std::uint8_t>() % 8) {
      case 0: return one_of(far);
      case 1: return take<float>();
      case 2: return take<double>();
      default: return take<std::int16_t>() / 256.0 * extent / 64.0 + extent / 2.0;
    }
  }

  /// An integer coordinate of the same kinds.
  int int_coordinate(int extent) {
    static constexpr int far[] = {std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(),
                                  -(1 << 30),
                                  1 << 30,
                                  32767,
                                  32768,
                                  -32768,
                                  1 << 20,
                                  -1,
                                  0};
    switch (take<std::uint8_t>() % 8) {
      case 0: return one_of(far);
      case 1: return take<int>();
      default: return take<std::int16_t>() % (2 * extent + 1);
    }
  }

private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace korvo::fuzz
