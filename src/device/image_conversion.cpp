#include "device/image_conversion.h"

#include <algorithm>
#include <concepts>
#include <cstring>

#include <korvo/core/global.h>
#include <korvo/renderer/renderer.h>

#include "core/scratch.h"
#include "device/pixel_block.h"
#include "device/pixel_targets.h"

namespace korvo {
namespace {

/// A block in the form of a target, and the way to the device for it or its parts.
template <class Target>
class Output {
public:
  static constexpr bool is_bitonal = std::same_as<typename Target::Pixel, bool>;
  using Unit = std::conditional_t<is_bitonal, std::uint8_t, typename Target::Pixel>;

  Output(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Target& target,
         const Pixel_Block& block)
      : renderer_(renderer),
        rendition_(rendition),
        target_(target),
        row_units_(padded(used_units(block), block)),
        units_(saturating_size(row_units_, block.height())) {
    const int used = used_units(block), rows = block.height();
    if (used == row_units_) return;
    for (int i = 0; i < rows; ++i) std::fill(row(i) + used, row(i + 1), Unit{});
  }

  static int used_units(const Pixel_Block& block) { return is_bitonal ? (block.width() + 7) / 8 : block.width(); }

  Unit* row(int i) { return units_.data() + std::ptrdiff_t{i} * row_units_; }

  /// Draws the rows from `first_row` on between two corners.
  void send(const KT_DCI_Point* start, const KT_DCI_Point* end, int first_row = 0) {
    const int row_bytes = row_units_ * static_cast<int>(sizeof(Unit));
    const auto action = renderer_->action<Target::slot>();
    std::apply([&](auto... form) { action(rendition_, start, end, row_bytes, row(first_row), form...); },
               target_.form());
  }

private:
  static int padded(int units, const Pixel_Block& block) {
    const bool is_tight = sizeof(Unit) == 4 || (is_bitonal && block.height() == 1);
    return is_tight ? units : (units + 3) & ~3;
  }

  const KT_Renderer_Data* renderer_;
  const KT_Rendition* rendition_;
  const Target& target_;
  int row_units_;
  Scratch<Unit, 1280> units_;
};

/// Takes eight pixels from the default bitonal format to `format`, or back.
std::uint8_t reformatted(std::uint8_t bits, KT_Bitonal_Format format) {
  if (format.set_bits_black()) bits = static_cast<std::uint8_t>(~bits);
  return format.msb_first() ? SHARED.reversed_bits[bits] : bits;
}

/// The period of the dither along a row.
constexpr int dither_period = 8;

/// Whether a row has more than one period of pixels, all the same.
template <class Source>
bool is_one_color(const std::uint8_t* row, int width) {
  constexpr std::size_t bytes = Source::pixel_bytes;
  return bytes > 0 && width > dither_period && std::memcmp(row, row + bytes, (width - std::size_t{1}) * bytes) == 0;
}

// Source and target come by value: the compiler must otherwise assume that each byte written changes them.
template <class Source, class Target>
void convert_row(const Pixel_Block& block, int i, Source source, Target target, typename Output<Target>::Unit* out) {
  // The dither is anchored to the device, so blocks that meet show no seam.
  const auto& thresholds = SHARED.dither_thresholds[(block.start->y - i) & 7];
  const std::uint8_t* in = block.row(i);
  const int x = block.start->x, width = block.width();
  const auto pixel = [&](int column) { return target(source(in, column), thresholds[(x + column) & 7]); };

  if constexpr (Output<Target>::is_bitonal) {
    if (is_one_color<Source>(in, width)) {
      // A byte is as long as the dither's period, so every byte of a row of one colour holds the same pixels: convert
      // one byte and copy it on. A partial last byte holds the first of them, and zeros beyond its last pixel.
      static_assert(dither_period == 8);
      const auto color = source(in, 0);
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) bits |= unsigned{target(color, thresholds[(x + bit) & 7])} << bit;
      const int whole_bytes = width / 8, rest = width % 8;
      std::fill_n(out, whole_bytes, reformatted(static_cast<std::uint8_t>(bits), target.format()));
      if (rest > 0) {
        out[whole_bytes] = reformatted(static_cast<std::uint8_t>(bits & ((1u << rest) - 1)), target.format());
      }
      return;
    }
    for (int column = 0; column < width; column += 8) {
      unsigned bits = 0;
      for (int bit = 0; bit < std::min(8, width - column); ++bit) bits |= unsigned{pixel(column + bit)} << bit;
      *out++ = reformatted(static_cast<std::uint8_t>(bits), target.format());
    }
  } else if (is_one_color<Source>(in, width)) {
    // A row of one colour, as the flat rasterizers send, repeats the dither's period: convert one and copy it on.
    const auto color = source(in, 0);
    for (int column = 0; column < dither_period; ++column) out[column] = target(color, thresholds[(x + column) & 7]);
    for (int done = dither_period; done < width; done *= 2) {
      std::memcpy(out + done, out, std::min(done, width - done) * sizeof(*out));
    }
  } else {
    for (int column = 0; column < width; ++column) out[column] = pixel(column);
  }
}

struct Whole_Block {
  template <class Source, class Target>
  static void send(const Pixel_Block& block, const Source&, Output<Target>& output) {
    output.send(block.start, block.end);
  }
};

/// Sends a row with transparent pixels as the runs between them, and neighbouring rows without any as one block.
struct Visible_Runs {
  template <class Target>
  static void send(const Pixel_Block& block, const RGB32_Source& source, Output<Target>& output) {
    int first_unsent = 0;
    const auto send_full_rows_before = [&](int i) {
      if (first_unsent == i) return;
      const KT_DCI_Point start(block.start->x, block.start->y - first_unsent, block.start->z);
      const KT_DCI_Point end(block.end->x, block.start->y - (i - 1), block.end->z);
      output.send(&start, &end, first_unsent);
    };

    const int width = block.width();
    for (int i = 0; i < block.height(); ++i) {
      const auto next_gap = [&](int column) {
        while (column < width && source(block.row(i), column).alpha != 0) ++column;
        return column;
      };
      if (next_gap(0) == width) continue;

      send_full_rows_before(i);
      first_unsent = i + 1;
      for (int first = 0, gap = 0; first < width; first = gap + 1) {
        gap = next_gap(first);
        if (gap == first) continue;
        // A device may count on the alignment of a row, and on its full length.
        std::memmove(output.row(i), output.row(i) + first, (gap - first) * sizeof(*output.row(i)));
        const Pixel_Block::Run run = block.run(i, first, gap - 1);
        output.send(&run.start, &run.end, i);
      }
    }
    send_full_rows_before(block.height());
  }
};

template <class Source, class... Form>
Source make_source(const KT_Renderer_Options& options, Form... form) {
  if constexpr (std::same_as<Source, Index8_Source>) {
    return {options.palette().data()};
  } else {
    return {form...};
  }
}

template <class Source, class Target, class Delivery = Whole_Block, class Pixel, class... Form>
void convert(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const KT_DCI_Point* start,
             const KT_DCI_Point* end, int row_bytes, const Pixel* pixels, Form... form) {
  const KT_Renderer_Options& options = renderer->current_renderer_options();
  const Pixel_Block block{start, end, row_bytes, pixels};
  const auto source = make_source<Source>(options, form...);
  if (block.is_empty() || !source.is_valid()) return;
  const Target target(options, source.top());
  if (!target.is_valid()) return;

  Output<Target> output(renderer, rendition, target, block);
  for (int i = 0, rows = block.height(); i < rows; ++i) convert_row(block, i, source, target, output.row(i));
  Delivery::send(block, source, output);
}

}  // namespace

RGB32_Converter* const convert_to_native_rgb32 = convert<RGB32_Source, RGB32_Target>;
Gray8_Converter* const convert_to_native_gray8 = convert<Gray8_Source, Gray8_Target>;

void convert_to_native_bitonal(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                               const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                               const unsigned char* pixels, const KT_Bitonal_Format* format) {
  const Pixel_Block block{start, end, row_bytes, pixels};
  if (block.is_empty() || !format) return;

  const Bitonal_Target target(renderer->current_renderer_options(), /*source_top=*/1);
  const KT_Bitonal_Format difference(format->value ^ target.format().value);
  Output output(renderer, rendition, target, block);
  for (int i = 0; i < block.height(); ++i) {
    std::transform(block.row(i), block.row(i) + output.used_units(block), output.row(i),
                   [&](std::uint8_t bits) { return reformatted(bits, difference); });
  }
  output.send(start, end);
}

}  // namespace korvo

using namespace korvo;

Bitonal_Converter* const KD_Convert_Bitonal_To_Index8 = convert<Bitonal_Source, Black_And_White_Target>;
Bitonal_Converter* const KD_Convert_Bitonal_To_RGB32 = convert<Bitonal_Source, RGB32_Target>;
Bitonal_Converter* const KD_Convert_Bitonal_To_Gray8 = convert<Bitonal_Source, Gray8_Target>;
Bitonal_Converter* const KD_Convert_Bitonal_To_CMYK32 = convert<Bitonal_Source, CMYK32_Target>;

Index8_Converter* const KD_Convert_Index8_To_RGB32 = convert<Index8_Source, RGB32_Target>;
Index8_Converter* const KD_Convert_Index8_To_Bitonal = convert<Index8_Source, Bitonal_Target>;
Index8_Converter* const KD_Convert_Index8_To_Gray8 = convert<Index8_Source, Gray8_Target>;
Index8_Converter* const KD_Convert_Index8_To_CMYK32 = convert<Index8_Source, CMYK32_Target>;

Gray8_Converter* const KD_Convert_Gray8_To_Index8 = convert<Gray8_Source, Index8_Target>;
Gray8_Converter* const KD_Convert_Gray8_To_RGB32 = convert<Gray8_Source, RGB32_Target>;
Gray8_Converter* const KD_Convert_Gray8_To_Bitonal = convert<Gray8_Source, Bitonal_Target>;
Gray8_Converter* const KD_Convert_Gray8_To_CMYK32 = convert<Gray8_Source, CMYK32_Target>;

RGB32_Converter* const KD_Convert_RGB32_To_Index8 = convert<RGB32_Source, Index8_Target>;
RGB32_Converter* const KD_Convert_RGB32_To_Bitonal = convert<RGB32_Source, Bitonal_Target>;
RGB32_Converter* const KD_Convert_RGB32_To_Gray8 = convert<RGB32_Source, Gray8_Target>;
RGB32_Converter* const KD_Convert_RGB32_To_CMYK32 = convert<RGB32_Source, CMYK32_Target>;

RGB32_Converter* const KD_Convert_Blended_RGB32_To_Index8 = convert<RGB32_Source, Index8_Target, Visible_Runs>;
RGB32_Converter* const KD_Convert_Blended_RGB32_To_Gray8 = convert<RGB32_Source, Gray8_Target, Visible_Runs>;
RGB32_Converter* const KD_Convert_Blended_RGB32_To_CMYK32 = convert<RGB32_Source, CMYK32_Target, Visible_Runs>;
