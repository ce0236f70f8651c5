/*
 * Checks how stacked renderer layers live, start, draw and share options. Layers hold on to the
 * one below, and calls made on the top run through the chain: establishing and opening go from the
 * device upwards, closing and updating from the top down. Options that were requested take effect
 * only when a layer is established. A log kept by the probe layers shows the order, and a counting
 * heap shows what is released.
 */
#include <climits>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <korvo/renderer/renderer.h>

#include "renderer/probe_layers.h"
#include "support/counting_heap.h"

// The tests pass only the address of a document, so an empty type is enough.
struct KT_Document_Info {};

namespace korvo::test {
namespace {

TEST(Layers, KnowTheirChainAndKeepItAlive) {
  // Declared outside the block, so that the chain is gone before the blocks are counted.
  const Counting_Heap heap;
  {
    Chain chain;
    EXPECT_EQ(chain.device->device(), chain.device);
    EXPECT_EQ(chain.top->device(), chain.device);
    EXPECT_EQ(chain.top->depth(), 2);
    EXPECT_EQ(chain.top->copy(), nullptr);
    EXPECT_EQ(*chain.middle->children().begin(), chain.top);

    chain.top->procure_raster_buffer(10);
    // The handle lets go of the top layer, which leaves its parent's list and takes its raster
    // buffer with it. The middle layer now keeps the device alive.
    chain.handle = KT_Renderer(chain.middle);
    EXPECT_EQ(chain.middle->children().head, nullptr);
  }
  EXPECT_EQ(heap.live_blocks(), 0);
}

TEST(Layers, LeakNothingWhereverMemoryRunsOut) {
  // Grants no allocation at first, then one more each round, so the failure moves through
  // construction and establishing step by step. The first round without a failure ends the loop,
  // after its blocks have been checked too.
  for (long long granted = 0;; ++granted) {
    Counting_Heap heap;
    heap.fail_after(granted);
    try {
      // The log and the layers live inside the try block, so they are destroyed before the live
      // blocks are counted.
      Log log;
      const auto device = make_object<Probe_Device>("device", log);
      make_object<Probe_Layer>("layer", log, device.get()).shared_data()->establish_all();
    } catch (const std::bad_alloc&) {
    }
    ASSERT_EQ(heap.live_blocks(), 0) << granted;
    if (heap.failures == 0) break;
  }
}

TEST(Layers, EstablishFromTheBottomAndStopAtAFailure) {
  Chain chain;
  EXPECT_EQ(chain.top->establish_all(), 0);
  EXPECT_EQ(std::exchange(chain.log, {}), (Log{"device establish", "middle establish", "top establish"}));

  chain.device->status = 5;
  EXPECT_EQ(chain.device->establish_all(), 5);
  // The device reports its own status, 5, but a layer above reports 1 for a failure beneath it.
  // The log shows only the device, because the upper layers are not tried after that.
  EXPECT_EQ(chain.top->establish_all(), 1);
  EXPECT_EQ(chain.log, (Log{"device establish", "device establish"}));
}

TEST(Layers, OpenPicturesUpwardsAndCloseThemDownwards) {
  Chain chain;
  const KT_Document_Info document;
  // The device has to be ready before the layers that draw through it, and closes after they have
  // finished.
  chain.top->begin_picture_all(&document);
  chain.top->end_picture_all();
  EXPECT_EQ(chain.log, (Log{"device begin", "middle begin", "top begin", "top end", "middle end", "device end"}));
  EXPECT_EQ(chain.device->document, &document);
}

TEST(Layers, UpdateTheirWindows) {
  Chain chain;
  // The windows are nested: the middle one starts at (1, 2) in the device, and the top one covers
  // 100 by 50 pixels from (10, 20) in the middle.
  chain.device->requested_renderer_options().set_window_size({640, 480});
  chain.middle->requested_renderer_options().set_window_origin({1, 2});
  chain.top->requested_renderer_options().set_window_extent({10, 109, 20, 69});
  chain.top->establish_all();
  chain.log.clear();

  chain.top->update();
  // update reports the window in its parent's coordinates here, while update_all gives whole
  // windows in their own coordinates, so 10 to 109 becomes 0 to 99.
  EXPECT_EQ(std::exchange(chain.log, {}), Log{"top update 10 109 20 69"});
  chain.top->update_all();
  EXPECT_EQ(std::exchange(chain.log, {}),
            (Log{"top update 0 99 0 49", "middle update 0 639 0 479", "device update 0 639 0 479"}));
  // On the way down the rectangle is moved by each window's origin: 5 becomes 5 + 20 = 25 and then
  // 25 + 2 = 27. INT_MAX stays where it is, since adding to it would overflow.
  chain.top->update_all({0, INT_MAX, 5, 6});
  EXPECT_EQ(std::exchange(chain.log, {}), (Log{"top update 0 2147483647 5 6", "middle update 10 2147483647 25 26",
                                               "device update 11 2147483647 27 28"}));

  chain.top->requested_renderer_options().set_local_coordinates(true);
  // The request for local coordinates counts only after the layer has been established again.
  chain.top->establish();
  chain.top->update();
  EXPECT_EQ(chain.log.back(), "top update 0 99 0 49");
}

TEST(Layers, TakeRequestedOptionsOverInheritedOnes) {
  Chain chain;
  chain.device->own_renderer_options().set_buffer_depth(16);
  chain.device->requested_device_options().set_window_id(&chain);
  chain.middle->requested_renderer_options().set_line_thickness(2);
  chain.middle->requested_renderer_options().set_window_extent({0, 29, 0, 39});
  chain.top->requested_renderer_options().set_line_thickness(3);
  chain.top->requested_renderer_options().set_window_extent({-10, 39, 5, 54});
  // The reference is kept through establishing, so it must go on showing the current values.
  const KT_Renderer_Options& current = chain.top->current_renderer_options();
  EXPECT_EQ(current.line_thickness(), 1);

  chain.top->establish_all();
  EXPECT_EQ(current.buffer_depth(), 16);
  EXPECT_EQ(current.line_thickness(), 3);
  // The requested window is clipped to the parent's: -10 is raised to 0, 39 lowered to 29 and 54
  // to 39, while 5 already lies inside.
  EXPECT_EQ(current.window_extent(), (KT_Int_Rectangle{0, 29, 5, 39}));
  EXPECT_EQ(chain.device->current_device_options().window_id(), &chain);
  // Device options stay with the device and are not inherited.
  EXPECT_EQ(chain.top->current_options().find(L"Window ID"), nullptr);

  chain.top->requested_options().unset();
  // Establishing the top alone is enough, because the middle layer's current options still hold
  // the thickness of 2.
  chain.top->establish();
  EXPECT_EQ(current.line_thickness(), 2);
}

TEST(Layers, ChangeNothingWhenEstablishedAgain) {
  const Chain chain;
  const KT_Aggregate_Option nested;
  chain.device->own_options().add(KT_Option(L"Nested", KT_Option::Scope::Global, nested));
  for (const auto& [layer, index] :
       {std::pair<KT_Renderer_Data*, int>{chain.device, 4}, {chain.middle, 5}, {chain.top, 6}}) {
    // Each layer claims a different palette entry, and the device's own palette gathers all three.
    KT_Palette palette;
    palette.set_entry(index, KT_RGB32(255, 0, 0));
    layer->requested_renderer_options().set_palette(palette);
  }
  chain.top->requested_renderer_options().set_window_size({3, 4});
  const auto established_state = [&] {
    chain.top->establish_all();
    // The option's address is part of the state, so an option that was replaced by an equal one
    // counts as a change.
    std::vector<std::tuple<const KT_Option*, bool, std::vector<int>>> state;
    for (const KT_Option_Table* table : {&chain.top->current_options(), &chain.middle->current_options(),
                                         &chain.device->current_options(), &chain.device->own_options()}) {
      for (const KT_Option* option = table->first(); option; option = table->next()) {
        const auto numbers = option->value().elements<int>();
        std::vector<int> contents(numbers.begin(), numbers.end());
        for (const KT_Palette& palette : option->value().elements<KT_Palette>()) {
          // Use counts are compared too, since claiming the same entries twice would raise them
          // from 1 to 2 without changing a color.
          for (const KT_Palette_Entry& entry : palette->entries) contents.push_back(entry.use_count);
        }
        state.emplace_back(option, option->is_set(), contents);
      }
    }
    return state;
  };
  const auto first = established_state();
  for (const std::size_t index : {4, 5, 6}) {
    EXPECT_EQ(chain.device->own_renderer_options().palette()->entries[index].use_count, 1) << index;
  }
  EXPECT_EQ(established_state(), first);
}

TEST(Layers, GrowTheirRasterBufferAndSurviveItsFailure) {
  Counting_Heap heap;
  const Chain chain;
  EXPECT_EQ(chain.top->procure_raster_buffer(0), nullptr);
  void* first = chain.top->procure_raster_buffer(100);
  // A smaller request is served from the existing buffer, whose size stays 100.
  EXPECT_EQ(chain.top->procure_raster_buffer(50), first);
  EXPECT_EQ(chain.top->raster_buffer_size(), 100);

  heap.fail_after(0);
  EXPECT_THROW(chain.top->procure_raster_buffer(200), std::bad_alloc);
  heap.stop_failing();
  // The size drops to zero with the failure. If it stayed at 100, the next request for 50 would be
  // answered without allocating anything.
  EXPECT_EQ(chain.top->raster_buffer_size(), 0);
  EXPECT_NE(chain.top->procure_raster_buffer(50), nullptr);
}

}  // namespace
}  // namespace korvo::test
