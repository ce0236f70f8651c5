#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/core/string.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/option_value.h>

/// What an option is, apart from its value.
class KORVO_API KT_Option_Definition_Data : public korvo::Cloneable<KT_Option_Definition_Data> {
public:
  KT_Option_Definition_Data(const KT_String& option_name, KT_Option_Enum::Type option_type, int element_count,
                            KT_Option_Enum::Scope option_scope);

  KT_String name;
  KT_Option_Enum::Type type;
  int count;  ///< The number of elements in a value.
  KT_Option_Enum::Scope scope;
};

/// The handle of a `KT_Option_Definition_Data`.
class KORVO_API KT_Option_Definition : public KT_Handle<KT_Option_Definition_Data> {
public:
  KT_Option_Definition(const KT_String& name, KT_Option_Enum::Type type, int count, KT_Option_Enum::Scope scope);
};

/// A named, typed value. It counts as set when it was given its value in its own table, rather than carrying a default
/// or an inherited one; a new option is not set.
class KORVO_API KT_Option {
public:
  using Scope = KT_Option_Enum::Scope;
  using Type = KT_Option_Enum::Type;

  explicit KT_Option(const KT_Option_Definition& definition, const KT_Option_Value& value = KT_Option_Value());
  /// An option whose type and count are those of its default value.
  KT_Option(const KT_String& name, Scope scope, const KT_Option_Value& value);
  /// The same, from the arguments of any KT_Option_Value constructor.
  template <class... Elements>
  requires std::constructible_from<KT_Option_Value, const Elements&...> KT_Option(const KT_String& name, Scope scope,
                                                                                  const Elements&... elements)
      : KT_Option(name, scope, KT_Option_Value(elements...)) {}

  const KT_Option_Definition& definition() const { return definition_; }
  const KT_Option_Value& value() const { return value_; }
  const KT_String& name() const { return definition_->name; }
  Type type() const { return definition_->type; }
  bool is_global() const { return definition_->scope == Scope::Global; }
  bool is_local() const { return definition_->scope == Scope::Local; }
  bool is_set() const { return is_set_; }

  /// Shares `value`. The option becomes set, unless the value is of type None.
  void set(const KT_Option_Value& value);
  /// Shares `value` unless the option is set.
  void inherit(const KT_Option_Value& value);
  /// Clears the is-set flag and keeps the value.
  void unset() { is_set_ = false; }

  /// The start of a plain value as a `T`; zero where the value is too short or not of the option's type. It is cheap
  /// enough to be called for every row of pixels.
  template <class T>
  T leading() const {
    // `T` may be a pointer, and then the size of the pointer itself is meant.
    // NOLINTBEGIN(bugprone-sizeof-expression)
    static_assert(sizeof(T) <= sizeof leading_bytes_);
    T result;
    std::memcpy(&result, leading_bytes_.data(), sizeof result);
    // NOLINTEND(bugprone-sizeof-expression)
    return result;
  }

private:
  void take(const KT_Option_Value& value);

  KT_Option_Definition definition_;
  KT_Option_Value value_;
  bool is_set_ = false;
  // Drawing code reads options for every row. This copy spares it the way through the handle and the array.
  alignas(8) std::array<std::byte, 8> leading_bytes_{};
};
