#pragma once

/// @file
/// A typed value that a host fills and a driver reads.

#include <list>
#include <variant>

#include <korvo/core/allocator.h>
#include <korvo/core/cached_data.h>
#include <korvo/core/pointer.h>
#include <korvo/core/rgb.h>
#include <korvo/core/string.h>

class KT_Variant_Data;

/// What a variant holds.
enum class KT_Variant_Kind : int { None, Bool, Int, Float, RGB, String, Map };

/// Nothing, a bool, an int, a float, a colour, a text, or a map of named variants. It is copied on write.
///
/// A reader of another kind than the one held returns false, 0 or null. Pointers into a variant are valid until the
/// value that they point to is replaced. Setters accept such pointers, and throw std::bad_alloc when memory is
/// exhausted. With `modify_in_place`, every variant that shares the data sees the change.
class KORVO_API KT_Variant : public KT_Handle<KT_Variant_Data> {
public:
  /// A variant that holds nothing. The handle itself is empty only when memory is exhausted.
  KT_Variant();
  KT_Variant(const KT_Variant& other) noexcept;
  KT_Variant& operator=(const KT_Variant& other) noexcept;
  ~KT_Variant();

  KT_Variant_Kind kind() const;

  /// The bool, or whether the int is non-zero.
  bool as_boolean() const;
  int as_int() const;
  float as_float() const;
  const KT_RGB* as_rgb() const;
  const wchar_t* as_char() const;

  int get_elem_count() const;

  /// Finds the map's element of that name, ignoring case. The element is part of data that may be shared: change it
  /// with `set_elem`, not through the pointer.
  bool get_elem(const wchar_t* name, KT_Variant*& element) const;

  /// The map's element at `index`, in the order in which they were set.
  bool get_elem_at(int index, wchar_t*& name, KT_Variant*& element) const;

  void set_value(bool value, bool modify_in_place = false);
  void set_value(int value, bool modify_in_place = false);
  void set_value(float value, bool modify_in_place = false);

  /// Stores a copy of the colour; null resets the variant.
  void set_value(const KT_RGB* color, bool modify_in_place = false);

  /// Stores a copy of the text; null resets the variant.
  void set_value(const wchar_t* text, bool modify_in_place = false);

  /// Makes the variant a map if it is none, removes any element of that name, and appends one that shares the data of
  /// `value`. A variant given to itself becomes an element with its old value.
  void set_elem(const wchar_t* name, const KT_Variant& value, bool modify_in_place = false);

  /// Makes the variant hold nothing.
  void reset(bool modify_in_place = false);

  /// The driver's cache on the shared data; see korvo::Cache_Owner.
  const KT_Cached_Data* cached_data() const;
  void set_cached_data(const KT_Cached_Data* cache) const;
  void invalidate_cached_data() const;

private:
  friend class KT_Variant_Data;

  KT_Variant_Data& writable(bool modify_in_place);
};

/// The shared data of a KT_Variant.
class KORVO_API KT_Variant_Data : public korvo::Cloneable<KT_Variant_Data>, public korvo::Cache_Owner {
public:
  KT_Variant_Data();
  KT_Variant_Data(const KT_Variant_Data& other);
  ~KT_Variant_Data() override;

protected:
  void reset();
  void set_value(const KT_RGB* color);
  void set_value(const wchar_t* text);
  void set_elem(const wchar_t* name, const KT_Variant& value);
  int get_elem_count() const;
  bool get_elem(const wchar_t* name, KT_Variant*& element) const;
  bool get_elem_at(int index, wchar_t*& name, KT_Variant*& element) const;

private:
  friend class KT_Variant;

  struct Element {
    KT_String name;
    mutable KT_Variant element;
  };
  using Map = std::list<Element, korvo::Allocator<Element>>;

  /// The alternatives stand in the order of KT_Variant_Kind.
  std::variant<std::monostate, bool, int, float, KT_RGB, KT_String, Map> value_;
};
