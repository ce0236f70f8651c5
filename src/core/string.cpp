/*
 * Implements a wide string that owns its buffer and tells a null string, with no text and length
 * -1, from an empty one. Nearly all changes go through assign, which builds a new buffer from up
 * to two pieces before it lets go of the old one. The copy and concatenate overloads decide what a
 * null argument means and then call it.
 */
#include <algorithm>
#include <climits>
#include <cwctype>
#include <new>
#include <utility>

#include <korvo/core/string.h>

// Both copying constructors rely on the members starting out as a null string, since copy looks at
// the old text and releases it.
KT_String::KT_String(const wchar_t* source) {
  copy(source);
}

KT_String::KT_String(const KT_String& other) {
  copy(other);
}

KT_String::KT_String(KT_String&& other) noexcept
    : text(std::exchange(other.text, nullptr)), length(std::exchange(other.length, -1)) {}

// Self-assignment is handled by the test below, and `copy` also returns at once when both strings share their text.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
KT_String& KT_String::operator=(const KT_String& other) {
  if (this != &other) copy(other);
  return *this;
}

KT_String& KT_String::operator=(KT_String&& other) noexcept {
  // The old text ends up in taken and is released with it. Moving a string into itself is
  // harmless, as the swap brings the text back.
  KT_String taken(std::move(other));
  std::swap(text, taken.text);
  std::swap(length, taken.length);
  return *this;
}

KT_String::~KT_String() {
  KD_ReleaseMemory(text);
}

void* KT_String::alloc(std::size_t size) {
  return korvo::allocate(size);
}

void KT_String::assign(std::wstring_view head, std::wstring_view tail) {
  const std::size_t new_length = head.size() + tail.size();
  // The length is kept in an int, and this limit also leaves room for the terminator in the count.
  if (new_length >= INT_MAX) throw std::bad_alloc();

  // Either piece may lie in the old buffer, so that is released last.
  auto* buffer = static_cast<wchar_t*>(alloc((new_length + 1) * sizeof(wchar_t)));
  *std::ranges::copy(tail, std::ranges::copy(head, buffer).out).out = L'\0';
  KD_ReleaseMemory(std::exchange(text, buffer));
  length = static_cast<int>(new_length);
}

void KT_String::copy(const KT_String& other) {
  // This also covers two null strings.
  if (text == other.text) return;
  if (other.is_null()) {
    *this = KT_String();
  } else if (length == other.length) {
    // With equal lengths the buffer is reused and its terminator is already in place, so nothing
    // is allocated.
    std::ranges::copy(other.view(), text);
  } else {
    assign(other.view());
  }
}

void KT_String::copy(const wchar_t* source) {
  if (source) {
    assign(source);
  } else {
    *this = KT_String();
  }
}

void KT_String::concatenate(const KT_String& other) {
  // A null string adds nothing and leaves the buffer where it is, whereas the overload for a plain
  // pointer builds a new buffer even for null.
  if (!other.is_null()) assign(view(), other.view());
}

void KT_String::concatenate(const wchar_t* source) {
  assign(view(), source ? source : L"");
}

KT_String operator+(const KT_String& a, const KT_String& b) {
  KT_String sum(a);
  sum.concatenate(b);
  return sum;
}

KT_String operator+(const KT_String& a, const wchar_t* b) {
  KT_String sum(a);
  sum.concatenate(b);
  return sum;
}

KT_String operator+(const wchar_t* a, const KT_String& b) {
  return KT_String(a) + b;
}

bool korvo::equal_ignoring_case(std::wstring_view a, std::wstring_view b) {
  // Characters are folded one at a time under the current C locale, so texts of different lengths
  // are never equal.
  return std::ranges::equal(a, b, [](wchar_t left, wchar_t right) {
    return std::towlower(static_cast<std::wint_t>(left)) == std::towlower(static_cast<std::wint_t>(right));
  });
}
