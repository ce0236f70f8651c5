/*
 * Draws blocks of RGB32, indexed, gray and bitonal pixels under a complex clip by cutting them
 * into horizontal runs, one row at a time. A block whose packing, resolution or bitonal format
 * differs from the renderer's goes to a converter, and nothing is cut in that call. Otherwise each
 * row is clipped as a line against the region, and each surviving run is sent to the renderer's
 * action for the format with a copy of the rendition that has lost its complex clip.
 */
#include "device/clipped_image.h"

#include <algorithm>

#include <korvo/renderer/renderer.h>
#include <korvo/scene/image.h>

#include "device/complex_clip.h"
#include "device/pixel_block.h"

namespace korvo {
namespace {

// Tested before a Clip_Region is built, because that dereferences the clip and must not get an
// empty handle. When this is false, the callers return without drawing.
bool needs_cutting(const KT_Rendition* rendition, const Pixel_Block& block) {
  return rendition->transform().complex_clip && !block.is_empty();
}

/// Calls `piece(i, first, last)` for the columns of each row `i` that lie inside the region, from the top row down.
template <class Piece>
void for_each_piece(const KT_Contour_Set& complex_clip, const Pixel_Block& block, Piece piece) {
  const Clip_Region region(complex_clip);
  const auto column_of = [&](const KT_Point& point) {
    // The clamp keeps a cut that rounds past the block's edge from addressing pixels outside it.
    // With the block from x 10 to 19, a cut at 12.4 gives column 2, and anything beyond 19 gives
    // column 9.
    return std::clamp(round_to_int(point.x), block.start->x, block.end->x) - block.start->x;
  };

  for (int i = 0; i < block.height(); ++i) {
    // Rows run down the block while device y grows upwards: with the start at y 50, row 3 lies at
    // y 47.
    const int y = block.start->y - i;
    const KT_Point row[] = {KT_Point(KT_DCI_Point(block.start->x, y, 0)), KT_Point(KT_DCI_Point(block.end->x, y, 0))};
    for_each_contour(region.clip_polyline(2, row), [&](int count, const KT_Point* points) {
      // A row is straight, so the first and last point of a piece span it whatever lies between
      // them. The piece may run in either direction, hence the minimum and maximum below.
      const int one_end = column_of(points[0]), other_end = column_of(points[count - 1]);
      piece(i, std::min(one_end, other_end), std::max(one_end, other_end));
    });
  }
}

// `form` holds what the action of `slot` takes after the pixels: resolution and packing for RGB32,
// resolution for gray, nothing for indexed blocks.
template <KT_Action slot, class Pixel, class... Form>
void draw_pieces(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Pixel_Block& block,
                 Form... form) {
  if (!needs_cutting(rendition, block)) return;
  const KT_Rendition unclipped = without_complex_clip(*rendition);
  for_each_piece(rendition->transform().complex_clip, block, [&](int i, int first, int last) {
    const Pixel_Block::Run run = block.run(i, first, last);
    // The cast comes before the addition so that `first` counts pixels and not bytes.
    const Pixel* pixels = reinterpret_cast<const Pixel*>(block.row(i)) + first;
    renderer->action<slot>()(&unclipped, &run.start, &run.end, block.row_bytes, pixels, form...);
  });
}

// A piece may start inside a byte, so the whole block is drawn through a hard clip of each piece.
void draw_bitonal_pieces(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, const Pixel_Block& block,
                         KT_Bitonal_Format format) {
  if (!needs_cutting(rendition, block)) return;
  // The image shares the caller's pixels instead of copying them, so it must not outlive this
  // call. A stride of zero or less is handed over as 1, and the check below compares the image's
  // stride with the block's own; a single row is exempt, as it never steps to a next one.
  const KT_Shared_Image image(block.width(), block.height(), KT_Image_Format::Bitonal, std::max(block.row_bytes, 1),
                              block.pixels, format, /*share=*/true);
  // Rows that overlap or run backwards cannot be an image's, which would read beyond them.
  if (!image || (block.height() > 1 && image->row_bytes != block.row_bytes)) return;

  KT_Rendition window = without_complex_clip(*rendition);
  for_each_piece(rendition->transform().complex_clip, block, [&](int i, int first, int last) {
    const Pixel_Block::Run run = block.run(i, first, last);
    // Overwrites the window of the previous run, so one copy of the rendition serves the whole
    // block.
    window.set_hard_clip({run.start.x, run.end.x, run.start.y, run.end.y});
    // The image stays at the block's start for each run; only the window moves, which keeps the
    // bits aligned with their bytes.
    renderer->action<KT_Action::Draw_2DI_Image>()(&window, block.start, &image);
  });
}

}  // namespace
}  // namespace korvo

void KD_Draw_Clipped_DCI_RGB32_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                     const KT_RGB32* pixels, int resolution, const KT_Packing* packing) {
  const KT_Renderer_Options& options = renderer->current_renderer_options();
  // A missing packing also goes to the converter, and must be tested first because the next
  // comparison dereferences it.
  if (!packing || *packing != options.packing_order() || resolution != options.color_resolution()) {
    return korvo::convert_to_native_rgb32(renderer, rendition, start, end, row_bytes, pixels, resolution, packing);
  }
  korvo::draw_pieces<KT_Action::Draw_DCI_RGB32_Image, KT_RGB32>(renderer, rendition, {start, end, row_bytes, pixels},
                                                                resolution, packing);
}

void KD_Draw_Clipped_DCI_Index8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                      const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                      const unsigned char* pixels) {
  // Indices carry neither a resolution nor a packing, so there is no form to compare and the block
  // goes straight to cutting.
  korvo::draw_pieces<KT_Action::Draw_DCI_Index8_Image, unsigned char>(renderer, rendition,
                                                                      {start, end, row_bytes, pixels});
}

void KD_Draw_Clipped_DCI_Gray8_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                     const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                     const unsigned char* pixels, int resolution) {
  if (resolution != renderer->current_renderer_options().color_resolution()) {
    return korvo::convert_to_native_gray8(renderer, rendition, start, end, row_bytes, pixels, resolution);
  }
  korvo::draw_pieces<KT_Action::Draw_DCI_Gray8_Image, unsigned char>(renderer, rendition,
                                                                     {start, end, row_bytes, pixels}, resolution);
}

void KD_Draw_Clipped_DCI_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       const KT_DCI_Point* start, const KT_DCI_Point* end, int row_bytes,
                                       const unsigned char* pixels, const KT_Bitonal_Format* format) {
  if (!format || *format != renderer->current_renderer_options().bitonal_format()) {
    return korvo::convert_to_native_bitonal(renderer, rendition, start, end, row_bytes, pixels, format);
  }
  // The test above has ruled out a null format, so it can be dereferenced here.
  korvo::draw_bitonal_pieces(renderer, rendition, {start, end, row_bytes, pixels}, *format);
}
