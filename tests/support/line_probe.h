#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#include <gmock/gmock.h>

#include "support/recording_device.h"

namespace korvo::test {

/// A point of the device plane that equals any within a thousandth of a pixel.
struct About {
  friend bool operator==(const About& a, const About& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3; }
  friend std::ostream& operator<<(std::ostream& out, const About& p) { return out << '(' << p.x << ", " << p.y << ')'; }

  double x, y;
};

using Figure = std::vector<About>;

inline Figure figure_of(const Call& call) {
  Figure figure;
  for (const KT_Point_D& point : call.points) figure.push_back({point.x, point.y});
  return figure;
}

/// A fixture that records the pieces into which a line is cut: every action is spied on and goes no further.
class Line_Probe : public testing::Test {
protected:
  using Points = std::vector<KT_Point>;

  static constexpr KT_RGB32 front{10, 20, 30};
  static constexpr KT_RGB32 contrast{200, 210, 220};

  Line_Probe() {
    device.spy_if([](const KT_Action_Info&) { return true; });
    rendition.set_color(front);
    rendition.set_contrast_color(contrast);
  }

  KT_Line_Data& line() { return rendition.writable_line(); }

  /// Lets the device-coordinate actions walk lines anywhere, as they walk those inside the hard clip; a line that
  /// leaves it they hand to the 2D stage.
  void clip_nowhere() {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    rendition.set_hard_clip_unrestricted({least, most, least, most});
  }

  /// Lengths in pixels.
  void set_dashes(std::initializer_list<short> lengths, short total = 0) {
    line().pattern = KT_Line_Pattern::user;
    line().dash_pattern = KT_Dash_Pattern(static_cast<int>(lengths.size()), lengths.begin(), total);
    line().pattern_unit = 2;
  }
  void set_opaque_gaps() { rendition.writable_misc().pattern_flags = KT_Pattern_Flags::opaque; }

  /// Runs a function with the arguments of a polyline action, forgetting earlier calls.
  template <class Function, class Point = KT_Point, class... Arrays>
  void run(Function* function, const std::vector<Point>& points, Arrays... arrays) {
    device.calls.clear();
    function(&device, &rendition, static_cast<int>(points.size()), points.data(), arrays...);
  }

  std::vector<Figure> figures(KT_Action slot) const {
    std::vector<Figure> result;
    for (const Call& call : device.calls_to(slot)) result.push_back(figure_of(call));
    return result;
  }

  Recording_Device device{200, 200};
  KT_Rendition rendition{&device};
};

}  // namespace korvo::test
