// A device that records what leaves the clipping of lines and triangles.
#pragma once

#include <limits>
#include <vector>

#include <gmock/gmock.h>

#include <korvo/renderer/shape_engine.h>

#include "support/recording_device.h"

namespace korvo::test {

using Points = std::vector<KT_Point_D>;
using Colors = std::vector<KT_RGB32>;

// A power of two, hence exact in float as well as in double, and with its negative inside the
// range of int.
inline constexpr double safe_limit = 1 << 30;
// Compares unequal even to itself, so a test has to check for it with isnan and not with ==.
inline constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

// All four bytes are equal, so the order of the channels cannot affect a comparison.
constexpr KT_RGB32 gray(std::uint8_t level) {
  return {level, level, level, level};
}

/// The hard clip is {0, 99, 0, 49}. Calls stop at the DC and DCI actions.
class Clipping_Fixture : public testing::Test {
protected:
  // Both kinds are spied on, so float and integer results land in the same list of calls, in the
  // order in which they were made.
  Clipping_Fixture() {
    device.spy(KT_Coordinates::In_DC);
    device.spy(KT_Coordinates::In_DCI);
  }

  /// Forgets the earlier calls and makes this one.
  template <KT_Action slot, class Point, class... Arrays>
  void draw(const std::vector<Point>& points, Arrays... arrays) {
    calls.clear();
    // The count comes from the points alone, so each further array must be long enough for what
    // the slot reads at that count.
    device.action<slot>()(&rendition, static_cast<int>(points.size()), points.data(), arrays...);
  }

  /// The points of each call.
  std::vector<Points> pieces() const {
    std::vector<Points> result;
    for (const Call& call : calls) result.push_back(call.points);
    return result;
  }

  // The device has to be declared first: the rendition is built on it, and calls refers to a list
  // inside it.
  Recording_Device device{100, 50};
  KT_Rendition rendition{&device};
  std::vector<Call>& calls = device.calls;
};

/// Notes what a line or a strip hands to its shape.
class Noting_Engine : public KT_Shape_Engine_Data {
public:
  // The flag tells which overload was called: true for KT_DCI_Point, false for KT_Point. Lines and
  // strips are noted alike, so a test must know which of them it drew.
  struct Note {
    bool integer;
    int count;
    KT_Shape_Color kind;
    int width;

    friend bool operator==(const Note&, const Note&) = default;
  };

  // There is no copy to hand out, so the engine has to be used in place.
  KT_Counted* copy() const override { return nullptr; }

  void draw_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_DCI_Point*, const KT_RGB32*,
                        const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                        const KT_Vector*) const override {
    notes.push_back({true, count, kind, width});
  }
  void draw_2d_polyline(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point*, const KT_RGB32*,
                        const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                        const KT_Vector*) const override {
    notes.push_back({false, count, kind, width});
  }
  void draw_2d_polytriangle(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_DCI_Point*,
                            const KT_RGB32*, const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                            const KT_Vector*) const override {
    notes.push_back({true, count, kind, width});
  }
  void draw_2d_polytriangle(const KT_Renderer_Data*, const KT_Rendition*, int count, const KT_Point*, const KT_RGB32*,
                            const KT_Shape_Color& kind, const KT_Parameter*, int width, const float*,
                            const KT_Vector*) const override {
    notes.push_back({false, count, kind, width});
  }

  // Mutable, because the drawing functions that append to it are const.
  mutable std::vector<Note> notes;
};

}  // namespace korvo::test
