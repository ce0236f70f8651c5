#pragma once

#include <array>
#include <climits>
#include <span>
#include <string_view>

namespace korvo::platform {

/// Room for any path that the system accepts.
using System_Path = std::array<char, PATH_MAX>;

/// Decodes UTF-8 and appends a terminator. Returns false when that does not fit. A byte that is not valid UTF-8 becomes
/// a lone surrogate, which `narrow` turns back into the byte, so that every file name survives the round trip.
bool widen(std::string_view text, std::span<wchar_t> result);

}  // namespace korvo::platform
