#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <korvo/platform/api.h>
#include <korvo/renderer/action.h>

/// One slot of a layer's table. It always holds a callable function, whatever its state.
struct KT_Action_Entry {
  enum class State : std::int32_t { Unset, Set, Inherited };
  using Untyped_Function = void();

  const KT_Renderer_Data* owner = nullptr;  ///< The layer that supplied the function; not counted.
  Untyped_Function* function = nullptr;     ///< Really of the slot's own type.
  std::uintptr_t extra = 0;                 ///< For drivers; it is inherited with the function.
  State state = State::Unset;
};

/// An action bound to the layer that supplied it. Call it with the slot's arguments after the renderer.
template <class Function>
struct KT_Bound_Action;

template <class... Arguments>
struct KT_Bound_Action<void(const KT_Renderer_Data*, Arguments...)> {
  const KT_Renderer_Data* owner;
  void (*function)(const KT_Renderer_Data*, Arguments...);

  void operator()(Arguments... arguments) const { function(owner, arguments...); }
};

/// The actions of one layer. A function goes in and comes out only as its slot's own type.
class KORVO_API KT_Action_Table {
public:
  /// The table of a bottom layer: `owner` has set every slot to the no-op.
  static KT_Action_Table of_no_ops(const KT_Renderer_Data* owner);
  /// The table of a layer that has set nothing.
  static KT_Action_Table inherited_from(const KT_Action_Table& parent);

  template <KT_Action action>
  KT_Bound_Action<KT_Action_Function<action>> get() const {
    const KT_Action_Entry& entry = (*this)[action];
    return {entry.owner, reinterpret_cast<KT_Action_Function<action>*>(entry.function)};
  }

  /// A null function only marks the slot unset: it keeps its old function until the next inherit().
  template <KT_Action action>
  void set(const KT_Renderer_Data* owner, KT_Action_Function<action>* function) {
    set_untyped(action, owner, reinterpret_cast<KT_Action_Entry::Untyped_Function*>(function));
  }

  /// Takes the parent's entry, with the parent's owner, for every slot that is not set here.
  void inherit(const KT_Action_Table& parent);

  const KT_Action_Entry& operator[](KT_Action action) const { return entries_[static_cast<std::size_t>(action)]; }
  KT_Action_Entry& operator[](KT_Action action) { return entries_[static_cast<std::size_t>(action)]; }

private:
  KT_Action_Table() = default;
  void set_untyped(KT_Action action, const KT_Renderer_Data* owner, KT_Action_Entry::Untyped_Function* function);

  std::array<KT_Action_Entry, korvo::action_count> entries_;
};
