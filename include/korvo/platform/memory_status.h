#pragma once

/// @file
/// How much memory the system has left.

#include <cstdint>

#include <korvo/platform/api.h>

/// Reads the share of physical memory in use (in percent), and the bytes of physical memory and of this process's
/// address space that are still available. Returns false, with the outputs unchanged, when the system cannot tell.
KORVO_API bool kdiGetGlobalMemoryStatusEx(unsigned long& memory_load, std::uint64_t& available_physical,
                                          std::uint64_t& available_virtual);
