/*
 * Calls the span rasterizers with spans built by hand and checks what comes out. A test makes
 * edges with edge_at or span_of, sets the few fields it is about, and runs a rasterizer over them
 * with a KT_Span_Data. It then reads back the pixels on the canvas, the calls that were recorded,
 * or the queries that the material received. A span includes its left edge and leaves out its
 * right one, so span_of(0, 8) covers columns 0 to 7.
 */
#include <limits>

#include <korvo/core/global.h>
#include <korvo/renderer/plotter_device.h>

#include "device/span_fields.h"
#include "span_fixtures.h"

namespace korvo::test::spans {
namespace {

// Fields left alone stay zero. With w at 1 on both edges the perspective correction changes
// nothing, and a diffuse factor of 1 keeps a shade as it is, so a test sees only the effects of
// what it sets itself.
KT_Span_Edge edge_at(int x, KT_RGB32 color) {
  KT_Span_Edge edge{};
  edge.x.set_integer(x);
  edge.red.set_integer(color.red);
  edge.green.set_integer(color.green);
  edge.blue.set_integer(color.blue);
  edge.alpha.set_integer(color.alpha);
  edge.w.value = 1;
  write_triple(edge, &KT_Span_Edge::diffuse, {1, 1, 1});
  return edge;
}

KT_Span span_of(int left, int right, KT_RGB32 color = green) {
  return {edge_at(left, color), edge_at(right, color)};
}

KT_Span_Data red_on_blue(const KT_Fill_Pattern& pattern = {}) {
  return {.color = {red, 7, black}, .contrast_color = {blue, 9, black}, .fill_pattern = pattern};
}

std::string letters(const Colors& row) {
  std::string text;
  for (const KT_RGB32 pixel : row) text += pixel == red ? 'r' : pixel == green ? 'g' : pixel == blue ? 'b' : '.';
  return text;
}

// Its texel in column x, and row y from the bottom, has x as its red and y as its green.
KT_Simple_Image_Texture coordinate_texture(int width, int height) {
  Colors pixels;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) pixels.emplace_back(x, y, 200);
  }
  KT_Simple_Image_Texture texture;
  texture.make_writable()->source_image =
      KT_Shared_Image(width, height, KT_Image_Format::RGB32, 4, pixels.data(), false);
  return texture;
}

TEST(Rasterizers, HandEachSpanWithPixelsOnAsOneNativeRow) {
  Canvas canvas;
  canvas.spy({KT_Action::Draw_DCI_RGB32_Image});
  // The first span is empty and the third runs backwards; neither may yield a call, so four spans
  // make two.
  KT_Span spans[] = {span_of(5, 5), span_of(2, 5), span_of(9, 3), span_of(0, 40)};
  spans[1].left.z.value = 10;
  spans[1].right.z.value = 70000;
  const KT_Span_Data data = red_on_blue();
  KD_Rasterize_DC_Spans_C24_C(&canvas, &canvas.rendition, &data, spans, 4, 20);
  KD_Rasterize_DC_Spans_C24_C(&canvas, &canvas.rendition, &data, nullptr, 4, 20);

  ASSERT_EQ(canvas.calls.size(), 2u);
  const Call& first = canvas.calls[0];
  // The span from 2 to 5 ends at column 4 but keeps the right edge's own depth there, and y is 21,
  // one more than the row passed in. A depth cut to 16 bits could not hold 70000.
  EXPECT_EQ(first.points_as<KT_DCI_Point>(), (Pixels{{2, 21, 10}, {4, 21, 70000}}));
  EXPECT_EQ(std::tuple(first.row_bytes, first.resolution, first.packing.value), std::tuple(0, 256, 0x02010003u));
  EXPECT_EQ(canvas.calls[1].pixels_as<KT_RGB32>(), Colors(40, red));
}

TEST(Rasterizers, UseTheRasterBufferOnlyBeyond4096Pixels) {
  Canvas canvas(4100, 1);
  // The narrower width goes first, so the size of 0 is read before a row on this canvas has needed
  // the buffer.
  for (const int width : {4096, 4097}) {
    canvas.clear();
    canvas.rasterize(&KD_Rasterize_DC_Spans_C24_C, red_on_blue(), span_of(0, width));
    EXPECT_EQ(canvas.row(0, width), Colors(width, red));
    canvas.rasterize(&KD_Rasterize_DC_Spans_C24_G, {}, span_of(0, width));
    EXPECT_EQ(canvas.row(0, width), Colors(width, green));
    EXPECT_EQ(canvas.raster_buffer_size(), width == 4096 ? 0 : 4 * 4097);
  }

  // Indices take a byte each, and a ramp runs on across the limit as it would inside it.
  Canvas mapped(4100, 1, KT_Color_System::Mapped);
  for (const int width : {4096, 4097}) {
    mapped.rasterize(&KD_Rasterize_DC_Spans_C08_U, red_on_blue(), span_of(0, width));
    EXPECT_EQ(mapped.raw(width - 1, 0), 7u);
    EXPECT_EQ(mapped.raster_buffer_size(), width == 4096 ? 0 : 4097);
  }
  canvas.clear();
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_G, {}, {edge_at(0, black), edge_at(4097, red)});
  // In 16.16 fixed point red gains 16711680 / 4097 = 4079 a pixel, starting from one half. Column
  // 2048 holds 32768 + 2048 * 4079 = 8386560, which shifts down to 127, and column 4096, the first
  // past the limit, gives 255.
  const int step = (255 << 16) / 4097;
  for (const int x : {0, 1, 2048, 4095, 4096}) EXPECT_EQ(canvas.pixel(x, 0).red, (0x8000 + x * step) >> 16) << x;
}

TEST(Rasterizers, ReadPatternsByOriginAndFlags) {
  // With the origin at (3, 5), row 0 uses the second pattern row, and x = 0 the eighth of its ten columns.
  const unsigned char bits[] = {0xFF, 0xFF, 0b10000011, 0b10};
  const KT_Span_Data data = red_on_blue(KT_Fill_Pattern(10, 2, bits, false));
  // Bits count from the lowest up, so x = 0 to 7 read 1, 0, 1, 1, 1, 0, 0, 0. A clear bit takes
  // the front color and a set bit is left out, or takes blue under flag 1; flag 2 swaps the two.
  // The shading rasterizers differ: with flags 0 they paint plain red instead of the edges' green,
  // and flag 2 alone already fills their gaps with blue.
  const struct {
    int flags;
    const char *flat, *shaded;
  } cases[] = {{0, ".r...rrr", ".r...rrr"},
               {1, "brbbbrrr", "bgbbbggg"},
               {2, "r.rrr...", "gbgggbbb"},
               {3, "rbrrrbbb", "gbgggbbb"}};

  for (const auto& [flags, flat, shaded] : cases) {
    const auto drawn_by = [&, flags = flags](KT_Span_Rasterizer* rasterizer) {
      Canvas canvas;
      canvas.probe_material();
      canvas.rendition.writable_misc().pattern_flags = flags;
      canvas.rendition.writable_misc().pattern_origin = {3, 5};
      canvas.rasterize(rasterizer, data, span_of(0, 8));
      return letters(canvas.row(0, 8));
    };
    EXPECT_EQ(drawn_by(&KD_Rasterize_DC_Spans_C24_C), flat);
    for (auto* rasterizer :
         {&KD_Rasterize_DC_Spans_C24_G, &KD_Rasterize_DC_Spans_C24_R, &KD_Rasterize_DC_Spans_C24_T,
          &KD_Rasterize_DC_Spans_C24_TF, &KD_Rasterize_DC_Spans_C24_TG, &KD_Rasterize_DC_Spans_C24_TR}) {
      EXPECT_EQ(drawn_by(rasterizer), shaded);
    }
  }
}

TEST(Rasterizers, TransparentPixelsWalkTheFullDepthExceptAsIndices) {
  const unsigned char bits[] = {0b0010};
  const KT_Span_Data data = red_on_blue(KT_Fill_Pattern(4, 1, bits, false));
  KT_Span span = span_of(0, 4);
  span.left.z.value = 70000;
  // Depth grows by 400000 / 4 = 100000 a pixel. Column 1 has the set bit and is skipped, yet its
  // step still counts, so the next dot lies at 270000. The indexed rasterizer gives z as 0.
  span.right.z.value = 470000;

  Canvas canvas;
  canvas.spy({KT_Action::Draw_DCI_Dot, KT_Action::Draw_DCI_Index8_Image});
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_C, data, span);
  canvas.rasterize(&KD_Rasterize_DC_Spans_C08_U, data, span);
  Pixels starts;
  for (const Call& call : canvas.calls) starts.push_back(call.points_as<KT_DCI_Point>()[0]);
  EXPECT_EQ(starts, (Pixels{{0, 0, 70000}, {2, 0, 270000}, {3, 0, 370000}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(canvas.calls.back().bytes, std::vector<std::uint8_t>{7});

  canvas.rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque;
  canvas.rasterize(&KD_Rasterize_DC_Spans_C08_U, data, span);
  EXPECT_EQ(canvas.calls.back().bytes, (std::vector<std::uint8_t>{7, 9, 7, 7}));
}

TEST(Rasterizers, FacePatternCodesSelectTheirBitmaps) {
  KT_Rendition rendition(nullptr);
  rendition.writable_face().pattern_percentage = 40;
  const auto selected = [&](int code) {
    rendition.writable_face().pattern = code;
    return KD_Select_Span_Fill_Pattern(&rendition);
  };
  for (const int solid : {-1, 64, 74, 195}) EXPECT_FALSE(selected(solid)) << solid;
  for (const auto& [code, side] : {std::pair(0, 8), {76, 8}, {77, 32}, {189, 32}}) {
    EXPECT_EQ(selected(code)->bits, KORVO.face_patterns[code]);
    EXPECT_EQ(selected(code)->height, side);
  }
  EXPECT_EQ(selected(192)->bits, KORVO.pattern_for_percentage(192, 40));

  const unsigned char bits[] = {1};
  // A user pattern of no width counts as a solid fill, while 1 by 1 is enough to be used.
  rendition.writable_face().user_pattern = KT_Fill_Pattern(0, 1, bits, false);
  EXPECT_FALSE(selected(KT_Face_Pattern::user));
  rendition.writable_face().user_pattern = KT_Fill_Pattern(1, 1, bits, false);
  EXPECT_EQ(selected(KT_Face_Pattern::user)->bits, bits);
}

TEST(Rasterizers, GouraudNeverReachesTheRightEdge) {
  Canvas canvas;
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_G, {}, {edge_at(0, blue), edge_at(2, red)});
  EXPECT_EQ(canvas.row(0, 3), (Colors{blue, {128, 0, 128}, {0, 0, 0, 0}}));
}

TEST(Rasterizers, EachFlagCorrectsItsOwnAttributeForPerspective) {
  KT_Span span = span_of(0, 2);
  span.right.w.value = 3;
  // The left edge has zeros for all three, so the middle pixel gets 4 of 8 without the correction
  // and, with w at 3, (0.5 * 8 / 3) / (0.5 + 0.5 / 3) = 2 with it. The normal arrives at unit
  // length either way.
  write_triple(span.right, &KT_Span_Edge::point, {8, 0, 0});
  write_triple(span.right, &KT_Span_Edge::parameters, {0, 4, 0});
  write_triple(span.right, &KT_Span_Edge::normal, {0, 0, 8});
  const KT_Span_Data data{
      .color = {}, .contrast_color = {}, .fill_pattern = {}, .shading_vector = {1, 2, 3}, .parameter_width = 9};

  // Half-way across the screen is a quarter of the way through space.
  for (const auto& [flags, x, v] : {std::tuple(0, 4.f, 2.f), {1, 4, 1}, {4, 2, 2}, {5, 2, 1}}) {
    Canvas canvas;
    const auto& queries = canvas.probe_material().queries;
    canvas.rendition.writable_misc().rendering_flags = flags;
    for (auto* rasterizer :
         {&KD_Rasterize_DC_Spans_C24_R, &KD_Rasterize_DC_Spans_C24_TR, &KD_Rasterize_DC_Spans_C24_T}) {
      canvas.rasterize(rasterizer, data, span);
      const Probe_Material::Query& middle = queries.back();
      const bool textured = rasterizer != &KD_Rasterize_DC_Spans_C24_R,
                 lit = rasterizer != &KD_Rasterize_DC_Spans_C24_T;
      EXPECT_EQ(middle.point, KT_Point(x, 0, 0));
      EXPECT_EQ(middle.parameters, std::vector(textured ? 9 : 0, KT_Parameter{0, v, 0}));
      EXPECT_EQ(middle.normal, lit ? std::optional(KT_Vector(0, 0, 1)) : std::nullopt);
      EXPECT_EQ(middle.view, lit ? std::optional(data.shading_vector) : std::nullopt);
    }
  }
}

TEST(Rasterizers, ShadesAreLitAndClamped) {
  Canvas canvas;
  canvas.probe_material().answer = KT_RGBA(0.5f, 1.00004f, -0.1f, std::numeric_limits<float>::quiet_NaN());
  KT_Span span = span_of(0, 2);
  write_triple(span.left, &KT_Span_Edge::diffuse, {2, 0, 1});
  write_triple(span.left, &KT_Span_Edge::additive, {0.5f, 0, 0});
  write_triple(span.right, &KT_Span_Edge::diffuse, {-1, 1, 1});

  // Half-way, the diffuse factors are (0.5, 0.5, 1) and the additive red is 0.25. R and T use
  // neither: 127.5 goes down to 127, and the NaN becomes 0. TF takes the left edge for the whole
  // span, so red is 0.5 * 2 + 0.5 = 1.5, clamped. TG turns green into 1.00004 * 0.5 * 255 =
  // 127.505 and rounds it up to 128, so the answer is not clamped before it is lit.
  const std::pair<KT_Span_Rasterizer*, KT_RGB32> second_pixels[] = {
      {&KD_Rasterize_DC_Spans_C24_R, {127, 255, 0, 0}},
      {&KD_Rasterize_DC_Spans_C24_T, {127, 255, 0, 0}},
      {&KD_Rasterize_DC_Spans_C24_TF, {255, 0, 0, 255}},
      {&KD_Rasterize_DC_Spans_C24_TG, {127, 128, 0, 255}}};
  for (const auto& [rasterizer, expected] : second_pixels) {
    canvas.rasterize(rasterizer, {}, span);
    EXPECT_EQ(canvas.pixel(1, 0), expected);
  }
}

TEST(Rasterizers, SimpleTexturesAreReadDirectly) {
  Canvas canvas;
  Probe_Material& material = canvas.probe_material();
  material.texture = coordinate_texture(64, 32);
  KT_Span span = span_of(0, 4, {255, 128, 0});
  // In texels u goes from -1.5 up by 1 a pixel, and v from 48 up by 2. Cut towards zero, u gives
  // -1, 0, 0, 1, of which -1 wraps to 63, and v wraps to 16, 18, 20, 22.
  write_triple(span.left, &KT_Span_Edge::parameters, {-1.5f / 64, 1.5f, 0});
  write_triple(span.right, &KT_Span_Edge::parameters, {2.5f / 64, 1.5f + 8.f / 32, 0});
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_T, {}, span);
  EXPECT_EQ(canvas.row(0, 4), (Colors{{63, 16, 200}, {0, 18, 200}, {0, 20, 200}, {1, 22, 200}}));

  span.right.w.value = 3;
  canvas.rendition.writable_misc().rendering_flags = KT_Rendering_Flags::perspective_parameters;
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_T, {}, span);
  EXPECT_EQ(canvas.pixel(2, 0), KT_RGB32(0, 18, 200));

  material.texture.make_writable()->modulate = true;
  canvas.rasterize(&KD_Rasterize_DC_Spans_C24_T, {}, span);
  EXPECT_EQ(canvas.pixel(0, 0), KT_RGB32(63, 8, 0));
  EXPECT_TRUE(material.queries.empty());
}

TEST(Rasterizers, OtherTexturesGoThroughTheMaterial) {
  KT_Simple_Image_Texture clamped = coordinate_texture(8, 8), resized = coordinate_texture(8, 8), indexed;
  clamped.make_writable()->tiling_v = KT_Tiling_Mode::Clamp;
  resized.image(2, 2);
  indexed.make_writable()->source_image = KT_Shared_Image(8, 8, KT_Image_Format::Index8, 0, nullptr, false);

  // The texture read directly in the test above repeats, is RGB32 and has powers of two for sides.
  // These depart from it by a width of 60, a clamped v, an image of another size, indexed pixels,
  // or no image at all.
  for (const auto& texture : {coordinate_texture(60, 32), clamped, resized, indexed, KT_Simple_Image_Texture()}) {
    Canvas canvas;
    Probe_Material& material = canvas.probe_material();
    material.texture = texture;
    canvas.rasterize(&KD_Rasterize_DC_Spans_C24_T, {}, span_of(0, 3));
    EXPECT_EQ(material.queries.size(), 3u);
  }
}

// Keeps each dot with its pen's color and line weight. The action captures nothing, so it finds
// its object through the renderer pointer; that pointer is const, hence the mutable list.
struct Dot_Plotter : KT_Plotter_Device_Data {
  Dot_Plotter() {
    set_action<KT_Action::Draw_DCI_Dot>([](const KT_Renderer_Data* renderer, const KT_Rendition* pen,
                                           const KT_DCI_Point* point, const KT_RGB32* color) {
      EXPECT_EQ(color, nullptr);
      static_cast<const Dot_Plotter*>(renderer)->dots.emplace_back(*point, pen->color().front_color.rgb,
                                                                   pen->line().weight);
    });
  }
  int establish_configuration() override { return 0; }
  void begin_picture(const KT_Document_Info*) override {}
  void end_picture() override {}
  void update(const KT_Int_Rectangle&) override {}
  void palette_changed() override {}

  Pin pin{this};
  mutable std::vector<std::tuple<KT_DCI_Point, KT_RGB32, int>> dots;
};

TEST(Rasterizers, PlottersGetBroadDotsAndTheCallerKeepsItsRendition) {
  Dot_Plotter plotter;
  KT_Rendition rendition(&plotter);
  rendition.set_back_color(blue);
  KT_Span span = span_of(3, 5);
  // The right edge stays at depth 0, so a stepped depth would be 3 at column 4; on a plotter both
  // dots keep the left edge's 6.
  span.left.z.value = 6;
  const KT_Span_Data data;
  KD_Rasterize_DC_Spans_C24_T(&plotter, &rendition, &data, &span, 1, 9);

  EXPECT_EQ(plotter.dots, (decltype(plotter.dots){{{3, 9, 6}, green, 12}, {{4, 9, 6}, green, 12}}));
  EXPECT_EQ(rendition.color().back_color.rgb, blue);
  EXPECT_EQ(rendition.line().weight, 1);
}

}  // namespace
}  // namespace korvo::test::spans
