#pragma once

#include <any>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <korvo/renderer/device.h>

#include "support/recorded_call.h"

namespace korvo::test {

/// Holds a reference that is never dropped, so that a layer can live on the stack while handles come and go.
union Pin {
  explicit Pin(const KT_Renderer_Data* layer) : handle(layer) {}
  ~Pin() {}

  KT_Renderer handle;
};

/// What a spied slot does once it has recorded a call.
enum class Then { Stop, Continue };

/// A device, for the stack, that records the calls reaching chosen slots; the others keep their standard functions.
///
///     Recording_Device device(100, 100);
///     device.spy({KT_Action::Draw_DCI_Polyline});
///     const KT_Rendition rendition(&device);
///     device.action<KT_Action::Draw_2D_Polyline>()(&rendition, 2, points);
///     EXPECT_EQ(device.calls.at(0).points_as<KT_DCI_Point>(), expected);
///
/// It is born established. To change an option, set it in requested_renderer_options() and call establish().
class Recording_Device : public KT_Device_Data {
public:
  explicit Recording_Device(int width = 100, int height = 100, KT_Color_System system = KT_Color_System::Direct);

  /// Records the calls of these slots. With Then::Continue they go on to what the slot held before it was first spied.
  void spy(std::initializer_list<KT_Action> slots, Then then = Then::Stop);
  /// The same for every slot that takes these coordinates.
  void spy(KT_Coordinates coordinates, Then then = Then::Stop);
  /// The same for every slot that `chosen` accepts.
  void spy_if(const std::function<bool(const KT_Action_Info&)>& chosen, Then then = Then::Stop);

  /// Replaces a slot by any callable that takes the slot's arguments, the renderer included.
  template <KT_Action slot>
  void on(std::function<KT_Action_Function<slot>> handler) {
    handlers_[index(slot)] = std::move(handler);
    set_action<slot>(&call_handler<slot>);
  }

  std::vector<Call> calls_to(KT_Action slot) const;
  /// The slots of `calls`.
  std::vector<KT_Action> called() const;

  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info*) override {}
  void end_picture() override {}
  void update(const KT_Int_Rectangle&) override {}
  void palette_changed() override {}

  using KT_Device_Data::set_action;
  using KT_Device_Data::update;

  std::vector<Call> calls;  ///< In the order in which they began.

private:
  static std::size_t index(KT_Action slot) { return static_cast<std::size_t>(slot); }
  static Recording_Device& self(const KT_Renderer_Data* renderer) {
    return const_cast<Recording_Device&>(static_cast<const Recording_Device&>(*renderer));
  }

  template <KT_Action slot, class... Arguments>
  static void call_handler(const KT_Renderer_Data* renderer, Arguments... arguments) {
    std::any_cast<std::function<KT_Action_Function<slot>>&>(self(renderer).handlers_[index(slot)])(renderer,
                                                                                                   arguments...);
  }
  template <KT_Action slot, class... Arguments>
  static void record(const KT_Renderer_Data* renderer, Arguments... arguments);
  void spy_on(KT_Action slot, Then then);

  Pin pin_{this};
  KT_Action_Table behind_spies_ = actions();
  std::array<Then, action_count> then_{};
  std::array<std::any, action_count> handlers_;
};

}  // namespace korvo::test
