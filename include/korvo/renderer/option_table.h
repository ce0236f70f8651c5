#pragma once

#include <cstddef>
#include <list>
#include <string_view>

#include <korvo/core/allocator.h>
#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/core/string.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/option.h>

/// Options in their order of addition. Names need not be unique: a lookup takes the first match. A pointer to an option
/// stays valid as long as its table. Lookups move a cursor, so even reading belongs to one thread at a time.
class KORVO_API KT_Option_Table : public korvo::Cloneable<KT_Option_Table> {
public:
  KT_Option_Table();
  /// The copy's options share their definitions and values with the originals and keep their is-set flags.
  KT_Option_Table(const KT_Option_Table& other);
  KT_Option_Table& operator=(const KT_Option_Table&) = delete;
  ~KT_Option_Table() override;

  /// Appends a copy of `option`, even when its name is taken, and returns that copy.
  KT_Option* add(const KT_Option& option);

  /// The option at `path`, or null. Names are compared exactly. A slash or backslash after the first character leads
  /// into the table of an aggregate option, which itself is never returned; any other option ends the path.
  KT_Option* find(const KT_String& path) const;

  /// Iterates: first(), then next() until null. A lookup in this table moves the iteration to where the lookup ended.
  KT_Option* first() const;
  KT_Option* next() const;

  /// Every global option of `base` gives its value to the option of the same name here, unless that is set. One that
  /// is missing here is added, not set.
  void inherit(const KT_Option_Table& base);
  /// Every set option of `requested` sets the option of the same name here, which is added when missing.
  void set(const KT_Option_Table& requested);
  /// Clears every is-set flag and keeps the values.
  void unset();

private:
  using Options = std::list<KT_Option, korvo::Allocator<KT_Option>>;

  KT_Option* find_name(std::wstring_view name) const;
  KT_Option* at_cursor() const;

  mutable Options options_;
  mutable Options::iterator cursor_ = options_.end();
};

/// A table as the element of an option. Copies of the handle share the table.
class KORVO_API KT_Aggregate_Option : public KT_Handle<KT_Option_Table> {
public:
  /// A new empty table.
  KT_Aggregate_Option();

  /// The table, as every sharer sees it.
  KT_Option_Table* operator->() const { return pointer_.shared_data(); }
};
