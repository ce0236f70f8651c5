#pragma once

#include <korvo/math/color.h>
#include <korvo/platform/api.h>

class KT_Renderer_Data;

/// A colour in the three forms that a device may need.
///
/// The setters read the current palette of `renderer`, which may be null. Where they need an entry that does not
/// exist (no renderer, or an index outside 0..255) they keep the index and take (0, 0, 0, 0) as its colour.
struct KORVO_API KT_Driver_Color {
  static constexpr int no_index = -1;

  /// Looks for the palette entry that shows `color` best; `exact` searches the entries instead of asking the colour
  /// cube or the gray ramp. When there is none, the device value is `color` itself.
  void set_rgb(const KT_RGB32& color, const KT_Renderer_Data* renderer, bool exact = false);

  /// Shows `color` by the given palette entry, without a search.
  void set_rgb(const KT_RGB32& color, int palette_index, const KT_Renderer_Data* renderer);

  /// Takes the colour of the given palette entry.
  void set_index(int palette_index, const KT_Renderer_Data* renderer);

  friend bool operator==(const KT_Driver_Color&, const KT_Driver_Color&) = default;

  KT_RGB32 rgb{};        ///< The colour that was asked for.
  int index = no_index;  ///< The palette entry that shows it.
  KT_RGB32 value{};      ///< The colour of that entry.
};
