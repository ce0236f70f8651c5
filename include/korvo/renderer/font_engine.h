#pragma once

#include <cstddef>

#include <korvo/core/file.h>
#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/point.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/font.h>
#include <korvo/renderer/option_table.h>
#include <korvo/renderer/renderer.h>

class KT_Rendition;

/// Draws text through a renderer. A font-engine module derives from it, keeps the two lists and draws the glyphs.
/// The virtual operations are declared in the order of their table slots, on which modules built apart from the
/// library rely.
///
/// The lists are walked with an opaque position, which stays valid while its entry and the one before it are in the
/// list. Past the last entry a position stays where it is, and yields a null directory or an empty font.
class KORVO_API KT_Font_Engine_Data : public KT_Counted {
public:
  explicit KT_Font_Engine_Data(const KT_Renderer& renderer);
  ~KT_Font_Engine_Data() override;

  /// Puts the options into force; 0 means success.
  int establish() { return establish_configuration(); }
  virtual int establish_configuration();

  /// The engine's own options; the table is empty until the module adds them.
  KT_Option_Table& options() { return options_; }
  const KT_Option_Table& options() const { return options_; }

  /// \name Font directories
  /// \{
  /// Appends a new directory. The engine frees it only if its list owns its items.
  virtual void add_dir(const wchar_t* path);
  virtual KT_Directory* first_dir(void*& position) const;
  virtual KT_Directory* next_dir(void*& position) const;
  virtual KT_Directory* dir(void* position) const;
  /// \}

  /// \name Fonts
  /// \{
  /// Appends `font`, sharing its data, and returns its position.
  virtual void* add_font(const KT_Font& font);
  virtual const KT_Font& first_font(void*& position) const;
  virtual const KT_Font& next_font(void*& position) const;
  virtual const KT_Font& font(void* position) const;
  /// \}

  /// The layer that the engine draws through and keeps alive. It may be empty.
  const KT_Renderer& renderer() const { return renderer_; }
  /// Lets go of the renderer.
  virtual void set_renderer(std::nullptr_t);
  virtual void set_renderer(const KT_Renderer& renderer);

  /// \name Operations of the font-engine module
  /// They hold their places in the table for the module's own use. The library never calls them, and unless the module
  /// overrides them they do nothing.
  /// \{
  virtual void module_operation_1() {}
  virtual void module_operation_2() {}
  virtual void module_operation_3() {}
  virtual void module_operation_4() {}
  virtual void module_operation_5() {}
  /// \}

  virtual KT_PtrList<KT_Directory>& dir_list() = 0;
  virtual const KT_PtrList<KT_Directory>& dir_list() const = 0;
  virtual KT_HandleList<KT_Font>& font_list() = 0;
  virtual const KT_HandleList<KT_Font>& font_list() const = 0;

  /// \name Text at a point in object coordinates
  /// Draws nothing when `anchor` falls outside the hard clip, or at or behind the w limit.
  /// \{
  virtual void draw_3d_text(const KT_Rendition& rendition, const KT_Point& anchor, const wchar_t* text, int count);
  virtual void draw_3d_text(const KT_Rendition& rendition, const KT_Point& anchor, const char* text, int count);
  /// \}

  /// \name Text at a device point
  /// Draws `count` characters through `renderer()`.
  /// \{
  virtual void draw_dci_text(const KT_Rendition* rendition, const KT_DCI_Point* anchor, const wchar_t* text,
                             int count) = 0;
  virtual void draw_dci_text(const KT_Rendition* rendition, const KT_DCI_Point* anchor, const char* text,
                             int count) = 0;
  /// \}

  /// \name More operations of the font-engine module, as above
  /// \{
  virtual void module_operation_6() {}
  virtual void module_operation_7() {}
  virtual void module_operation_8() {}
  virtual void module_operation_9() {}
  virtual void module_operation_10() {}
  virtual void module_operation_11() {}
  virtual void module_operation_12() {}
  virtual void module_operation_13() {}
  virtual void module_operation_14() {}
  /// \}

private:
  KT_Renderer renderer_;
  KT_Option_Table options_;
};

/// The handle of a `KT_Font_Engine_Data`. Engines are never copied on write: every handle reaches the same one.
class KT_Font_Engine : public KT_Handle<KT_Font_Engine_Data> {
public:
  using KT_Handle::KT_Handle;

  KT_Font_Engine_Data* data() const { return pointer_.shared_data(); }
  KT_Font_Engine_Data* operator->() const { return data(); }
};
