#include "support/virtual_slots.h"

#include <type_traits>

#include <gtest/gtest.h>

#include <korvo/core/cached_data.h>
#include <korvo/core/dynamic_load.h>
#include <korvo/core/list.h>
#include <korvo/core/object.h>
#include <korvo/core/string.h>
#include <korvo/core/variant.h>

// Every class that drivers derive from starts its table with these, so the roots are checked by slot number.

namespace {

using korvo::test::slot;
using korvo::test::slot_count;

TEST(VirtualSlots, CountedObjectsHaveTheDestructorThenCopy) {
  EXPECT_TRUE(std::has_virtual_destructor_v<KT_Object>);
  EXPECT_EQ(slot_count<KT_Object>(), 1);
  EXPECT_EQ(slot(&KT_Counted::copy), 1);
  EXPECT_EQ(slot_count<KT_Counted>(), 2);
  EXPECT_EQ(slot(&KT_Variant_Data::copy), 1);
  EXPECT_EQ(slot_count<KT_Variant_Data>(), 2);
}

// These have a virtual destructor and nothing else.
TEST(VirtualSlots, ObjectsWithOnlyTheirDestructor) {
  EXPECT_EQ(slot_count<KT_Cached_Data>(), 1);
  EXPECT_EQ(slot_count<KT_HandleList<KT_Variant>::Node>(), 1);
  EXPECT_EQ(slot_count<KT_PtrList<KT_Object>::Node>(), 1);
  EXPECT_EQ(slot_count<System_Info>(), 1);
  EXPECT_TRUE(std::has_virtual_destructor_v<KT_String>);
  EXPECT_EQ(slot_count<KT_String>(), 1);
}

}  // namespace
