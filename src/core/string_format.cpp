#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cwchar>
#include <new>
#include <string_view>

#include <korvo/core/allocator.h>
#include <korvo/core/string.h>

#include "core/scratch.h"

namespace {

/// Spells out the width of every text and character conversion, on whose default the C runtimes disagree: `%s` and
/// `%c` become wide, `%S` and `%C` narrow.
korvo::Wide_Text with_explicit_widths(std::wstring_view format) {
  korvo::Wide_Text result;
  bool in_conversion = false;
  for (wchar_t character : format) {
    if (!in_conversion) {
      in_conversion = character == L'%';
    } else if (std::wstring_view(L"-+ #'0123456789$*.hlLjzt").find(character) == std::wstring_view::npos) {
      in_conversion = false;
      const bool has_width = result.back() == L'h' || result.back() == L'l';
      if (character == L's' || character == L'c') {
        if (!has_width) result += L'l';
      } else if (character == L'S' || character == L'C') {
        if (!has_width) result += L'h';
        character = character == L'S' ? L's' : L'c';
      }
    }
    result += character;
  }
  return result;
}

/// Formats into `result`; false when the C runtime rejects the format or an argument. There is no standard way to
/// measure wide output, so the buffer grows until the text fits.
bool try_format(KT_String& result, const wchar_t* format, std::va_list arguments) {
  const korvo::Wide_Text portable_format = with_explicit_widths(format);
  korvo::Scratch<wchar_t, 256> buffer(256);
  while (true) {
    std::va_list unread;
    va_copy(unread, arguments);
    errno = 0;
    const int length = std::vswprintf(buffer.data(), buffer.size(), portable_format.c_str(), unread);
    va_end(unread);

    if (length >= 0 && static_cast<std::size_t>(length) < buffer.size()) break;
    const bool is_rejected = errno == EILSEQ || errno == EINVAL || errno == EOVERFLOW;
    if (is_rejected || buffer.size() > INT_MAX / 4) return false;
    buffer.reset(buffer.size() * 4);
  }
  result.copy(buffer.data());
  return true;
}

/// Emptying in place needs no memory, so it works when formatting failed for want of it.
void make_empty(KT_String& string) {
  if (string.is_null()) {
    string.text = static_cast<wchar_t*>(korvo::try_allocate(sizeof(wchar_t)));
    if (string.is_null()) return;
  }
  string.text[0] = L'\0';
  string.length = 0;
}

int format_into(KT_String& result, const wchar_t* format, std::va_list arguments) noexcept {
  if (!format) {
    result = KT_String();
    return 0;
  }
  try {
    if (try_format(result, format, arguments)) return result.length;
  } catch (const std::bad_alloc&) {
    // Reported in the same way as a rejected format.
  }
  make_empty(result);
  return 0;
}

}  // namespace

int KT_String::Format(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int new_length = format_into(*this, format, arguments);
  va_end(arguments);
  return new_length;
}

int KT_String::Format(KT_String format, ...) {  // NOLINT(performance-unnecessary-value-param): va_start needs a value
  std::va_list arguments;
  va_start(arguments, format);
  const int new_length = format_into(*this, format.text, arguments);
  va_end(arguments);
  return new_length;
}
