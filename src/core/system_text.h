#pragma once

#include <string_view>

#include "core/scratch.h"
#include "platform/platform.h"

namespace korvo {

/// A wide text in the system's narrow encoding; empty when it has no such form.
class System_Text {
public:
  explicit System_Text(std::wstring_view text) : bytes_(text.size() * platform::max_bytes_per_character + 1) {
    if (!platform::narrow(text, bytes_)) bytes_[0] = '\0';
  }

  const char* c_str() const { return bytes_.data(); }

private:
  Scratch<char, platform::report_capacity * platform::max_bytes_per_character> bytes_;
};

}  // namespace korvo
