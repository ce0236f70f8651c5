/*
 * Checks how the actions of a selector turn drawing calls into numbered primitives that can be
 * picked. The first tests walk over the action slots at compile time, call them with made-up
 * arguments from sample, and look at the primitive count or at the plain action that the call
 * ended in. The later ones draw figures over the tested pixel and look at the items that come out.
 * Calls to a replaced plain action are noted in the global plain_call, which is cleared before
 * each examined call.
 */
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/korvo.h>

#include "selection/point_selector.h"

namespace korvo::test {
namespace {

using testing::ElementsAre;

/// A harmless argument of each type that a counted action takes: three of everything, inside the window.
template <class Argument>
Argument sample() {
  using Element = std::remove_cvref_t<std::remove_pointer_t<Argument>>;
  // Every number becomes 3, so a count agrees with the three points that the pointer types get.
  if constexpr (!std::is_pointer_v<Argument>) {
    return Argument(3);
  } else if constexpr (std::is_constructible_v<Element, int, const KT_Point*, bool>) {
    static const Element primitive(3, sample<const KT_Point*>(), false);
    return &primitive;
  } else if constexpr (std::is_same_v<Element, KT_Point> || std::is_same_v<Element, KT_DCI_Point>) {
    // The array is static, so each call of sample returns the same address. record_plain_call
    // relies on this to tell whether the points arrived without being copied.
    static const Element points[] = {{20, 20, 0}, {30, 20, 0}, {20, 30, 0}};
    return points;
  } else {
    static const Element elements[9] = {};
    return elements;
  }
}

template <class... Arguments>
void call_with_samples(KT_Bound_Action<void(const KT_Renderer_Data*, const KT_Rendition*, Arguments...)> action,
                       const KT_Rendition& rendition) {
  action(&rendition, sample<Arguments>()...);
}

constexpr bool is_one_of(KT_Action slot, std::initializer_list<int> slots) {
  return std::find(slots.begin(), slots.end(), static_cast<int>(slot)) != slots.end();
}

TEST(SelectorActions, EverySlotIsKeptIgnoredOrCountedOnce) {
  Point_Selector selector;
  selector.set_selector_actions();
  const Recording_Device ordinary;
  const KT_Rendition rendition(&selector);

  for_each_action([&]<KT_Action slot>() {
    SCOPED_TRACE(action_info(slot).name);
    // The choice is made at compile time, so no call with samples is instantiated for the slots in
    // this list.
    if constexpr (is_one_of(slot, {0,  1,  9,  14,  19,  24,  29,  34,  39,  44,  49, 54,
                                   59, 98, 99, 102, 103, 110, 111, 112, 113, 116, 117})) {
      EXPECT_EQ(selector.actions()[slot].function, ordinary.actions()[slot].function);
    } else {
      // Restarts the count, so that the index checked below comes from this one call.
      selector.set_selection_key(nullptr, 0);
      call_with_samples(selector.action<slot>(), rendition);
      EXPECT_EQ(selector.primitive_index, is_one_of(slot, {106, 107, 108, 109, 114, 115}) ? 0 : 1);
      // One action may pass its call on to others. An index of 1 shows that such a chain counts
      // once, and nesting has to be back at 0 when it ends.
      EXPECT_EQ(selector.nesting, 0);
    }
  });
}

/// The last call that reached a plain action of a test.
struct Plain_Call {
  const KT_Renderer_Data* renderer;
  int count;
  bool with_the_samples;
};
Plain_Call plain_call;

template <class Point>
void record_plain_call(const KT_Renderer_Data* renderer, const KT_Rendition*, int count, const Point* points) {
  plain_call = {renderer, count, points == sample<const Point*>()};
}

/// The plain slot that draws a colorized, Gouraud, Phong or textured slot on a selector, or 0 for one that is not a
/// variant or is left as it is. Polytriangles and polylines come in groups of five (2D, DC, 2DI, DCI, 2DD), the plain
/// group first; polymarkers in groups of four, without 2DD.
constexpr int plain_slot_of(int slot) {
  // Slot 27 gives 10 + 17 % 5 = 12. Slot 29 gives a remainder of 4, the 2DD member of its group,
  // and so falls through to 0.
  if (slot >= 15 && slot < 35 && (slot - 10) % 5 != 4) return 10 + (slot - 10) % 5;
  if (slot >= 40 && slot < 60 && (slot - 35) % 5 != 4) return 35 + (slot - 35) % 5;
  // Slot 66 gives 60 + 6 % 4 = 62.
  if (slot >= 64 && slot < 72) return 60 + (slot - 60) % 4;
  return 0;
}

TEST(SelectorActions, EveryVariantFollowsThePlainActionOfItsKindWhenThatIsReplaced) {
  Point_Selector selector;
  const KT_Rendition rendition(&selector);
  int variants = 0;
  for_each_action([&]<KT_Action slot>() {
    constexpr int plain = plain_slot_of(static_cast<int>(slot));
    if constexpr (plain != 0) {
      SCOPED_TRACE(action_info(slot).name);
      // Puts the selector's own actions back, because the round before left one plain slot
      // replaced. The replacement then comes after the variants are installed, so they must find
      // the plain action at the time of the call.
      selector.set_selector_actions();
      selector.set_action<static_cast<KT_Action>(plain)>(&record_plain_call);
      plain_call = {};
      call_with_samples(selector.action<slot>(), rendition);
      EXPECT_EQ(plain_call.renderer, &selector);
      EXPECT_EQ(plain_call.count, 3);
      EXPECT_TRUE(plain_call.with_the_samples);
      ++variants;
    }
  });
  // Four groups of polytriangles and four of polylines with four slots each, and eight
  // polymarkers: 16 + 16 + 8 = 40.
  EXPECT_EQ(variants, 40);
}

TEST(SelectorActions, AThrowingDriverFilesNothingAndLeavesTheSelectorWorking) {
  Point_Selector selector;
  selector.set_action<KT_Action::Draw_DCI_Polyline>(
      [](const KT_Renderer_Data* renderer, const KT_Rendition*, int, const KT_DCI_Point*) {
        // The hit is flagged before the throw, so a flag that outlived the failed call would be
        // filed with the next primitive.
        static_cast<const KT_Selector_Data*>(renderer)->hit = true;
        throw std::runtime_error("out of ink");
      });
  const KT_Rendition rendition(&selector);
  EXPECT_THROW(call_with_samples(selector.action<KT_Action::Draw_2D_Polyline>(), rendition), std::runtime_error);

  // The failed polyline has used up index 1. The first dot misses the tested pixel as index 2, and
  // the second covers it as index 3, the only item expected.
  for (const KT_Point& dot : {KT_Point(10, 10, 0), KT_Point(50, 50, 0)}) {
    selector.action<KT_Action::Draw_2D_Dot>()(&rendition, &dot, nullptr);
  }
  EXPECT_THAT(selector.take_items(), ElementsAre(testing::Field(&KT_Selector_Item::primitive_index, 3)));
}

TEST(SelectorActions, ADoublePrecisionCallCountsWhereItReachesACountedAction) {
  Point_Selector selector;
  const KT_Rendition rendition(&selector);
  // The line runs along y = 50 and so passes over the tested pixel. An index of 1 shows that the
  // way down from double precision is counted once.
  const KT_Point_D line[] = {{10, 50, 7}, {90, 50, 7}};
  selector.action<KT_Action::Draw_2DD_Polyline>()(&rendition, 2, line);
  EXPECT_THAT(selector.take_items(), ElementsAre(testing::Field(&KT_Selector_Item::primitive_index, 1)));
}

TEST(SelectorActions, ASelectorSaysThatItIsOne) {
  Point_Selector selector;
  for (const KT_Option_Table* table : {&selector.requested_options(), &selector.current_options()}) {
    const KT_Option* option = table->find(L"Is Selector");
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->is_local());
    EXPECT_THAT(option->value().elements<bool>(), ElementsAre(true));
  }
}

TEST(Picking, OverlappingObjectsComeOutNearestFirst) {
  Point_Selector selector;
  KT_Camera camera;
  // The camera looks along z from -10, so the distances are 7 for the near square, 10 for the
  // middle one, 12 for the halved ones and 13 for the far one.
  camera.set_position(KT_Point(0, 0, -10), KT_Point(0, 0, 0));
  KT_Rendition scene(&selector);
  scene.set_camera(camera);

  KT_Rendition clipped = scene;
  // The clip ends at x = 40, short of the tested pixel at x = 50.
  clipped.set_hard_clip({0, 40, 0, 99});

  // The plane and its negation: exactly one of them cuts the middle of the picture away.
  const auto cut_by = [&](const KT_Plane& plane) {
    KT_Rendition rendition = scene;
    KT_Cutting_Plane_Set& planes = rendition.writable_misc().cutting_planes;
    planes.add(KT_Cutting_Plane(plane));
    return rendition;
  };

  const auto draw_square = [&](const char* name, const KT_Rendition& rendition, float x, float z) {
    const KT_Point corners[] = {{x - 0.4F, -0.4F, z}, {x + 0.4F, -0.4F, z}, {x - 0.4F, 0.4F, z}, {x + 0.4F, 0.4F, z}};
    const KT_Polytriangle square(4, corners, false);
    // The key is the address of the name itself, which is cast back to text below. This works
    // because the names are string literals and outlive the items.
    selector.set_selection_key(name, 0);
    selector.action<KT_Action::Draw_3D_Polytriangle>()(&rendition, &square);
  };
  draw_square("middle", scene, 0, 0);
  draw_square("far", scene, 0, 3);
  // Its left edge is at 0.6 - 0.4 = 0.2, right of the centre of the picture.
  draw_square("missed", scene, 0.6F, -1);
  draw_square("near", scene, 0, -3);
  draw_square("behind the camera", scene, 0, -12);
  draw_square("clipped", clipped, 0, 1);
  // Both planes lie at x = -0.2, so the centre is on the kept side of just one of them, and the
  // name may appear only once.
  draw_square("halved", cut_by(KT_Plane(1, 0, 0, 0.2F)), 0, 2);
  draw_square("halved", cut_by(KT_Plane(-1, 0, 0, -0.2F)), 0, 2);

  std::vector<std::string> names;
  for (const KT_Selector_Item& item : selector.take_items()) names.emplace_back(static_cast<const char*>(item.keys[0]));
  EXPECT_THAT(names, ElementsAre("near", "middle", "halved", "far"));
}

}  // namespace
}  // namespace korvo::test
