// Timing one library on one workload, within a process that does nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "workloads.h"

namespace bench {

using Task = std::function<void()>;
using Pixels = std::span<std::uint32_t>;

struct Result {
  double median_ms;
  double check;  ///< The pixels covered, or the area of the result.
};

inline constexpr int frame_row_bytes = 4 * frame_width;

/// Where time_drawing saves what was drawn; nowhere when empty.
inline std::string picture_path;

/// The frame of the libraries that draw into the caller's memory.
Pixels frame();

/// The median processor time of `run`, after one run to warm up. `reset` comes before each run and is not timed.
double median_ms(const Task& reset, const Task& run);

/// Times `draw`, which draws into `pixels`, and counts what it covers. Each run starts from black and from
/// `clear_depths`.
Result time_drawing(Pixels pixels, const Task& draw, const Task& clear_depths = nullptr);

/// The pixels as the bytes that C libraries take, and do not write to where they are a source.
inline unsigned char* bytes_of(std::span<const std::uint32_t> pixels) {
  return reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.data()));
}

struct Channels {
  explicit Channels(std::uint32_t color) : red(color >> 16 & 0xFF), green(color >> 8 & 0xFF), blue(color & 0xFF) {}

  std::uint8_t red, green, blue;
};

/// The area of separate triangles, given as x, y pairs.
double area_of_triangles(std::span<const float> xy);

}  // namespace bench
