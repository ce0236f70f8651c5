// One scene that reaches every stage (3D, lighting, cutting, the 2D clippers, wide and dashed lines, hatches under a
// complex clip with a hole, markers, text and images), drawn where memory runs out, where a driver throws, and on many
// threads at once.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/scene/primitives.h>
#include <korvo/scene/standard_lights.h>

#include "global_new_count.h"
#include "picture.h"
#include "support/counting_heap.h"
#include "support/image_device.h"

namespace korvo::test {
namespace {

constexpr int side = 48;

// The scene's own arrays are not on the heap, so that all that it allocates is the library's.
KT_Shell ring() {
  constexpr int around = 12, across = 4, count = (around + 1) * (across + 1);
  std::array<KT_Point, count> points;
  std::array<KT_Vector, count> normals;
  for (int j = 0; j <= across; ++j) {
    for (int i = 0; i <= around; ++i) {
      const double u = 2 * std::numbers::pi * i / around, v = 2 * std::numbers::pi * j / across;
      const KT_Vector normal(static_cast<float>(std::cos(u) * std::cos(v)),
                             static_cast<float>(std::sin(u) * std::cos(v)), static_cast<float>(std::sin(v)));
      const int k = j * (around + 1) + i;
      points[k] = {static_cast<float>(std::cos(u)) * 2 + normal.x * 0.6f,
                   static_cast<float>(std::sin(u)) * 2 + normal.y * 0.6f, normal.z * 0.6f};
      normals[k] = normal;
    }
  }
  std::array<int, across> lengths;
  lengths.fill(2 * (around + 1));
  std::array<int, 2 * across*(around + 1)> strips;
  for (int k = 0; k < across * (around + 1); ++k) {
    strips[2 * k] = k;
    strips[2 * k + 1] = k + around + 1;
  }
  KT_Shell shell(count, points.data(), true);
  shell.set_vertex_normals(count, normals.data(), true);
  shell.set_indices(across, lengths.data(), strips.data(), true);
  return shell;
}

/// Draws the scene through `renderer`. Text needs a font, which only a stack's font engine gives.
void draw_scene(const KT_Renderer_Data& renderer, const KT_Font& font) {
  KT_Rendition base(&renderer);
  base.writable_text_attributes().font = font;

  // Lit 3D faces in two kinds of shading, opened by a cutting plane, and a 3D line through the near limit.
  KT_Rendition lit = base;
  KT_Camera camera;
  camera.set_position({0, -3, -6}, {0, 0, 0}, {0, 1, 0});
  camera.set_field({7, 7});
  lit.set_camera(camera);
  lit.set_color({200, 120, 60});
  lit.set_material(KT_Basic_Material());
  KT_Light_Set lights;
  lights.add(KT_Ambient_Light());
  lights.add(KT_Distant_Light({1, 1, -1}));
  lights.add(KT_Spot_Light({0, 0, -5}, {0, 0, 1}, 0.3f, 0.6f, 1, 0));
  lit.writable_color().light_set = lights;
  lit.writable_misc().cutting_planes = KT_Cutting_Plane_Set(KT_Cutting_Plane(KT_Plane(1, 0.2f, 0, -1)));
  const KT_Shell shell = ring();
  for (const int shading : {KT_Lighting_Interpolation::gouraud, KT_Lighting_Interpolation::phong}) {
    lit.writable_misc().lighting_interpolation = shading;
    renderer.action<KT_Action::Draw_3D_Shell>()(&lit, &shell);
  }
  const KT_Point far_line[] = {{-3, 0, -9}, {3, 1, 4}, {0, 3, 0}};
  const KT_Polyline polyline(3, far_line, true);
  renderer.action<KT_Action::Draw_3D_Polyline>()(&lit, &polyline);

  // Wide dashed lines with round caps and joins, partly off the device.
  KT_Rendition pen = base;
  pen.set_color({60, 200, 90});
  pen.set_line_pattern(KT_Line_Pattern::dashed);
  KT_Line_Data& line = pen.writable_line();
  line.weight = 5;
  line.start_cap = line.end_cap = KT_Line_Cap::round;
  line.join = KT_Line_Join::round;
  const KT_Point path[] = {{-20, 4, 0}, {20, 40, 0}, {30, 10, 0}, {70, 30, 0}};
  renderer.action<KT_Action::Draw_2D_Polyline>()(&pen, 4, path);

  // A hatched polygon under a complex clip with a hole.
  KT_Rendition hatched = base;
  const int counts[] = {4, 4};
  const KT_Point region[] = {{2, 2, 0},   {46, 2, 0},  {46, 46, 0}, {2, 46, 0},
                             {16, 16, 0}, {32, 16, 0}, {32, 32, 0}, {16, 32, 0}};
  hatched.set_complex_clip(KT_Contour_Set(2, counts, region, true));
  hatched.set_face_pattern(KT_Face_Pattern::hatch);
  const KT_Parallel_Line_Set families[] = {{0, 0, 0.7f, 3, 0}};
  hatched.writable_face().hatch_pattern = KT_Hatch_Pattern(1, families, true);
  hatched.writable_face().hatch_scale = 0.02f;  // Of "Pattern_Scale" 50: lines 3 pixels apart.
  hatched.set_contrast_color({80, 120, 255});
  const KT_Point polygon[] = {{0, 0, 0}, {40, 8, 0}, {24, 44, 0}, {6, 30, 0}};
  renderer.action<KT_Action::Draw_2D_Polygon>()(&hatched, 4, polygon, nullptr);

  // Markers, an arc, an image and text.
  KT_Rendition marks = base;
  marks.set_color({250, 250, 250});
  marks.writable_marker().symbol = KT_Marker_Symbol::filled_circle;
  marks.writable_marker().size = 3;
  const KT_Point markers[] = {{5, 40, 0}, {44, 44, 0}, {47, 0, 0}};
  renderer.action<KT_Action::Draw_2D_Polymarker>()(&marks, 3, markers);
  const KT_Point center(24, 24, 0), radii(20, 12, 0);
  renderer.action<KT_Action::Draw_2D_Elliptical_Arc>()(&marks, &center, &radii, 0.3, 4.0, 0.5, nullptr);
  std::array<KT_RGB32, 64> pixels;
  for (int i = 0; i < 64; ++i) pixels[i] = {static_cast<std::uint8_t>(4 * i), 90, 200};
  const KT_Shared_Image image(8, 8, KT_Image_Format::RGB32, 4, pixels.data(), false);
  const KT_Point corner(38, 12, 0);
  renderer.action<KT_Action::Draw_2D_Image>()(&marks, &corner, &image);
  const KT_Point anchor(4, 6, 0);
  renderer.action<KT_Action::Draw_2D_Text>()(&marks, &anchor, "Korvo", 5);
}

/// Draws the scene on a stack of the real modules and appends its pixels to `picture`.
void draw_on_stack(std::vector<KT_RGB32>& picture) {
  rvx_render_stack stack;  // Empty when memory ran out while it was built.
  if (!stack.renderer()) return;
  stack.renderer()->requested_renderer_options().set_buffer_depth(16);
  if (!stack.configure({0, 0}, {side, side})) return;
  stack.renderer()->begin_picture_all(nullptr);
  void* position = nullptr;
  draw_scene(*stack.renderer().data(), stack.font_engine()->first_font(position));
  stack.renderer()->update_all();
  stack.renderer()->end_picture_all();
  const auto* first = reinterpret_cast<const KT_RGB32*>(stack.image_data()->pixels);
  std::copy(first, first + side * side, std::back_inserter(picture));
}

/// The scene's pixels; empty where memory ran out. `global_news` counts the calls of the global operator new that
/// building the stack, drawing and clearing up make.
std::vector<KT_RGB32> stack_picture(long long* global_news = nullptr) {
  std::vector<KT_RGB32> picture;
  picture.reserve(side * side);
  const Global_New_Count count;
  draw_on_stack(picture);
  if (global_news) *global_news = count.calls();
  return picture;
}

TEST(HostileScene, ReachesEveryStage) {
  const std::vector<KT_RGB32> picture = stack_picture();
  ASSERT_EQ(picture.size(), std::size_t{side} * side);
  int drawn = 0;
  for (const KT_RGB32 pixel : picture) drawn += pixel.alpha != 0;
  EXPECT_GT(drawn, side * side / 4);
}

TEST(HostileScene, MakesNoAllocationThatGoesRoundTheHostsHeapFunctions) {
  Counting_Heap heap;
  long long global_news = -1;
  const std::vector<KT_RGB32> picture = stack_picture(&global_news);
  ASSERT_EQ(picture.size(), std::size_t{side} * side);
  EXPECT_GT(heap.allocations, 100);
  EXPECT_EQ(global_news, 0);
}

TEST(HostileScene, LeaksNothingWhereverMemoryRunsOut) {
  stack_picture();  // The modules and their registry stay for good.
  long long needed = 0;
  {
    Counting_Heap heap;
    stack_picture();
    needed = heap.allocations;
    ASSERT_EQ(heap.live_blocks(), 0);
  }
  for (long long allowed = 0; allowed <= needed; ++allowed) {
    Counting_Heap heap;
    heap.fail_after(allowed);
    std::vector<KT_RGB32> picture;
    try {
      picture = stack_picture();
    } catch (const std::bad_alloc&) {
    }
    ASSERT_EQ(heap.live_blocks(), 0) << "with " << allowed << " of " << needed << " allocations";
    // The runs are alike up to the failure, so each one meets it; the last has all it needs.
    if (allowed < needed) {
      ASSERT_GT(heap.failures, 0) << allowed;
    } else {
      EXPECT_EQ(picture.size(), std::size_t{side * side});
    }
  }
}

struct Driver_Failure : std::runtime_error {
  Driver_Failure() : std::runtime_error("the device is gone") {}
};

TEST(HostileScene, LeaksNothingWhenTheDriverThrows) {
  // The stack's font engine draws the text through the device that it is lent.
  const rvx_render_stack stack;
  ASSERT_TRUE(stack.font_engine());
  void* position = nullptr;
  const KT_Font font = stack.font_engine()->first_font(position);
  long long rows = 0;
  {
    Image_Device device(side, side);
    device.spy({KT_Action::Draw_DCI_RGB32_Image}, Then::Continue);
    draw_scene(device, font);
    rows = static_cast<long long>(device.calls.size());
  }
  ASSERT_GT(rows, 10);
  for (long long survivors = 0; survivors < rows; ++survivors) {
    Counting_Heap heap;
    {
      Image_Device device(side, side);
      long long calls = 0;
      device.on<KT_Action::Draw_DCI_RGB32_Image>([&](const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                                     const KT_DCI_Point*, int, const KT_RGB32*, int,
                                                     const KT_Packing*) {
        if (calls++ == survivors) throw Driver_Failure();
      });
      EXPECT_THROW(draw_scene(device, font), Driver_Failure) << survivors;
    }
    ASSERT_EQ(heap.live_blocks(), 0) << "after " << survivors << " rows";
  }
}

TEST(HostileScene, ThreadsWithStacksOfTheirOwnDrawWhatOneThreadDraws) {
  const std::vector<KT_RGB32> alone = stack_picture();
  ASSERT_EQ(alone.size(), std::size_t{side * side});
  std::vector<std::vector<KT_RGB32>> pictures(8);
  std::vector<std::thread> threads;
  for (auto& picture : pictures) {
    threads.emplace_back([&picture] {
      for (int round = 0; round < 4; ++round) picture = stack_picture();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& picture : pictures) EXPECT_EQ(picture, alone);
}

}  // namespace
}  // namespace korvo::test
