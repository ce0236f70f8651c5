/*
 * Stores a text as narrow or wide characters together with an anchor in single or double
 * precision. The constructors share initialise, which either borrows the caller's memory or copies
 * it. The setters always copy, and each resets the other form, so that one form of text and one of
 * anchor remain. flags tells which parts are owned.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include <korvo/scene/text.h>

using korvo::element_count;
using korvo::Geometry_Array;

namespace {

constexpr int up_to_terminator = -1;

// Null characters give 0 whatever the length says. Only -1 asks for measuring; another negative
// length, such as -2, gives 0.
template <class Character>
int effective_length(const Character* characters, int length) {
  if (!characters) {
    return 0;
  }
  if (length != up_to_terminator) {
    return std::max(length, 0);
  }
  const std::size_t measured = std::char_traits<Character>::length(characters);
  return static_cast<int>(std::min(measured, element_count(std::numeric_limits<int>::max())));
}

/// The terminator also keeps an empty text from reading as null, which would lose whether it is narrow or wide.
template <class Character>
Geometry_Array<Character> terminated_copy(const Character* characters, int length) {
  // Three characters take four elements. Only the first three are written, so the terminator is
  // the zero that the new array starts with.
  Geometry_Array<Character> copy(nullptr, element_count(length) + 1, true);
  std::copy_n(characters, length, copy.writable_data());
  return copy;
}

}  // namespace

template <class Point, class Character>
void KT_Text_Data::initialise(Geometry_Array<Point>& target, const Point* anchor, const Character* characters,
                              int text_length, bool copy) {
  constexpr bool narrow = std::is_same_v<Character, char>;
  // Anchor and text are borrowed together or not at all. Wide characters are copied whenever there
  // are any, and the anchor with them.
  const bool borrow = !copy && anchor && (narrow ? characters != nullptr : characters == nullptr);
  target = Geometry_Array<Point>(anchor, 1, !borrow);
  if (!borrow) {
    set_text(characters, text_length);
  } else if constexpr (narrow) {
    length = effective_length(characters, text_length);
    // A borrowed text has no element for a terminator, so readers must go by length.
    text = Geometry_Array<char>(characters, element_count(length), false);
  }
}

KT_Text_Data::KT_Text_Data(const KT_Point* anchor, const char* characters, int text_length, bool copy) {
  initialise(position, anchor, characters, text_length, copy);
}

KT_Text_Data::KT_Text_Data(const KT_Point* anchor, const wchar_t* characters, int text_length, bool copy) {
  initialise(position, anchor, characters, text_length, copy);
}

KT_Text_Data::KT_Text_Data(const KT_Point_D* anchor, const char* characters, int text_length, bool copy) {
  initialise(position_d, anchor, characters, text_length, copy);
}

KT_Text_Data::KT_Text_Data(const KT_Point_D* anchor, const wchar_t* characters, int text_length, bool copy) {
  initialise(position_d, anchor, characters, text_length, copy);
}

// The copy owns its text even when the other object borrows it. If the other has neither form, the
// copy gets an empty wide text.
KT_Text_Data::KT_Text_Data(const KT_Text_Data& other)
    : Cloneable(other), position(other.position), position_d(other.position_d) {
  if (other.text) {
    set_text(other.text.data(), other.length);
  } else {
    set_text(other.wide_text.data(), other.length);
  }
}

void KT_Text_Data::set_position(const KT_Point& anchor) {
  position.assign_counted(&anchor, 1, true);
  position_d.reset();
}

void KT_Text_Data::set_position(const KT_Point_D& anchor) {
  position_d.assign_counted(&anchor, 1, true);
  position.reset();
}

void KT_Text_Data::set_text(const char* characters, int text_length) {
  text_length = effective_length(characters, text_length);
  // The new array is complete before the old one is replaced, so the characters may come from this
  // object's own text.
  text = terminated_copy(characters, text_length);
  wide_text.reset();
  length = text_length;
}

void KT_Text_Data::set_text(const wchar_t* characters, int text_length) {
  text_length = effective_length(characters, text_length);
  wide_text = terminated_copy(characters, text_length);
  text.reset();
  length = text_length;
}

std::uint32_t KT_Text_Data::flags() const {
  return position.bit_if_owned(owns_position) | position_d.bit_if_owned(owns_position) | text.bit_if_owned(owns_text) |
         wide_text.bit_if_owned(owns_text);
}
