// A fill pattern as it lies on the device.
#pragma once

#include <cstddef>
#include <cstdint>

#include <korvo/device/rasterizers.h>
#include <korvo/renderer/rendition.h>

namespace korvo {

class Span_Pattern {
public:
  Span_Pattern(const KT_Rendition* rendition, const KT_Span_Data* data) {
    if (!data->fill_pattern || data->fill_pattern->is_empty()) return;
    bitmap_ = data->fill_pattern.data();
    origin_ = rendition->misc().pattern_origin;
    flags_ = rendition->misc().pattern_flags;
  }

  /// False for a solid fill.
  explicit operator bool() const { return bitmap_ != nullptr; }

  bool is_transparent_when_flat() const { return bitmap_ && (flags_ & KT_Pattern_Flags::opaque) == 0; }
  bool is_transparent_when_shaded() const { return bitmap_ && flags_ == 0; }

  /// Calls `visit(i, bit_is_set)` for the `count` pixels from (x, y) on. A solid fill has no set bit.
  template <class Visit>
  void for_each_bit(int x, int y, int count, Visit visit) const {
    if (!bitmap_) {
      for (int i = 0; i < count; ++i) visit(i, false);
      return;
    }
    const int width = bitmap_->width;
    const std::ptrdiff_t row = tiled(y, origin_.y, bitmap_->height);
    const unsigned char* bits = bitmap_->bits + row * bitmap_->bytes_per_row;
    const bool inverted = (flags_ & KT_Pattern_Flags::inverted) != 0;
    int column = tiled(x, origin_.x, width);
    for (int i = 0; i < count; ++i) {
      visit(i, (((bits[column >> 3] >> (column & 7)) & 1) != 0) != inverted);
      if (++column == width) column = 0;
    }
  }

private:
  static int tiled(int coordinate, int origin, int period) {
    const int remainder = static_cast<int>((std::int64_t{coordinate} - origin) % period);
    return remainder < 0 ? remainder + period : remainder;
  }

  const KT_Fill_Pattern_Data* bitmap_ = nullptr;
  KT_Int_XY origin_{};
  int flags_ = 0;
};

/// The span data of a face. Its colours have no palette index, which costs a search and which few callers need.
inline KT_Span_Data face_span_data(const KT_Rendition* rendition) {
  const auto unmapped = [](const KT_Driver_Color& color) {
    return KT_Driver_Color{color.rgb, KT_Driver_Color::no_index, color.rgb};
  };
  return {.color = unmapped(rendition->color().front_color),
          .contrast_color = unmapped(rendition->color().contrast_color),
          .fill_pattern = KD_Select_Span_Fill_Pattern(rendition)};
}

}  // namespace korvo
