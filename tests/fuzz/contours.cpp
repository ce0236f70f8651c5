// Combines, triangulates and polygonizes arbitrary contour sets, in both precisions and under every fill rule. The
// engine must end, and every source that it reports must name a point of its input or a crossing.

#include <cstdlib>
#include <vector>

#include <korvo/korvo.h>

#include "fuzz/input.h"

namespace korvo::fuzz {
namespace {

template <class Point>
struct Contours {
  // Grid points have x and y from 0 to 8 and a third coordinate of 0 or 1, so repeated points and
  // shared edges come up often; free coordinates seldom meet exactly.
  Contours(Input& input, bool on_grid) {
    const int contours = input.between(0, 5);
    for (int c = 0; c < contours; ++c) {
      // A count of -1 or 0 is still recorded but adds no points, so the set also has to cope with
      // negative and empty contours.
      const int count = input.between(-1, 12);
      counts.push_back(count);
      for (int i = 0; i < count; ++i) {
        using T = decltype(Point::x);
        if (on_grid) {
          points.emplace_back(T(input.between(0, 8)), T(input.between(0, 8)), T(input.between(0, 1)));
        } else {
          points.emplace_back(T(input.coordinate(16)), T(input.coordinate(16)), T(input.coordinate(2)));
        }
      }
    }
    set = KT_Contour_Set(static_cast<int>(counts.size()), counts.data(), points.data(), true);
    // The fill rule is read only for a set that was made, so a refused one uses up no input here.
    if (set) set.make_writable()->set_fill_rule(static_cast<KT_Fill_Rule>(input.between(0, 2)));
  }

  std::vector<int> counts;
  std::vector<Point> points;
  KT_Contour_Set set;
};

/// A source beyond the input's points would lead a caller outside its arrays.
void check(const KT_Contour_Point_Source* sources, int count, void* total_points) {
  for (int i = 0; i < count; ++i) {
    // With five points, a source of 4 passes and 5 aborts. The untyped pointer is read as an int,
    // so each caller must hand over the address of an int that lives through the call.
    if (sources[i] >= *static_cast<const int*>(total_points)) std::abort();
  }
}

template <class Point>
void triangle(const Point*, const Point*, const Point*, const KT_Contour_Point_Source* a,
              const KT_Contour_Point_Source* b, const KT_Contour_Point_Source* c, void* total_points) {
  // The sources arrive as three separate pointers and are gathered so that check() can walk them
  // like those of a polygon.
  const KT_Contour_Point_Source sources[] = {*a, *b, *c};
  check(sources, 3, total_points);
}

template <class Point>
void polygon(int count, const Point*, const KT_Contour_Point_Source* sources, void* total_points) {
  check(sources, count, total_points);
}

template <class Point>
void exercise(Input& input) {
  const bool on_grid = input.flag();
  const Contours<Point> a(input, on_grid);
  const Contours<Point> b(input, on_grid);
  if (!a.set || !b.set) return;

  int total = a.set->total_points();
  a.set->triangulate(KT_Sourced_Triangle_Callback<Point>(&triangle<Point>), &total);
  a.set->polygonize(KT_Sourced_Polygon_Callback<Point>(&polygon<Point>), &total, input.between(0, 9));

  const KT_Contour_Operation operation(input.between(0, 8));
  // Without the flag the second operand is null, which tries each operation on a single set too.
  const KT_Contour_Set result(a.set->process(operation, input.flag() ? b.set.data() : nullptr));
  if (!result) return;
  // The result is a set with points of its own, so its sources are held against its own total and
  // not that of the first input.
  int result_total = result->total_points();
  result->triangulate(KT_Sourced_Triangle_Callback<Point>(&triangle<Point>), &result_total);
  result->polygonize(KT_Sourced_Polygon_Callback<Point>(&polygon<Point>), &result_total, input.between(0, 9));
  (void)result->point_inside(Point{});
}

}  // namespace
}  // namespace korvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvo::fuzz::Input input({data, size});
  // The first flag settles the precision, and the rest of the input is read by the same steps for
  // either one.
  if (input.flag()) {
    korvo::fuzz::exercise<KT_Point_D>(input);
  } else {
    korvo::fuzz::exercise<KT_Point>(input);
  }
  return 0;
}
