/*
 * Converts between UTF-8 and wide text, one code point at a time. Each direction takes a code
 * point off the front of a shrinking view and writes it to the caller's span, giving up when the
 * span is too short. A byte that is not well-formed UTF-8 travels as 0xDC00 plus its value, and
 * encoding recognises that range and restores the byte.
 */
#include "platform/posix/text.h"

#include <algorithm>
#include <bit>

#include "platform/platform.h"

namespace korvo::platform {
namespace {

constexpr char32_t first_high_surrogate = 0xD800;
constexpr char32_t first_low_surrogate = 0xDC00;
constexpr char32_t surrogate_count = 0x400;
constexpr char32_t first_supplementary = 0x10000;
constexpr char32_t last_code_point = 0x10FFFF;
constexpr char32_t replacement_character = 0xFFFD;

bool is_high_surrogate(char32_t unit) {
  // The subtraction is unsigned: a unit below the range wraps to a huge value, so one comparison
  // checks both ends.
  return unit - first_high_surrogate < surrogate_count;
}

bool is_low_surrogate(char32_t unit) {
  return unit - first_low_surrogate < surrogate_count;
}

bool is_character(char32_t code) {
  return code <= last_code_point && !is_high_surrogate(code) && !is_low_surrogate(code);
}

bool is_escaped_byte(char32_t unit) {
  // Bytes below 0x80 are never escaped, so the range starts at 0xDC80.
  return unit >= first_low_surrogate + 0x80 && unit <= first_low_surrogate + 0xFF;
}

std::size_t encoded_length(char32_t code) {
  return 1 + (code >= 0x80) + (code >= 0x800) + (code >= first_supplementary);
}

/// Takes the next code point off a text in which a host may have put surrogate pairs.
char32_t take_code_point(std::wstring_view& text) {
  const auto unit = static_cast<char32_t>(text.front());
  text.remove_prefix(1);
  // A surrogate without its partner is returned as it stands.
  if (!is_high_surrogate(unit) || text.empty() || !is_low_surrogate(static_cast<char32_t>(text.front()))) return unit;

  const auto low = static_cast<char32_t>(text.front());
  text.remove_prefix(1);
  // 0xD83D 0xDE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  return first_supplementary + (unit - first_high_surrogate) * surrogate_count + (low - first_low_surrogate);
}

/// Takes the next code point off UTF-8 bytes, or one escaped byte where they are not well formed.
char32_t take_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // Counts 0 for ASCII, 1 for a stray continuation byte, and the sequence length for a lead byte.
  const auto length = static_cast<std::size_t>(std::countl_one(lead));
  if (length >= 2 && length <= std::min(text.size(), max_bytes_per_character)) {
    char32_t code = lead & (0x7FU >> length);
    std::size_t taken = 1;
    for (; taken < length && (text[taken] & 0xC0) == 0x80; ++taken) code = code << 6 | (text[taken] & 0x3F);
    // Comparing lengths rejects overlong forms: 0xC0 0x80 decodes to 0, which needs one byte, not
    // two.
    if (taken == length && encoded_length(code) == length && is_character(code)) {
      text.remove_prefix(length);
      return code;
    }
  }
  // Only one byte is given up, so decoding resumes at the very next one.
  text.remove_prefix(1);
  return length == 0 ? lead : first_low_surrogate + lead;
}

std::size_t encode(char32_t code, std::span<char, max_bytes_per_character> bytes) {
  if (code < 0x80 || is_escaped_byte(code)) {
    bytes[0] = static_cast<char>(code & 0xFF);
    return 1;
  }
  if (!is_character(code)) code = replacement_character;
  const std::size_t length = encoded_length(code);
  for (std::size_t i = length - 1; i > 0; --i, code >>= 6) bytes[i] = static_cast<char>(0x80 | (code & 0x3F));
  // For three bytes the shift gives 0x1FE0, whose low byte 0xE0 is the lead marker.
  bytes[0] = static_cast<char>(0xFF00U >> length | code);
  return length;
}

}  // namespace

bool narrow(std::wstring_view text, std::span<char> result) {
  while (!text.empty()) {
    char bytes[max_bytes_per_character];
    const std::size_t length = encode(take_code_point(text), bytes);
    // Equality fails too, because the terminator needs a place. What was already written stays,
    // unterminated.
    if (length >= result.size()) return false;
    std::copy_n(bytes, length, result.begin());
    result = result.subspan(length);
  }
  if (result.empty()) return false;
  result.front() = '\0';
  return true;
}

bool widen(std::string_view text, std::span<wchar_t> result) {
  for (wchar_t& character : result) {
    if (text.empty()) {
      character = L'\0';
      return true;
    }
    character = static_cast<wchar_t>(take_code_point(text));
  }
  // The span is full and holds no terminator, even if the text ended exactly with it.
  return false;
}

}  // namespace korvo::platform
