#pragma once

#include <cstdint>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/core/string.h>
#include <korvo/platform/api.h>

class KT_Font_Engine_Data;

/// A typeface and the engine that draws it.
///
/// The library reads only the engine and writes only the names. The attributes and flags are for the engine to give
/// a meaning to.
class KORVO_API KT_Font_Data : public korvo::Cloneable<KT_Font_Data> {
public:
  /// The bits of `set_mask`.
  enum : int {
    name_set = 1,
    attribute_b_set = 2,
    attribute_c_set = 4,
    attribute_e_set = 8,
    attribute_f_set = 16,
    attribute_g_set = 32,
    attribute_a_set = 128,
    attribute_d_set = 256,
  };

  explicit KT_Font_Data(KT_Font_Engine_Data* font_engine) : engine(font_engine) {}

  KT_String name;  ///< The null string until it is set.
  float attribute_a = 0;
  std::uint8_t attribute_b = 0;
  std::uint8_t attribute_c = 0;
  std::uint8_t attribute_d = 0;
  int attribute_e = 0;
  int attribute_f = 0;
  int attribute_g = -1;
  std::uint64_t attribute_h = 0;
  std::uint16_t attribute_i = 0;
  int set_mask = 0;             ///< Which of the name and the attributes have been set.
  KT_String full_name;          ///< The null string until it is set.
  KT_Font_Engine_Data* engine;  ///< May be null. Not counted: the engine must outlive its fonts.
  std::uint8_t flags[4] = {};
  int attribute_j = 1;
};

/// The handle of a `KT_Font_Data`.
class KORVO_API KT_Font : public KT_Handle<KT_Font_Data> {
public:
  using KT_Handle::KT_Handle;

  /// Gives the handle a new font that has no names and no engine.
  void create_empty_data();

  /// \name Naming
  /// These copy the text and change the font in place, for every handle that shares it. An empty handle is given
  /// empty data first.
  /// \{
  void set_name(const wchar_t* name);
  void set_full_name(const wchar_t* full_name);
  /// \}

  /// The engine that draws the font; null when there is none or the handle is empty.
  KT_Font_Engine_Data* engine() const { return *this ? (*this)->engine : nullptr; }

private:
  KT_Font_Data& data_to_name();
};
