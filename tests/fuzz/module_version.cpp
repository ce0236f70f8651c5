// Reads the version note of arbitrary files, as the module loader does before it lets the system load one. The
// reader must not read outside the file, whatever its offsets say.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/posix/elf_version.h"

namespace {

class Memory_Bytes final : public korvo::platform::Byte_Source {
public:
  explicit Memory_Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t size() const override { return bytes_.size(); }

  bool read(std::uint64_t offset, std::span<std::byte> bytes) const override {
    if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) std::abort();
    std::memcpy(bytes.data(), bytes_.data() + offset, bytes.size());
    return true;
  }

private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto version = korvo::platform::read_elf_version(Memory_Bytes({data, size}));
  if (version && std::find(std::begin(version->module_type), std::end(version->module_type), L'\0') ==
                     std::end(version->module_type)) {
    std::abort();  // The module type must be terminated.
  }
  return 0;
}
