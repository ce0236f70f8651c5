#pragma once

/// @file
/// Where a virtual operation sits in its class's table, for tests of the layouts that modules built apart from the
/// library rely on.
///
/// Slots are counted as modules count them: slot 0 is the destructor, slot 1 the next operation, and so on. In the
/// table that g++ and MinGW build (the Itanium layout) the destructor takes two entries, the complete and the deleting
/// one, so slot s >= 1 is entry s + 1.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace korvo::test {

/// The slot of a virtual operation, read from a pointer to it: in the Itanium layout such a pointer holds one plus
/// the byte offset of the operation's entry. -1 for an operation that is not virtual or lies in a secondary table.
template <class Member>
int slot_of(Member member) {
  static_assert(std::is_member_function_pointer_v<Member>);
  struct Itanium_Member_Pointer {
    std::ptrdiff_t address_or_offset;
    std::ptrdiff_t this_adjustment;
  };
  static_assert(sizeof(Member) == sizeof(Itanium_Member_Pointer));
  Itanium_Member_Pointer bits{};
  std::memcpy(&bits, &member, sizeof bits);
  const bool is_virtual = (bits.address_or_offset & 1) != 0;
  if (!is_virtual || bits.this_adjustment != 0) return -1;
  const auto entry = static_cast<int>((bits.address_or_offset - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
  return entry < 2 ? -1 : entry - 1;
}

/// The same for one of several overloads: `slot<void(int) const>(&Class::operation)`.
template <class Signature, class Class>
int slot(Signature Class::*member) {
  return slot_of(member);
}

/// Calls the operation in `slot` of the table of `object`, as a module that knows only the slot number does. `Function`
/// is the operation's type as a plain function that takes the object first, which is how both ABIs pass it.
template <class Function, class Object, class... Arguments>
decltype(auto) call_slot(Object& object, int slot, Arguments&&... arguments) {
  const void* const* table = nullptr;
  std::memcpy(&table, &object, sizeof table);
  Function* entry = nullptr;
  std::memcpy(&entry, &table[slot + 1], sizeof entry);
  return entry(&object, std::forward<Arguments>(arguments)...);
}

/// A class that adds one virtual operation to `Base`. Its slot is the first past `Base`'s table.
template <class Base>
struct Table_End : Base {
  virtual void past_the_end() {}
};

/// The number of slots in the table of `Base`, the destructor's included.
template <class Base>
int slot_count() {
  return slot_of(&Table_End<Base>::past_the_end);
}

}  // namespace korvo::test
