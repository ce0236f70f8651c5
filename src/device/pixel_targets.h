// Writers of pixels in the form that a device of each colour system takes.
//
// A target is made from the device's options and the `top()` of a source. It has `is_valid()`; `operator()(sample,
// threshold)`, which gives its `Pixel`; and the `slot` that takes its blocks, with the last arguments in `form()`.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include <korvo/renderer/action.h>
#include <korvo/renderer/renderer_options.h>

#include "device/pixel_sources.h"

namespace korvo {

constexpr std::uint8_t clamped_byte(std::int64_t value) {
  return static_cast<std::uint8_t>(value <= 0 ? 0 : value >= 255 ? 255 : value);
}

/// Takes channels in 0..`from_top` to levels in 0..`to_top`. The dither threshold decides how the fraction rounds.
class Level_Scale {
public:
  Level_Scale(int from_top, std::int64_t to_top) : scale_(to_top * one / from_top) {}

  std::uint8_t level(int channel, int threshold) const { return rounded(channel * scale_, threshold); }

protected:
  static constexpr int fraction_bits = 16;
  static constexpr std::int64_t one = 1 << fraction_bits;

  static std::uint8_t rounded(std::int64_t fixed, int threshold) {
    return clamped_byte((fixed + threshold) >> fraction_bits);
  }

  std::int64_t scale_;
};

/// A level scale that also weighs the channels of a colour into one brightness. Only the targets that read the
/// weights build them, as a row's conversion otherwise spends more on its set-up than on its pixels.
class Brightness_Scale : public Level_Scale {
public:
  Brightness_Scale(int from_top, std::int64_t to_top) : Level_Scale(from_top, to_top) {
    const auto weight = [&](float share) { return truncate_to<std::int64_t>(static_cast<float>(scale_) * share); };
    red_weight_ = weight(0.3125f);
    green_weight_ = weight(0.5f);
    blue_weight_ = weight(0.1875f);
  }

  std::uint8_t brightness(Gray gray, int threshold) const { return level(gray.level, threshold); }
  std::uint8_t brightness(KT_RGB32 color, int threshold) const {
    return rounded(color.red * red_weight_ + color.green * green_weight_ + color.blue * blue_weight_, threshold);
  }

private:
  std::int64_t red_weight_, green_weight_, blue_weight_;
};

/// What the targets with a colour resolution share.
class Resolution_Target {
public:
  bool is_valid() const { return true; }
  auto form() const { return std::tuple(resolution_); }

protected:
  explicit Resolution_Target(const KT_Renderer_Options& options) : resolution_(options.color_resolution()) {}

  std::int64_t top() const { return std::int64_t{resolution_} - 1; }

  int resolution_;
};

class RGB32_Target : public Resolution_Target {
public:
  using Pixel = KT_RGB32;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_RGB32_Image;

  RGB32_Target(const KT_Renderer_Options& options, int source_top)
      : Resolution_Target(options), packing_(options.packing_order()), scale_(source_top, top()) {}

  bool is_valid() const { return is_permutation(packing_); }
  auto form() const { return std::tuple(resolution_, &packing_); }

  Pixel operator()(KT_RGB32 color, int threshold) const {
    return packed({scale_.level(color.red, threshold), scale_.level(color.green, threshold),
                   scale_.level(color.blue, threshold), scale_.level(color.alpha, threshold)});
  }
  Pixel operator()(Gray gray, int threshold) const {
    const std::uint8_t level = scale_.level(gray.level, threshold);
    return packed({level, level, level, clamped_byte(top())});
  }

private:
  Pixel packed(KT_RGB32 color) const {
    static_assert(std::endian::native == std::endian::little);
    const auto placed = [](std::uint32_t channel, int offset) { return channel << 8 * offset; };
    return KT_RGB32::from_word(placed(color.red, packing_.red_offset()) | placed(color.green, packing_.green_offset()) |
                               placed(color.blue, packing_.blue_offset()) |
                               placed(color.alpha, packing_.alpha_offset()));
  }

  KT_Packing packing_;
  Level_Scale scale_;
};

class Gray8_Target : public Resolution_Target {
public:
  using Pixel = std::uint8_t;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_Gray8_Image;

  Gray8_Target(const KT_Renderer_Options& options, int source_top)
      : Resolution_Target(options), source_top_(source_top), scale_(source_top, top()) {}

  Pixel operator()(KT_RGB32 color, int threshold) const { return scale_.brightness(color, threshold); }
  /// Gray is not dithered, and without a threshold only the exact quotient keeps white white.
  Pixel operator()(Gray gray, int /*threshold*/) const { return clamped_byte(gray.level * top() / source_top_); }

private:
  int source_top_;
  Brightness_Scale scale_;
};

/// A device without black ink says so by a negative colour resolution.
class CMYK32_Target : public Resolution_Target {
public:
  using Pixel = KT_CMYK32;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_CMYK32_Image;

  CMYK32_Target(const KT_Renderer_Options& options, int source_top)
      : Resolution_Target(options),
        full_ink_(clamped_byte(std::abs(std::int64_t{resolution_}) - 1)),
        scale_(source_top, full_ink_) {}

  Pixel operator()(KT_RGB32 color, int threshold) const {
    const auto ink = [&](int channel) { return std::max(0, full_ink_ - scale_.level(channel, threshold)); };
    const int cyan = ink(color.red), magenta = ink(color.green), yellow = ink(color.blue);
    const int black = resolution_ > 0 ? std::min({cyan, magenta, yellow}) : 0;
    return {clamped_byte(cyan - black), clamped_byte(magenta - black), clamped_byte(yellow - black),
            clamped_byte(black)};
  }

private:
  int full_ink_;
  Level_Scale scale_;
};

/// Dithers into the palette's colour cube, and is not valid without one.
class Index8_Target {
public:
  using Pixel = std::uint8_t;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_Index8_Image;

  Index8_Target(const KT_Renderer_Options& options, int source_top) : Index8_Target(options.palette(), source_top) {}

  bool is_valid() const { return cube_ != nullptr; }
  auto form() const { return std::tuple(); }

  Pixel operator()(KT_RGB32 color, int threshold) const {
    return static_cast<Pixel>(cube_->base + red_.level(color.red, threshold) * cube_->red_stride +
                              green_.level(color.green, threshold) * cube_->green_stride +
                              blue_.level(color.blue, threshold) * cube_->blue_stride);
  }

private:
  Index8_Target(const KT_Palette& palette, int source_top)
      : cube_(palette->color_cube ? &*palette->color_cube : nullptr),
        red_(source_top, cube_ ? cube_->red_max : 0),
        green_(source_top, cube_ ? cube_->green_max : 0),
        blue_(source_top, cube_ ? cube_->blue_max : 0) {}

  const KT_Color_Cube* cube_;
  Level_Scale red_, green_, blue_;
};

/// Takes a bitonal source to the palette's closest matches of black and white, which needs no cube.
class Black_And_White_Target {
public:
  using Pixel = std::uint8_t;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_Index8_Image;

  Black_And_White_Target(const KT_Renderer_Options& options, int /*source_top*/)
      : black_(static_cast<Pixel>(options.palette().closest_match({0, 0, 0}, /*exact=*/false))),
        white_(static_cast<Pixel>(options.palette().closest_match({255, 255, 255}, /*exact=*/false))) {}

  bool is_valid() const { return true; }
  auto form() const { return std::tuple(); }

  Pixel operator()(Gray gray, int /*threshold*/) const { return gray.level != 0 ? white_ : black_; }

private:
  Pixel black_, white_;
};

/// Its pixel says whether it is light; eight of them make a byte.
class Bitonal_Target {
public:
  using Pixel = bool;
  static constexpr KT_Action slot = KT_Action::Draw_DCI_Bitonal_Image;

  Bitonal_Target(const KT_Renderer_Options& options, int source_top)
      : format_(options.bitonal_format()), scale_(source_top, 1) {}

  bool is_valid() const { return true; }
  auto form() const { return std::tuple(&format_); }
  KT_Bitonal_Format format() const { return format_; }

  template <class Sample>
  Pixel operator()(Sample sample, int threshold) const {
    return scale_.brightness(sample, threshold) != 0;
  }

private:
  KT_Bitonal_Format format_;
  Brightness_Scale scale_;
};

}  // namespace korvo
