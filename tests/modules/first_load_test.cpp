/*
 * Loads modules through rvx_render_stack, first with one refused by the trust callback and then
 * from four threads at once, and checks after both stages that each listed module has a reference
 * count of 1.
 */
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/core/dynamic_load.h>
#include <korvo/core/global.h>
#include <korvo/renderer/render_stack.h>

namespace korvo::test {
namespace {

// Older than the first load and destroyed at exit, when the code of its layers must still be there.
std::unique_ptr<rvx_render_stack> long_lived_stack;

std::vector<int> load_counts() {
  std::vector<int> counts;
  for (const DLL_Info* module : *KORVO.modules) counts.push_back(module->reference_count);
  return counts;
}

TEST(FirstLoad, AModuleThatCannotBeHadIsTriedAgainAndEachIsLoadedOnce) {
  KD_Set_Security_IsTrusted_Callback(
      [](const wchar_t* path, bool) { return !std::wstring_view(path).ends_with(L"rvx12.kdi"); });
  rvx_render_stack empty;
  EXPECT_FALSE(empty.renderer());
  EXPECT_FALSE(empty.configure({0, 0}, {4, 4}));
  EXPECT_EQ(empty.image_data(), nullptr);
  EXPECT_THAT(load_counts(), testing::ElementsAre(1, 1));

  KD_Set_Security_IsTrusted_Callback(nullptr);
  {
    // Leaving the block joins the threads, so load_counts() reads the list only after all four are
    // done.
    std::vector<std::jthread> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i) threads.emplace_back([] { EXPECT_TRUE(rvx_render_stack().configure({0, 0}, {4, 4})); });
  }
  EXPECT_THAT(load_counts(), testing::ElementsAre(1, 1, 1));
  // A stack made while the module was refused stays unusable, even now that newer stacks can be
  // configured.
  EXPECT_FALSE(empty.configure({0, 0}, {4, 4}));

  long_lived_stack = std::make_unique<rvx_render_stack>();
  EXPECT_TRUE(long_lived_stack->configure({0, 0}, {4, 4}));
}

}  // namespace
}  // namespace korvo::test
