#pragma once

/// @file
/// The library's text type.

#include <cstddef>
#include <string_view>

#include <korvo/core/heap.h>
#include <korvo/platform/api.h>

/// A wide text that owns its buffer. The null string (no text, length -1) differs from the empty string.
///
/// Every operation accepts an argument that points into the string itself. Except for `Format`, those that allocate
/// throw std::bad_alloc when memory is exhausted, and leave the string as it was.
class KORVO_API KT_String : public korvo::Heap_Allocated {
public:
  KT_String() = default;
  KT_String(const wchar_t* source);
  KT_String(const KT_String& other);
  KT_String(KT_String&& other) noexcept;
  KT_String& operator=(const KT_String& other);
  KT_String& operator=(KT_String&& other) noexcept;
  virtual ~KT_String();

  /// Takes the other's value; the buffer is kept when the lengths are equal.
  void copy(const KT_String& other);
  void copy(const wchar_t* source);

  /// Appends the other's text. A null `other` changes nothing, so a null string stays null.
  void concatenate(const KT_String& other);

  /// Appends `source`, for which null counts as empty. The result is never the null string.
  void concatenate(const wchar_t* source);

  /// Becomes the text that `wprintf` would print, and returns its length. `%s` and `%c` take wide arguments on every
  /// platform; `%hs` and `%hc` take narrow ones. A null format gives the null string. A format that the C runtime
  /// rejects, or exhausted memory, gives the empty string.
  int Format(const wchar_t* format, ...);
  int Format(KT_String format, ...);

  bool is_null() const { return text == nullptr; }

  /// The characters; none for the null string.
  std::wstring_view view() const {
    return text ? std::wstring_view(text, static_cast<std::size_t>(length)) : std::wstring_view();
  }

  wchar_t* text = nullptr;  ///< Owned and zero-terminated; null for the null string. Read only.
  int length = -1;          ///< Characters before the terminator; -1 for the null string. Read only.

private:
  static void* alloc(std::size_t size);

  void assign(std::wstring_view head, std::wstring_view tail = {});
};

KORVO_API KT_String operator+(const KT_String& a, const KT_String& b);
KORVO_API KT_String operator+(const KT_String& a, const wchar_t* b);
KORVO_API KT_String operator+(const wchar_t* a, const KT_String& b);

namespace korvo {

/// Whether two texts are equal but for case, as the C runtime's current locale sees it.
KORVO_API bool equal_ignoring_case(std::wstring_view a, std::wstring_view b);

}  // namespace korvo
