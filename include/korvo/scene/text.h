#pragma once

/// @file
/// A text at an anchor point.

#include <cstdint>

#include <korvo/math/point.h>
#include <korvo/scene/geometry_array.h>
#include <korvo/scene/handle_kind.h>

/// A narrow or wide text with a float or double anchor.
///
/// A narrow text that is given without `copy` is borrowed, and its anchor with it. A wide text is always copied. A
/// `text_length` of -1 measures the text up to its terminating zero; a null text or another negative length gives
/// length 0. A null anchor is the origin.
class KORVO_API KT_Text_Data : public korvo::Cloneable<KT_Text_Data> {
public:
  static constexpr std::uint32_t owns_position = 1;
  static constexpr std::uint32_t owns_text = 2;

  KT_Text_Data(const KT_Point* anchor, const char* characters, int text_length, bool copy);
  KT_Text_Data(const KT_Point* anchor, const wchar_t* characters, int text_length, bool copy);
  KT_Text_Data(const KT_Point_D* anchor, const char* characters, int text_length, bool copy);
  KT_Text_Data(const KT_Point_D* anchor, const wchar_t* characters, int text_length, bool copy);

  /// The copy owns its anchor and its text.
  KT_Text_Data(const KT_Text_Data& other);

  /// @name Setters
  /// They copy what they are given.
  /// @{
  void set_position(const KT_Point& anchor);
  void set_position(const KT_Point_D& anchor);
  void set_text(const char* characters, int text_length);
  void set_text(const wchar_t* characters, int text_length);
  /// @}

  /// `owns_position` and `owns_text`, as they apply.
  std::uint32_t flags() const;

  korvo::Geometry_Array<KT_Point> position;      ///< Null when the anchor is double.
  korvo::Geometry_Array<KT_Point_D> position_d;  ///< Null when the anchor is float.
  korvo::Geometry_Array<char> text;              ///< Null for a wide text. An owned one ends in a zero.
  korvo::Geometry_Array<wchar_t> wide_text;      ///< Null for a narrow text. Only `length` characters may be read.
  int length = 0;                                ///< In `char` or `wchar_t` units.

private:
  template <class Point, class Character>
  void initialise(korvo::Geometry_Array<Point>& target, const Point* anchor, const Character* characters,
                  int text_length, bool copy);
};

/// The handle of a KT_Text_Data, and the argument of the 3D text action. It is empty when memory is exhausted.
class KT_Text : public korvo::Handle_Kind<KT_Text_Data> {
public:
  KT_Text(const KT_Point* position, const char* text, int length, bool copy)
      : Handle_Kind(build(position, text, length, copy)) {}
  KT_Text(const KT_Point* position, const wchar_t* text, int length, bool copy)
      : Handle_Kind(build(position, text, length, copy)) {}
  KT_Text(const KT_Point_D* position, const char* text, int length, bool copy)
      : Handle_Kind(build(position, text, length, copy)) {}
  KT_Text(const KT_Point_D* position, const wchar_t* text, int length, bool copy)
      : Handle_Kind(build(position, text, length, copy)) {}
};
