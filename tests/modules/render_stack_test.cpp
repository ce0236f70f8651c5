/*
 * Tests the life of the render stack: what a fresh stack and configure set up, when the image is
 * kept, replaced or dropped, and what is left after an allocation fails. Two tests go through
 * Picture, whose constructor has already configured the stack once. The image and the renderer's
 * options have to agree throughout, since drawing finds its target through those options.
 */
#include <climits>
#include <memory>
#include <mutex>
#include <new>

#include <gtest/gtest.h>

#include "picture.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// Looks at the requested and the current options, since a pointer left in either could reach a
// dropped image.
bool names_a_buffer(const KT_Renderer& renderer) {
  return renderer->requested_options().find(L"Color Buffer")->leading<const void*>() ||
         renderer->current_options().find(L"Color Buffer")->leading<const void*>();
}

TEST(RenderStack, BuildsItsOwnChainAndEstablishesItForTheWindow) {
  rvx_render_stack stack, other;
  // Locking twice on one thread passes only if the stack's lock is re-entrant.
  const std::scoped_lock outer(stack), inner(stack);
  ASSERT_TRUE(stack.renderer());
  EXPECT_EQ(stack.image_data(), nullptr);
  EXPECT_NE(stack.renderer()->device(), other.renderer()->device());
  EXPECT_EQ(stack.font_engine()->renderer().data(), stack.renderer().data());

  ASSERT_TRUE(stack.configure({10, 20}, {3, 2}));
  const KT_Renderer_Options& options = stack.renderer()->current_renderer_options();
  // The far edges are inclusive: 10 + 3 - 1 = 12 and 20 + 2 - 1 = 21.
  EXPECT_EQ(options.window_extent(), (KT_Int_Rectangle{10, 12, 20, 21}));
  EXPECT_TRUE(options.alpha_blending());
  EXPECT_EQ(stack.renderer()->device()->current_renderer_options().color_system(), KT_Color_System::Direct);
  EXPECT_EQ(stack.image_data()->row_bytes, 12);
}

TEST(RenderStack, ClearsTheImageEveryTimeAndReplacesItForANewSize) {
  Picture picture({2, 1});
  // Holding the first image keeps its address from being reused, so the later comparison of
  // addresses can tell a new image.
  const KT_Pointer<KT_Image_Data> first(picture.image_data());
  picture.draw_block(picture.rendition(), {0, 0, 0}, {1, 0, 0}, {red, green});

  ASSERT_TRUE(picture.configure({5, 5}, {2, 1}));
  EXPECT_EQ(picture.image_data(), first.get());
  EXPECT_EQ(picture.sketch(), "..");

  ASSERT_TRUE(picture.configure({0, 0}, {2, 2}));
  EXPECT_NE(picture.image_data(), first.get());
  EXPECT_EQ(picture.sketch(), ".. ..");
}

TEST(RenderStack, WithdrawsTheImageFromTheRendererWheneverItDropsIt) {
  void (*const drops[])(std::unique_ptr<Picture>&) = {
      [](auto& picture) { picture->flush(); },
      [](auto& picture) {
        EXPECT_FALSE(picture->configure({0, 0}, {0, 10}));
      },
      [](auto& picture) {
        EXPECT_FALSE(picture->configure({0, 0}, {10, -1}));
      },
      [](auto& picture) {
        EXPECT_FALSE(picture->configure({0, 0}, {INT_MAX, 2}));
      },
      [](auto& picture) { picture.reset(); },
  };
  for (const auto drop : drops) {
    auto picture = std::make_unique<Picture>(KT_Int_XY{1, 1});
    const KT_Renderer renderer = picture->renderer();
    const KT_Pointer<KT_Image_Data> image(picture->image_data());
    ASSERT_TRUE(names_a_buffer(renderer));

    drop(picture);
    EXPECT_TRUE(!picture || !picture->image_data());
    EXPECT_FALSE(names_a_buffer(renderer));
    const KT_Rendition rendition(renderer);
    renderer->action<KT_Action::Clear_Drawing_Buffer>()(&rendition);
    EXPECT_EQ(image->pixels[0], 0);
  }
}

TEST(RenderStack, LeaksNothingWhereverMemoryRunsOut) {
  static_cast<void>(rvx_render_stack());  // Loading the modules takes memory for good.
  bool configured = false;
  for (long long allowed = 0; !configured; ++allowed) {
    Counting_Heap heap;
    heap.fail_after(allowed);
    try {
      rvx_render_stack stack;
      if (stack.renderer()) stack.renderer()->requested_renderer_options().set_buffer_depth(16);
      // Construction may throw, but configure has to report the shortage by returning false.
      EXPECT_NO_THROW(configured = stack.configure({0, 0}, {4, 4}));
      EXPECT_EQ(stack.image_data() != nullptr, configured);
    } catch (const std::bad_alloc&) {
    }
    // The stack is gone by here, so a block still live is a leak.
    ASSERT_EQ(heap.live_blocks(), 0) << allowed;
    // A failure without a refused allocation would repeat forever, so it ends the test.
    ASSERT_TRUE(configured || heap.failures > 0);
  }
}

}  // namespace
}  // namespace korvo::test
