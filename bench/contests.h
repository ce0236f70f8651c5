// Who runs which workload, and what Korvo is to achieve in each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "timing.h"

namespace bench {

struct Entry {
  std::string library;
  std::function<Result()> run;
  std::optional<Result> result{};  ///< None before the run, and when it failed or took too long.
};

/// Korvo's time is to be at most `ratio` times that of the fastest of `rivals`.
struct Target {
  double ratio = 0;
  std::vector<std::string> rivals{};
};

struct Contest {
  std::string workload;
  Target target;
  double check_tolerance;      ///< How far Korvo's check may be from each peer's, as a share of it.
  std::vector<Entry> entries;  ///< Korvo's is the first.
};

/// Korvo's time on the `larger` workload is to be at most `ratio` times that on the `smaller`.
struct Growth_Limit {
  std::string smaller, larger;
  double ratio;
};

std::vector<Contest> all_contests();
std::vector<Growth_Limit> growth_limits();

}  // namespace bench
