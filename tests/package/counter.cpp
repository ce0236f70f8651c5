// A driver module whose device counts the pixels that reach it, and reports them in the option "Pixels".

#include <korvo/korvo.h>

namespace {

class Counting_Device final : public KT_Device_Data {
public:
  Counting_Device() {
    own_renderer_options().set_color_system(KT_Color_System::Direct);
    own_renderer_options().set_window_size({64, 64});
    set_action<KT_Action::Draw_DCI_RGB32_Image>(&count_rows);
  }

  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info* /*document*/) override { pixels_ = 0; }
  void end_picture() override { current_options().add(KT_Option(L"Pixels", KT_Option::Scope::Local, pixels_)); }
  void update(const KT_Int_Rectangle& /*area*/) override {}
  void palette_changed() override {}

private:
  static void count_rows(const KT_Renderer_Data* renderer, const KT_Rendition* /*rendition*/, const KT_DCI_Point* start,
                         const KT_DCI_Point* end, int /*row_bytes*/, const KT_RGB32* /*pixels*/, int /*resolution*/,
                         const KT_Packing* /*packing*/) {
    static_cast<const Counting_Device*>(renderer)->pixels_ += (end->x - start->x + 1) * (start->y - end->y + 1);
  }

  mutable int pixels_ = 0;
};

}  // namespace

KORVO_MODULE_ENTRY KT_Device_Data* KD_Device() {
  return new Counting_Device;
}
