/*
 * Pairs an option's definition with its value and tracks whether the value was set here or may be
 * replaced by inheritance. Every change of value goes through take, which also refreshes a small
 * byte copy of the first elements.
 */
#include <algorithm>
#include <span>
#include <type_traits>

#include <korvo/renderer/option.h>
#include <korvo/renderer/option_table.h>

KT_Option_Definition_Data::KT_Option_Definition_Data(const KT_String& option_name, KT_Option_Enum::Type option_type,
                                                     int element_count, KT_Option_Enum::Scope option_scope)
    : name(option_name), type(option_type), count(element_count), scope(option_scope) {}

KT_Option_Definition::KT_Option_Definition(const KT_String& name, KT_Option_Enum::Type type, int count,
                                           KT_Option_Enum::Scope scope)
    : KT_Handle(korvo::make_object<KT_Option_Definition_Data>(name, type, count, scope)) {}

KT_Option::KT_Option(const KT_Option_Definition& definition, const KT_Option_Value& value)
    : definition_(definition), value_(value) {
  take(value);
}

// Type and element count of the definition are read from the initial value, so that value must
// already have the intended type.
KT_Option::KT_Option(const KT_String& name, Scope scope, const KT_Option_Value& value)
    : KT_Option(KT_Option_Definition(name, value.type(), value.count(), scope), value) {}

void KT_Option::set(const KT_Option_Value& value) {
  // Setting a value of type None therefore makes the option open to inheritance again.
  is_set_ = value.type() != Type::None;
  take(value);
}

void KT_Option::inherit(const KT_Option_Value& value) {
  if (!is_set_) take(value);
}

// The copy cannot go stale: a value that is shared with an option is cloned before it changes.
void KT_Option::take(const KT_Option_Value& value) {
  value_ = value;
  // Cleared first, so that a shorter value does not leave bytes of the previous one behind it.
  leading_bytes_ = {};
  korvo::visit_option_type(type(), [&]<class Element>(std::type_identity<Element>) {
    // Strings, palettes and other class types cannot be copied as raw bytes; for them the leading
    // bytes stay zero.
    if constexpr (std::is_scalar_v<Element>) {
      const auto bytes = std::as_bytes(value_.elements<Element>());
      std::copy_n(bytes.begin(), std::min(bytes.size(), leading_bytes_.size()), leading_bytes_.begin());
    }
  });
}
