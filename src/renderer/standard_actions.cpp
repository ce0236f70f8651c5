// The one place where the renderer framework reaches up to the drawing stages.

#include <algorithm>
#include <initializer_list>

#include <korvo/renderer/renderer.h>

namespace {

// Slots whose standard function is not written yet; they hold the no-op.
// clang-format off
constexpr std::initializer_list<KT_Action> pending = {
    // 2D stage: dot
    KT_Action::Draw_2D_Dot,
    KT_Action::Draw_2DI_Dot,
    // 2D stage: ellipse
    KT_Action::Draw_2D_Ellipse,
    KT_Action::Draw_2DI_Ellipse,
    KT_Action::Draw_2D_Elliptical_Arc,
    KT_Action::Draw_2DI_Elliptical_Arc,
    // 2D stage: image
    KT_Action::Draw_2D_Image,
    KT_Action::Draw_2DI_Image,
    // 2D stage: polygon
    KT_Action::Draw_2D_Polygon,
    KT_Action::Draw_2DI_Polygon,
    // 2D stage: polyline
    // 2D stage: polymarker
    KT_Action::Draw_2D_Polymarker,
    KT_Action::Draw_2DI_Polymarker,
    KT_Action::Draw_2D_Colorized_Polymarker,
    KT_Action::Draw_2DI_Colorized_Polymarker,
    // 2D stage: polytriangle
    // 2D stage: text
    KT_Action::Draw_2D_Text,
    KT_Action::Draw_2D_Text_Wide,
    KT_Action::Draw_2DI_Text,
    KT_Action::Draw_2DI_Text_Wide,
    // 3D: lattice
    // 3D: linestrip
    // 3D: markerstrip
    // 3D: polygon
    // 3D: polyline
    // 3D: polymarker
    // 3D: polytriangle
    // 3D: shell
    // 3D: text
    // 3D: tristrip
    // Device: buffer
    // Device: dc textured triangle
    // Device: dc triangle
    // Device: dci textured triangle
    // Device: dci triangle
    // Device: dot
    // Device: ellipse
    // Device: image
    // Device: polygon
    // Device: polyline
    // Device: polymarker
    // End of the list.
};
// clang-format on

constexpr bool is_pending(KT_Action action) {
  return std::find(pending.begin(), pending.end(), action) != pending.end();
}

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
    if constexpr (is_pending(slot)) {
      set_action<slot>(&korvo::no_op);
    } else if constexpr (info.has_standard) {
      set_action<slot>(KT_Action_Traits<slot>::standard());
    } else if constexpr (info.shading == KT_Shading::Textured) {
      set_action<slot>(&korvo::no_op);
    }
  });
}

void KD_Standard_Clear_Z_Buffer(const KT_Renderer_Data*, const KT_Rendition*) {}
