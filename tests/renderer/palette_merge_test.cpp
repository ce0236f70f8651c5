/*
 * Exercises how palette entries requested by stacked layers end up in the device's palette. Each
 * test requests colours on one or more layers, establishes part or all of the chain, and then
 * reads back an entry's colour or its use_count, the number of layers that ask for it. The
 * recurring danger is a stale claim: a request that was replaced, failed halfway or was copied
 * upwards must not keep an entry from taking a new colour.
 */
#include <array>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include <korvo/renderer/renderer.h>

#include "renderer/probe_layers.h"

namespace korvo::test {
namespace {

constexpr KT_RGB32 red(255, 0, 0);
constexpr KT_RGB32 blue(0, 0, 255);

// The palette is built afresh with a single entry, so a second request on the same layer replaces
// the first.
void request(KT_Renderer_Data* layer, int index, KT_RGB32 color) {
  KT_Palette palette;
  palette.set_entry(index, color);
  layer->requested_renderer_options().set_palette(palette);
}

KT_Palette_Entry entry(const KT_Renderer_Options& options, int index) {
  return options.palette()->entries[static_cast<std::size_t>(index)];
}

TEST(Palette_Merge, AChangedEntryReachesTheDevice) {
  const Chain chain;
  request(chain.top, 5, red);
  chain.top->establish_all();
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).color, red);
  EXPECT_EQ(chain.device->palette_changes, 1);

  request(chain.top, 5, blue);
  chain.top->establish();
  EXPECT_EQ(chain.device->palette_changes, 2);
  for (const KT_Renderer_Options* options :
       {&chain.device->own_renderer_options(), &chain.device->current_renderer_options(),
        &chain.middle->current_renderer_options(), &chain.top->current_renderer_options()}) {
    EXPECT_EQ(entry(*options, 5).color, blue);
    EXPECT_EQ(entry(*options, 5).use_count, 1);
  }
}

TEST(Palette_Merge, TheDeviceCountsEachLayerOnceHoweverOftenTheyEstablish) {
  std::mt19937 random(2);
  const Chain chain;
  const std::array<KT_Renderer_Data*, 3> layers{chain.device, chain.middle, chain.top};
  std::array<int, 3> index{-1, -1, -1};

  for (int round = 0; round < 200; ++round) {
    const std::size_t changed = random() % 3;
    // The draw gives -1 to 2; with -1 the layer withdraws its request, so layers also leave the
    // palette during the run.
    index[changed] = static_cast<int>(random() % 4) - 1;
    if (index[changed] < 0) {
      layers[changed]->requested_options().unset();
    } else {
      request(layers[changed], index[changed], red);
    }
    random() % 2 == 0 ? chain.top->establish_all() : layers[changed]->establish();

    for (int i = 0; i < 3; ++i) {
      // With index {1, -1, 1}, for example, entry 1 must count two users and entries 0 and 2 none.
      const int users = (index[0] == i) + (index[1] == i) + (index[2] == i);
      ASSERT_EQ(entry(chain.device->own_renderer_options(), i).use_count, users) << "round " << round;
      ASSERT_EQ(entry(layers[changed]->current_renderer_options(), i).use_count, users) << "round " << round;
    }
  }
}

TEST(Palette_Merge, TheStepsOfEstablishWorkWhenCalledOneByOne) {
  const Chain chain;
  // Blue wants the entry that red still holds, so the second pass succeeds only if the steps
  // withdraw the old request before they merge the new one.
  for (const KT_RGB32 color : {red, blue}) {
    request(chain.top, 5, color);
    chain.top->remove_old_options();
    chain.top->update_current_options();
    chain.top->optimize_current_options();
    EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).color, color);
  }
}

TEST(Palette_Merge, ADriverThatThrowsDoesNotPinTheColours) {
  const Chain chain;
  request(chain.top, 5, red);
  chain.device->throws_on_palette = true;
  EXPECT_THROW(chain.top->establish_all(), std::runtime_error);

  chain.device->throws_on_palette = false;
  request(chain.top, 5, blue);
  chain.top->establish_all();
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).color, blue);
}

TEST(Palette_Merge, LayersAboveDoNotPinTheColoursOfThoseBelow) {
  const Chain chain;
  request(chain.device, 5, red);
  request(chain.top, 6, red);
  chain.top->establish_all();
  // The top layer's current palette already carries the red entry from below, which must not count
  // as a claim against the device's new blue.
  request(chain.device, 5, blue);
  chain.top->establish_all();
  EXPECT_EQ(entry(chain.top->current_renderer_options(), 5).color, blue);
}

TEST(Palette_Merge, AConflictingPaletteIsNeitherMergedNorWithdrawn) {
  Chain chain;
  // The sibling takes entry 5 behind the back of the middle layer, so the conflict shows only at the device.
  const KT_Renderer sibling(new Probe_Layer("sibling", chain.log, chain.device));
  chain.top->establish_all();
  request(sibling.data(), 5, red);
  sibling->establish();
  request(chain.top, 5, blue);
  chain.top->establish();
  // The top layer sees its own blue, the middle layer counts no user for the entry, and the device
  // stays red for the sibling.
  EXPECT_EQ(entry(chain.top->current_renderer_options(), 5).color, blue);
  EXPECT_EQ(entry(chain.middle->current_renderer_options(), 5).use_count, 0);
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).color, red);

  request(sibling.data(), 5, blue);
  sibling->establish();
  chain.top->establish_all();
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).color, blue);
  // The sibling and the top layer now agree on blue, so each adds one user.
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).use_count, 2);
}

TEST(Palette_Merge, ADeviceOnAParentKeepsItsPaletteToItself) {
  Chain chain;
  auto* device = new Probe_Device("upper", chain.log, chain.top);
  const KT_Renderer handle(device);
  request(chain.device, 5, red);
  request(device, 5, red);
  device->establish_all();
  device->establish_all();
  // A second establish_all() adds no user, and were the upper device's request passed down, the
  // lower device would count 2.
  EXPECT_EQ(entry(device->own_renderer_options(), 5).use_count, 1);
  EXPECT_EQ(entry(chain.device->own_renderer_options(), 5).use_count, 1);
}

}  // namespace
}  // namespace korvo::test
