#include "support/image_device.h"

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "support/png.h"

// The fuzz targets learn nothing from the branches of the device that records their pixels, and counting them would
// cost more than the drawing.
#if defined(__clang__)
#define KORVO_TEST_UNCOVERED __attribute__((no_sanitize("coverage")))
#else
#define KORVO_TEST_UNCOVERED
#endif

// The device checks the points and the bytes of a block that it reads in one step before it walks their pixels, and
// the walk writes only cells of its own grid; so the walk carries no check of each access, which would cost more than
// the drawing.
#if defined(__SANITIZE_ADDRESS__)
#define KORVO_TEST_CHECKS_ADDRESSES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVO_TEST_CHECKS_ADDRESSES 1
#endif
#endif
#if defined(KORVO_TEST_CHECKS_ADDRESSES)
#include <sanitizer/asan_interface.h>
#define KORVO_TEST_UNCHECKED KORVO_TEST_UNCOVERED __attribute__((no_sanitize("address", "undefined")))
#else
#define KORVO_TEST_UNCHECKED KORVO_TEST_UNCOVERED
#endif

namespace korvo::test {
namespace {

__extension__ using Wide = __int128;

/// Reports a read of any byte of [first, first + count) that the block's owner does not hold, as a plain read would.
void check_readable(const std::uint8_t* first, std::size_t count) {
#if defined(KORVO_TEST_CHECKS_ADDRESSES)
  if (const void* bad = __asan_region_is_poisoned(const_cast<std::uint8_t*>(first), count)) {
    static_cast<void>(*static_cast<const volatile std::uint8_t*>(bad));
  }
#else
  static_cast<void>(first);
  static_cast<void>(count);
#endif
}

/// A copy of a value that the block's owner holds, read as a plain read would be.
template <class Value>
Value checked_copy(const Value* value) {
  return *value;
}

constexpr KT_Action raster_action_of(KT_Color_System system) {
  switch (system) {
    case KT_Color_System::Mapped: return KT_Action::Draw_DCI_Index8_Image;
    case KT_Color_System::Direct: return KT_Action::Draw_DCI_RGB32_Image;
    case KT_Color_System::Bitonal: return KT_Action::Draw_DCI_Bitonal_Image;
    case KT_Color_System::Gray: return KT_Action::Draw_DCI_Gray8_Image;
    default: return KT_Action::Draw_DCI_CMYK32_Image;
  }
}

bool is_own(const KT_Renderer_Options& options, int resolution) {
  return resolution == options.color_resolution();
}
bool is_own(const KT_Renderer_Options& options, const KT_Packing* packing) {
  return *packing == options.packing_order();
}
bool is_own(const KT_Renderer_Options& options, const KT_Bitonal_Format* format) {
  return *format == options.bitonal_format();
}

template <class... Form>
KORVO_TEST_UNCOVERED bool is_native(KT_Action slot, const KT_Renderer_Options& options, const KT_Rendition& rendition,
                                    Form... form) {
  if (slot != raster_action_of(options.color_system())) return false;
  if (slot == KT_Action::Draw_DCI_CMYK32_Image) return true;
  return !rendition.transform().complex_clip && (is_own(options, form) && ...);
}

/// The byte at which a pixel of the format begins in its row, and the bytes from there that hold it.
template <KT_Action slot>
constexpr std::int64_t byte_of(std::int64_t column) {
  if constexpr (slot == KT_Action::Draw_DCI_Bitonal_Image) {
    return column / 8;
  } else if constexpr (slot == KT_Action::Draw_DCI_Index8_Image || slot == KT_Action::Draw_DCI_Gray8_Image) {
    return column;
  } else {
    return 4 * column;
  }
}
template <KT_Action slot>
constexpr std::int64_t bytes_of_pixel = byte_of<slot>(1) == 4 ? 4 : 1;

template <KT_Action slot>
KORVO_TEST_UNCHECKED std::uint32_t value_at(const std::uint8_t* row, std::int64_t column, bool msb_first) {
  if constexpr (slot == KT_Action::Draw_DCI_Bitonal_Image) {
    return (row[column / 8] >> (msb_first ? 7 - column % 8 : column % 8)) & 1;
  } else if constexpr (slot == KT_Action::Draw_DCI_Index8_Image || slot == KT_Action::Draw_DCI_Gray8_Image) {
    return row[column];
  } else {
    const std::uint8_t* bytes = row + 4 * column;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
  }
}

KT_RGB32 decode(std::uint32_t value, const KT_Renderer_Options& options) {
  const auto channel = [&](int byte) {
    const int level = static_cast<int>(value >> (8 * byte)) & 0xFF;
    return static_cast<std::uint8_t>(std::min(level * 255 / std::max(options.color_resolution() - 1, 1), 255));
  };
  const auto left_by_ink = [&](int byte) {
    return static_cast<std::uint8_t>(std::max(255 - channel(byte) - channel(3), 0));
  };
  const KT_Packing packing = options.packing_order();
  switch (options.color_system()) {
    case KT_Color_System::Mapped: return options.palette().color(static_cast<int>(value));
    case KT_Color_System::Direct:
      return {channel(packing.red_offset()), channel(packing.green_offset()), channel(packing.blue_offset()),
              channel(packing.alpha_offset())};
    case KT_Color_System::Bitonal:
      return (value != 0) == options.bitonal_format().set_bits_black() ? KT_RGB32(0, 0, 0) : KT_RGB32(255, 255, 255);
    case KT_Color_System::Gray: return {channel(0), channel(0), channel(0)};
    default: return {left_by_ink(0), left_by_ink(1), left_by_ink(2)};
  }
}

}  // namespace

template <KT_Action slot, class Pixel, class... Form>
KORVO_TEST_UNCHECKED void Image_Device::draw_block(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                   const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                                   const Pixel* pixels, Form... form) {
  auto& device = const_cast<Image_Device&>(static_cast<const Image_Device&>(*renderer));
  const KT_Renderer_Options& options = device.current_renderer_options();
  if (!is_native(slot, options, *rendition, form...)) {
    device.standards_.get<slot>()(rendition, start, end, row_bytes, pixels, form...);
    return;
  }
  const KT_DCI_Point first_pixel = checked_copy(start), last_pixel = checked_copy(end);
  start = &first_pixel;
  end = &last_pixel;

  const std::int64_t left = start->x, right = end->x;
  if (right < left) return;
  const std::int64_t last_column = right - left;
  const std::int64_t rise = std::int64_t{end->z} - start->z;
  const bool msb_first = options.bitonal_format().msb_first();
  const KT_Int_Rectangle& window = device.window_;
  const std::int64_t past_left = std::int64_t{window.x_min} - 1, past_right = std::int64_t{window.x_max} + 1;
  const auto depth_at = [&](std::int64_t column) {
    // The product outgrows 64 bits only for a block billions of pixels wide with a depth range as wide.
    constexpr std::int64_t narrow = std::int64_t{1} << 31;
    const std::int64_t span = std::max<std::int64_t>(last_column, 1);
    const std::int64_t step = rise > -narrow && rise < narrow && column < narrow
                                  ? rise * column / span
                                  : static_cast<std::int64_t>(static_cast<Wide>(rise) * column / span);
    return static_cast<int>(start->z + step);
  };
  // All the columns left of the window land on one guard cell, and all those right of it on another, so each of these
  // runs is stored at once: the value and depth of its last pixel and the run's count of hits. Only the columns over
  // the window are walked one by one, and a block reaching far past the window costs no more than one that fits it.
  const std::int64_t first_inside = std::max<std::int64_t>(left, window.x_min);
  const std::int64_t inside = std::min<std::int64_t>(right, window.x_max) - first_inside + 1;
  for (std::int64_t y = start->y; y >= end->y; --y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(pixels) + (start->y - y) * row_bytes;
    const auto store_run = [&](std::int64_t first, std::int64_t last) {
      check_readable(row + byte_of<slot>(last - left), bytes_of_pixel<slot>);
      Cell& target = device.cells_[device.offset(last, y)];
      target.value = value_at<slot>(row, last - left, msb_first);
      target.z = depth_at(last - left);
      target.hits = static_cast<int>(std::min<std::int64_t>(target.hits + (last - first + 1), INT_MAX));
    };
    if (left <= past_left) store_run(left, std::min(right, past_left));
    if (inside > 0) {
      const std::int64_t skipped = first_inside - left;
      const std::int64_t first_byte = byte_of<slot>(skipped);
      check_readable(row + first_byte,
                     static_cast<std::size_t>(byte_of<slot>(skipped + inside - 1) + bytes_of_pixel<slot> - first_byte));
      Cell* const target = &device.cells_[device.offset(first_inside, y)];
      for (std::int64_t i = 0; i < inside; ++i) {
        target[i].value = value_at<slot>(row, skipped + i, msb_first);
        target[i].z = rise == 0 ? start->z : depth_at(skipped + i);
        ++target[i].hits;
      }
    }
    if (right >= past_right) store_run(std::max(left, past_right), right);

    const bool row_inside = y >= window.y_min && y <= window.y_max;
    if (device.first_stray_.empty() && (!row_inside || left <= past_left || right >= past_right)) {
      const std::int64_t x = !row_inside || left <= past_left ? left : std::max(left, past_right);
      device.first_stray_ = std::to_string(x) + ", " + std::to_string(y);
    }
  }
}

Image_Device::Image_Device(int width, int height, KT_Color_System system) : Recording_Device(width, height, system) {
  set_action<KT_Action::Draw_DCI_Index8_Image>(&draw_block<KT_Action::Draw_DCI_Index8_Image>);
  set_action<KT_Action::Draw_DCI_RGB32_Image>(&draw_block<KT_Action::Draw_DCI_RGB32_Image>);
  set_action<KT_Action::Draw_DCI_Bitonal_Image>(&draw_block<KT_Action::Draw_DCI_Bitonal_Image>);
  set_action<KT_Action::Draw_DCI_Gray8_Image>(&draw_block<KT_Action::Draw_DCI_Gray8_Image>);
  set_action<KT_Action::Draw_DCI_CMYK32_Image>(&draw_block<KT_Action::Draw_DCI_CMYK32_Image>);
  if (system == KT_Color_System::Mapped) {
    KT_Palette palette;
    palette.install(KT_Color_Cube({6, 6, 6}, 1.0f, 0));
    requested_renderer_options().set_palette(palette);
  }
  establish();
}

Image_Device::~Image_Device() {
  EXPECT_TRUE(strays_allowed_ || first_stray_.empty()) << "drawn outside the window, first at " << first_stray_;
}

int Image_Device::establish_configuration() {
  const KT_Renderer_Options& options = current_renderer_options();
  window_ = options.local_coordinates() ? options.local_extent() : options.window_extent();
  cells_.assign(offset(window_.x_max + 1, window_.y_max + 1) + 1, Cell());
  return 0;
}

KORVO_TEST_UNCOVERED std::size_t Image_Device::offset(std::int64_t x, std::int64_t y) const {
  const std::int64_t columns = window_.x_max - window_.x_min + 3;
  const std::int64_t rows = window_.y_max - window_.y_min + 3;
  // Clamped here rather than by a called function, whose branches the fuzz targets would count.
  std::int64_t column = x - window_.x_min + 1, row = y - window_.y_min + 1;
  column = column < 0 ? 0 : column >= columns ? columns - 1 : column;
  row = row < 0 ? 0 : row >= rows ? rows - 1 : row;
  return static_cast<std::size_t>(row * columns + column);
}

KT_RGB32 Image_Device::pixel(int x, int y) const {
  return hits(x, y) > 0 ? decode(raw(x, y), current_renderer_options()) : KT_RGB32{};
}

std::vector<KT_Int_XY> Image_Device::drawn() const {
  std::vector<KT_Int_XY> result;
  for (int y = window_.y_min; y <= window_.y_max; ++y) {
    for (int x = window_.x_min; x <= window_.x_max; ++x) {
      if (hits(x, y) > 0) result.push_back({x, y});
    }
  }
  return result;
}

std::vector<std::string> Image_Device::mask(const KT_Int_Rectangle& area) const {
  std::vector<std::string> lines;
  for (int y = area.y_max; y >= area.y_min; --y) {
    std::string& line = lines.emplace_back();
    for (int x = area.x_min; x <= area.x_max; ++x) line += hits(x, y) > 0 ? '#' : '.';
  }
  return lines;
}

void Image_Device::write_png(const std::string& path, int zoom) const {
  const int width = (window_.x_max - window_.x_min + 1) * zoom;
  const int height = (window_.y_max - window_.y_min + 1) * zoom;
  std::vector<KT_RGB32> picture;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int x = window_.x_min + column / zoom;
      const int y = window_.y_max - row / zoom;
      const std::uint8_t blank = (x + y) % 2 == 0 ? 0xE0 : 0xEC;
      const KT_RGB32 color = hits(x, y) > 0 ? pixel(x, y) : KT_RGB32(blank, blank, blank);
      picture.emplace_back(color.red, color.green, color.blue);
    }
  }
  EXPECT_TRUE(example::write_png(path, width, height, picture)) << "cannot write " << path;
}

void Image_Device::clear() {
  for (const KT_Int_XY& at : drawn()) cells_[offset(at.x, at.y)] = Cell();
}

bool Image_Device::guards_intact() const {
  const auto touched = std::count_if(cells_.begin(), cells_.end(), [](const Cell& each) { return each.hits > 0; });
  return static_cast<std::size_t>(touched) == drawn().size();
}

}  // namespace korvo::test
