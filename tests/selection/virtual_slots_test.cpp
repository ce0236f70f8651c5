#include "support/virtual_slots.h"

#include <gtest/gtest.h>

#include <korvo/math/rectangle.h>
#include <korvo/selection/selector.h>

namespace {

using korvo::test::slot;
using korvo::test::slot_count;

// The selector is a device: its own operations take the device's slots, and it adds none.
TEST(VirtualSlots, SelectorKeepsTheTableOfADevice) {
  using S = KT_Selector_Data;
  EXPECT_EQ(slot(&S::copy), 1);
  EXPECT_EQ(slot(&S::establish_all), 8);
  EXPECT_EQ(slot(&S::begin_picture), 9);
  EXPECT_EQ(slot(&S::begin_picture_all), 10);
  EXPECT_EQ(slot(&S::end_picture), 11);
  EXPECT_EQ(slot<void(const KT_Int_Rectangle&)>(&S::update), 13);
  EXPECT_EQ(slot(&S::palette_changed), 15);
  EXPECT_EQ(slot_count<S>(), 16);
}

}  // namespace
