/*
 * Builds and merges action tables in which an entry's state decides whether a parent may overwrite
 * it: entries that are Set stay, all others follow the parent.
 */
#include <korvo/renderer/action_table.h>

using State = KT_Action_Entry::State;

KT_Action_Table KT_Action_Table::of_no_ops(const KT_Renderer_Data* owner) {
  KT_Action_Table table;
  korvo::for_each_action([&]<KT_Action action>() { table.set<action>(owner, &korvo::no_op); });
  return table;
}

KT_Action_Table KT_Action_Table::inherited_from(const KT_Action_Table& parent) {
  KT_Action_Table table;
  table.inherit(parent);
  return table;
}

void KT_Action_Table::inherit(const KT_Action_Table& parent) {
  for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
    if (entries_[slot].state == State::Set) continue;
    // The whole entry is copied, then its state is replaced. A parent's Set entry thus becomes
    // Inherited here, and a later call can refresh it.
    entries_[slot] = parent.entries_[slot];
    entries_[slot].state = State::Inherited;
  }
}

void KT_Action_Table::set_untyped(KT_Action action, const KT_Renderer_Data* owner,
                                  KT_Action_Entry::Untyped_Function* function) {
  // A null function only gives up the claim to the slot; the old function stays in the entry until
  // the next inherit replaces it.
  if (function) {
    (*this)[action] = {.owner = owner, .function = function, .extra = 0, .state = State::Set};
  } else {
    (*this)[action].state = State::Unset;
  }
}
