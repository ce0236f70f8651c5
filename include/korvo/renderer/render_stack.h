#pragma once

#include <mutex>

#include <korvo/core/object.h>
#include <korvo/core/pointer.h>
#include <korvo/math/rectangle.h>
#include <korvo/platform/api.h>
#include <korvo/renderer/font_engine.h>
#include <korvo/renderer/option.h>
#include <korvo/renderer/renderer.h>
#include <korvo/scene/image.h>

/// A ready-made renderer that draws into an image in memory: the null device of blank12.kdi, the software renderer of
/// rvx12.kdi on it, and the font engine of wglyph12.kdi. The modules stay loaded as long as the library.
///
/// A picture is configure(), then on renderer() begin_picture_all(), actions, update_all() and end_picture_all(), after
/// which image_data() holds it. For a depth buffer, request a "Buffer Depth" of renderer() before configure(): up to 31
/// bits are kept, but geometry given in single-precision points carries only 24 bits of depth, so a deeper buffer
/// does not tell its points apart any better.
///
/// Stacks may be constructed on any threads. Threads that share one bracket all their use of it with lock() and
/// unlock(), for which std::scoped_lock serves.
class KORVO_API rvx_render_stack : public KT_Object {
public:
  /// The stack stays empty when a module is missing or refused, or its entry routine fails. The next construction tries
  /// again. The renderer starts with "Alpha Blending" requested.
  rvx_render_stack();
  rvx_render_stack(const rvx_render_stack&) = delete;
  rvx_render_stack& operator=(const rvx_render_stack&) = delete;
  ~rvx_render_stack() override;

  /// Establishes the stack for a picture of `size` pixels whose bottom-left one has the device coordinates `origin`,
  /// and clears the image to transparent black. An image of that size is reused. Renditions take the window and the
  /// depth buffer from the options in force, so build them after this call.
  ///
  /// Returns false, and leaves no image, when the stack is empty, the size is not positive, memory runs out, or
  /// the device or the renderer fails to establish.
  bool configure(const KT_Int_XY& origin, const KT_Int_XY& size);

  /// Releases the image. The renderer draws nothing until the next configure().
  void flush();

  /// A recursive lock for the host; the library never takes it.
  void lock() { lock_.lock(); }
  void unlock() { lock_.unlock(); }

  /// Empty handles in an empty stack. The font engine has one stroke font, the first of its list, which a rendition's
  /// text attributes take to draw text.
  KT_Renderer& renderer() { return renderer_; }
  const KT_Renderer& renderer() const { return renderer_; }
  KT_Font_Engine& font_engine() { return font_engine_; }
  const KT_Font_Engine& font_engine() const { return font_engine_; }

  /// The RGB32 image, top row first and without gaps between the rows; null unless the stack is configured. Device y
  /// grows upward, so device pixel (x, y) lies in row origin.y + height - 1 - y, column x - origin.x, with the origin
  /// given to configure().
  KT_Image_Data* image_data() const { return image_.shared_data(); }

private:
  bool load_stack_modules();
  bool prepare_image(const KT_Int_XY& size);
  bool establish_layers(const KT_Int_XY& origin, const KT_Int_XY& size);
  void withdraw_image();

  std::recursive_mutex lock_;
  KT_Renderer device_;
  KT_Renderer renderer_;
  KT_Font_Engine font_engine_;
  KT_Pointer<KT_Image_Data> image_;
  // Made in advance, so that flush() and the destructor need no memory.
  const KT_Option no_color_buffer_;
};
