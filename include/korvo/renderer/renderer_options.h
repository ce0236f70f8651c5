#pragma once

#include <cstdint>

#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/option_table.h>
#include <korvo/scene/image_format.h>
#include <korvo/scene/palette.h>

/// The kind of pixel that a device takes. Every code above CMYK32 means CMYK32 too.
enum class KT_Color_System : std::int32_t {
  Mapped,   ///< 8-bit indices into the palette.
  Direct,   ///< RGB32 in the device's packing order.
  Bitonal,  ///< One bit, in the device's bitonal format.
  Gray,     ///< 8-bit gray.
  CMYK32,
};

/// A typed view of the sixteen global options that configure a layer. A getter costs two loads and ignores the is-set
/// flag; it gives zero for an option that was handed a value of another type. A setter marks its option set.
class KORVO_API KT_Renderer_Options {
public:
  /// Adds the options to `table`, which must outlive the view, with their defaults and not set.
  explicit KT_Renderer_Options(KT_Option_Table& table);
  KT_Renderer_Options(const KT_Renderer_Options&) = delete;
  KT_Renderer_Options& operator=(const KT_Renderer_Options&) = delete;

  /// "Alpha Blending", false: whether alpha counts when RGB32 rows become mapped, gray or CMYK32 ones.
  bool alpha_blending() const { return alpha_blending_->leading<bool>(); }
  void set_alpha_blending(bool on);

  /// "Backing Store", false: for drivers.
  bool backing_store() const { return backing_store_->leading<bool>(); }
  void set_backing_store(bool on);

  /// "Bitonal Format", 0: the layout of a bitonal device's rows.
  KT_Bitonal_Format bitonal_format() const { return KT_Bitonal_Format(bitonal_format_->leading<std::int32_t>()); }
  void set_bitonal_format(KT_Bitonal_Format format);

  /// "Buffer Depth", 0: the bits of the z buffer; 0 for none.
  int buffer_depth() const { return buffer_depth_->leading<int>(); }
  void set_buffer_depth(int bits);

  /// "Color Resolution", 256: the levels of each colour channel.
  int color_resolution() const { return color_resolution_->leading<int>(); }
  void set_color_resolution(int levels);

  /// "Color System", Mapped: selects the raster image action through which pixels reach the device.
  KT_Color_System color_system() const { return color_system_->leading<KT_Color_System>(); }
  void set_color_system(KT_Color_System system);

  /// "Double Buffer", false: for drivers.
  bool double_buffer() const { return double_buffer_->leading<bool>(); }
  void set_double_buffer(bool on);

  /// "Line Thickness", 1: multiplies the weight of every line.
  float line_thickness() const { return line_thickness_->leading<float>(); }
  void set_line_thickness(float factor);

  /// "Local Coordinates", false: whether drawing addresses local_extent() rather than window_extent().
  bool local_coordinates() const { return local_coordinates_->leading<bool>(); }
  void set_local_coordinates(bool on);

  /// "Palette", empty: the colours of a mapped device. The reference is good until the option changes.
  const KT_Palette& palette() const {
    const auto palettes = palette_->value().elements<KT_Palette>();
    return palettes.empty() ? empty_palette_ : palettes.front();
  }
  void set_palette(const KT_Palette& palette);

  /// "Pattern_Scale", 50: the scale of line patterns and hatches. A dash unit is 0.01 times this, times the line
  /// record's pattern unit, in pixels (half a pixel by default); a hatch unit is this, times the face record's hatch
  /// scale (50 pixels by default).
  float pattern_scale() const { return pattern_scale_->leading<float>(); }
  void set_pattern_scale(float percent);

  /// "Packing Order", native: the layout of a direct device's pixels.
  KT_Packing packing_order() const { return KT_Packing(packing_order_->leading<std::uint32_t>()); }
  void set_packing_order(KT_Packing packing);

  /// "Pixel Aspect", 1: a pixel's width divided by its height.
  float pixel_aspect() const { return pixel_aspect_->leading<float>(); }
  void set_pixel_aspect(float aspect);

  /// "Supports Complex Clip", false: for drivers.
  bool supports_complex_clip() const { return supports_complex_clip_->leading<bool>(); }
  void set_supports_complex_clip(bool on);

  /// "Window Origin", (0, 0): where the layer's window lies on the device, in pixels.
  KT_Int_XY window_origin() const { return window_origin_->leading<KT_Int_XY>(); }
  void set_window_origin(const KT_Int_XY& origin);

  /// "Window Size", (0, 0): in pixels.
  KT_Int_XY window_size() const { return window_size_->leading<KT_Int_XY>(); }
  void set_window_size(const KT_Int_XY& size);

  /// The window on the device, whatever "Local Coordinates" says.
  KT_Int_Rectangle window_extent() const;
  /// The window, moved to (0, 0).
  KT_Int_Rectangle local_extent() const;
  /// Sets origin and size.
  void set_window_extent(const KT_Int_Rectangle& extent);

  /// Clamps this window into that of `base`, provided that origin and size are set in both. A window wholly outside
  /// collapses onto the nearest edge.
  void checkit(const KT_Renderer_Options& base);

  /// Merges the palette of `other`, provided that it is set there and does not conflict with this one. Both views then
  /// hold the merged palette, set here and not set there. Returns whether it did; if not, nothing has changed.
  bool optimize(KT_Renderer_Options& other);

private:
  // The layers steer the palette merge by that option's is-set flag.
  friend class KT_Renderer_Data;
  friend class KT_Device_Data;

  KT_Palette empty_palette_;
  // In their order in the table.
  KT_Option* alpha_blending_;
  KT_Option* backing_store_;
  KT_Option* bitonal_format_;
  KT_Option* buffer_depth_;
  KT_Option* color_system_;
  KT_Option* color_resolution_;
  KT_Option* double_buffer_;
  KT_Option* line_thickness_;
  KT_Option* local_coordinates_;
  KT_Option* palette_;
  KT_Option* pattern_scale_;
  KT_Option* pixel_aspect_;
  KT_Option* packing_order_;
  KT_Option* supports_complex_clip_;
  KT_Option* window_origin_;
  KT_Option* window_size_;
};
