/*
 * Colours the pixels of textured spans a row at a time and passes the rows to a sink. On the
 * general path the material is asked for each pixel, while ramps carry colour, parameters,
 * position and light along the span. Unlit spans whose texture is a plain repeating image take a
 * shorter path: texels are copied from that image and, if the texture modulates, multiplied by the
 * span's colour. The unlit rasterizer settles its path when it is built; the lit entries take the
 * general one.
 */
#include "device/textured_rasterizers.h"

#include <algorithm>
#include <bit>

#include <korvo/device/row_kernels.h>
#include <korvo/renderer/plotter_device.h>

#include "core/scratch.h"
#include "device/ramps.h"

namespace korvo {
namespace {

bool has_rendering_flag(const KT_Rendition* rendition, int flag) {
  return (rendition->misc().rendering_flags & flag) != 0;
}

// The four rasterizers differ in their lighting. Each kind is built for a span and gives `normal()`, null unless the
// material does the lighting; `apply(color)`, the pixel from the material's answer; and `advance()`.

struct Unlit {
  Unlit(const KT_Span&, float) {}
  const KT_Vector* normal() { return nullptr; }
  KT_RGBA apply(const KT_RGBA& color) const { return color; }
  void advance() {}
};

// Multiplies by the first light term, adds the second and limits the sum to 0 to 1. A channel of
// 0.8 with diffuse 0.5 and additive 0.2 gives 0.6. Alpha takes no light and is only limited.
KT_RGBA lit(const KT_RGBA& color, const KT_Vector& diffuse, const KT_Vector& additive) {
  // Not std::clamp: NaN gives 1.
  const auto limited = [](float channel) { return channel < 0 ? 0 : channel < 1 ? channel : 1; };
  return {limited(color.red * diffuse.x + additive.x), limited(color.green * diffuse.y + additive.y),
          limited(color.blue * diffuse.z + additive.z), limited(color.alpha)};
}

// Reads the light from the left edge alone and keeps it for the whole span, so it is right only
// where both edges carry the same terms.
struct Lit_By_Face {
  Lit_By_Face(const KT_Span& span, float)
      : diffuse(read_triple(span.left, &KT_Span_Edge::diffuse)),
        additive(read_triple(span.left, &KT_Span_Edge::additive)) {}
  const KT_Vector* normal() { return nullptr; }
  KT_RGBA apply(const KT_RGBA& color) const { return lit(color, diffuse, additive); }
  void advance() {}

  KT_Vector diffuse, additive;
};

// Interpolates both terms across the span. apply() reads the current values, so it has to come
// before advance() for each pixel.
struct Lit_By_Vertex {
  Lit_By_Vertex(const KT_Span& span, float share)
      : diffuse(span, &KT_Span_Edge::diffuse, share), additive(span, &KT_Span_Edge::additive, share) {}
  const KT_Vector* normal() { return nullptr; }
  KT_RGBA apply(const KT_RGBA& color) const { return lit(color, diffuse.value(), additive.value()); }
  void advance() {
    diffuse.advance();
    additive.advance();
  }

  Triple_Ramp diffuse, additive;
};

struct Lit_By_Pixel {
  Lit_By_Pixel(const KT_Span& span, float share) : ramp(span, &KT_Span_Edge::normal, share) {}
  const KT_Vector* normal() {
    // Interpolation shortens normals: halfway between (1, 0, 0) and (0, 1, 0) lies (0.5, 0.5, 0),
    // about 0.71 long. The pointer returned is to this member, which the next call overwrites.
    unit_normal = normalized(ramp.value());
    return &unit_normal;
  }
  KT_RGBA apply(const KT_RGBA& color) const { return color; }
  void advance() { ramp.advance(); }

  Triple_Ramp ramp;
  KT_Vector unit_normal{};
};

template <class Lighting, class Sink>
void draw_through_material(const Span_Batch& batch, Sink sink) {
  const KT_Rendition* rendition = batch.rendition;
  const KT_Material material = rendition->front_material();
  const bool correct_parameters = has_rendering_flag(rendition, KT_Rendering_Flags::perspective_parameters);
  const bool correct_positions = has_rendering_flag(rendition, KT_Rendering_Flags::perspective_positions);
  const int parameter_width = batch.data->parameter_width;
  // One element is kept even for a parameter width of 0, while the material is still told the true
  // width.
  Scratch<KT_Parameter, 8> copies(std::max(parameter_width, 1));

  const auto source = [&](const KT_Span& span, KT_RGB32* row, int width) {
    // The part of the span that one pixel covers, 0.25 for a width of 4. The width must not be 0.
    const float share = 1 / static_cast<float>(width);
    Color_Ramp color(span, share);
    Triple_Ramp parameter(span, &KT_Span_Edge::parameters, share);
    Triple_Ramp position(span, &KT_Span_Edge::point, share);
    // One ramp serves both corrections, so it is needed as soon as either flag is set.
    Perspective_Ramp perspective(span, share, correct_parameters || correct_positions);
    Lighting lighting(span, share);
    for (int i = 0; i < width; ++i) {
      const KT_Vector& place = parameter.value();
      // A span interpolates a single parameter triple. A material that expects more gets the same
      // one in every slot: a width of 3 gives three copies of (x, y, z).
      std::fill(copies.begin(), copies.end(), KT_Parameter{place.x, place.y, place.z});
      const KT_Point point = position.point();
      const KT_Vector* normal = lighting.normal();
      // The shading vector goes along only with a normal; the other kinds of lighting pass null
      // for both.
      const KT_RGBA shade = material.shade(rendition, normal, &point, &color.value(), copies.data(), parameter_width,
                                           normal ? &batch.data->shading_vector : nullptr);
      row[i] = KT_RGB32::clamped(lighting.apply(shade));
      color.advance();
      lighting.advance();
      // The perspective ramp must move before the parameters and the position, which are handed
      // its new state for the next pixel. In the other order they would be corrected with the
      // state of the pixel just drawn.
      perspective.advance();
      parameter.advance(correct_parameters, perspective);
      position.advance(correct_positions, perspective);
    }
  };
  draw_shaded_rows(batch, source, sink);
}

template <class Lighting>
void draw_through_material(const Span_Batch& batch) {
  draw_through_material<Lighting>(batch, raster_sink(batch));
}

bool has_rgb32_pixels(const KT_Shared_Image& image) {
  return image && !image->is_empty() && image->format == KT_Image_Format::RGB32;
}

// The image from which a texture's texels can be taken with two masks, if there is one.
KT_Shared_Image directly_readable_image(const KT_Texture& texture) {
  if (!texture || !texture->is_simple_image()) return {};
  // A mask wraps a coordinate only where the texture repeats and the side is a power of two: with
  // 8 columns, column 9 becomes 9 & 7 = 1. A side of 0 fails the test below, as it has no bit set.
  if (texture->tiling_u != KT_Tiling_Mode::Repeat || texture->tiling_v != KT_Tiling_Mode::Repeat) return {};

  const KT_Shared_Image base = texture.base_image();
  const auto is_power_of_two = [](int side) { return std::has_single_bit(static_cast<unsigned>(side)); };
  if (!has_rgb32_pixels(base) || !is_power_of_two(base->width) || !is_power_of_two(base->height)) return {};

  // This image is the one returned, not the base, so its format and size are checked too. Equal
  // sides carry the power-of-two test over to it.
  KT_Shared_Image image = texture.image(0, 0);
  const bool agrees = has_rgb32_pixels(image) && image->width == base->width && image->height == base->height;
  return agrees ? image : KT_Shared_Image();
}

void copy_texels(const KT_Span& span, KT_RGB32* row, int width, const kernels::Texels& texels, bool corrected) {
  const float share = 1 / static_cast<float>(width);
  const Triple_Ramp parameter(span, &KT_Span_Edge::parameters, share);
  const Perspective_Ramp perspective(span, share, corrected);
  const auto columns = static_cast<float>(texels.width), rows = static_cast<float>(texels.height);
  // Parameters count whole images and the path counts texels, so starts and steps are both scaled
  // by the image's size: u = 0.5 in an image 256 wide starts at column 128.
  kernels::Texel_Path path{parameter.value().x * columns, parameter.value().y * rows, perspective.value,
                           parameter.step().x * columns,  parameter.step().y * rows,  perspective.step};
  if (corrected) return kernels::perspective_texture_row(row, width, texels, path);
  for (int i = 0; i < width; ++i, path.u += path.du, path.v += path.dv) row[i] = texels.at(path.u, path.v);
}

// Works in place on texels already in the row, so it must follow copy_texels. All four channels
// are multiplied: a texel red of 0.5 under a colour red of 0.5 ends near 0.25.
void modulate(const KT_Span& span, KT_RGB32* row, int width) {
  Color_Ramp ramp(span, 1 / static_cast<float>(width));
  for (int i = 0; i < width; ++i, ramp.advance()) {
    const KT_RGBA texel(row[i]);
    const KT_RGBA& color = ramp.value();
    row[i] = KT_RGB32::clamped(
        {texel.red * color.red, texel.green * color.green, texel.blue * color.blue, texel.alpha * color.alpha});
  }
}

}  // namespace

Unlit_Texture_Rasterizer::Unlit_Texture_Rasterizer(const KT_Renderer_Data* renderer, const KT_Rendition* rendition)
    : on_plotter_(dynamic_cast<const KT_Plotter_Device_Data*>(renderer->device()) != nullptr) {
  const KT_Texture texture = rendition->front_material().diffuse_texture();
  texels_ = directly_readable_image(texture);
  // Read only when there are texels to copy; on the material's path this flag has no effect.
  modulate_ = texture && texture->modulate;
}

// `hidden` takes part only when texels are copied. The material's path drops it and shades every
// pixel.
template <class Sink, class Hidden>
void Unlit_Texture_Rasterizer::draw(const Span_Batch& batch, Sink sink, Hidden hidden) const {
  if (!texels_) return draw_through_material<Unlit>(batch, sink);

  const kernels::Texels texels{texels_->pixels, texels_->row_bytes, texels_->width, texels_->height};
  const bool corrected = has_rendering_flag(batch.rendition, KT_Rendering_Flags::perspective_parameters);
  const auto source = [&](const KT_Span& span, KT_RGB32* row, int width) {
    copy_texels(span, row, width, texels, corrected);
    if (modulate_) modulate(span, row, width);
  };
  draw_shaded_rows(batch, source, sink, hidden);
}

void Unlit_Texture_Rasterizer::operator()(const Span_Batch& batch) const {
  // A transparent pattern sends even a plotter's batch through the raster sink; only the remaining
  // plotter batches are drawn as dots.
  if (!on_plotter_ || Span_Pattern(batch.rendition, batch.data).is_transparent_when_shaded()) {
    return draw(batch, raster_sink(batch));
  }

  // A plotter has no rows: it sets down a broad pen for each pixel.
  constexpr int pen_weight = 12;
  // The copy takes the dots' weight and colours, so the caller's rendition stays as it was. A
  // weight above 1 is kept, and anything less becomes the pen weight.
  KT_Rendition pen = *batch.rendition;
  if (pen.line().weight <= 1) pen.writable_line().weight = pen_weight;
  Span_Batch plotted = batch;
  plotted.rendition = &pen;
  draw(plotted, [&](const KT_DCI_Point& start, const KT_DCI_Point& end, const KT_RGB32* row) {
    // Both ends are included, and the row begins at the start's x: from x = 10 to 12, three dots
    // take row[0] to row[2].
    for (KT_DCI_Point dot = start; dot.x <= end.x; ++dot.x) {
      pen.set_color(row[dot.x - start.x]);
      batch.renderer->action<KT_Action::Draw_DCI_Dot>()(&pen, &dot, nullptr);
    }
  });
}

// The plotter test of the other overload has no part here: the sink receives the rows whatever the
// device.
void Unlit_Texture_Rasterizer::operator()(const Span_Batch& batch, const KT_Row_Sink& sink) const {
  const auto store = [&sink](const KT_DCI_Point& start, const KT_DCI_Point& end, const KT_RGB32* row) {
    sink.store(sink.context, &start, &end, row);
  };
  // Texels taken straight from the image have no side effects, so a row that the sink would not keep need not be
  // filled; the material, a host's perhaps, sees every pixel.
  if (!texels_ || !sink.hides) return draw(batch, store);
  draw(batch, store,
       [&sink](const KT_DCI_Point& start, const KT_DCI_Point& end) { return sink.hides(sink.context, &start, &end); });
}

}  // namespace korvo

// Builds a rasterizer for this one call, so the texture and the device are examined each time.
void KD_Rasterize_DC_Spans_C24_T(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                 const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  const korvo::Unlit_Texture_Rasterizer rasterize(renderer, rendition);
  rasterize({renderer, rendition, data, spans, count, first_y});
}

// The light comes ready in the spans' edges. Textured_Strip therefore passes a rendition whose
// light set is cleared.
void KD_Rasterize_DC_Spans_C24_TF(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  korvo::draw_through_material<korvo::Lit_By_Face>({renderer, rendition, data, spans, count, first_y});
}

void KD_Rasterize_DC_Spans_C24_TG(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  korvo::draw_through_material<korvo::Lit_By_Vertex>({renderer, rendition, data, spans, count, first_y});
}

// The edges must carry normals and the span data a shading vector, since the material itself does
// the lighting for each pixel.
void KD_Rasterize_DC_Spans_C24_TR(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                  const KT_Span_Data* data, const KT_Span* spans, int count, int first_y) {
  korvo::draw_through_material<korvo::Lit_By_Pixel>({renderer, rendition, data, spans, count, first_y});
}
