#pragma once

// This test program replaces the global operator new, to count the allocations that go round the heap functions.

namespace korvo::test {

/// While it lives, counts the calls that its thread makes of the global operator new in any of its unaligned forms.
class Global_New_Count {
public:
  Global_New_Count();
  Global_New_Count(const Global_New_Count&) = delete;
  Global_New_Count& operator=(const Global_New_Count&) = delete;
  ~Global_New_Count();

  long long calls() const;

private:
  long long start_;
};

}  // namespace korvo::test
