#pragma once

/// @file
/// The library's one pixel image, its handle, and the description of an image that has no pixels.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <korvo/core/allocator.h>
#include <korvo/core/cached_data.h>
#include <korvo/core/string.h>
#include <korvo/scene/handle_kind.h>
#include <korvo/scene/image_format.h>

/// A block of pixel rows, top row first. Size and format are fixed at construction; the pixels change in place.
///
/// All constructors take the same first five arguments and `share`:
/// - Rows are padded to a multiple of `alignment` bytes, or of 8 when it is below 1. A KT_Image_Format::Block image has
///   no rows, and is `alignment` bytes long whatever its width and height.
/// - `source` has that same layout. With `share` the image uses it in place, and it must outlive the image and its
///   copies; otherwise it is copied. With no source the image has uninitialised pixels of its own.
///
/// Construction never throws. No pixels, an unknown format, a row too long for an int, or a lack of memory gives the
/// empty image: null pixels and row tables, and 0 for width, height and row bytes.
class KORVO_API KT_Image_Data : public korvo::Cloneable<KT_Image_Data>, public korvo::Cache_Owner {
public:
  /// An image of colour resolution 256 in the native packing.
  KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source, bool share);
  KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source, int resolution,
                KT_Packing pixel_packing, bool share);

  /// An image of packing 0, for the formats that have a colour resolution but no channel order.
  KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source, int resolution,
                bool share);

  /// A one-bit image. A format other than KT_Image_Format::Bitonal gives the empty image.
  KT_Image_Data(int columns, int lines, KT_Image_Format pixel_format, int alignment, const void* source,
                KT_Bitonal_Format bit_format, bool share);

  /// Copies owned pixels and shares borrowed ones. A lack of memory for them gives the empty image.
  KT_Image_Data(const KT_Image_Data& other);

  bool is_empty() const { return pixels == nullptr; }

  /// Records that the pixels, as they are now, are those of the file `name`.
  void set_image_filename(const KT_String& name);

  /// Whether the image has changed since its file name was set, or never had one.
  bool base_image_modified() const { return file_name_stamp != change_id(); }

  std::uint8_t* pixels = nullptr;
  std::uint8_t** rows = nullptr;           ///< `height` row starts, top row first.
  std::uint8_t** rows_reversed = nullptr;  ///< The same, bottom row first.
  int width;
  int height;
  int row_bytes = 0;  ///< The distance from one row to the next.
  KT_Image_Format format;
  float bytes_per_pixel;
  bool borrowed;             ///< The pixels are the caller's.
  bool driver_flag = false;  ///< For drivers; copies keep it.
  int color_resolution;      ///< Levels a channel, in RGB32, gray and CMYK images.
  KT_Packing packing;        ///< Of RGB32 images.
  KT_Bitonal_Format bitonal_format;
  KT_String file_name;
  std::uint32_t file_name_stamp = 0;  ///< The change id at which the pixels matched the file.

private:
  struct Release {
    void operator()(std::uint8_t* block) const noexcept { KD_ReleaseMemory(block); }
  };

  bool lay_out(int alignment);
  bool take_pixels(const void* source);
  bool build_row_tables();
  void become_empty();

  std::size_t byte_count_ = 0;
  std::unique_ptr<std::uint8_t, Release> own_pixels_;
  korvo::Vector<std::uint8_t*> row_tables_;
};

/// The handle through which images travel; empty by default. Its constructors are those of KT_Image_Data. Call
/// `make_writable` before changing pixels.
class KORVO_API KT_Shared_Image : public korvo::Handle_Kind<KT_Image_Data> {
public:
  using Handle_Kind::Handle_Kind;

  KT_Shared_Image() = default;
  KT_Shared_Image(int width, int height, KT_Image_Format format, int alignment, const void* pixels, bool share)
      : Handle_Kind(build(width, height, format, alignment, pixels, share)) {}
  KT_Shared_Image(int width, int height, KT_Image_Format format, int alignment, const void* pixels,
                  int color_resolution, KT_Packing packing, bool share)
      : Handle_Kind(build(width, height, format, alignment, pixels, color_resolution, packing, share)) {}
  KT_Shared_Image(int width, int height, KT_Image_Format format, int alignment, const void* pixels,
                  int color_resolution, bool share)
      : Handle_Kind(build(width, height, format, alignment, pixels, color_resolution, share)) {}
  KT_Shared_Image(int width, int height, KT_Image_Format format, int alignment, const void* pixels,
                  KT_Bitonal_Format bitonal_format, bool share)
      : Handle_Kind(build(width, height, format, alignment, pixels, bitonal_format, share)) {}

  /// The null string when no name was set.
  KT_String image_filename() const;

  /// Copies on write, and then names the image. An empty handle stays as it is.
  void set_image_filename(const KT_String& name);
};

/// The format and size of an image whose pixels a driver keeps.
class KORVO_API KT_Image_Handle_Data : public korvo::Cloneable<KT_Image_Handle_Data>, public korvo::Cache_Owner {
public:
  KT_Image_Handle_Data(KT_Image_Format pixel_format, int columns, int lines)
      : format(pixel_format), width(columns), height(lines) {}

  KT_Image_Format format;
  int width;
  int height;
};
