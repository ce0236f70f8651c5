/*
 * Holds an image's pixels, in memory of its own or in a buffer borrowed from the caller, with
 * tables that lead to its rows. The constructors that take sizes all run through the first one:
 * lay_out works out the byte counts, then take_pixels gets the memory and has the row tables
 * built. If either step reports failure, the image becomes empty. A copy skips lay_out and takes
 * over the sizes of its source.
 */
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include <korvo/scene/image.h>

namespace {

constexpr int default_alignment = 8;
constexpr int default_color_resolution = 256;
constexpr KT_Packing no_packing{0};
constexpr KT_Image_Format last_driver_format{16};

/// 0 for an unknown format.
int bits_per_pixel(KT_Image_Format format) {
  using enum KT_Image_Format;
  switch (format) {
    case Bitonal: return 1;
    case Index8:
    case Gray8: return 8;
    case Depth16: return 16;
    case RGB32:
    case Depth32:
    case CMYK32: return 32;
    // The 0 makes lay_out arrive at no bytes and refuse, so an image of an unknown format ends up
    // empty.
    default: return format >= Block && format <= last_driver_format ? 8 : 0;
  }
}

}  // namespace

KT_Image_Data::KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source,
                             int resolution, KT_Packing pixel_packing, bool share)
    : width(columns),
      height(lines),
      format(pixel_format),
      bytes_per_pixel(static_cast<float>(bits_per_pixel(pixel_format)) / 8),
      borrowed(share && source),
      color_resolution(resolution),
      packing(pixel_packing) {
  // An alignment of 0 would divide by zero in lay_out, so anything below 1 becomes the default.
  if (!lay_out(alignment < 1 ? default_alignment : alignment) || !take_pixels(source)) {
    become_empty();
  }
}

KT_Image_Data::KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source,
                             bool share)
    : KT_Image_Data(columns, lines, pixel_format, alignment, source, default_color_resolution, KT_Packing(), share) {}

KT_Image_Data::KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source,
                             int resolution, bool share)
    : KT_Image_Data(columns, lines, pixel_format, alignment, source, resolution, no_packing, share) {}

// One-bit rows under the name of a wider format would be read past their end, so such an image gets no rows.
KT_Image_Data::KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source,
                             KT_Bitonal_Format bit_format, bool share)
    : KT_Image_Data(columns, pixel_format == KT_Image_Format::Bitonal ? lines : 0, KT_Image_Format::Bitonal, alignment,
                    source, 0, no_packing, share) {
  // Set only after the delegated constructor has laid out the rows as Bitonal; bytes_per_pixel
  // keeps the value for one bit, 0.125.
  format = pixel_format;
  bitonal_format = bit_format;
}

KT_Image_Data::KT_Image_Data(const KT_Image_Data& other)
    : Cloneable(other),
      Cache_Owner(other),
      width(other.width),
      height(other.height),
      row_bytes(other.row_bytes),
      format(other.format),
      bytes_per_pixel(other.bytes_per_pixel),
      borrowed(other.borrowed),
      driver_flag(other.driver_flag),
      color_resolution(other.color_resolution),
      packing(other.packing),
      bitonal_format(other.bitonal_format),
      file_name(other.file_name),
      file_name_stamp(other.base_image_modified() ? 0 : change_id()),
      byte_count_(other.byte_count_) {
  // An owned image gets its own copy of the bytes, while a borrowed one points at the same buffer
  // as its source. The row tables are built anew either way.
  if (other.is_empty() || !take_pixels(other.pixels)) {
    become_empty();
  }
}

void KT_Image_Data::set_image_filename(const KT_String& name) {
  file_name = name;
  file_name_stamp = change_id();
}

bool KT_Image_Data::lay_out(int alignment) {
  const std::int64_t bits = bits_per_pixel(format);
  const std::int64_t unpadded = (std::max(width, 0) * bits + 7) / 8;
  // Rounds up to a multiple of the alignment: 10 pixels of one bit need 2 bytes, which an
  // alignment of 8 pads to 8.
  const std::int64_t padded = (unpadded + alignment - 1) / alignment * alignment;
  if (!std::in_range<int>(padded)) return false;
  // For Block the alignment argument is the byte count of the whole image. Elsewhere a height of 0
  // or less gives a total below 1 and is refused.
  const std::int64_t total = format == KT_Image_Format::Block ? alignment : padded * height;
  if (total < 1) return false;
  row_bytes = static_cast<int>(padded);
  byte_count_ = static_cast<std::size_t>(total);
  return true;
}

bool KT_Image_Data::take_pixels(const void* source) {
  // A borrowed buffer is used in place, so it must hold byte_count_ bytes and outlive the image.
  if (borrowed) {
    pixels = static_cast<std::uint8_t*>(const_cast<void*>(source));
  } else {
    own_pixels_.reset(static_cast<std::uint8_t*>(korvo::try_allocate(byte_count_)));
    pixels = own_pixels_.get();
    if (pixels && source) {
      std::memcpy(pixels, source, byte_count_);
    }
  }
  return pixels && (format == KT_Image_Format::Block || build_row_tables());
}

bool KT_Image_Data::build_row_tables() {
  const auto row_count = static_cast<std::size_t>(height);
  try {
    row_tables_.resize(2 * row_count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  rows = row_tables_.data();
  rows_reversed = rows + row_count;
  for (std::size_t i = 0; i < row_count; ++i) {
    // Both orders share one allocation. With 3 rows, rows[0] and rows_reversed[2] both point at
    // the first row in memory.
    rows[i] = rows_reversed[row_count - 1 - i] = pixels + i * static_cast<std::size_t>(row_bytes);
  }
  return true;
}

void KT_Image_Data::become_empty() {
  own_pixels_.reset();
  pixels = nullptr;
  width = height = row_bytes = 0;
  byte_count_ = 0;
}

KT_String KT_Shared_Image::image_filename() const {
  return *this ? data()->file_name : KT_String();
}

void KT_Shared_Image::set_image_filename(const KT_String& name) {
  if (*this) make_writable()->set_image_filename(name);
}
