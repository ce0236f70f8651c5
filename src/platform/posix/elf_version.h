#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/platform.h"

namespace korvo::platform {

/// Bytes that nobody has vouched for, read at any offset.
class Byte_Source {
public:
  virtual std::uint64_t size() const = 0;

  /// Fills `bytes` from `offset`. The range lies within `size()`.
  virtual bool read(std::uint64_t offset, std::span<std::byte> bytes) const = 0;

protected:
  ~Byte_Source() = default;
};

/// The version note that korvo_add_module puts into a module. Gives nothing unless the file is a whole ELF shared
/// object for this machine that carries one: the system's loader would crash on a truncated file.
std::optional<Module_Version> read_elf_version(const Byte_Source& file);

}  // namespace korvo::platform
