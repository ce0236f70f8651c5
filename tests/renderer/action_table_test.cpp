/*
 * Checks the table through which a renderer layer finds the function for a drawing action. A chain
 * of a device, a middle and a top layer is built, slots are set or cleared in some layers, and
 * establish_all then passes functions upwards. Calling a slot of the top layer shows which
 * function ran and for which renderer. The numbering of the slots is checked as well, since
 * modules compiled elsewhere depend on it.
 */
#include <array>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/renderer.h>

#include "renderer/probe_layers.h"

namespace korvo::test {
namespace {

using State = KT_Action_Entry::State;

// These hold at compile time, so a changed number stops the build before any test runs. The last
// one shows that find_action can come back empty for a combination that has no slot.
static_assert(action_count == 118);
static_assert(action_for<KT_Primitive::Polyline, KT_Coordinates::In_2DI, KT_Shading::Phong> == KT_Action{52});
static_assert(!find_action(KT_Primitive::Polymarker, KT_Coordinates::In_2DD, KT_Shading::Plain));

// Driver modules are compiled against these numbers.
TEST(Action_List, SlotsKeepTheirNumbers) {
  // The landmarks run from the first slot to the last, so an action inserted or removed between
  // two of them shifts the later ones and fails.
  const std::pair<int, std::string_view> landmarks[] = {
      {0, "Draw_3D_Shell"},          {9, "Draw_3D_Text"},
      {13, "Draw_DCI_Polytriangle"}, {34, "Draw_2DD_Textured_Polytriangle"},
      {38, "Draw_DCI_Polyline"},     {64, "Draw_2D_Colorized_Polymarker"},
      {87, "Draw_DCI_Dot"},          {95, "Draw_2DI_Text_Wide"},
      {97, "Draw_DCI_RGB32_Image"},  {105, "Draw_DCI_Bitonal_Image"},
      {117, "Display_Frame_Buffer"}};
  for (const auto& [slot, name] : landmarks) EXPECT_EQ(action_info(KT_Action{slot}).name, name);

  std::vector<int> without_standard;
  for (int slot = 0; slot < 118; ++slot) {
    const KT_Action_Info info = action_info(KT_Action{slot});
    if (!info.has_standard) without_standard.push_back(slot);
    // Looking up a slot's own description has to lead back to it, which also means that no two
    // slots share one combination of primitive, coordinates and shading.
    EXPECT_EQ(find_action(info.primitive, info.coordinates, info.shading), KT_Action{slot}) << info.name;
  }
  EXPECT_EQ(without_standard, (std::vector{55, 56, 57, 58, 59, 68, 69, 70, 71, 107, 109, 111, 113}));
}

TEST(Action_Table, ADeviceOwnsEverySlotAndNewLayersInheritThem) {
  const Chain chain;
  for (int slot = 0; slot < 118; ++slot) {
    const KT_Action_Entry& own = chain.device->actions()[KT_Action{slot}];
    // Nothing has been established yet: a new layer has its functions from construction on. The
    // owner is the device, not the middle layer the entry came through.
    const KT_Action_Entry& inherited = chain.top->actions()[KT_Action{slot}];
    EXPECT_TRUE(own.function && own.owner == chain.device && own.state == State::Set) << slot;
    EXPECT_TRUE(inherited.function == own.function && inherited.owner == chain.device) << slot;
    EXPECT_EQ(inherited.state, State::Inherited) << slot;
  }
}

TEST(Action_Table, TakingTheStandardsLeavesTheSlotsThatOnlyADeviceCanFill) {
  for (const bool frame_buffers : {false, true}) {
    const Chain chain;
    chain.top->set_standard_actions(frame_buffers);
    for (int slot = 0; slot < 118; ++slot) {
      // Slots 116 and 117 change hands only when frame buffers are asked for. Slots 55 to 59 and
      // 68 to 71 have no standard either, yet the top layer owns them after the call.
      const bool left = slot == 107 || slot == 109 || slot == 111 || slot == 113 || (slot >= 116 && !frame_buffers);
      EXPECT_EQ(chain.top->actions()[KT_Action{slot}].owner == chain.device, left) << slot;
    }
  }
}

// The last call to a mark leaves its number and renderer in the global below, the only way to
// learn where a bound action led.
struct Reached {
  int function;
  const KT_Renderer_Data* renderer;
  bool operator==(const Reached&) const = default;
} reached;

// The number tells the functions apart, and the argument types are deduced from the slot's
// function type when the address is taken, so one template fits all slots.
template <int function, class... Arguments>
void mark(const KT_Renderer_Data* renderer, Arguments...) {
  reached = {function, renderer};
}

// Passes null or zero for each argument; the renderer comes from the bound action. If the function
// is not a mark, the result is left over from an earlier call and means nothing.
template <class... Arguments>
Reached call(KT_Bound_Action<void(const KT_Renderer_Data*, Arguments...)> action) {
  action(Arguments{}...);
  return reached;
}

TEST(Action_Table, ANewDeviceHoldsItsStandardsAndNoOps) {
  const Chain chain;
  std::set<KT_Action_Entry::Untyped_Function*> standards;
  for_each_action([&]<KT_Action slot>() {
    if constexpr (action_info(slot).has_standard) {
      standards.insert(reinterpret_cast<KT_Action_Entry::Untyped_Function*>(KT_Action_Traits<slot>::standard()));
    }
  });
  // 118 slots less the 13 without a standard leave 105. Since a set drops duplicates, this size
  // also proves that no two slots share a standard.
  ASSERT_EQ(standards.size(), 105u);

  // What the table holds, counted slot by slot.
  int held_standards = 0;
  std::vector<int> others;
  for_each_action([&]<KT_Action slot>() {
    const auto action = chain.device->action<slot>();
    // First the function is sought among all standards, then compared with the slot's own, so a
    // standard that landed in the wrong slot is noticed.
    if (standards.contains(chain.device->actions()[slot].function)) {
      if constexpr (action_info(slot).has_standard) {
        EXPECT_TRUE(action.function == KT_Action_Traits<slot>::standard()) << action_info(slot).name;
      }
      ++held_standards;
    } else {
      call(action);  // With null for every pointer, the rendition included.
      others.push_back(static_cast<int>(slot));
    }
  });
  EXPECT_EQ(held_standards, 105);
  EXPECT_EQ(others, (std::vector{55, 56, 57, 58, 59, 68, 69, 70, 71, 107, 109, 111, 113}));
}

TEST(Action_Table, EachSlotReachesTheNearestLayerThatSetIt) {
  std::mt19937 random(1);
  const Chain chain;
  const std::array layers{chain.middle, chain.top};
  // Mirrors what has been set, first for the middle layer and then for the top, and persists
  // between rounds.
  std::array<std::array<bool, 2>, action_count> is_set{};
  for_each_action([&]<KT_Action slot>() { chain.device->set_action<slot>(&mark<0>); });

  // A round changes one of the two layers in each slot and leaves the other as earlier rounds made
  // it, so slots are set, replaced, cleared and inherited again in many orders.
  for (int round = 0; round < 20; ++round) {
    for_each_action([&]<KT_Action slot>() {
      const std::size_t layer = random() % 2;
      const bool set = random() % 2 == 0;
      // The typed pointer picks the instance of mark; next to nullptr in the conditional below,
      // the template's address could not be deduced.
      KT_Action_Function<slot>* function = &mark<1>;
      layers[layer]->set_action<slot>(set ? function : nullptr);
      is_set[static_cast<std::size_t>(slot)][layer] = set;
    });
    // Has to come before the calls, because a cleared slot keeps its old function until it
    // inherits again.
    chain.top->establish_all();

    std::vector<Reached> results;
    for_each_action([&]<KT_Action slot>() { results.push_back(call(chain.top->action<slot>())); });
    for (std::size_t slot = 0; slot < action_count; ++slot) {
      const auto [by_middle, by_top] = is_set[slot];
      // With {true, false} for a slot, the middle layer's mark is expected: function 1 with the
      // middle as renderer. Only when neither is set does the call fall through to the device and
      // function 0.
      const Reached expected = by_top      ? Reached{1, chain.top}
                               : by_middle ? Reached{1, chain.middle}
                                           : Reached{0, chain.device};
      ASSERT_TRUE(results[slot] == expected) << action_infos[slot].name;
    }
  }
}

TEST(Action_Table, AnUnsetSlotStaysCallableUntilItIsInherited) {
  constexpr KT_Action dot = KT_Action::Draw_DCI_Dot;
  const Chain chain;
  chain.device->set_action<dot>(&mark<0>);
  // Clearing a slot of the device leaves its function in place. There is no layer below to inherit
  // from, so it is still the one reached at the end.
  chain.device->set_action<dot>(nullptr);
  chain.top->set_action<dot>(&mark<1>);
  chain.top->set_action<dot>(nullptr);
  EXPECT_EQ(chain.top->actions()[dot].state, State::Unset);
  EXPECT_TRUE(call(chain.top->action<dot>()) == (Reached{1, chain.top}));

  chain.top->establish_all();
  EXPECT_TRUE(call(chain.top->action<dot>()) == (Reached{0, chain.device}));
}

}  // namespace
}  // namespace korvo::test
