/*
 * Loads three fixture modules, ties each to a Script that a test can make fail, and builds render
 * stacks over them. SetUp does the loading and tying before each test body, so the stacks are made
 * inside the bodies. The scripts share one log, whose letters show which modules were reached and
 * in what order.
 */
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <korvo/core/dynamic_load.h>
#include <korvo/renderer/render_stack.h>

#include "fixtures/script.h"
#include "support/counting_heap.h"

namespace korvo::test {
namespace {

// Lives at namespace scope because the callback, a lambda without captures, hands out a pointer
// into it.
const std::wstring folder = std::filesystem::absolute(KORVO_FIXTURE_MODULES).make_preferred().wstring();

class ForeignModules : public testing::Test {
protected:
  void SetUp() override {
    KD_Set_Security_Paths_Callback([] { return folder.c_str(); });
    for (const auto& [file, script] :
         {std::pair{L"blank12.kdi", &device}, {L"rvx12.kdi", &renderer}, {L"wglyph12.kdi", &font_engine}}) {
      const auto follow = reinterpret_cast<Follow*>(KD_Load_Dynamic_Routine(file, L"KD_Follow"));
      ASSERT_NE(follow, nullptr);
      follow(script);
    }
  }

  std::string log;
  Script device{.log = &log}, renderer{.log = &log}, font_engine{.log = &log};
};

TEST_F(ForeignModules, GetTheOptionsThatTheyHaveAndNoOthers) {
  rvx_render_stack stack;
  ASSERT_TRUE(stack.configure({0, 0}, {4, 4}));
  EXPECT_EQ(log, "drf");

  for (const KT_Option* option : {stack.renderer()->requested_options().find(L"Use Mask"),
                                  stack.font_engine()->options().find(L"Native Rasterization")}) {
    EXPECT_TRUE(option->is_set());
    EXPECT_TRUE(option->leading<bool>());
  }
  EXPECT_EQ(stack.renderer()->requested_options().find(L"Color Buffer"), nullptr);
}

TEST_F(ForeignModules, AnEntryThatFailsLeavesTheStackEmpty) {
  static_cast<void>(rvx_render_stack());  // Loading the modules takes memory for good.
  for (Script* script : {&device, &renderer, &font_engine}) {
    script->entry_fails = true;
    // Watches from before the stack exists until after it is gone, so a block that a failed entry
    // leaves behind still counts as live.
    const Counting_Heap heap;
    {
      rvx_render_stack stack;
      EXPECT_FALSE(stack.renderer());
      EXPECT_FALSE(stack.font_engine());
      EXPECT_FALSE(stack.configure({0, 0}, {4, 4}));
    }
    EXPECT_EQ(heap.live_blocks(), 0);
    script->entry_fails = false;
  }
}

TEST_F(ForeignModules, ALayerThatFailsToEstablishFailsTheConfigurationButAFontEngineDoesNot) {
  rvx_render_stack stack;
  for (const auto& [script, expected_log] : {std::pair{&device, "d"}, {&renderer, "dr"}, {&font_engine, "drf"}}) {
    // Each round starts from a configuration that worked, so a null image_data() afterwards comes
    // from the failure. A failing device logs just "d", since the renderer and font engine are
    // then not reached.
    ASSERT_TRUE(stack.configure({0, 0}, {4, 4}));
    log.clear();
    script->establish_status = 5;
    EXPECT_EQ(stack.configure({0, 0}, {4, 4}), script == &font_engine);
    EXPECT_EQ(stack.image_data() != nullptr, script == &font_engine);
    EXPECT_EQ(log, expected_log);
    script->establish_status = 0;
  }
}

}  // namespace
}  // namespace korvo::test
