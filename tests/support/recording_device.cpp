#include "support/recording_device.h"

#include <algorithm>
#include <iterator>

namespace korvo::test {

Recording_Device::Recording_Device(int width, int height, KT_Color_System system) {
  requested_renderer_options().set_window_size({width, height});
  requested_renderer_options().set_color_system(system);
  establish();
}

void Recording_Device::spy(std::initializer_list<KT_Action> slots, Then then) {
  for (const KT_Action slot : slots) spy_on(slot, then);
}

void Recording_Device::spy(KT_Coordinates coordinates, Then then) {
  spy_if([&](const KT_Action_Info& info) { return info.coordinates == coordinates; }, then);
}

void Recording_Device::spy_if(const std::function<bool(const KT_Action_Info&)>& chosen, Then then) {
  for (std::size_t slot = 0; slot < action_count; ++slot) {
    if (chosen(action_infos[slot])) spy_on(static_cast<KT_Action>(slot), then);
  }
}

std::vector<Call> Recording_Device::calls_to(KT_Action slot) const {
  std::vector<Call> result;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
               [&](const Call& call) { return call.action == slot; });
  return result;
}

std::vector<KT_Action> Recording_Device::called() const {
  std::vector<KT_Action> result;
  for (const Call& call : calls) result.push_back(call.action);
  return result;
}

template <KT_Action slot, class... Arguments>
void Recording_Device::record(const KT_Renderer_Data* renderer, Arguments... arguments) {
  Recording_Device& device = self(renderer);
  Call& call = device.calls.emplace_back();
  call.action = slot;
  call.renderer = renderer;
  Call_Reader(call).read(arguments...);
  if (device.then_[index(slot)] == Then::Continue) device.behind_spies_.get<slot>()(arguments...);
}

void Recording_Device::spy_on(KT_Action slot, Then then) {
  static const KT_Action_Table spies = [] {
    KT_Action_Table table = KT_Action_Table::of_no_ops(nullptr);
    for_each_action([&]<KT_Action each>() { table.set<each>(nullptr, &record<each>); });
    return table;
  }();

  KT_Action_Entry& entry = writable_actions()[slot];
  if (entry.function != spies[slot].function) behind_spies_[slot] = entry;
  entry = spies[slot];
  entry.owner = this;
  then_[index(slot)] = then;
}

}  // namespace korvo::test
