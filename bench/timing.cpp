/*
 * Measures a drawing by the processor time of this process, then counts the pixels it left. The
 * median comes from repeated runs, each after an untimed reset; for drawings the reset clears the
 * pixels to black. Saving and counting come after the timing and see what the last run drew.
 */
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "contestants.h"

namespace bench {
namespace {

constexpr std::uint32_t black = 0xFF000000;

// Unlike the time of day, this stands still while other programs have the processor.
double processor_ms() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

Pixels frame() {
  alignas(64) static std::uint32_t pixels[frame_width * frame_height];
  return pixels;
}

double median_ms(const Task& reset, const Task& run) {
  constexpr std::size_t most_runs = 31;
  constexpr double budget_ms = 300;

  reset();
  run();
  std::vector<double> times;
  // Stops only at an odd count, so that the middle element is the median. One run of 400 ms is
  // enough; with runs of 200 ms the budget is spent after two, but a third follows.
  for (double total = 0; times.size() % 2 == 0 || (times.size() < most_runs && total < budget_ms);) {
    reset();
    const double start = processor_ms();
    run();
    total += times.emplace_back(processor_ms() - start);
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

Result time_drawing(Pixels pixels, const Task& draw, const Task& clear_depths) {
  const auto clear = [&] {
    if (clear_depths) clear_depths();
    std::ranges::fill(pixels, black);
  };
  const double time = median_ms(clear, draw);
  if (!picture_path.empty()) with_cairo::write_png(pixels, picture_path.c_str());
  // Alpha is masked out, so a pixel counts as soon as its red, green or blue is not zero.
  const auto covered = std::ranges::count_if(pixels, [](std::uint32_t pixel) { return (pixel & ~black) != 0; });
  return {time, static_cast<double>(covered)};
}

double area_of_triangles(std::span<const float> xy) {
  double sum = 0;
  // Takes six floats a triangle, so the length must be a multiple of six. (0, 0), (4, 0), (0, 3)
  // give |4 * 3 - 0 * 0| / 2 = 6, whichever way they wind.
  for (; !xy.empty(); xy = xy.subspan(6)) {
    const double x = xy[0], y = xy[1];
    sum += std::abs((xy[2] - x) * (xy[5] - y) - (xy[4] - x) * (xy[3] - y)) / 2;
  }
  return sum;
}

}  // namespace bench
