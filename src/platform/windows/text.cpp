/*
 * Converts wide text to the ANSI code page and terminates it.
 */
#include <algorithm>
#include <climits>

#include <windows.h>

#include "platform/platform.h"

namespace korvo::platform {

bool narrow(std::wstring_view text, std::span<char> result) {
  // Also rejects an empty span, so the subtraction below cannot wrap.
  if (text.size() >= result.size() || text.size() > INT_MAX) return false;

  int length = 0;
  // WideCharToMultiByte treats a length of zero as an error, so empty text skips it.
  if (!text.empty()) {
    const auto room = static_cast<int>(std::min<std::size_t>(result.size() - 1, INT_MAX));
    length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), room, nullptr,
                                 nullptr);
    if (length == 0) return false;
  }
  result[static_cast<std::size_t>(length)] = '\0';
  return true;
}

}  // namespace korvo::platform
