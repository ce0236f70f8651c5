/*
 * Turns a range of angles on a rotated ellipse into points in an array that the caller supplies.
 * The public overloads differ in whether the centre, the radii and the output are integers or
 * floats, and all of them feed one template. It works out each offset in floats, rounds it to
 * whole pixels and adds it to the centre through the matching `moved`. Sine and cosine are
 * computed for the start and the step, then carried from point to point by angle addition.
 */
#include <cmath>
#include <cstdint>

#include <korvo/device/elliptical_points.h>

#include "device/elliptical_curve.h"

namespace {

// Half a unit goes on in the direction of the sign before the fraction is dropped, so 2.5 gives 3
// and -2.5 gives -3.
int round_away_from_zero(float value) {
  return korvo::to_int(value + (value >= 0 ? 0.5f : -0.5f));
}

KT_Point moved(const KT_Point& center, int dx, int dy) {
  return {static_cast<float>(dx) + center.x, static_cast<float>(dy) + center.y, center.z};
}

KT_DCI_Point moved(const KT_DCI_Point& center, int dx, int dy) {
  return {korvo::saturate_to_int(std::int64_t{center.x} + dx), korvo::saturate_to_int(std::int64_t{center.y} + dy),
          center.z};
}

template <class Point>
void generate(const Point& center, const KT_Point& radii, float start, float end, float rotation, int count,
              Point* points) {
  // A single point would leave no interval to divide the range by. Below two, `points` stays
  // unwritten.
  if (count < 2) return;
  // The test for the last point compares with exactly these values, so a closed curve ends on its
  // very first point.
  if (end - start > korvo::widest_open_turn) {
    start = 0;
    end = korvo::full_turn;
  }

  const float rotation_sine = std::sin(rotation), rotation_cosine = std::cos(rotation);
  const auto point_at = [&](float cosine, float sine) {
    const float x = radii.x * cosine, y = radii.y * sine;
    return moved(center, round_away_from_zero(x * rotation_cosine - y * rotation_sine),
                 round_away_from_zero(x * rotation_sine + y * rotation_cosine));
  };

  const int last = count - 1;
  // Five points over a full turn have four intervals, so the step is a quarter turn.
  const float step = (end - start) / static_cast<float>(last);
  const float step_sine = std::sin(step), step_cosine = std::cos(step);
  float sine = std::sin(start), cosine = std::cos(start);
  for (int i = 0; i < last; ++i) {
    points[i] = point_at(cosine, sine);
    // The next sine still needs the old cosine, so the new one waits in a temporary.
    const float next_cosine = step_cosine * cosine - step_sine * sine;
    sine = step_cosine * sine + step_sine * cosine;
    cosine = next_cosine;
  }

  // The angle additions drift, so the end is placed by itself.
  points[last] = start == 0 && end == korvo::full_turn ? points[0] : point_at(std::cos(end), std::sin(end));
}

}  // namespace

void KD_Generate_Elliptical_Points(const KT_DCI_Point& center, const KT_DCI_Point& radii, float start, float end,
                                   float rotation, int count, KT_DCI_Point* points) {
  generate(center, KT_Point(radii), start, end, rotation, count, points);
}

void KD_Generate_Elliptical_Points(const KT_Point& center, const KT_Point& radii, float start, float end,
                                   float rotation, int count, KT_Point* points) {
  generate(center, radii, start, end, rotation, count, points);
}

void KD_Generate_Elliptical_Points(const KT_Point& center, const KT_Point& radii, float start, float end,
                                   float rotation, int count, KT_DCI_Point* points) {
  // The centre loses its fraction before the offsets are added: 10.7 becomes 10, and an offset of
  // 3 then gives 13.
  generate(korvo::truncated(center), radii, start, end, rotation, count, points);
}
