// The one place where the renderer framework reaches up to the drawing stages.

#include <korvo/renderer/renderer.h>

namespace {

constexpr bool is_frame_buffer_action(KT_Action action) {
  return action == KT_Action::Create_Frame_Buffer || action == KT_Action::Display_Frame_Buffer;
}

}  // namespace

void KT_Renderer_Data::set_standard_actions(bool frame_buffers) {
  korvo::for_each_action([&]<KT_Action slot>() {
    if (is_frame_buffer_action(slot) && !frame_buffers) return;
    // Textured lines and markers have no standard and are emptied. The other slots without one, depth rows and
    // read-back, are the device's business and stay as they are.
    constexpr KT_Action_Info info = korvo::action_info(slot);
    if constexpr (info.has_standard) {
      set_action<slot>(KT_Action_Traits<slot>::standard());
    } else if constexpr (info.shading == KT_Shading::Textured) {
      set_action<slot>(&korvo::no_op);
    }
  });
}

void KD_Standard_Clear_Z_Buffer(const KT_Renderer_Data*, const KT_Rendition*) {}
