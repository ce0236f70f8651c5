// wglyph12.kdi: a font engine with one built-in stroke font.

#include <span>
#include <type_traits>

#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/module_entries.h>
#include <korvo/renderer/rendition.h>

#include "glyphs.h"
#include "pen.h"

namespace wglyph {
namespace {

/// Draws printable ASCII, legible from a size of 10 pixels up, and a box for every other character. The anchor is the
/// left end of the baseline. Of the text attributes it honours `size` and `rotation`; the colour is the front colour.
///
/// Its font is the first of its list. It reads no font files, so it only keeps the directories that it is given.
class Stroke_Font_Engine final : public KT_Font_Engine_Data {
public:
  explicit Stroke_Font_Engine(const KT_Renderer& renderer) : KT_Font_Engine_Data(renderer) {
    KT_Font font(korvo::make_object<KT_Font_Data>(this));
    font.set_name(L"Korvo Stroke");
    fonts_.append(font);
  }

  /// Null: engines are never cloned.
  KT_Counted* copy() const override { return nullptr; }

  KT_PtrList<KT_Directory>& dir_list() override { return directories_; }
  const KT_PtrList<KT_Directory>& dir_list() const override { return directories_; }
  KT_HandleList<KT_Font>& font_list() override { return fonts_; }
  const KT_HandleList<KT_Font>& font_list() const override { return fonts_; }

  void draw_dci_text(const KT_Rendition* rendition, const KT_DCI_Point* anchor, const wchar_t* text,
                     int count) override {
    draw(rendition, anchor, text, count);
  }

  void draw_dci_text(const KT_Rendition* rendition, const KT_DCI_Point* anchor, const char* text, int count) override {
    draw(rendition, anchor, text, count);
  }

private:
  template <class Character>
  void draw(const KT_Rendition* rendition, const KT_DCI_Point* anchor, const Character* text, int count) const {
    if (!renderer() || !rendition || !anchor || !text || count < 1) return;
    if (!(rendition->text_attributes().size > 0)) return;

    // The text actions install their own layer for each call, so it is looked up anew every time.
    Pen pen(*renderer().data(), *rendition, *anchor);
    for (const Character character : std::span(text, count)) pen.write(glyph_of(static_cast<char32_t>(character)));
  }

  KT_PtrList<KT_Directory> directories_{/*owns=*/true};
  KT_HandleList<KT_Font> fonts_;
};

}  // namespace
}  // namespace wglyph

KORVO_MODULE_ENTRY KT_Font_Engine_Data* KD_Font_Engine(const KT_Renderer& renderer) {
  return new wglyph::Stroke_Font_Engine(renderer);
}

static_assert(std::is_same_v<decltype(KD_Font_Engine), KT_Font_Engine_Entry>);
