#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/core/string.h>
#include <korvo/platform/api.h>
#include <korvo/polygon/contour_set.h>
#include <korvo/scene/palette.h>

class KT_Aggregate_Option;

/// The codes that describe an option.
struct KT_Option_Enum {
  /// What an option holds, with the C++ type of one element.
  enum class Type : std::int32_t {
    None,         ///< No elements.
    Bool,         ///< `bool`
    Int,          ///< `int`
    Long,         ///< `int`: a `long` is kept in 32 bits on every platform.
    Float,        ///< `float`
    String,       ///< KT_String
    Palette,      ///< KT_Palette
    Contour_Set,  ///< KT_Contour_Set
    Pointer,      ///< `const void*`
    Aggregate,    ///< KT_Aggregate_Option
    Double,       ///< `double`
    Int64,        ///< `long long`
  };

  /// How far an option reaches.
  enum class Scope : std::int32_t {
    Local,   ///< Stays in the table where it is set.
    Global,  ///< Is passed on by KT_Option_Table::inherit.
  };
};

namespace korvo {

/// Calls `visit(std::type_identity<Element>())` with the element type of `type`; does nothing when it has none.
template <class Visitor>
constexpr void visit_option_type(KT_Option_Enum::Type type, Visitor visit) {
  using Type = KT_Option_Enum::Type;
  switch (type) {
    case Type::None: return;
    case Type::Bool: return visit(std::type_identity<bool>());
    case Type::Int:
    case Type::Long: return visit(std::type_identity<int>());
    case Type::Float: return visit(std::type_identity<float>());
    case Type::String: return visit(std::type_identity<KT_String>());
    case Type::Palette: return visit(std::type_identity<KT_Palette>());
    case Type::Contour_Set: return visit(std::type_identity<KT_Contour_Set>());
    case Type::Pointer: return visit(std::type_identity<const void*>());
    case Type::Aggregate: return visit(std::type_identity<KT_Aggregate_Option>());
    case Type::Double: return visit(std::type_identity<double>());
    case Type::Int64: return visit(std::type_identity<long long>());
  }
}

/// Whether values of `type` store elements of type `Element`.
template <class Element>
constexpr bool is_option_element(KT_Option_Enum::Type type) {
  bool same = false;
  visit_option_type(type, [&]<class Stored>(std::type_identity<Stored>) { same = std::is_same_v<Stored, Element>; });
  return same;
}

}  // namespace korvo

/// An array of elements of one option type.
class KORVO_API KT_Option_Value_Data : public korvo::Cloneable<KT_Option_Value_Data> {
public:
  using Type = KT_Option_Enum::Type;

  KT_Option_Value_Data() = default;
  /// Numbers start as zero, pointers, strings and contour sets as null, palettes and tables as new empty ones.
  KT_Option_Value_Data(Type type, int count);
  /// The copy has its own array, but shares the palettes, contour sets and tables in it.
  KT_Option_Value_Data(const KT_Option_Value_Data& other);
  KT_Option_Value_Data& operator=(const KT_Option_Value_Data&) = delete;
  ~KT_Option_Value_Data() override;

  Type type() const { return type_; }
  int count() const { return count_; }

  /// Empty unless `Element` is the element type of type().
  template <class Element>
  std::span<const Element> elements() const {
    return stored<Element>();
  }
  template <class Element>
  std::span<Element> elements() {
    return stored<Element>();
  }

protected:
  /// Builds the array, from the array `source` of the same type and count unless that is null.
  void new_value(const void* source);
  void delete_value();

private:
  template <class Element>
  std::span<Element> stored() const {
    if (!storage_ || !korvo::is_option_element<Element>(type_)) return {};
    return {static_cast<Element*>(storage_), static_cast<std::size_t>(count_)};
  }

  Type type_ = Type::None;
  int count_ = 0;
  void* storage_ = nullptr;
};

/// The value of an option: one or more elements of one type, shared between copies and copied on write.
class KORVO_API KT_Option_Value : public KT_Handle<KT_Option_Value_Data> {
public:
  using Type = KT_Option_Enum::Type;

  /// A value of type None.
  KT_Option_Value();
  /// `count` default elements, to be filled with set_element().
  KT_Option_Value(Type type, int count);

  explicit KT_Option_Value(bool value);
  explicit KT_Option_Value(int a);
  KT_Option_Value(int a, int b);
  KT_Option_Value(int a, int b, int c);
  KT_Option_Value(int a, int b, int c, int d);
  KT_Option_Value(int a, int b, int c, int d, int e, int f);
  /// Type Long, which keeps 32 bits. Beware that `std::int64_t` is `long` on some platforms.
  explicit KT_Option_Value(long value);
  /// Type Int64.
  explicit KT_Option_Value(long long value);
  explicit KT_Option_Value(float a);
  KT_Option_Value(float a, float b);
  KT_Option_Value(float a, float b, float c);
  KT_Option_Value(float a, float b, float c, float d);
  KT_Option_Value(float a, float b, float c, float d, float e, float f);
  explicit KT_Option_Value(double a);
  KT_Option_Value(double a, double b);
  explicit KT_Option_Value(const void* a);
  explicit KT_Option_Value(std::nullptr_t) : KT_Option_Value(static_cast<const void*>(nullptr)) {}
  KT_Option_Value(const void* a, const void* b);
  KT_Option_Value(const void* a, const void* b, const void* c);
  KT_Option_Value(const void* a, const void* b, const void* c, const void* d);
  explicit KT_Option_Value(const KT_String& text);
  /// Type String, not Pointer.
  explicit KT_Option_Value(const wchar_t* text) : KT_Option_Value(KT_String(text)) {}
  explicit KT_Option_Value(const KT_Palette& palette);
  explicit KT_Option_Value(const KT_Contour_Set& contours);
  explicit KT_Option_Value(const KT_Aggregate_Option& table);

  // A value is never empty, so moving one copies the handle.
  KT_Option_Value(const KT_Option_Value&) = default;
  KT_Option_Value& operator=(const KT_Option_Value&) = default;

  Type type() const { return data()->type(); }
  int count() const { return data()->count(); }

  /// Empty unless `Element` is the element type of type().
  template <class Element>
  std::span<const Element> elements() const {
    return data()->elements<Element>();
  }

  /// Stores one element without changing any value that shares this one's data. An index out of range, or an element
  /// of another type than the value's, stores nothing.
  void set_element(int index, bool element);
  void set_element(int index, int element);
  void set_element(int index, long element);
  void set_element(int index, long long element);
  void set_element(int index, float element);
  void set_element(int index, double element);
  void set_element(int index, const void* element);
  void set_element(int index, std::nullptr_t) { set_element(index, static_cast<const void*>(nullptr)); }
  void set_element(int index, const KT_String& element);
  void set_element(int index, const wchar_t* element) { set_element(index, KT_String(element)); }
  void set_element(int index, const KT_Palette& element);
  void set_element(int index, const KT_Contour_Set& element);
  void set_element(int index, const KT_Aggregate_Option& element);

private:
  template <class Element, class... More>
  static KT_Option_Value value_of(Type type, const Element& first, const More&... more);
  template <class Element>
  void store(int index, const Element& element);
};
