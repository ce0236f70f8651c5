/*
 * Holds a list of options, finds them by a path through nested tables, and merges tables by
 * inheriting or setting. The searches and first/next share one cursor, so a lookup or merge into a
 * table in the middle of a walk over it moves that walk.
 */
#include <algorithm>

#include <korvo/renderer/option_table.h>

namespace {

const KT_Option_Table* nested_table(const KT_Option& aggregate) {
  const auto tables = aggregate.value().elements<KT_Aggregate_Option>();
  // An aggregate option without elements has no table to descend into, which ends the search in
  // find.
  return tables.empty() ? nullptr : tables.front().data();
}

}  // namespace

KT_Option_Table::KT_Option_Table() = default;

// The cursor is left out of the copy, since it would point into the other table's list.
KT_Option_Table::KT_Option_Table(const KT_Option_Table& other) : Cloneable(other), options_(other.options_) {}

KT_Option_Table::~KT_Option_Table() = default;

KT_Option* KT_Option_Table::add(const KT_Option& option) {
  return &options_.emplace_back(option);
}

KT_Option* KT_Option_Table::find(const KT_String& path) const {
  std::wstring_view rest = path.view();
  for (const KT_Option_Table* table = this; table && !rest.empty();) {
    // For "A/B" the length is 1, so "A" is looked up here and "B" in its nested table. The search
    // for a separator starts at 1, so a leading one counts as part of the name.
    const std::size_t name_length = std::min(rest.find_first_of(L"/\\", 1), rest.size());
    KT_Option* option = table->find_name(rest.substr(0, name_length));
    if (!option || option->type() != KT_Option::Type::Aggregate) return option;
    table = nested_table(*option);
    // The limit covers the last name, which has no separator to skip. A path that ends on an
    // aggregate leaves nothing over, and the result is null.
    rest.remove_prefix(std::min(name_length + 1, rest.size()));
  }
  return nullptr;
}

KT_Option* KT_Option_Table::first() const {
  cursor_ = options_.begin();
  return at_cursor();
}

KT_Option* KT_Option_Table::next() const {
  // The end must not be incremented, so calling next again after the last option keeps returning
  // null.
  if (cursor_ != options_.end()) ++cursor_;
  return at_cursor();
}

// Here and in set() names are matched whole. Read as paths they would never find an aggregate, which would then be
// appended again at every establish.
void KT_Option_Table::inherit(const KT_Option_Table& base) {
  for (const KT_Option& option : base.options_) {
    if (!option.is_global()) continue;
    if (KT_Option* own = find_name(option.name().view())) {
      own->inherit(option.value());
    } else {
      // The copy may have been set in the base; unset here, it follows the base on the next
      // inherit.
      add(option)->unset();
    }
  }
}

void KT_Option_Table::set(const KT_Option_Table& requested) {
  for (const KT_Option& option : requested.options_) {
    // Options not set in the request leave this table's own values as they are.
    if (!option.is_set()) continue;
    if (KT_Option* own = find_name(option.name().view())) {
      own->set(option.value());
    } else {
      add(option);
    }
  }
}

void KT_Option_Table::unset() {
  for (KT_Option& option : options_) option.unset();
}

KT_Option* KT_Option_Table::find_name(std::wstring_view name) const {
  cursor_ = std::find_if(options_.begin(), options_.end(),
                         [&](const KT_Option& option) { return option.name().view() == name; });
  return at_cursor();
}

KT_Option* KT_Option_Table::at_cursor() const {
  return cursor_ == options_.end() ? nullptr : &*cursor_;
}

KT_Aggregate_Option::KT_Aggregate_Option() : KT_Handle(korvo::make_object<KT_Option_Table>()) {}
