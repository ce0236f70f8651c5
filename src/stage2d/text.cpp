// Text at a device point. It is not clipped here: the font engine draws it through the actions that clip.

#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/rendition.h>

#include "device/point_checks.h"

namespace {

/// Has a font engine draw through another layer for as long as it lives.
class Renderer_Loan {
public:
  // The engine's present renderer is saved in the initializer list, before the body replaces it.
  Renderer_Loan(KT_Font_Engine_Data& engine, const KT_Renderer_Data* renderer)
      : engine_(engine), previous_(engine.renderer()) {
    engine_.set_renderer(KT_Renderer(renderer));
  }
  // A copy would put the previous renderer back a second time, perhaps in the middle of another
  // loan.
  Renderer_Loan(const Renderer_Loan&) = delete;
  Renderer_Loan& operator=(const Renderer_Loan&) = delete;
  // Runs on each way out of the scope, an exception included. Nested loans on one engine unwind in
  // reverse, so the outermost restores the first renderer.
  ~Renderer_Loan() { engine_.set_renderer(previous_); }

private:
  // Held by reference, so the engine must outlive the loan.
  KT_Font_Engine_Data& engine_;
  KT_Renderer previous_;
};

// Draws nothing when the font has no engine, or when the anchor or the text is null.
template <class Char>
void draw_with_font_engine(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* anchor,
                           const Char* text, int count) {
  KT_Font_Engine_Data* engine = rendition->text_attributes().font.engine();
  if (!engine || !anchor || !text) return;
  // The loan needs a name: an unnamed temporary would end with this statement, before the text is
  // drawn.
  const Renderer_Loan loan(*engine, renderer);
  engine->draw_dci_text(rendition, anchor, text, count);
}

// Rounds the anchor and goes back through the renderer's own action table, so a renderer with its
// own integer text action receives this text too.
template <KT_Action integer_form, class Char>
void draw_at_rounded_anchor(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* anchor,
                            const Char* text, int count) {
  // Finiteness is tested before rounding, because NaN and infinity have no integer pixel.
  if (!anchor || !korvo::is_finite(*anchor)) return;
  const KT_DCI_Point pixel = korvo::rounded(*anchor);
  // `pixel` is a local, so its address holds only during this call.
  renderer->action<integer_form>()(rendition, &pixel, text, count);
}

}  // namespace

void KD_Standard_Draw_2D_Text(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_Point* anchor,
                              const char* text, int count) {
  draw_at_rounded_anchor<KT_Action::Draw_2DI_Text>(renderer, rendition, anchor, text, count);
}

void KD_Standard_Draw_2DI_Text(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                               const KT_DCI_Point* anchor, const char* text, int count) {
  draw_with_font_engine(renderer, rendition, anchor, text, count);
}

void KD_Standard_Draw_2D_Text_Wide(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                   const KT_Point* anchor, const wchar_t* text, int count) {
  draw_at_rounded_anchor<KT_Action::Draw_2DI_Text_Wide>(renderer, rendition, anchor, text, count);
}

void KD_Standard_Draw_2DI_Text_Wide(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                    const KT_DCI_Point* anchor, const wchar_t* text, int count) {
  draw_with_font_engine(renderer, rendition, anchor, text, count);
}
