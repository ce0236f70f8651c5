// The unlit textured rasterizer, for a caller with many batches.
#pragma once

#include <korvo/device/span_sink.h>
#include <korvo/scene/image.h>

#include "device/row_loop.h"

namespace korvo {

/// KD_Rasterize_DC_Spans_C24_T, with its questions about the texture and the device asked once.
class Unlit_Texture_Rasterizer {
public:
  Unlit_Texture_Rasterizer(const KT_Renderer_Data* renderer, const KT_Rendition* rendition);

  /// The batch has the renderer and the rendition that the rasterizer was built for.
  void operator()(const Span_Batch& batch) const;
  /// The same rows, handed to `sink` in place of the raster image action.
  void operator()(const Span_Batch& batch, const KT_Row_Sink& sink) const;

  /// Whether the spans' colours and positions go unread.
  bool copies_texels() const { return texels_ && !modulate_; }

private:
  template <class Sink, class Hidden = Nothing_Hidden>
  void draw(const Span_Batch& batch, Sink sink, Hidden hidden = {}) const;

  KT_Shared_Image texels_;  // Empty when the material has to be asked for each pixel.
  bool modulate_ = false;
  bool on_plotter_;
};

}  // namespace korvo
