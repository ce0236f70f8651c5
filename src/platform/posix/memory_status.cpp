/*
 * Works out the machine's memory load and available physical memory from /proc/meminfo, and the
 * address space left to this process from its mapped size and limit, writing the results only once
 * every reading has succeeded.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <korvo/platform/memory_status.h>

namespace {

/// The user half of a 48-bit address space.
constexpr std::uint64_t address_space = std::uint64_t{1} << 47;

/// The amount on the line "<label> <number> kB" of a file of /proc, in bytes.
std::optional<std::uint64_t> read_amount(const char* path, const char* label) {
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  // Zeroed and filled to one byte short of its size, so the text ends in a null for strstr.
  std::array<char, 8192> text{};
  const ssize_t length = read(descriptor, text.data(), text.size() - 1);
  close(descriptor);

  const char* line = length > 0 ? std::strstr(text.data(), label) : nullptr;
  if (!line) return std::nullopt;
  return std::strtoull(line + std::strlen(label), nullptr, 10) * 1024;
}

}  // namespace

bool kdiGetGlobalMemoryStatusEx(unsigned long& memory_load, std::uint64_t& available_physical,
                                std::uint64_t& available_virtual) {
  const std::optional<std::uint64_t> total = read_amount("/proc/meminfo", "MemTotal:");
  const std::optional<std::uint64_t> available = read_amount("/proc/meminfo", "MemAvailable:");
  const std::optional<std::uint64_t> mapped = read_amount("/proc/self/status", "VmSize:");
  rlimit limit{};
  // The total is a divisor below.
  if (!total || *total == 0 || !available || !mapped || getrlimit(RLIMIT_AS, &limit) != 0) return false;

  // RLIM_INFINITY, the largest value, becomes 2^47 here.
  const std::uint64_t addressable = std::min<std::uint64_t>(limit.rlim_cur, address_space);
  available_physical = std::min(*available, *total);
  // A mapped size above the limit gives 0 instead of wrapping round.
  available_virtual = addressable - std::min(*mapped, addressable);
  // Rounded down: 6 GB available of 16 GB gives 62.
  memory_load = static_cast<unsigned long>((*total - available_physical) * 100 / *total);
  return true;
}
