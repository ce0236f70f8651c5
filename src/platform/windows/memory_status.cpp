/*
 * Reports memory load and available memory through whichever status routine kernel32 offers,
 * looked up by name at run time and preferring the extended one.
 */
#include <windows.h>

#include <korvo/platform/memory_status.h>

#include "platform/platform.h"

namespace {

template <class Function>
Function* kernel_function(const char* name) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32");
  return kernel ? reinterpret_cast<Function*>(korvo::platform::find_routine(kernel, name)) : nullptr;
}

}  // namespace

bool kdiGetGlobalMemoryStatusEx(unsigned long& memory_load, std::uint64_t& available_physical,
                                std::uint64_t& available_virtual) {
  // Returns true so that it can end a condition; the outputs are written only here, and so stay
  // unchanged on failure.
  const auto report = [&](DWORD load, std::uint64_t physical, std::uint64_t address_space) {
    memory_load = load;
    available_physical = physical;
    available_virtual = address_space;
    return true;
  };

  if (const auto query = kernel_function<decltype(GlobalMemoryStatusEx)>("GlobalMemoryStatusEx")) {
    MEMORYSTATUSEX status{};
    // The call fails unless the structure states its own size.
    status.dwLength = sizeof status;
    // If the extended query exists but fails, the older one is not tried.
    return query(&status) && report(status.dwMemoryLoad, status.ullAvailPhys, status.ullAvailVirtual);
  }
  if (const auto query = kernel_function<decltype(GlobalMemoryStatus)>("GlobalMemoryStatus")) {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    query(&status);
    return report(status.dwMemoryLoad, status.dwAvailPhys, status.dwAvailVirtual);
  }
  return false;
}
