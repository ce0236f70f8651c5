/*
 * Checks that one query overwrites its three outputs, whose starting values, 1000 percent and
 * twice 0, would fail the limits below.
 */
#include <gtest/gtest.h>

#include <korvo/platform/memory_status.h>

namespace korvo::test {
namespace {

TEST(MemoryStatus, FillsAllThreeOutputs) {
  unsigned long load = 1000;
  std::uint64_t physical = 0;
  std::uint64_t address_space = 0;
  ASSERT_TRUE(kdiGetGlobalMemoryStatusEx(load, physical, address_space));
  EXPECT_LE(load, 100U);
  EXPECT_GT(physical, 1U << 20);
  EXPECT_GT(address_space, 1U << 20);
}

}  // namespace
}  // namespace korvo::test
