#pragma once

#include <vector>

#include "contests.h"

namespace bench {

/// Prints Korvo's times against its targets as Markdown tables. Returns whether its checks agree with the peers'.
bool print_report(const std::vector<Contest>& contests);

}  // namespace bench
